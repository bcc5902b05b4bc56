#pragma once
// What a racer's avatar wears wherever it is shown: the frame ring, the badge pin and the
// helmet and outfit its picture is recoloured into, each the cosmetic itself or none.

#include <optional>

#include "RavuzUzov/Catalogue/CosmeticDefinition.h"

namespace RacerUI {

struct AvatarStyle {
    std::optional<RavuzUzov::CosmeticDefinition> frame;
    std::optional<RavuzUzov::CosmeticDefinition> badge;
    std::optional<RavuzUzov::CosmeticDefinition> helmet;
    std::optional<RavuzUzov::CosmeticDefinition> outfit;

    friend bool operator==(const AvatarStyle&, const AvatarStyle&) = default;
};

}  // namespace RacerUI
