#include "RacerUI/Kit/RacerVehicleArt.h"

#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/SharedArt/BundleImages.h"

namespace RacerUI {

namespace {
QString identifier(const std::optional<std::string>& vehicleID) {
    return QString::fromStdString(vehicleID.value_or("balanced"));
}
}  // namespace

std::optional<QString> vehicleArtImageName(const std::optional<std::string>& vehicleID, bool thumbnail) {
    const QString id = identifier(vehicleID);
    if (thumbnail) {
        const QString thumb = QStringLiteral("VehicleThumb-") + id;
        if (RacerRendering::bundleImageExists(thumb)) return thumb;
    }
    const QString showroom = QStringLiteral("VehicleShowroom-") + id;
    if (RacerRendering::bundleImageExists(showroom)) return showroom;
    return std::nullopt;
}

std::optional<QImage> vehicleArtImage(const std::optional<std::string>& vehicleID, bool thumbnail) {
    const auto name = vehicleArtImageName(vehicleID, thumbnail);
    if (!name) return std::nullopt;
    return RacerRendering::bundleImageIfPresent(*name);
}

std::string_view vehicleFallbackSymbol(RavuzUzov::RacerTheme theme, const std::optional<std::string>& vehicleID) {
    using RacerRendering::RacerVehicleBody;
    const RacerVehicleBody body = RacerRendering::racerVehicleBody(vehicleID.value_or("balanced"));
    if (theme == RavuzUzov::RacerTheme::street) {
        return body == RacerVehicleBody::rugged ? "suv.side.fill" : "car.side.fill";
    }
    switch (body) {
    case RacerVehicleBody::handling: return "arrow.trianglehead.turn.up.right.diamond.fill";
    case RacerVehicleBody::rugged: return "shield.lefthalf.filled";
    case RacerVehicleBody::balanced:
    case RacerVehicleBody::speed: return "airplane";
    }
    return "airplane";
}

}  // namespace RacerUI
