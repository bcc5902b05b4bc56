/*
 * Draws a named symbol as an image made for the item's size, colour and screen. The setters store
 * a new value, emit its signal and ask for a repaint; paint then fetches the image from the shared
 * symbols, while source gives the icon's resource address to controls that draw it themselves.
 */
#include "OrreryUI/Kit/SupportSymbol.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <QPainter>
#include <QQuickWindow>

#include "SharedSymbols/SymbolImages.h"
#include "SharedSymbols/SymbolTable.h"

namespace OrreryUI {

SupportSymbol::SupportSymbol(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(pointSize_, pointSize_);
}

void SupportSymbol::setName(const QString& value) {
    if (name_ == value) return;
    name_ = value;
    emit nameChanged();
    update();
}

void SupportSymbol::setPointSize(double value) {
    if (pointSize_ == value) return;
    pointSize_ = value;
    setImplicitSize(value, value);
    emit pointSizeChanged();
    update();
}

void SupportSymbol::setColor(const QColor& value) {
    if (colour_ == value) return;
    colour_ = value;
    emit colorChanged();
    update();
}

QUrl SupportSymbol::source() const {
    const std::string name = name_.toStdString();
    const std::string_view icon = SharedSymbols::symbolIcon(name).value_or(SharedSymbols::fallbackSymbolIcon);
    return QUrl(QStringLiteral("qrc") + SharedSymbols::symbolIconResource(icon));
}

void SupportSymbol::paint(QPainter* painter) {
    const double side = std::min(width(), height());
    // The image is asked for in device pixels so it stays sharp: a side of 17 at ratio 2 gives 34.
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int pixels = static_cast<int>(std::lround(side * ratio));
    const auto image = SharedSymbols::symbolImageOrFallback(name_.toStdString(), pixels, colour_);
    if (!image) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Centres the square: an item 30 by 20 draws a square of 20 at x 5, y 0.
    painter->drawImage(QRectF((width() - side) / 2, (height() - side) / 2, side, side), *image);
}

}  // namespace OrreryUI
