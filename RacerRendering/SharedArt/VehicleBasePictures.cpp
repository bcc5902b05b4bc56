/*
 * Turns a vehicle picture name into a raster image: the prefix fixes the pixel size, the whole
 * name gives the resource path, and the drawing found there is painted onto a clear canvas. The
 * size lookup gates the rest, so a name with another prefix yields neither path nor picture.
 * Nothing is cached; each successful call loads and draws again.
 */
#include "RacerRendering/SharedArt/VehicleBasePictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "RacerRendering/RacePresentation/RacerVehicleBody.h"

namespace RacerRendering {

std::optional<QSize> vehicleBasePictureSize(std::string_view name) {
    if (name.starts_with("VehicleShowroom-")) return QSize(1024, 640);
    if (name.starts_with("VehicleThumb-")) return QSize(512, 320);
    if (name.starts_with("PlayerRear-")) return QSize(768, 768);
    return std::nullopt;
}

std::vector<std::string> vehicleBasePictureNames() {
    std::vector<std::string> names;
    for (const auto body : allRacerVehicleBodies) {
        const std::string bodyName(racerVehicleBodyText(body));
        for (const std::string& art : {bodyName, "pro-" + bodyName, "legend-" + bodyName}) {
            // The kind varies fastest; four bodies with three arts and three kinds make 36 names.
            for (const char* prefix : {"VehicleShowroom-", "VehicleThumb-", "PlayerRear-"}) names.push_back(prefix + art);
        }
    }
    return names;
}

QString vehicleBasePictureResource(std::string_view name) {
    if (!vehicleBasePictureSize(name)) return {};
    return QStringLiteral(":/RacerVehicleArt/%1.svg").arg(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

std::optional<QImage> vehicleBasePicture(std::string_view name) {
    const auto size = vehicleBasePictureSize(name);
    const QString resource = vehicleBasePictureResource(name);
    if (!size || !QFile::exists(resource)) return std::nullopt;
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) return std::nullopt;
    QImage picture(*size, QImage::Format_RGBA8888_Premultiplied);
    if (picture.isNull()) return std::nullopt;
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The target rectangle is the full canvas, so the drawing is stretched to the kind's size
    // whatever its own size.
    renderer.render(&painter, QRectF(0, 0, size->width(), size->height()));
    painter.end();
    return picture;
}

}  // namespace RacerRendering
