#pragma once
// The colours of an equipped meter skin and of an equipped keypad look.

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

// The fill of a meter as its stops, evenly spaced from the leading to the trailing edge: for
// the rainbow pattern the five reference palette colours (the given colour is not used),
// otherwise the one given colour.
std::vector<RacerRendering::ArtColour> meterFillStyle(const RacerRendering::ArtColour& colour,
                                                      RavuzUzov::MeterPattern pattern);

// The practice keypad's colours in a keypad look: the key's background, label and border.
struct RacerKeypadColours {
    RacerRendering::ArtColour face;
    RacerRendering::ArtColour digit;
    RacerRendering::ArtColour edge;
    friend bool operator==(const RacerKeypadColours&, const RacerKeypadColours&) = default;
};

// None without a look or when its palette does not parse to exactly three colours; otherwise
// face, digit and edge in palette order, opaque.
std::optional<RacerKeypadColours> keypadColours(const std::optional<RavuzUzov::CosmeticDefinition>& look);

}  // namespace RacerUI
