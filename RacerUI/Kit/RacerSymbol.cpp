/*
 * Draws a named symbol in one colour as the largest centred square the item holds. Each setter
 * ignores an unchanged value, then emits its signal and asks for a repaint, and paint() fetches
 * the picture at the size the screen needs.
 */
#include "RacerUI/Kit/RacerSymbol.h"

#include <cmath>

#include <QPainter>
#include <QQuickWindow>

#include "SharedSymbols/SymbolImages.h"
#include "SharedSymbols/SymbolTable.h"

namespace RacerUI {

RacerSymbol::RacerSymbol(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(pointSize_, pointSize_);
}

void RacerSymbol::setName(const QString& value) {
    if (name_ == value) return;
    name_ = value;
    emit nameChanged();
    update();
}

void RacerSymbol::setPointSize(double value) {
    if (pointSize_ == value) return;
    pointSize_ = value;
    setImplicitSize(value, value);
    emit pointSizeChanged();
    update();
}

void RacerSymbol::setColor(const QColor& value) {
    if (colour_ == value) return;
    colour_ = value;
    emit colorChanged();
    update();
}

bool RacerSymbol::known() const { return SharedSymbols::symbolIcon(name_.toStdString()).has_value(); }

void RacerSymbol::paint(QPainter* painter) {
    const double side = std::min(width(), height());
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // The picture is made at device pixels, then drawn into the square in item units, so it stays
    // sharp: a side of 17 at ratio 1.5 gives 25.5, rounded to 26 pixels.
    const int pixels = static_cast<int>(std::lround(side * ratio));
    const auto image = SharedSymbols::symbolImageOrFallback(name_.toStdString(), pixels, colour_);
    if (!image) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF((width() - side) / 2, (height() - side) / 2, side, side), *image);
}

}  // namespace RacerUI
