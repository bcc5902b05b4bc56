/*
 * Makes blurred, tinted shadow pictures and paints them. A shape is first drawn as an alpha mask
 * with room around it for the glow; `blurredMask()` then blurs and colours that mask. Rounded
 * rectangles are drawn at one pixel per point for the `RacerSoftShadow` item, while paths are
 * drawn at the painter's own scale for `paintSoftShadow()`. Finished pictures go into one shared
 * cache, looked up by a text key built from what the picture depends on.
 */
#include "RacerUI/Kit/RacerSoftShadow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QCache>
#include <QPainter>
#include <QPainterPath>

namespace RacerUI {

// The blur's deviation is half the radius, so 1.5 radii leave room for three deviations. A radius
// of 5 gives 7.5, rounded up to 8; a negative one gives 0.
double softShadowMargin(double blurRadius) { return std::ceil(std::max(blurRadius, 0.0) * 1.5); }

namespace {

// One horizontal or vertical box pass over the alpha channel (the colour is uniform).
void boxBlur(std::vector<float>& alpha, int width, int height, int radius, bool horizontal) {
    if (radius <= 0) return;
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    // Results are collected here and written back after the line is done, because the running sum
    // still has to subtract the unblurred values.
    std::vector<float> line(length);
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> float& {
            return horizontal ? alpha[static_cast<std::size_t>(l) * width + i] : alpha[static_cast<std::size_t>(i) * width + l];
        };
        float sum = 0;
        // The window for pixel 0; places beyond the line's ends count as transparent.
        for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < length) ? at(i) : 0.0f;
        for (int i = 0; i < length; ++i) {
            line[i] = sum * scale;
            // Sliding the window by one drops pixel `i - radius` and takes in `i + radius + 1`, so
            // the cost per pixel doesn't grow with the radius.
            const int out = i - radius;
            const int in = i + radius + 1;
            if (out >= 0) sum -= at(out);
            if (in < length) sum += at(in);
        }
        for (int i = 0; i < length; ++i) at(i) = line[i];
    }
}

}  // namespace

namespace {

// The alpha of `mask` blurred to a deviation of half the radius (in the mask's pixels) and
// tinted with `colour`.
QImage blurredMask(const QImage& mask, const QColor& colour, double blurPixels) {
    const int width = mask.width();
    const int height = mask.height();
    std::vector<float> alpha(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < width; ++x) alpha[static_cast<std::size_t>(y) * width + x] = row[x] / 255.0f;
    }
    // Three box passes each way come close to a Gaussian of the deviation wanted.
    const double sigma = blurPixels / 2;
    // Three boxes of width w = 2r + 1 have a joint variance of (w² - 1) / 4, which is solved here
    // for r. A blur of 10 pixels has sigma 5: (√101 - 1) / 2 is about 4.52, so the box radius is
    // 5.
    const int box = std::max(0, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, width, height, box, true);
        boxBlur(alpha, width, height, box, false);
    }
    QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
    const QRgb base = colour.rgba();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The clamp takes off the small rounding errors a running float sum can leave below 0
            // or above 1.
            const float a = std::clamp(alpha[static_cast<std::size_t>(y) * width + x], 0.0f, 1.0f) * qAlpha(base) / 255.0f;
            row[x] = qPremultiply(qRgba(qRed(base), qGreen(base), qBlue(base), static_cast<int>(std::lround(a * 255))));
        }
    }
    return out;
}

QCache<QString, QImage>& shadowCache() {
    // The limit is in bytes, as each insert gives width × height × 4 as its cost. The cache owns
    // its images and drops the least recently used ones when full.
    static QCache<QString, QImage> cache(16 * 1024 * 1024);
    return cache;
}

}  // namespace

QImage softShadowImage(QSizeF shape, double cornerRadius, const QColor& colour, double blurRadius) {
    const double margin = softShadowMargin(blurRadius);
    // A 100 × 40 shape with a blur of 10 has a margin of 15 and so a picture of 130 × 70.
    const int width = std::max(1, static_cast<int>(std::ceil(shape.width() + 2 * margin)));
    const int height = std::max(1, static_cast<int>(std::ceil(shape.height() + 2 * margin)));
    const QString key = QStringLiteral("%1x%2|%3|%4|%5")
                            .arg(shape.width())
                            .arg(shape.height())
                            .arg(cornerRadius)
                            .arg(colour.rgba64(), 0, 16)
                            .arg(blurRadius);
    if (const QImage* hit = shadowCache().object(key)) return *hit;

    QImage mask(width, height, QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The braces end the painter before the mask is read.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(margin, margin, shape.width(), shape.height()), cornerRadius, cornerRadius);
        painter.fillPath(path, Qt::black);
    }
    const QImage out = blurredMask(mask, colour, blurRadius);
    // The cache may delete its copy at once if the cost exceeds the limit, so `out` is returned
    // and not the cached pointer.
    shadowCache().insert(key, new QImage(out), static_cast<qsizetype>(width) * height * 4);
    return out;
}

SoftShadowPicture softShadowImage(const QPainterPath& shape, const QColor& colour, double blurRadius, double pixelScale) {
    // Written as a negation so that NaN is caught too.
    if (!(pixelScale > 0) || !std::isfinite(pixelScale)) pixelScale = 1.0;
    const double margin = softShadowMargin(blurRadius);
    const QRectF bounds = shape.boundingRect();
    // Rounded down to whole points, and the size below is measured from here so the rounding can't
    // cut off the right or bottom edge. A left bound of 3.5 with a margin of 15 gives -12.
    const QPointF origin(std::floor(bounds.left() - margin), std::floor(bounds.top() - margin));
    const int width = std::max(1, static_cast<int>(std::ceil((bounds.right() + margin - origin.x()) * pixelScale)));
    const int height = std::max(1, static_cast<int>(std::ceil((bounds.bottom() + margin - origin.y()) * pixelScale)));
    // Too large a picture comes back as a null image, which `paintSoftShadow()` takes as nothing
    // to draw.
    if (width > 4096 || height > 4096) return {QImage(), origin};

    // The shape itself is the key: two paths that draw alike share one picture.
    QString key = QStringLiteral("path|%1|%2|%3|%4|")
                      .arg(colour.rgba64(), 0, 16)
                      .arg(blurRadius)
                      .arg(pixelScale)
                      .arg(static_cast<int>(shape.fillRule()));
    key.reserve(key.size() + shape.elementCount() * 24);
    for (int i = 0; i < shape.elementCount(); ++i) {
        // Coordinates go into the key as they are, so the same outline at another position gets
        // its own picture.
        const QPainterPath::Element e = shape.elementAt(i);
        key += QString::number(static_cast<int>(e.type)) + QLatin1Char(':') + QString::number(e.x, 'g', 10) +
               QLatin1Char(',') + QString::number(e.y, 'g', 10) + QLatin1Char(';');
    }
    const QImage picture = softShadowOfMask(key, colour, blurRadius * pixelScale, [&] {
        QImage mask(width, height, QImage::Format_Alpha8);
        mask.fill(0);
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        // Painter transforms apply to points in reverse order: a point first has the origin
        // subtracted and is then scaled to pixels.
        painter.scale(pixelScale, pixelScale);
        painter.translate(-origin);
        painter.fillPath(shape, Qt::black);
        painter.end();
        return mask;
    });
    return {picture, origin};
}

QImage softShadowOfMask(const QString& key, const QColor& colour, double blurPixels, const std::function<QImage()>& drawMask) {
    // Colour and blur are added here; the caller's `key` has to tell apart everything else that
    // `drawMask` depends on, as it isn't called on a hit.
    const QString fullKey = QStringLiteral("mask|%1|%2|").arg(colour.rgba64(), 0, 16).arg(blurPixels) + key;
    if (const QImage* hit = shadowCache().object(fullKey)) return *hit;
    const QImage mask = drawMask();
    // A null mask isn't cached, so the next call tries to draw it again.
    if (mask.isNull()) return {};
    // `blurredMask()` reads one byte per pixel, which only holds for an alpha-only format.
    const QImage alpha = mask.format() == QImage::Format_Alpha8 ? mask : mask.convertToFormat(QImage::Format_Alpha8);
    QImage out = blurredMask(alpha, colour, blurPixels);
    shadowCache().insert(fullKey, new QImage(out), static_cast<qsizetype>(out.width()) * out.height() * 4);
    return out;
}

void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const QColor& colour, double blurRadius, QPointF offset) {
    if (shape.isEmpty() || colour.alpha() == 0) return;
    // As many pixels as the painter's device gives the shape, so the glow is as sharp as it.
    const QTransform t = painter.deviceTransform();
    // The length of the transformed x unit, which also holds under rotation: doubled and turned by
    // 90°, m11 is 0 and m12 is 2, giving 2.
    const double scale = std::clamp(std::hypot(t.m11(), t.m12()), 0.25, 8.0);
    const SoftShadowPicture picture = softShadowImage(shape, colour, blurRadius, scale);
    if (picture.image.isNull()) return;
    // Divides by the same clamped scale the picture was made with, which brings its pixels back to
    // the painter's units.
    const QSizeF size(picture.image.width() / scale, picture.image.height() / scale);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(picture.origin + offset, size), picture.image);
    painter.restore();
}

RacerSoftShadow::RacerSoftShadow(QQuickItem* parent) : QQuickPaintedItem(parent) {
    connect(this, &RacerSoftShadow::shapeChanged, this, [this] {
        // Room for the glow on both sides, so that at its implicit size the item matches the
        // picture `paint()` stretches over it.
        setImplicitSize(shapeWidth_ + 2 * margin(), shapeHeight_ + 2 * margin());
        update();
    });
}

void RacerSoftShadow::paint(QPainter* painter) {
    if (shapeWidth_ <= 0 || shapeHeight_ <= 0 || colour_.alpha() == 0) return;
    const QImage image = softShadowImage(QSizeF(shapeWidth_, shapeHeight_), cornerRadius_, colour_, blurRadius_);
    painter->drawImage(QRectF(0, 0, width(), height()), image);
}

}  // namespace RacerUI
