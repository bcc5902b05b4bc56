#pragma once
// Body kits and rims drawn as shaded vector panels over vehicle art, in the look's colours,
// and the swatch pictures of the customize pickers. The painter is expected in the art's
// unit coordinates (x 0…1 from the left, y 0…1 from the top).

#include <optional>

#include <QImage>
#include <QPainter>

#include "RacerRendering/RacePresentation/RaceVehicleLook.h"
#include "RacerRendering/VehicleLooks/VehicleAccessoryMetrics.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerRendering::VehicleAccessoryDrawing {

// A kit between the mount's ends: street kits along the line (skirt and strip with bolts,
// two fins, or a skirt with four vents), space kits at both ends. The body colour is the
// paint (else the edition's default), the accent the stripe (else the default accent).
// Nothing for a mount of zero length.
void drawBodyKit(QPainter& painter, RavuzUzov::BodyKitStyle kit, RavuzUzov::RacerTheme theme,
                 std::optional<RavuzUzov::CosmeticColour> paint, VehicleAccessoryMetrics::Point left,
                 VehicleAccessoryMetrics::Point right, std::optional<RavuzUzov::CosmeticColour> stripe);

// One rim in the ellipse of the given centre and radii: shaded ring, the style's face, hub
// and five lug nuts.
void drawRim(QPainter& painter, RavuzUzov::RimStyle rim, double x, double y, double rx, double ry);

// The accessories of a look on a picture of a vehicle (painter in the picture's pixels):
// the kit when it was made for this body (or for any), then street rims on every wheel.
void drawAccessories(QPainter& painter, const QSize& size, const RaceVehicleLook& look, RavuzUzov::RacerTheme theme,
                     RacerVehicleBody body, VehicleArtKind kind, std::optional<std::string_view> vehicleID);

// A 128 × 128 picker swatch of a kit (in the default colours) or, on street, a rim; none
// without either (and for a space rim).
std::optional<QImage> swatch(RavuzUzov::RacerTheme theme, std::optional<RavuzUzov::BodyKitStyle> kit,
                             std::optional<RavuzUzov::RimStyle> rim);

}  // namespace RacerRendering::VehicleAccessoryDrawing
