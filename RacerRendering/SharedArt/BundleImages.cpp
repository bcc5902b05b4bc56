/*
 * Finds the picture that belongs to a name and loads it, trying the art folder before the pictures
 * compiled into the program. `bundleImageSource` makes the choice, and both the existence test and
 * the loader go through it, so they agree on the place. The folder and edition are shared by all
 * callers behind one lock, while a separate cache remembers which full paths exist.
 */
#include "RacerRendering/SharedArt/BundleImages.h"

#include <QFileInfo>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include "RacerRendering/SharedArt/VehicleBasePictures.h"
#include "RavuzUzov/Catalogue/ResourceBundle.h"

namespace RacerRendering {

ImagePresenceCache::ImagePresenceCache(Probe probe) : probe_(std::move(probe)) {}

// The lock is held during the probe, so threads asking for the same name at once cause one probe.
// Absence is remembered too: a file added after its path was first asked for goes unnoticed by
// this cache.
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

// Every place a picture may be, probed once each.
ImagePresenceCache& presence() {
    // Keys are full paths, so changing the folder or edition needs no clearing: the new places are
    // simply new keys.
    static ImagePresenceCache cache([](const QString& path) { return QFileInfo(path).isFile(); });
    return cache;
}

struct ArtLocation {
    std::mutex lock;
    std::optional<QString> folder;  // unset: worked out on first use
    QString edition;
};

ArtLocation& artLocation() {
    static ArtLocation location;
    return location;
}

QString defaultArtFolder() {
    try {
        const auto folder = RavuzUzov::coreResourceBundle().resourceFolder() / "Art";
        return QString::fromStdString(folder.string());
    } catch (const std::exception&) {
        // The empty string is stored as a set value, so the bundle is not tried again on later
        // lookups.
        return {};  // no bundle: compiled art only
    }
}

// A name reaches the file system only as one plain file name: never a path of its own.
bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}
std::optional<QImage> drawnSvg(const QString& resource) {
    QSvgRenderer renderer(resource);
    const QSize size = renderer.defaultSize();
    // Refuses an SVG without a usable size, and one over 8192 on a side before memory is allocated
    // for it.
    if (!renderer.isValid() || size.isEmpty() || size.width() > 8192 || size.height() > 8192) return std::nullopt;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;
    // A new image's pixels are uninitialised, and the SVG need not cover them all.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}
}  // namespace

void setBundleArtEdition(const QString& edition) {
    auto& location = artLocation();
    std::lock_guard guard(location.lock);
    location.edition = edition;
}

// Called before the first lookup, this keeps the default from being worked out. An empty folder
// leaves only compiled pictures.
void setBundleArtFolder(const QString& folder) {
    auto& location = artLocation();
    std::lock_guard guard(location.lock);
    location.folder = folder;
}

QString bundleImageSource(const QString& name) {
    QString folder;
    QString edition;
    {
        // Both values are copied under one lock, so a lookup never mixes settings halfway, and the
        // file probes run after it is released.
        auto& location = artLocation();
        std::lock_guard guard(location.lock);
        if (!location.folder) location.folder = defaultArtFolder();
        folder = *location.folder;
        edition = location.edition;
    }
    QStringList places;
    if (!folder.isEmpty() && isPlainName(name)) {
        // An empty edition is not a plain name, so this place is then left out. With folder `/a`,
        // edition `street` and name `car`, the order is `/a/street/car.png`, `/a/car.png`, the
        // compiled vehicle, then the compiled PNG and SVG.
        if (isPlainName(edition)) places << folder + QLatin1Char('/') + edition + QLatin1Char('/') + name + QStringLiteral(".png");
        places << folder + QLatin1Char('/') + name + QStringLiteral(".png");
    }
    // The street edition's vehicles are drawn as SVG by our own tool and compiled in; a file in
    // the art folder still replaces one.
    if (edition == QStringLiteral("street") && isPlainName(name)) {
        if (const QString vehicle = vehicleBasePictureResource(name.toStdString()); !vehicle.isEmpty()) places << vehicle;
    }
    places << bundleImageResource(name) << svgResource(name);
    for (const auto& place : places) {
        if (presence().contains(place)) return place;
    }
    return {};
}

bool bundleImageExists(const QString& name) { return !bundleImageSource(name).isEmpty(); }

// Gives nothing both when no place has the picture and when the one found cannot be decoded; later
// places are not tried then.
std::optional<QImage> bundleImageIfPresent(const QString& name) {
    const QString source = bundleImageSource(name);
    if (source.isEmpty()) return std::nullopt;
    // A vehicle picture is drawn exactly as the look renderer's callers draw it.
    if (source.startsWith(QStringLiteral(":/RacerVehicleArt/"))) return vehicleBasePicture(name.toStdString());
    // Must follow the vehicle test, since a vehicle resource ending in `.svg` would otherwise be
    // drawn here at its default size.
    if (source.endsWith(QStringLiteral(".svg"))) return drawnSvg(source);
    QImage image(source);
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace RacerRendering
