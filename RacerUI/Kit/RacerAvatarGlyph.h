#pragma once
// How a racer's avatar is drawn at a size: the avatar's symbol, its plain art, or its art
// recoloured into the racer's helmet and outfit (RacerAvatarGear). Art is optional: a
// missing picture draws the symbol, gear that cannot be applied draws the art as stored.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QImage>
#include <QString>

#include "RacerUI/Kit/RacerAvatarGear.h"
#include "RavuzUzov/Catalogue/CosmeticDefinition.h"

namespace RacerUI {

class AvatarGearCache;

// The styles an avatar actually wears: a gear item counts only when it is made for this very
// avatar (its `avatar` field equals the identifier), sits in its own slot, names a style of
// that slot, and the avatar has art.
struct AvatarGear {
    std::optional<RavuzUzov::HelmetStyle> helmet;
    std::optional<RavuzUzov::OutfitStyle> outfit;
    bool isEmpty() const { return !helmet && !outfit; }
    friend bool operator==(const AvatarGear&, const AvatarGear&) = default;
};
AvatarGear wornGear(std::string_view avatarID, const std::optional<RavuzUzov::CosmeticDefinition>& helmet,
                    const std::optional<RavuzUzov::CosmeticDefinition>& outfit);

// The small preview of one helmet or outfit item: the avatar the item is made for
// ("avatar-1" when it names none) wearing just that item.
struct AvatarGearSwatch {
    std::string avatarID;
    std::optional<RavuzUzov::CosmeticDefinition> helmet;
    std::optional<RavuzUzov::CosmeticDefinition> outfit;
    friend bool operator==(const AvatarGearSwatch&, const AvatarGearSwatch&) = default;
};
AvatarGearSwatch avatarGearSwatch(const RavuzUzov::CosmeticDefinition& cosmetic);

// The recoloured-picture cache key: theme word, art path, pixel size, identifier and both
// style names ("-" for none), joined by "|". Sizes of the glyph are not part of it.
std::string avatarGearCacheKey(RavuzUzov::RacerTheme theme, const QString& artPath, int pixelWidth, int pixelHeight,
                               std::string_view avatarID, const AvatarGear& gear);

// The folder of the application's named art, as it appears in cache keys.
QString avatarArtFolder();

// The picture of an avatar wearing its gear, square pictures unclipped. None means: draw the
// avatar's symbol. `art` loads a named picture (none when the application has none).
class AvatarGlyphRenderer {
public:
    using ArtSource = std::function<std::optional<QImage>(const QString& name)>;
    AvatarGlyphRenderer(ArtSource art, AvatarGearCache& cache);

    std::optional<QImage> picture(std::string_view avatarID, const AvatarGear& gear, RavuzUzov::RacerTheme theme);

    // The process-wide renderer over the application's art and the shared cache.
    static AvatarGlyphRenderer& shared();

private:
    ArtSource art_;
    AvatarGearCache& cache_;
};

// A picture fitted (aspect kept) and centred in a `side` × `side` square and clipped to a
// circle, antialiased.
QImage circularPicture(const QImage& picture, int side);

}  // namespace RacerUI
