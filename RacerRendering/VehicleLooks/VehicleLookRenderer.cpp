/*
 * Takes 8-bit vehicle pictures through a paint step and a dressing step, remembering the outcome
 * of both. A request for a full look first tries the dressed key, then the painted key, and only
 * then runs the pixel code, so changing the dressing alone reuses the stored paint. Painted and
 * dressed pictures share one cache, kept apart by the "dressed|" prefix of the latter's keys. A
 * second cache holds the masks that the paint step derives from a base picture, which outlive a
 * change of paint job.
 */
#include "RacerRendering/VehicleLooks/VehicleLookRenderer.h"

#include <mutex>

#include <QFontDatabase>

#include "RacerRendering/RacePresentation/VehicleArtIdentity.h"
#include "RacerRendering/VehicleLooks/LruCache.h"
#include "RacerRendering/VehicleLooks/VehicleLookPaint.h"
#include "RacerRendering/VehicleLooks/PixelOps.h"

namespace RacerRendering::VehicleLookRenderer {

namespace {

using RavuzUzov::RacerTheme;

constexpr std::size_t pictureCountLimit = 96;
// 256 << 20 is 268,435,456 bytes. A 1024 × 1024 picture at 4 bytes a pixel takes 4 MiB, so 64 of
// them reach this limit before the count of 96 does.
constexpr std::size_t pictureByteLimit = std::size_t{256} << 20;

// Built on first use and shared by every caller from then on.
LruCache<QImage>& pictureCache() {
    static LruCache<QImage> cache(pictureCountLimit, pictureByteLimit);
    return cache;
}

// Masks of the base pictures painted lately, so that trying paint jobs on one vehicle only
// pays for the paint. QImage's cache key names the picture's contents, not just its object.
constexpr std::size_t maskSetCountLimit = 8;
constexpr std::size_t maskByteLimit = std::size_t{160} << 20;

LruCache<BasePictureMasks>& maskCache() {
    static LruCache<BasePictureMasks> cache(maskSetCountLimit, maskByteLimit);
    return cache;
}

std::string_view themeWord(RacerTheme theme) { return theme == RacerTheme::street ? "street" : "space"; }

// Copying a QImage shares its pixels, so storing one is cheap; its cost in the cache is still the
// full pixel size.
void store(const std::string& key, const QImage& picture) {
    pictureCache().insert(key, std::make_shared<const QImage>(picture), static_cast<std::size_t>(picture.sizeInBytes()));
}

// Looks in the picture cache before painting, and stores what it paints. The body comes from the
// name's ending, so the key needs no separate body part. Callers rule out a plain paint job
// beforehand.
QImage paintedUncached(const QImage& base, std::string_view name, RacerTheme theme, VehicleArtKind kind,
                       const VehiclePaintJob& job) {
    const std::string key = paintedKey(name, theme, kind, job);
    if (const auto cached = pictureCache().find(key)) return *cached;
    const std::string artID = VehicleArtIdentity::artVehicleIDForCacheKey(name);
    const QImage picture = renderPaint(base, theme, kind, bodyOfName(name), job, artID).value_or(base);
    store(key, picture);
    return picture;
}

}  // namespace

FloatImage fromQImage(const QImage& image) {
    // This format fixes the byte order in memory as r, g, b, a on every platform, which the step
    // of 4 bytes per pixel below relies on.
    const QImage source = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    FloatImage out(source.width(), source.height());
    for (int y = 0; y < source.height(); ++y) {
        const uchar* line = source.constScanLine(y);
        for (int x = 0; x < source.width(); ++x) out.at(x, y) = PixelOps::loadBytes(line + 4 * x);
    }
    return out;
}

QImage toQImage(const FloatImage& image) {
    QImage out(image.width, image.height, QImage::Format_RGBA8888_Premultiplied);
    // Qt gives a null picture for an empty size or a failed allocation, and there are no rows to
    // write then.
    if (out.isNull()) return out;
    for (int y = 0; y < image.height; ++y) {
        uchar* line = out.scanLine(y);
        for (int x = 0; x < image.width; ++x) PixelOps::storeBytes(image.at(x, y), line + 4 * x);
    }
    return out;
}

std::optional<QImage> renderPaint(const QImage& base, RacerTheme theme, VehicleArtKind kind, RacerVehicleBody body,
                                  const VehiclePaintJob& job, std::optional<std::string_view> artID) {
    if (base.isNull()) return std::nullopt;
    // The key is taken from the picture as passed in, because the conversion below may produce a
    // new picture with a key of its own. The paint job is left out on purpose: masks do not depend
    // on it, so all jobs on one base share an entry.
    std::string maskKey = std::to_string(base.cacheKey());
    for (const std::string_view part : {themeWord(theme), vehicleArtKindText(kind), racerVehicleBodyText(body), artID.value_or("")}) {
        maskKey += '|';
        maskKey += part;
    }
    const auto cached = maskCache().find(maskKey);
    // A copy of the cached set, sharing its planes through the pointers; the cached entry itself
    // is const and is not filled in place.
    BasePictureMasks masks = cached ? *cached : BasePictureMasks{};
    const std::size_t knownBytes = masks.byteCount();
    const QImage source = base.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QImage out(source.size(), QImage::Format_RGBA8888_Premultiplied);
    if (source.isNull() || out.isNull()) return std::nullopt;
    renderPaint(BytePictureView{source.constBits(), source.width(), source.height(), source.bytesPerLine()}, theme, kind, body, job, artID, masks, BytePicture{out.bits(), out.width(), out.height(), out.bytesPerLine()});
    // The paint pass adds only masks that were absent, so a changed byte count means something new
    // was computed and the fuller set replaces the entry. On a full hit nothing is stored.
    if (masks.byteCount() != knownBytes) {
        maskCache().insert(maskKey, std::make_shared<const BasePictureMasks>(masks), masks.byteCount());
    }
    return out;
}

QFont heavyFont(double pixelSize) {
    // The bundled font is registered once per process, on the first call. If that fails, the
    // family is asked for by name and Qt picks what the system offers.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/RacerFonts/LeagueSpartan-ExtraBold.otf"));
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QStringLiteral("League Spartan") : families.front();
    }();
    QFont font(family);
    font.setWeight(QFont::ExtraBold);
    // Qt needs a pixel size above zero: 12.5 rounds to 13, while 0.3 rounds to 0 and is raised to
    // 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    return font;
}

// Only the very end of the name counts, so a name with further text after "-speed" is read as
// balanced.
RacerVehicleBody bodyOfName(std::string_view name) {
    if (name.ends_with("-balanced")) return RacerVehicleBody::balanced;
    if (name.ends_with("-speed")) return RacerVehicleBody::speed;
    if (name.ends_with("-handling")) return RacerVehicleBody::handling;
    if (name.ends_with("-rugged")) return RacerVehicleBody::rugged;
    return RacerVehicleBody::balanced;
}

std::string paintedKey(std::string_view name, RacerTheme theme, VehicleArtKind kind, const VehiclePaintJob& job) {
    std::string key(name);
    key += '|';
    key += themeWord(theme);
    key += '|';
    key += vehicleArtKindText(kind);
    key += '|';
    key += job.artKey();
    return key;
}

std::string dressedKey(std::string_view name, RacerTheme theme, VehicleArtKind kind, const RaceVehicleLook& look) {
    std::string key = "dressed|";
    key += name;
    key += '|';
    key += themeWord(theme);
    key += '|';
    key += vehicleArtKindText(kind);
    key += '|';
    key += look.artKey();
    return key;
}

QImage paintedImage(const QImage& base, std::string_view name, RacerTheme theme, VehicleArtKind kind,
                    const VehiclePaintJob& job) {
    // A plain job leaves the cache untouched, so no painted key appears for it.
    if (job.isPlain()) return base;
    return paintedUncached(base, name, theme, kind, job);
}

QImage image(const QImage& base, std::string_view name, RacerTheme theme, RacerVehicleBody body, VehicleArtKind kind,
             const RaceVehicleLook& look) {
    // The rival's art is never painted or dressed.
    if (name.starts_with("Zero")) return base;
    const std::string key = dressedKey(name, theme, kind, look);
    if (const auto cached = pictureCache().find(key)) return *cached;
    const VehiclePaintJob job = look.paintJob();
    // The painted picture is cached under its own key too, ready for another look with the same
    // paint job.
    const QImage painted = job.isPlain() ? base : paintedUncached(base, name, theme, kind, job);
    const std::string artID = VehicleArtIdentity::artVehicleIDForCacheKey(name);
    // When dressing yields nothing, the painted picture is stored under the dressed key, so later
    // requests do not retry the dressing while it stays cached.
    const QImage dressed = dress(painted, theme, body, kind, look, artID).value_or(painted);
    store(key, dressed);
    return dressed;
}

QImage rearImage(const QImage& base, std::string_view name, RacerTheme theme, RacerVehicleBody body,
                 const RaceVehicleLook& look) {
    return image(base, name, theme, body, VehicleArtKind::rear, look);
}

std::size_t cachedPictureCount() { return pictureCache().count(); }
// Drops painted and dressed pictures only; the masks stay, so repainting the same base is still
// cheaper.
void clearPictureCache() { pictureCache().clear(); }
// Expects a key exactly as paintedKey or dressedKey builds it.
bool isCached(const std::string& key) { return pictureCache().find(key) != nullptr; }

}  // namespace RacerRendering::VehicleLookRenderer
