#pragma once
// The desktop's standard named colours, defined once for every drawing that asks for "the
// standard" red, orange, yellow, green, cyan, blue or pink (rainbow rings, bands, gradients).

#include "RacerRendering/SharedArt/FixedColours.h"

namespace RacerUI::StandardColours {

inline constexpr RacerRendering::ArtColour red{1.0, 0.231, 0.188};
inline constexpr RacerRendering::ArtColour orange{1.0, 0.584, 0.0};
inline constexpr RacerRendering::ArtColour yellow{1.0, 0.8, 0.0};
inline constexpr RacerRendering::ArtColour green{0.204, 0.78, 0.349};
inline constexpr RacerRendering::ArtColour cyan{0.196, 0.678, 0.902};
inline constexpr RacerRendering::ArtColour blue{0.0, 0.478, 1.0};
inline constexpr RacerRendering::ArtColour pink{1.0, 0.176, 0.333};

}  // namespace RacerUI::StandardColours
