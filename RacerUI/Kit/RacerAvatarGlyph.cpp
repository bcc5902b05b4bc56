/*
 * Turns an avatar identifier, worn cosmetics and a theme into a picture ready to draw. wornGear
 * reduces the cosmetics to the styles that fit the avatar; picture then loads the art and, for
 * non-empty gear, looks in the cache before recolouring and storing the result. circularPicture
 * scales and clips separately, so the cache holds pictures at the art's own size, whatever size
 * they are drawn at.
 */
#include "RacerUI/Kit/RacerAvatarGlyph.h"

#include <QPainter>
#include <QPainterPath>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerUI/Kit/RacerAvatar.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

AvatarGear wornGear(std::string_view avatarID, const std::optional<RavuzUzov::CosmeticDefinition>& helmet,
                    const std::optional<RavuzUzov::CosmeticDefinition>& outfit) {
    AvatarGear gear;
    // Symbol avatars have no art to repaint, so they wear nothing.
    if (!RacerAvatar::forID(avatarID).imageName) return gear;
    const auto madeForThisAvatar = [&](const RavuzUzov::CosmeticDefinition& item, RavuzUzov::CosmeticSlot slot) {
        // Slot and avatar must both match: an item for avatar-2 is dropped on avatar-3, and one
        // that names no avatar is dropped everywhere.
        return item.slot == slot && item.avatar && *item.avatar == avatarID;
    };
    if (helmet && madeForThisAvatar(*helmet, RavuzUzov::CosmeticSlot::helmet)) gear.helmet = helmet->helmetStyle();
    if (outfit && madeForThisAvatar(*outfit, RavuzUzov::CosmeticSlot::outfit)) gear.outfit = outfit->outfitStyle();
    return gear;
}

AvatarGearSwatch avatarGearSwatch(const RavuzUzov::CosmeticDefinition& cosmetic) {
    AvatarGearSwatch swatch{cosmetic.avatar.value_or("avatar-1"), std::nullopt, std::nullopt};
    if (cosmetic.slot == RavuzUzov::CosmeticSlot::helmet) swatch.helmet = cosmetic;
    if (cosmetic.slot == RavuzUzov::CosmeticSlot::outfit) swatch.outfit = cosmetic;
    return swatch;
}

QString avatarArtFolder() { return QStringLiteral(":/RacerArt"); }

std::string avatarGearCacheKey(RavuzUzov::RacerTheme theme, const QString& artPath, int pixelWidth, int pixelHeight,
                               std::string_view avatarID, const AvatarGear& gear) {
    // Each input that changes the recoloured pixels must be part of the key, or one look would be
    // served for another; a dash marks a slot without a style.
    std::string key(RavuzUzov::Json::rawValue(theme));
    key += '|';
    key += artPath.toStdString();
    key += '|' + std::to_string(pixelWidth) + 'x' + std::to_string(pixelHeight);
    key += '|';
    key += avatarID;
    key += '|';
    key += gear.helmet ? std::string(RavuzUzov::Json::rawValue(*gear.helmet)) : std::string("-");
    key += '|';
    key += gear.outfit ? std::string(RavuzUzov::Json::rawValue(*gear.outfit)) : std::string("-");
    return key;
}

AvatarGlyphRenderer::AvatarGlyphRenderer(ArtSource art, AvatarGearCache& cache)
    : art_(std::move(art)), cache_(cache) {}

AvatarGlyphRenderer& AvatarGlyphRenderer::shared() {
    static AvatarGlyphRenderer renderer(
        [](const QString& name) { return RacerRendering::bundleImageIfPresent(name); }, AvatarGearCache::shared());
    return renderer;
}

std::optional<QImage> AvatarGlyphRenderer::picture(std::string_view avatarID, const AvatarGear& gear,
                                                   RavuzUzov::RacerTheme theme) {
    const RacerAvatar avatar = RacerAvatar::forID(avatarID);
    if (!avatar.imageName) return std::nullopt;
    const QString imageName = QString::fromStdString(*avatar.imageName);
    const auto art = art_(imageName);
    // A null image is treated like missing art and never reaches the cache.
    if (!art || art->isNull()) return std::nullopt;
    if (gear.isEmpty()) return art;  // no per-pixel work and nothing cached without gear

    const std::string key = avatarGearCacheKey(theme, avatarArtFolder() + QLatin1Char('/') + imageName, art->width(),
                                               art->height(), avatarID, gear);
    if (auto hit = cache_.find(key)) return hit;
    const auto recoloured = RacerAvatarGear::recoloredImage(*art, avatarID, gear.helmet, gear.outfit, theme);
    // When no buffer could be made, the stored art is used instead and cached under the same key.
    const QImage chosen = recoloured ? *recoloured : *art;
    cache_.insert(key, chosen);
    return chosen;
}

QImage circularPicture(const QImage& picture, int side) {
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    // A null picture gives a fully transparent square, since the fill comes first; a side of zero
    // or less gives a null image.
    if (picture.isNull() || side <= 0) return out;
    QPainter painter(&out);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(circle);
    // Fits the whole picture and centres it: 200 by 100 at side 64 becomes 64 by 32, starting at y
    // 16.
    const QSizeF fitted = QSizeF(picture.size()).scaled(side, side, Qt::KeepAspectRatio);
    const QRectF target((side - fitted.width()) / 2, (side - fitted.height()) / 2, fitted.width(), fitted.height());
    painter.drawImage(target, picture);
    return out;
}

}  // namespace RacerUI
