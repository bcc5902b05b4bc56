#pragma once
// Colours shared by the race scene and the screens, so a name means the same everywhere:
// the screens' palette and edition accents take their values from here.

#include <QColor>

namespace RacerRendering {

// An sRGB colour with components in 0…1.
struct ArtColour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    QColor toQColor() const { return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha)); }
    friend bool operator==(const ArtColour&, const ArtColour&) = default;
};

// The five fixed colours of the race scene; cyan and coral are also the accents of the
// space and street editions, amber is the screens' gold.
namespace FixedColours {
inline constexpr ArtColour violet{0.608, 0.42, 1.0};
inline constexpr ArtColour amber{0.957, 0.769, 0.369};
inline constexpr ArtColour cream{1.0, 0.961, 0.871};
inline constexpr ArtColour cyan{0.361, 0.882, 0.902};
inline constexpr ArtColour coral{1.0, 0.502, 0.424};
}  // namespace FixedColours

}  // namespace RacerRendering
