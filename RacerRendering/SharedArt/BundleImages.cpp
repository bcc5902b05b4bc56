#include "RacerRendering/SharedArt/BundleImages.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace RacerRendering {

ImagePresenceCache::ImagePresenceCache(Probe probe) : probe_(std::move(probe)) {}

bool ImagePresenceCache::contains(const QString& name) {
    std::lock_guard guard(lock_);
    if (const auto it = known_.find(name); it != known_.end()) return it->second;
    const bool present = probe_(name);
    known_.emplace(name, present);
    return present;
}

QString bundleImageResource(const QString& name) { return QStringLiteral(":/RacerArt/") + name + QStringLiteral(".png"); }

namespace {
QString svgResource(const QString& name) { return QStringLiteral(":/RacerArt/") + name + QStringLiteral(".svg"); }

ImagePresenceCache& pngPresence() {
    static ImagePresenceCache cache([](const QString& name) { return QFile::exists(bundleImageResource(name)); });
    return cache;
}
ImagePresenceCache& svgPresence() {
    static ImagePresenceCache cache([](const QString& name) { return QFile::exists(svgResource(name)); });
    return cache;
}

std::optional<QImage> drawnSvg(const QString& resource) {
    QSvgRenderer renderer(resource);
    const QSize size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty() || size.width() > 8192 || size.height() > 8192) return std::nullopt;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}
}  // namespace

QString bundleImageSource(const QString& name) {
    if (pngPresence().contains(name)) return bundleImageResource(name);
    if (svgPresence().contains(name)) return svgResource(name);
    return {};
}

bool bundleImageExists(const QString& name) { return !bundleImageSource(name).isEmpty(); }

std::optional<QImage> bundleImageIfPresent(const QString& name) {
    const QString source = bundleImageSource(name);
    if (source.isEmpty()) return std::nullopt;
    if (source.endsWith(QStringLiteral(".svg"))) return drawnSvg(source);
    QImage image(source);
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace RacerRendering
