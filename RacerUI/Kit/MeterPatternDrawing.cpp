#include "RacerUI/Kit/MeterPatternDrawing.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <map>
#include <mutex>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "RacerUI/Kit/DecorationDrawing.h"

namespace RacerUI {

using RavuzUzov::MeterPattern;

namespace {

QColor white(double opacity) { return QColor::fromRgbF(1, 1, 1, float(opacity)); }

// A finite but absurdly long and thin canvas still ends its rows; no meter comes near this.
constexpr int maxRepeats = 1 << 20;

// The zigzag line from (0, 0.7 h) through a point every 0.6 h, up to 0.3 h and down again,
// until it has passed w + h; 0.14 h wide (at least 1), flat ends, mitred corners.
void strokeZigzag(QPainter& painter, double w, double h) {
    QPainterPath path({0, 0.7 * h});
    for (int k = 1; k < maxRepeats && 0.6 * h * k < w + h; ++k) path.lineTo(0.6 * h * k, k % 2 == 1 ? 0.3 * h : 0.7 * h);
    QPen pen(white(0.45), std::max(0.14 * h, 1.0), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

// Stroking the zigzag's many mitred corners with antialiasing costs Qt's raster engine close
// to a millisecond at a meter's size, and a meter draws it again whenever its fill moves. So
// the stroke is drawn once into a strip for its height, the device's scale and the sub-pixel
// offset of the strip's origin, and its first w points are copied pixel for pixel: the same
// picture, as the copy lands on whole device pixels. A wider fill draws a wider strip.
struct ZigzagStripKey {
    double height;
    double scale;
    double offsetX;
    double offsetY;
    friend auto operator<=>(const ZigzagStripKey&, const ZigzagStripKey&) = default;
};

struct ZigzagStrip {
    double width = 0;  // in points
    QImage image;      // from the device pixel the origin lies in, at the device's scale
};

constexpr std::size_t maxZigzagStrips = 16;

QImage zigzagStrip(const ZigzagStripKey& key, double width) {
    static std::mutex mutex;
    static std::map<ZigzagStripKey, ZigzagStrip> strips;
    const std::lock_guard lock(mutex);
    auto found = strips.find(key);
    if (found != strips.end() && found->second.width >= width) return found->second.image;
    if (found == strips.end() && strips.size() >= maxZigzagStrips) strips.clear();
    // Room to grow a little before the next strip: fills widen a step at a time.
    const double stripWidth = std::max(width, found != strips.end() ? 1.5 * found->second.width : width);
    QImage image(int(std::ceil(key.offsetX + stripWidth * key.scale)), int(std::ceil(key.offsetY + key.height * key.scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(key.offsetX, key.offsetY);
        painter.scale(key.scale, key.scale);
        strokeZigzag(painter, stripWidth, key.height);
    }
    image.setDevicePixelRatio(key.scale);
    strips[key] = ZigzagStrip{stripWidth, image};
    return image;
}

void drawZigzag(QPainter& painter, double w, double h) {
    const QTransform device = painter.deviceTransform();
    const double scale = device.m11();
    // A painter that rotates, shears or scales unevenly strokes the line itself.
    if (device.type() > QTransform::TxScale || scale != device.m22() || !(scale > 0) || !std::isfinite(scale) ||
        w * scale > 1 << 15 || h * scale > 1 << 15) {
        strokeZigzag(painter, w, h);
        return;
    }
    const QPointF origin = device.map(QPointF(0, 0));
    const ZigzagStripKey key{h, scale, origin.x() - std::floor(origin.x()), origin.y() - std::floor(origin.y())};
    const QImage strip = zigzagStrip(key, w);
    const double columns = std::min<double>(strip.width(), std::ceil(key.offsetX + w * scale));
    painter.drawImage(QRectF(-key.offsetX / scale, -key.offsetY / scale, columns / scale, strip.height() / scale), strip,
                      QRectF(0, 0, columns, strip.height()));
}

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
    case MeterPattern::zigzag:
        drawZigzag(painter, w, h);
        break;
    }
    painter.restore();
}

}  // namespace RacerUI
