#include "RacerUI/Kit/RacerSoftShadow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QCache>
#include <QPainter>
#include <QPainterPath>

namespace RacerUI {

double softShadowMargin(double blurRadius) { return std::ceil(std::max(blurRadius, 0.0) * 1.5); }

namespace {

// One horizontal or vertical box pass over the alpha channel (the colour is uniform).
void boxBlur(std::vector<float>& alpha, int width, int height, int radius, bool horizontal) {
    if (radius <= 0) return;
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    std::vector<float> line(length);
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> float& {
            return horizontal ? alpha[static_cast<std::size_t>(l) * width + i] : alpha[static_cast<std::size_t>(i) * width + l];
        };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < length) ? at(i) : 0.0f;
        for (int i = 0; i < length; ++i) {
            line[i] = sum * scale;
            const int out = i - radius;
            const int in = i + radius + 1;
            if (out >= 0) sum -= at(out);
            if (in < length) sum += at(in);
        }
        for (int i = 0; i < length; ++i) at(i) = line[i];
    }
}

}  // namespace

QImage softShadowImage(QSizeF shape, double cornerRadius, const QColor& colour, double blurRadius) {
    static QCache<QString, QImage> cache(16 * 1024 * 1024);
    const double margin = softShadowMargin(blurRadius);
    const int width = std::max(1, static_cast<int>(std::ceil(shape.width() + 2 * margin)));
    const int height = std::max(1, static_cast<int>(std::ceil(shape.height() + 2 * margin)));
    const QString key = QStringLiteral("%1x%2|%3|%4|%5")
                            .arg(shape.width())
                            .arg(shape.height())
                            .arg(cornerRadius)
                            .arg(colour.rgba64(), 0, 16)
                            .arg(blurRadius);
    if (const QImage* hit = cache.object(key)) return *hit;

    QImage mask(width, height, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(margin, margin, shape.width(), shape.height()), cornerRadius, cornerRadius);
        painter.fillPath(path, Qt::black);
    }
    std::vector<float> alpha(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < width; ++x) alpha[static_cast<std::size_t>(y) * width + x] = row[x] / 255.0f;
    }
    // Three box passes each way come close to a Gaussian of the deviation wanted.
    const double sigma = blurRadius / 2;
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
            const float a = std::clamp(alpha[static_cast<std::size_t>(y) * width + x], 0.0f, 1.0f) * qAlpha(base) / 255.0f;
            row[x] = qPremultiply(qRgba(qRed(base), qGreen(base), qBlue(base), static_cast<int>(std::lround(a * 255))));
        }
    }
    cache.insert(key, new QImage(out), static_cast<qsizetype>(width) * height * 4);
    return out;
}

RacerSoftShadow::RacerSoftShadow(QQuickItem* parent) : QQuickPaintedItem(parent) {
    connect(this, &RacerSoftShadow::shapeChanged, this, [this] {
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
