#include "RacerUI/Kit/MeterPatternDrawing.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "RacerUI/Kit/DecorationDrawing.h"

namespace RacerUI {

using RavuzUzov::MeterPattern;

namespace {

QColor white(double opacity) { return QColor::fromRgbF(1, 1, 1, float(opacity)); }

// A finite but absurdly long and thin canvas still ends its rows; no meter comes near this.
constexpr int maxRepeats = 1 << 20;

}  // namespace

void drawMeterPattern(QPainter& painter, QSizeF size, MeterPattern pattern) {
    const double w = size.width();
    const double h = size.height();
    if (!isDrawableSize(w, h)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (pattern) {
    case MeterPattern::solid:
    case MeterPattern::rainbow:
        break;
    case MeterPattern::stripes:
        painter.setPen(Qt::NoPen);
        painter.setBrush(white(0.3));
        for (int k = 0; k < maxRepeats; ++k) {
            const double x = -h + k * 1.6 * h;
            if (!(x < w)) break;
            const QPointF corners[] = {{x, h}, {x + h, 0}, {x + 1.5 * h, 0}, {x + 0.5 * h, h}};
            painter.drawPolygon(corners, 4, Qt::WindingFill);
        }
        break;
    case MeterPattern::dots:
        painter.setPen(Qt::NoPen);
        painter.setBrush(white(0.45));
        for (int k = 0; k < maxRepeats; ++k) {
            const double x = 0.5 * h + k * 1.2 * h;
            if (!(x < w)) break;
            painter.drawEllipse(QRectF(x - 0.2 * h, 0.3 * h, 0.4 * h, 0.4 * h));
        }
        break;
    case MeterPattern::stars:
        for (int k = 0; k < maxRepeats; ++k) {
            const double x = 0.6 * h + k * 1.6 * h;
            if (!(x < w)) break;
            drawSymbol(painter, "star.fill", {x, 0.5 * h}, 0.7 * h, white(0.5));
        }
        break;
    case MeterPattern::zigzag: {
        QPainterPath path({0, 0.7 * h});
        for (int k = 1; k < maxRepeats && 0.6 * h * k < w + h; ++k) path.lineTo(0.6 * h * k, k % 2 == 1 ? 0.3 * h : 0.7 * h);
        QPen pen(white(0.45), std::max(0.14 * h, 1.0), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        break;
    }
    }
    painter.restore();
}

}  // namespace RacerUI
