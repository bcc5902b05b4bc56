#pragma once
// Number rules shared by the depth tables.

#include <cstdint>
#include <optional>
#include <string_view>

namespace RavuzUzov {

// The highest point amount the economy accepts (2^59 − 1).
inline constexpr std::int64_t maximumPricePoints = 576460752303423487;

// A whole number of points from 1 through maximumPricePoints.
constexpr bool isValidPrice(std::int64_t price) {
    return static_cast<std::uint64_t>(price) - 1 < static_cast<std::uint64_t>(maximumPricePoints);
}

// A whole decimal number: an optional "+" or "-", then one or more ASCII digits and
// nothing else, within the signed 64-bit range.
std::optional<std::int64_t> readDecimalInteger(std::string_view text);

}  // namespace RavuzUzov
