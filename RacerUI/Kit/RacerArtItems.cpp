/*
 * Turns avatar inputs and art names into images for QML. A changed avatar property emits
 * inputChanged, whose handler refresh rebuilds the picture and symbol, announces both and
 * schedules a repaint; paint then only clips and draws the stored picture. Named art takes a
 * separate path through the image provider, which installRacerKit registers on an engine.
 */
#include "RacerUI/Kit/RacerArtItems.h"

#include <cmath>

#include <QPainter>
#include <QQmlEngine>
#include <QQuickWindow>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerUI/Kit/ItemPixels.h"
#include "RacerUI/Kit/ScreenNetwork.h"
#include "RacerUI/Kit/RacerAvatar.h"
#include "RacerUI/Kit/RacerAvatarGlyph.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

namespace {
std::optional<RavuzUzov::CosmeticDefinition> cosmeticOf(const QVariant& value) {
    // Only an exact type match counts; an empty variant or one holding another type means nothing
    // is worn.
    if (value.metaType() == QMetaType::fromType<RavuzUzov::CosmeticDefinition>()) {
        return value.value<RavuzUzov::CosmeticDefinition>();
    }
    return std::nullopt;
}

}  // namespace

RacerAvatarPicture::RacerAvatarPicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &RacerAvatarPicture::inputChanged, this, &RacerAvatarPicture::refresh);
}

void RacerAvatarPicture::refresh() {
    const std::string id = avatarID_.toStdString();
    const auto gear = wornGear(id, cosmeticOf(helmet_), cosmeticOf(outfit_));
    const auto picture = AvatarGlyphRenderer::shared().picture(id, gear, themeFromText(theme_));
    picture_ = picture ? *picture : QImage();
    symbol_ = QString::fromStdString(RacerAvatar::forID(id).symbol);
    emit pictureChanged();
    update();
}

void RacerAvatarPicture::paint(QPainter* painter) {
    if (picture_.isNull()) return;
    const double side = std::min(width(), height());
    // The circle is made in device pixels but drawn into a centred square in item units: a 100 by
    // 60 item gets side 60 at x 20.
    const QImage circle = circularPicture(picture_, devicePixelsFor(*this, side));
    painter->drawImage(QRectF((width() - side) / 2, (height() - side) / 2, side, side), circle);
}

RacerArtImageProvider::RacerArtImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage RacerArtImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QImage image = RacerRendering::bundleImageIfPresent(id).value_or(QImage());
    // Reports the stored size, taken before any scaling to the request.
    if (size) *size = image.size();
    if (!image.isNull() && requestedSize.isValid() && requestedSize.width() > 0 && requestedSize.height() > 0) {
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

void installRacerKit(QQmlEngine& engine) {
    refuseScreenNetwork(engine);
    // The engine owns an added provider, so a second call keeps the one already in use.
    if (!engine.imageProvider(QStringLiteral("racerart"))) {
        engine.addImageProvider(QStringLiteral("racerart"), new RacerArtImageProvider());
    }
}

}  // namespace RacerUI
