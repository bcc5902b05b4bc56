/*
 * Paints a named bundle picture or, when there is none, a symbol filled with a tint or gradient.
 * The setters store a value and pass through changedNow, which tells QML and schedules the
 * repaint; paint then reads the stored values afresh. Both kinds of image are centred in the item
 * without distortion.
 */
#include "RacerUI/RaceViews/RaceArtPicture.h"

#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "SharedSymbols/SymbolImages.h"

namespace RacerUI {

namespace {

// Every painted pixel of `image` takes the brush, keeping the image's coverage.
QImage filled(const QImage& image, const QBrush& brush) {
    // Works on its own image, so the caller's picture stays untouched, and in a format with alpha,
    // which the composition below depends on.
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&out);
    // SourceIn multiplies the brush by the alpha already there: a half-covered pixel filled with
    // opaque red becomes half-transparent red.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(out.rect(), brush);
    return out;
}

}  // namespace

RaceArtPicture::RaceArtPicture(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void RaceArtPicture::changedNow() {
    emit changed();
    update();
}

void RaceArtPicture::setPictureName(const QString& value) {
    // Setting an equal value ends here, which saves a repaint and keeps bindings from triggering
    // one another endlessly.
    if (pictureName_ == value) return;
    pictureName_ = value;
    changedNow();
}

void RaceArtPicture::setTemplated(bool value) {
    if (templated_ == value) return;
    templated_ = value;
    changedNow();
}

void RaceArtPicture::setSymbol(const QString& value) {
    if (symbol_ == value) return;
    symbol_ = value;
    changedNow();
}

void RaceArtPicture::setTint(const QColor& value) {
    if (tint_ == value) return;
    tint_ = value;
    changedNow();
}

void RaceArtPicture::setGradient(const QVariantList& value) {
    if (gradient_ == value) return;
    gradient_ = value;
    changedNow();
}

bool RaceArtPicture::showsPicture() const {
    // A name that is set but not in the bundle counts as no picture, so paint moves on to the
    // symbol.
    return !pictureName_.isEmpty() && RacerRendering::bundleImageExists(pictureName_);
}

void RaceArtPicture::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    if (showsPicture()) {
        const auto picture = RacerRendering::bundleImageIfPresent(pictureName_);
        // Once the picture branch is taken, a failed load paints nothing; the symbol is not tried.
        if (!picture || picture->isNull()) return;
        const QSizeF fitted = QSizeF(picture->size()).scaled(QSizeF(width(), height()), Qt::KeepAspectRatio);
        const QRectF target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                            fitted.height());
        painter->drawImage(target, templated_ ? filled(*picture, tint_) : *picture);
        return;
    }
    if (symbol_.isEmpty()) return;
    const double side = std::min(width(), height());
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // The symbol is requested in device pixels to stay sharp: a side of 24 at ratio 2 asks for 48.
    const int pixels = static_cast<int>(std::lround(side * ratio));
    // White is only a carrier for the shape, as filled replaces the colour and keeps the coverage.
    const auto image = SharedSymbols::symbolImageOrFallback(symbol_.toStdString(), pixels, Qt::white);
    if (!image) return;
    QBrush brush(tint_);
    // A ramp needs two colours, which also keeps the divisor below above zero. With fewer, the
    // tint stays.
    if (gradient_.size() >= 2) {
        // The ramp is measured in the image's pixels because filled paints on the image, before it
        // is scaled into the item.
        QLinearGradient ramp(0, 0, 0, image->height());
        for (qsizetype i = 0; i < gradient_.size(); ++i) {
            // Spreads the colours evenly from top to bottom: three land at 0, 0.5 and 1.
            ramp.setColorAt(double(i) / double(gradient_.size() - 1), gradient_[i].value<QColor>());
        }
        brush = QBrush(ramp);
    }
    painter->drawImage(QRectF((width() - side) / 2, (height() - side) / 2, side, side), filled(*image, brush));
}

}  // namespace RacerUI
