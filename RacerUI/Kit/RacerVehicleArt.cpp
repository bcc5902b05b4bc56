/*
 * Finds a vehicle's picture, or the badge that replaces it, and paints it or its blurred shadow.
 * paintVehicleArt is the one drawing path: RacerVehicleArtShadow runs it on a transparent mask, so
 * the shadow has the same shape as what the function paints elsewhere. The mask is drawn in device
 * pixels and handed to the soft shadow cache under a key built from the item's inputs.
 */
#include "RacerUI/Kit/RacerVehicleArt.h"

#include <algorithm>
#include <cmath>

#include <QQuickWindow>

#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/RacerSoftShadow.h"
#include "SharedSymbols/SymbolImages.h"

namespace RacerUI {

namespace {
// Only a missing identifier becomes "balanced"; an empty string stays empty, so a caller that
// means "none" by it must pass nullopt, as the shadow's paint() does.
QString identifier(const std::optional<std::string>& vehicleID) {
    return QString::fromStdString(vehicleID.value_or("balanced"));
}
}  // namespace

std::optional<QString> vehicleArtImageName(const std::optional<std::string>& vehicleID, bool thumbnail) {
    const QString id = identifier(vehicleID);
    if (thumbnail) {
        const QString thumb = QStringLiteral("VehicleThumb-") + id;
        if (RacerRendering::bundleImageExists(thumb)) return thumb;
    }
    const QString showroom = QStringLiteral("VehicleShowroom-") + id;
    if (RacerRendering::bundleImageExists(showroom)) return showroom;
    return std::nullopt;
}

std::optional<QImage> vehicleArtImage(const std::optional<std::string>& vehicleID, bool thumbnail) {
    const auto name = vehicleArtImageName(vehicleID, thumbnail);
    if (!name) return std::nullopt;
    return RacerRendering::bundleImageIfPresent(*name);
}

// Street tells only the rugged body apart; any other theme takes the second set, where balanced
// and speed share a symbol.
std::string_view vehicleFallbackSymbol(RavuzUzov::RacerTheme theme, const std::optional<std::string>& vehicleID) {
    using RacerRendering::RacerVehicleBody;
    const RacerVehicleBody body = RacerRendering::racerVehicleBody(vehicleID.value_or("balanced"));
    if (theme == RavuzUzov::RacerTheme::street) {
        return body == RacerVehicleBody::rugged ? "suv.side.fill" : "car.side.fill";
    }
    switch (body) {
    case RacerVehicleBody::handling: return "arrow.trianglehead.turn.up.right.diamond.fill";
    case RacerVehicleBody::rugged: return "shield.lefthalf.filled";
    case RacerVehicleBody::balanced:
    case RacerVehicleBody::speed: return "airplane";
    }
    // Reached only by a value outside the enumerators, as the switch has no default.
    return "airplane";
}

void paintVehicleArt(QPainter& painter, const QRectF& frame, RavuzUzov::RacerTheme theme,
                     const std::optional<std::string>& vehicleID, double artHeight, bool thumbnail) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A picture that was found but is null also falls through to the badge.
    if (const auto picture = vehicleArtImage(vehicleID, thumbnail); picture && !picture->isNull()) {
        // The height is capped by artHeight, but the centring uses the whole frame. A 200x100
        // picture in a 120x90 frame with artHeight 50 gets the box 120x50 and is drawn 100x50.
        const QSizeF box(frame.width(), std::min(frame.height(), artHeight));
        const QSizeF fitted = QSizeF(picture->size()).scaled(box, Qt::KeepAspectRatio);
        painter.drawImage(QRectF(frame.center().x() - fitted.width() / 2, frame.center().y() - fitted.height() / 2,
                                 fitted.width(), fitted.height()),
                          *picture);
    } else {
        const QRectF badge(frame.center().x() - artHeight / 2, frame.center().y() - artHeight / 2, artHeight, artHeight);
        QColor fill = themeInk(theme).toQColor();
        fill.setAlphaF(float(vehicleBadgeFillOpacity));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(badge);
        const double side = artHeight * vehicleBadgeSymbolScale;
        const QTransform t = painter.deviceTransform();
        // The length of the transform's first row is its horizontal scale even when the painter is
        // rotated. With artHeight 120 the side is 45.6, and at scale 2 that asks for 92 pixels.
        // The clamp keeps the request at 1 or more for a tiny badge and bounds it for a huge one.
        const int pixels = std::clamp(static_cast<int>(std::ceil(side * std::hypot(t.m11(), t.m12()))), 1, 4096);
        if (const auto symbol = SharedSymbols::symbolImageOrFallback(vehicleFallbackSymbol(theme, vehicleID), pixels,
                                                                      themeInk(theme).toQColor())) {
            painter.drawImage(QRectF(badge.center().x() - side / 2, badge.center().y() - side / 2, side, side), *symbol);
        }
    }
    painter.restore();
}

RacerVehicleArtShadow::RacerVehicleArtShadow(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // The properties are plain members without setters, so their shared change signal is what
    // triggers the repaint.
    connect(this, &RacerVehicleArtShadow::inputChanged, this, [this] { update(); });
}

double RacerVehicleArtShadow::margin() const { return softShadowMargin(blurRadius_); }

void RacerVehicleArtShadow::paint(QPainter* painter) {
    if (colour_.alpha() == 0 || width() <= 0 || height() <= 0) return;
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int w = std::max(1, static_cast<int>(std::lround(width() * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(height() * ratio)));
    // Bounds the memory of the mask: beyond 4096 pixels on a side no shadow is drawn.
    if (w > 4096 || h > 4096) return;
    const double m = margin();
    std::optional<std::string> id;
    if (!vehicleID_.isEmpty()) id = vehicleID_.toStdString();
    // Whatever changes the mask must be in this key, or a cached shadow of another shape would be
    // drawn. Colour and blur are passed to softShadowOfMask separately.
    const QString key = QStringLiteral("vehicle|%1|%2|%3|%4|%5x%6|%7").arg(theme_, vehicleID_).arg(artHeight_).arg(thumbnail_).arg(w).arg(h).arg(m);
    // The art sits inside the margin on every side, which leaves the mask clear where the blur
    // fades out.
    const QRectF frame(m, m, width() - 2 * m, height() - 2 * m);
    // The blur counts in mask pixels, so the radius is scaled like the mask: 10 at ratio 2 blurs
    // by 20.
    const QImage shadow = softShadowOfMask(key, colour_, blurRadius_ * ratio, [&] {
        QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        QPainter maskPainter(&mask);
        maskPainter.scale(ratio, ratio);
        paintVehicleArt(maskPainter, frame, themeFromText(theme_), id, artHeight_, thumbnail_);
        // Painting has to finish before the image is handed on.
        maskPainter.end();
        return mask;
    });
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), shadow);
}

}  // namespace RacerUI
