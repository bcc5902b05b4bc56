/*
 * Draws the coin from proportions of its width, so one routine serves different sizes. The item's
 * paint finds the largest centred square and passes it to drawCoin, which can also be called with
 * another painter. The layers go down in order, face, rim, ring and star, each over the one
 * before.
 */
#include "RacerUI/Kit/RacerCoin.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>

#include "RacerUI/Kit/RacerPalette.h"
#include "SharedSymbols/SymbolImages.h"

namespace RacerUI {

// At size 30 this gives a rim of 2.1, an inset of 5.1, a ring of 1.2 and a star of 10.8. At size
// 20 both minimums apply: the rim is 1.5 instead of 1.4 and the ring 1.0 instead of 0.8.
RacerCoinMetrics racerCoinMetrics(double size) {
    return {std::max(0.07 * size, 1.5), 0.17 * size, std::max(0.04 * size, 1.0), 0.36 * size};
}

RacerCoin::RacerCoin(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(size_, size_);
}

// This sets the implicit size only. Painting goes by the item's real width and height, so a size
// imposed by the layout decides how large the coin appears.
void RacerCoin::setCoinSize(double value) {
    if (size_ == value) return;
    size_ = value;
    setImplicitSize(value, value);
    emit sizeChanged();
    update();
}

void drawCoin(QPainter& painter, const QRectF& face, double pixelRatio) {
    const auto m = racerCoinMetrics(face.width());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient gold(face.topLeft(), face.bottomRight());
    gold.setColorAt(0, Palette::goldLight.toQColor());
    gold.setColorAt(0.5, Palette::gold.toQColor());
    gold.setColorAt(1, Palette::goldDeep.toQColor());
    painter.setPen(Qt::NoPen);
    painter.setBrush(gold);
    painter.drawEllipse(face);

    // Strokes sit inside the circle they outline.
    const QColor deep = Palette::goldDeep.toQColor();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(deep, m.rimWidth));
    // A pen is centred on its path, so the ellipse moves inwards by half the pen's width to keep
    // the whole stroke inside the face.
    painter.drawEllipse(face.adjusted(m.rimWidth / 2, m.rimWidth / 2, -m.rimWidth / 2, -m.rimWidth / 2));
    QColor ring = deep;
    ring.setAlphaF(0.55f);
    const QRectF inner = face.adjusted(m.ringInset, m.ringInset, -m.ringInset, -m.ringInset);
    painter.setPen(QPen(ring, m.ringWidth));
    painter.drawEllipse(inner.adjusted(m.ringWidth / 2, m.ringWidth / 2, -m.ringWidth / 2, -m.ringWidth / 2));

    // The star is requested in device pixels but drawn into a box measured in points: 10.8 points
    // at a ratio of 2 ask for 22 pixels. At least 1 pixel is requested, however small the coin.
    // Without a star image the coin is drawn with its face and rings alone.
    const int pixels = std::max(1, static_cast<int>(std::lround(m.starSize * pixelRatio)));
    if (const auto star = SharedSymbols::symbolImage("star.fill", pixels, deep)) {
        const QRectF box(face.center().x() - m.starSize / 2, face.center().y() - m.starSize / 2, m.starSize, m.starSize);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(box, *star);
    }
    painter.restore();
}

void RacerCoin::paint(QPainter* painter) {
    const double side = std::min(width(), height());
    const QRectF face((width() - side) / 2, (height() - side) / 2, side, side);
    drawCoin(*painter, face, window() ? window()->effectiveDevicePixelRatio() : 1.0);
}

}  // namespace RacerUI
