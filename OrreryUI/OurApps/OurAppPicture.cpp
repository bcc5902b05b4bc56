/*
 * Paints a cached icon or glow, cropped and clipped to the item. Setters that change a value emit
 * changed, which schedules a repaint, and paint looks the picture up in the cache afresh, so no
 * copy is kept here. The glow additionally gets a smaller texture, refreshed when the kind or the
 * geometry changes.
 */
#include "OrreryUI/OurApps/OurAppPicture.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "OrreryUI/OurApps/AppIconCache.h"
#include "OrreryUI/OurApps/OurAppRow.h"

namespace OrreryUI {

OurAppPicture::OurAppPicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &OurAppPicture::changed, this, [this] { update(); });
}

void OurAppPicture::setIconURL(const QString& value) {
    if (value == iconURL_) return;
    iconURL_ = value;
    Q_EMIT changed();
}

void OurAppPicture::setPicture(const QString& value) {
    if (value == picture_) return;
    picture_ = value;
    // The kind may be set after the item got its size, when no further geometry change would
    // choose the glow's texture.
    chooseTextureSize();
    Q_EMIT changed();
}

void OurAppPicture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    chooseTextureSize();
}

void OurAppPicture::chooseTextureSize() {
    if (picture_ != QLatin1String("glow")) return;  // the icon keeps the item's own size
    constexpr int glowReduction = 4;
    // Rounded up and at least 1: an item of 350 by 90 gets a texture of 88 by 23.
    setTextureSize(QSize(std::max(1, static_cast<int>(std::ceil(width() / glowReduction))),
                         std::max(1, static_cast<int>(std::ceil(height() / glowReduction)))));
}

void OurAppPicture::setCornerRadius(double value) {
    if (value == cornerRadius_) return;
    cornerRadius_ = value;
    Q_EMIT changed();
}

void OurAppPicture::setRevision(int value) {
    if (value == revision_) return;
    // The number is not used in drawing; its change alone brings the repaint and makes QML read
    // hasPicture again. Setting the same number does nothing.
    revision_ = value;
    Q_EMIT changed();
}

QImage OurAppPicture::image() const {
    if (iconURL_.isEmpty()) return {};
    const auto icon = AppIconCache::shared().cachedIcon(QUrl(iconURL_, QUrl::StrictMode));
    if (!icon) return {};
    // An icon without a glow gives a null image here, so paint draws nothing and hasPicture is
    // false.
    if (picture_ == QLatin1String("glow")) return icon->glow.value_or(QImage());
    return icon->image;
}

bool OurAppPicture::hasPicture() const { return !image().isNull(); }

void OurAppPicture::paint(QPainter* painter) {
    const QImage picture = image();
    // Also keeps the divisions below from dividing by zero.
    if (picture.isNull() || width() <= 0 || height() <= 0) return;
    const QRectF bounds(0, 0, width(), height());
    // Filled and cropped: the picture's shorter side spans the item.
    const double scale = std::max(bounds.width() / picture.width(), bounds.height() / picture.height());
    // A 48 by 24 picture in a 96 by 96 item is scaled by 4 to 192 by 96; centred, it starts at x =
    // -48 and loses 48 on either side to the clip.
    const QSizeF drawn(picture.width() * scale, picture.height() * scale);
    const QRectF target(bounds.center().x() - drawn.width() / 2, bounds.center().y() - drawn.height() / 2, drawn.width(),
                        drawn.height());

    // The item's own surface starts clear, so the fade can take away from what was drawn.
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(bounds, cornerRadius_, cornerRadius_);
    painter->setClipPath(shape);
    painter->drawImage(target, picture);
    if (picture_ == QLatin1String("glow")) {
        QLinearGradient fade(bounds.topLeft(), bounds.bottomLeft());
        fade.setColorAt(0, QColor(0, 0, 0, 255));
        fade.setColorAt(OurAppRow::glowMaskMiddleStop, QColor::fromRgbF(0, 0, 0, OurAppRow::glowMaskMiddleOpacity));
        fade.setColorAt(1, QColor(0, 0, 0, 0));
        // DestinationIn keeps what is already drawn, multiplied by the gradient's alpha, so the
        // fill must follow drawImage and its black never shows.
        painter->setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter->fillRect(bounds, fade);
    }
}

}  // namespace OrreryUI
