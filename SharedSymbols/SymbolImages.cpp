/*
 * Turns a symbol name into a tinted square image. The two public functions differ in how they
 * treat a name the table lacks; both then go through one renderer, which looks in a shared cache,
 * draws the SVG on a miss and stores the result. One mutex guards the cache for all threads.
 */
#include "SharedSymbols/SymbolImages.h"

#include <mutex>

#include <QCache>
#include <QPainter>
#include <QSvgRenderer>

#include "SharedSymbols/SymbolTable.h"

namespace SharedSymbols {

namespace {

constexpr int kLargestSize = 4096;

// Bounded by total pixels so a few huge renders cannot hold on to memory: 4 MiB of pixels
// is plenty for every icon of a screen at once.
constexpr qsizetype kCachePixels = 4 * 1024 * 1024;

struct SymbolCache {
    std::mutex lock;
    QCache<QString, QImage> images{kCachePixels};
};

SymbolCache& cache() {
    static SymbolCache instance;
    return instance;
}

std::optional<QImage> renderIcon(std::string_view icon, int pixelSize, const QColor& colour) {
    if (pixelSize < 1 || pixelSize > kLargestSize) return std::nullopt;
    const QString key = QString::fromUtf8(icon.data(), static_cast<qsizetype>(icon.size())) + QLatin1Char('|') +
                        QString::number(pixelSize) + QLatin1Char('|') + QString::number(colour.rgba64(), 16);
    auto& shared = cache();
    {
        // The copy is made under the lock, since another thread's insert may evict the cached
        // object. Drawing happens outside it, so two threads may render the same key; the later
        // insert replaces the earlier.
        std::lock_guard guard(shared.lock);
        if (const QImage* hit = shared.images.object(key)) return *hit;
    }

    QSvgRenderer renderer(symbolIconResource(icon));
    if (!renderer.isValid()) return std::nullopt;
    QImage image(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixelSize, pixelSize));
        // Tint: keep the icon's coverage, replace its colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), colour);
    }

    std::lock_guard guard(shared.lock);
    // The cache owns the new image. An image costing more than the whole limit isn't kept: 2048 ×
    // 2048 just fits, 4096 × 4096 is drawn each time.
    shared.images.insert(key, new QImage(image), static_cast<qsizetype>(pixelSize) * pixelSize);
    return image;
}

}  // namespace

std::optional<QImage> symbolImage(std::string_view symbol, int pixelSize, const QColor& colour) {
    const auto icon = symbolIcon(symbol);
    if (!icon) return std::nullopt;
    return renderIcon(*icon, pixelSize, colour);
}

std::optional<QImage> symbolImageOrFallback(std::string_view symbol, int pixelSize, const QColor& colour) {
    return renderIcon(symbolIcon(symbol).value_or(fallbackSymbolIcon), pixelSize, colour);
}

}  // namespace SharedSymbols
