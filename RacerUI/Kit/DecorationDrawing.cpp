/*
 * Paints the shared pieces of decorations through the caller's QPainter. Symbols are fetched as
 * images at a pixel size derived from their size in points, then drawn scaled back into a square
 * in points. The shadow follows the same sizing, so it lines up with the symbol, and is drawn from
 * a blurred mask with a margin around the shape.
 */
#include "RacerUI/Kit/DecorationDrawing.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "RacerUI/Kit/RacerSoftShadow.h"
#include "SharedSymbols/SymbolImages.h"

namespace RacerUI {

namespace {

// Symbols are drawn at twice their size in points, so they stay sharp on a dense screen.
constexpr double pixelsPerPoint = 2;

// Rounds up, so a side of 10.3 points gives 21 pixels; the clamp keeps at least one pixel and caps
// the image at 4096.
int symbolPixels(double side) { return std::clamp(int(std::ceil(side * pixelsPerPoint)), 1, 4096); }

}  // namespace

bool isDrawableSize(double width, double height) {
    return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}

void fillRectInRowBands(QPainter& painter, const QRectF& rect, const QColor& colour) {
    constexpr double band = 16;
    const double bottom = rect.bottom();
    for (double y = rect.top(); y < bottom;) {
        // Flooring y puts each inner cut on a whole row: a rectangle from 3.5 to 40 is cut at 19
        // and 35, so only its outer edges can be fractional.
        const double next = std::min(std::floor(y) + band, bottom);
        painter.fillRect(QRectF(rect.left(), y, rect.width(), next - y), colour);
        y = next;
    }
}

void drawSymbol(QPainter& painter, std::string_view name, QPointF centre, double side, const QColor& colour) {
    if (!isDrawableSize(side, side)) return;
    const auto image = SharedSymbols::symbolImageOrFallback(name, symbolPixels(side), colour);
    if (!image) return;
    painter.drawImage(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), *image);
}

void drawSymbolShadow(QPainter& painter, std::string_view name, QPointF centre, double side, const QColor& colour,
                      double blurRadius, QPointF offset) {
    if (!isDrawableSize(side, side)) return;
    const int pixels = symbolPixels(side);
    // The true ratio after rounding up, not always 2: 21 pixels for 10.3 points is about 2.04.
    // Blur and margin use it to match the mask.
    const double scale = pixels / side;
    const int margin = int(std::ceil(softShadowMargin(blurRadius) * scale));
    // The key names all the mask is built from; colour and blur radius are passed separately.
    const QString key = QStringLiteral("symbol|%1|%2|%3").arg(QString::fromUtf8(name.data(), qsizetype(name.size()))).arg(pixels).arg(margin);
    const QImage shadow = softShadowOfMask(key, colour, blurRadius * scale, [&] {
        QImage mask(pixels + 2 * margin, pixels + 2 * margin, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        if (const auto image = SharedSymbols::symbolImageOrFallback(name, pixels, Qt::black)) {
            QPainter p(&mask);
            p.drawImage(QPoint(margin, margin), *image);
        }
        return mask;
    });
    // Converts the margin back to points so the shape inside covers exactly `side`: 20 pixels for
    // 10 points with a margin of 6 gives 10 + 12 / 2 = 16.
    const double outer = side + 2 * margin / scale;
    painter.drawImage(QRectF(centre.x() + offset.x() - outer / 2, centre.y() + offset.y() - outer / 2, outer, outer), shadow);
}

}  // namespace RacerUI
