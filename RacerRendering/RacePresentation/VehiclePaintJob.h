#pragma once
// The part of a vehicle look that recolours the body art: paint, stripe and finish.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "RavuzUzov/Catalogue/CosmeticColour.h"
#include "RavuzUzov/Catalogue/CosmeticStyles.h"

namespace RacerRendering {

// Six lower-case hexadecimal digits of a colour: each component × 255, truncated toward
// zero, formatted "%02x" (no "#").
std::string colourHexText(double red, double green, double blue);
std::string colourHexText(const RavuzUzov::CosmeticColour& colour);

struct VehiclePaintJob {
    std::optional<RavuzUzov::CosmeticColour> paint;
    std::optional<RavuzUzov::CosmeticColour> stripe;
    std::optional<RavuzUzov::FinishStyle> finish;

    // True when nothing is set: the art is drawn in its own colours.
    bool isPlain() const { return !paint && !stripe && !finish; }
    // "<paint hex>,<stripe hex>,<finish>", "-" for each absent value.
    std::string artKey() const;

    friend bool operator==(const VehiclePaintJob&, const VehiclePaintJob&) = default;
};

namespace LookHashing {
// Hash pieces shared by the look values: an optional as a presence marker, then its value;
// an enumeration by its raw text.
void combine(std::size_t& seed, std::size_t value);
void combine(std::size_t& seed, const std::optional<RavuzUzov::CosmeticColour>& colour);
template <class E>
void combineCase(std::size_t& seed, const std::optional<E>& value) {
    combine(seed, value.has_value());
    if (value) combine(seed, std::hash<std::string_view>{}(RavuzUzov::Json::rawValue(*value)));
}
}  // namespace LookHashing

}  // namespace RacerRendering

template <>
struct std::hash<RacerRendering::VehiclePaintJob> {
    std::size_t operator()(const RacerRendering::VehiclePaintJob& job) const noexcept;
};
