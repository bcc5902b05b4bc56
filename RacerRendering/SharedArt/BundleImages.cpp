#include "RacerRendering/SharedArt/BundleImages.h"

#include <QFile>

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
ImagePresenceCache& presence() {
    static ImagePresenceCache cache([](const QString& name) { return QFile::exists(bundleImageResource(name)); });
    return cache;
}
}  // namespace

bool bundleImageExists(const QString& name) { return presence().contains(name); }

std::optional<QImage> bundleImageIfPresent(const QString& name) {
    if (!bundleImageExists(name)) return std::nullopt;
    QImage image(bundleImageResource(name));
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace RacerRendering
