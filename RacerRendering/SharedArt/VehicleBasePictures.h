#pragma once
// The street edition's base vehicle pictures, drawn as SVG in the resources and rasterised
// at their kind's size on a clear background: "VehicleShowroom-" 1024 × 640,
// "VehicleThumb-" 512 × 320 and "PlayerRear-" 768 × 768, each followed by one of the 12 art
// IDs (four bodies, each plain, "pro-" and "legend-"). The space edition's pictures do not
// exist yet; its names give none. The named-art lookup (SharedArt/BundleImages.h) finds these
// pictures under their names in the street edition, so every screen and the race draw the
// same car.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>
#include <QSize>
#include <QString>

namespace RacerRendering {

// The picture of a name, or none for a name without a drawing.
std::optional<QImage> vehicleBasePicture(std::string_view name);
// Where the drawing of a name with a vehicle picture prefix would be compiled
// (":/RacerVehicleArt/<name>.svg"), whether or not it exists; empty for another name.
QString vehicleBasePictureResource(std::string_view name);
// The pixel size of a name's kind (by its prefix), or none for another name.
std::optional<QSize> vehicleBasePictureSize(std::string_view name);
// Every name that has a drawing, in body, art and kind order.
std::vector<std::string> vehicleBasePictureNames();

}  // namespace RacerRendering
