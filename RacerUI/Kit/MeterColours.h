#pragma once
// The colours of an equipped meter skin.
//
// Stands in until the looks subsystem (customize and style) exists and provides these:
// meterColours follows that subsystem's rule exactly; meterPaletteColours uses a fixed
// rainbow list for the rainbow pattern.

#include <optional>
#include <vector>

#include "RacerRendering/SharedArt/FixedColours.h"
#include "RavuzUzov/Catalogue/CosmeticDefinition.h"

namespace RacerUI {

struct MeterColours {
    RacerRendering::ArtColour fill;
    RacerRendering::ArtColour track;
    RacerRendering::ArtColour accent;
    RavuzUzov::MeterPattern pattern = RavuzUzov::MeterPattern::solid;
    friend bool operator==(const MeterColours&, const MeterColours&) = default;
};

// None without a skin or when its palette does not parse to exactly three colours;
// otherwise fill, track and accent in palette order, opaque, and the skin's pattern (solid
// when its style names none).
std::optional<MeterColours> meterColours(const std::optional<RavuzUzov::CosmeticDefinition>& skin);

// The stops of the fill, left to right: the rainbow list for the rainbow pattern (the given
// colour is not used), otherwise the one given colour.
std::vector<RacerRendering::ArtColour> meterPaletteColours(const RacerRendering::ArtColour& colour,
                                                           RavuzUzov::MeterPattern pattern);

}  // namespace RacerUI
