/*
 * Turns colours and paint jobs into short texts for cache keys, and into hashes for lookup. The
 * key rounds colours to 8 bits a channel while equality and hash use the full doubles, so two
 * unequal jobs can share one art key.
 */
#include "RacerRendering/RacePresentation/VehiclePaintJob.h"

#include <cstdio>
#include <string_view>

namespace RacerRendering {

namespace {

// Catalogue colours are 0…1, so each channel is 0…255; anything else is held there so the
// key always has six digits.
int channel(double component) {
    const double scaled = component * 255;
    // Negated so that a component that is not a number also gives 0; converting it to int would be
    // undefined.
    if (!(scaled > 0)) return 0;
    if (scaled >= 255) return 255;
    // Truncates: 0.5 gives 127.5, then 127, written "7f".
    return static_cast<int>(scaled);
}

}  // namespace

std::string colourHexText(double red, double green, double blue) {
    // Six digits and the terminator take seven bytes, which holds only because channel stays
    // within 0…255.
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", channel(red), channel(green), channel(blue));
    return text;
}

std::string colourHexText(const RavuzUzov::CosmeticColour& colour) {
    return colourHexText(colour.red, colour.green, colour.blue);
}

std::string VehiclePaintJob::artKey() const {
    std::string key = paint ? colourHexText(*paint) : "-";
    key += ',';
    key += stripe ? colourHexText(*stripe) : "-";
    key += ',';
    key += finish ? std::string(RavuzUzov::Json::rawValue(*finish)) : "-";
    return key;
}

namespace LookHashing {

void combine(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }

void combine(std::size_t& seed, const std::optional<RavuzUzov::CosmeticColour>& colour) {
    // The marker keeps an absent colour apart from a black one.
    combine(seed, colour.has_value());
    if (!colour) return;
    combine(seed, std::hash<double>{}(colour->red));
    combine(seed, std::hash<double>{}(colour->green));
    combine(seed, std::hash<double>{}(colour->blue));
}

}  // namespace LookHashing

}  // namespace RacerRendering

std::size_t std::hash<RacerRendering::VehiclePaintJob>::operator()(const RacerRendering::VehiclePaintJob& job) const noexcept {
    using namespace RacerRendering::LookHashing;
    std::size_t seed = 0;
    combine(seed, job.paint);
    combine(seed, job.stripe);
    combineCase(seed, job.finish);
    return seed;
}
