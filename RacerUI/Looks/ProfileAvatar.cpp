/*
 * Works out the badge pin's box from the avatar's size alone and hands it to QML as a map, beside
 * an exact type test for cosmetics.
 */
#include "RacerUI/Looks/ProfileAvatar.h"

#include <algorithm>

#include "RavuzUzov/Catalogue/CosmeticDefinition.h"

namespace RacerUI {

ProfileAvatarGeometry profileAvatarGeometry(double size) {
    ProfileAvatarGeometry geometry;
    // The floor takes over below about 36.8: an avatar of 30 gets a pin of 14, not 11.4.
    geometry.pinSize = std::max(0.38 * size, 14.0);
    geometry.pinX = size - geometry.pinSize + 0.08 * size;
    geometry.pinY = -0.06 * size;
    return geometry;
}

QVariantMap RacerLooks::avatarGeometry(double size) const {
    const auto geometry = profileAvatarGeometry(size);
    return {{"pinSize", geometry.pinSize}, {"pinX", geometry.pinX}, {"pinY", geometry.pinY}};
}

bool RacerLooks::isCosmetic(const QVariant& value) const {
    return value.metaType() == QMetaType::fromType<RavuzUzov::CosmeticDefinition>();
}

}  // namespace RacerUI
