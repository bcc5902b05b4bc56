#pragma once
// The race scene's theme palette: six colours per edition for the drawn player, the player
// glow and the first-person hood. The five fixed colours live in SharedArt/FixedColours.h.

#include <array>

#include "RacerRendering/SharedArt/FixedColours.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerRendering {

using ScenePalette = std::array<ArtColour, 6>;

// palette[0] body, [1] stripes and struts, [2] rims or wing tips, [3] engine and player
// glow, [4] hood fill, [5] hood outline.
constexpr ScenePalette themePalette(RavuzUzov::RacerTheme theme) {
    if (theme == RavuzUzov::RacerTheme::street)
        return {{{0.84, 0.14, 0.12}, {0.93, 0.74, 0.35}, {0.08, 0.08, 0.09}, {1.0, 0.22, 0.18}, {0.62, 0.08, 0.08},
                 {0.3, 0.04, 0.04}}};
    return {{{0.95, 0.92, 0.85}, {0.2, 0.7, 0.8}, {0.86, 0.66, 0.3}, {1.0, 0.62, 0.22}, {0.8, 0.77, 0.7},
             {0.86, 0.66, 0.3}}};
}

}  // namespace RacerRendering
