#pragma once
// Small helpers shared by the practice tests.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RavuzUzov::testing {

// The SplitMix64 increment and the largest random state.
inline constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15ull;
inline constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// A version 4 UUID whose last four bytes hold n (big-endian).
inline Uuid idNumber(std::uint32_t n) {
    Uuid::Bytes bytes{};
    bytes[12] = static_cast<std::uint8_t>(n >> 24);
    bytes[13] = static_cast<std::uint8_t>(n >> 16);
    bytes[14] = static_cast<std::uint8_t>(n >> 8);
    bytes[15] = static_cast<std::uint8_t>(n);
    return Uuid::v4FromBytes(bytes);
}

// The rule error a call throws, or none when it returns normally.
template <class F>
std::optional<PracticeRuleError::Kind> ruleErrorOf(F&& call) {
    try {
        call();
    } catch (const PracticeRuleError& error) {
        return error.kind;
    }
    return std::nullopt;
}

// The decoder error a call throws, or none.
template <class F>
std::optional<Json::DecodeError::Kind> decodeErrorOf(F&& call) {
    try {
        call();
    } catch (const Json::DecodeError& error) {
        return error.kind;
    }
    return std::nullopt;
}

template <class T>
T roundTrip(const T& value) {
    return Json::decodeText<T>(Json::encodeText(value));
}

// Decodes `value` after replacing (or, with a null replacement, removing) one key.
template <class T>
T decodeEdited(const T& value, const std::string& key, const Json::Value& replacement) {
    Json::Value coded = Json::encode(value);
    if (replacement.is_null()) coded.erase(key);
    else coded[key] = replacement;
    return Json::Reader(coded).as<T>();
}

}  // namespace RavuzUzov::testing
