/*
 * Turns a cosmetic's palette into named, opaque colours for meters and keypads. Both lookups share
 * one check, so a missing cosmetic or unusable palette gives no colours rather than a partial set.
 * A meter's fill stops are built separately, from a colour and a pattern.
 */
#include "RacerUI/Kit/MeterColours.h"

namespace RacerUI {

using RacerRendering::ArtColour;

namespace {

ArtColour opaque(const RavuzUzov::CosmeticColour& c) { return ArtColour{c.red, c.green, c.blue, 1.0}; }

std::optional<std::vector<RavuzUzov::CosmeticColour>> threeColours(const std::optional<RavuzUzov::CosmeticDefinition>& cosmetic) {
    if (!cosmetic) return std::nullopt;
    auto colours = cosmetic->paletteColours();
    // Callers index entries 0 to 2 unchecked, so a palette of two or four colours must stop here.
    if (!colours || colours->size() != 3) return std::nullopt;
    return colours;
}

}  // namespace

std::optional<MeterColours> meterColours(const std::optional<RavuzUzov::CosmeticDefinition>& skin) {
    const auto colours = threeColours(skin);
    if (!colours) return std::nullopt;
    // Reading the skin is sound here, as colours exist only when it does.
    return MeterColours{opaque((*colours)[0]), opaque((*colours)[1]), opaque((*colours)[2]),
                        skin->meterPattern().value_or(RavuzUzov::MeterPattern::solid)};
}

std::vector<ArtColour> meterFillStyle(const ArtColour& colour, RavuzUzov::MeterPattern pattern) {
    if (pattern != RavuzUzov::MeterPattern::rainbow) return {colour};
    std::vector<ArtColour> stops;
    for (const auto& c : RavuzUzov::CosmeticColour::referencePalette()) stops.push_back(opaque(c));
    return stops;
}

std::optional<RacerKeypadColours> keypadColours(const std::optional<RavuzUzov::CosmeticDefinition>& look) {
    const auto colours = threeColours(look);
    if (!colours) return std::nullopt;
    return RacerKeypadColours{opaque((*colours)[0]), opaque((*colours)[1]), opaque((*colours)[2])};
}

}  // namespace RacerUI
