#include "RacerUI/Kit/MeterColours.h"

namespace RacerUI {

using RacerRendering::ArtColour;

std::optional<MeterColours> meterColours(const std::optional<RavuzUzov::CosmeticDefinition>& skin) {
    if (!skin) return std::nullopt;
    const auto colours = skin->paletteColours();
    if (!colours || colours->size() != 3) return std::nullopt;
    const auto opaque = [](const RavuzUzov::CosmeticColour& c) { return ArtColour{c.red, c.green, c.blue, 1.0}; };
    return MeterColours{opaque((*colours)[0]), opaque((*colours)[1]), opaque((*colours)[2]),
                        skin->meterPattern().value_or(RavuzUzov::MeterPattern::solid)};
}

std::vector<ArtColour> meterPaletteColours(const ArtColour& colour, RavuzUzov::MeterPattern pattern) {
    if (pattern != RavuzUzov::MeterPattern::rainbow) return {colour};
    return {{1.0, 0.35, 0.35}, {1.0, 0.65, 0.25}, {1.0, 0.9, 0.3}, {0.4, 0.85, 0.45}, {0.35, 0.65, 1.0}, {0.65, 0.45, 1.0}};
}

}  // namespace RacerUI
