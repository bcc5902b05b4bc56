#pragma once
// Where the overlays of a look sit on a vehicle picture: decal, racing number, engine
// nozzles (space), underglow (street) and the name plate. Positions are fractions of the
// picture from its upper-left corner; a spot's size is a fraction of the picture's width.
// Pro and legend vehicles have poses of their own; everything else uses the built-in
// positions of its edition and body.

#include <optional>
#include <string_view>
#include <vector>

#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/VehicleLooks/VehicleArtKind.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerRendering {

struct VehicleArtSpot {
    double x = 0;
    double y = 0;
    double size = 0;
    friend bool operator==(const VehicleArtSpot&, const VehicleArtSpot&) = default;
};

struct VehicleArtRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // Mirrored about the picture's vertical centre line: (1 − (x + width), y, width, height).
    VehicleArtRect mirrored() const { return {1 - (x + width), y, width, height}; }
    friend bool operator==(const VehicleArtRect&, const VehicleArtRect&) = default;
};

struct VehicleArtMeasure {
    VehicleArtSpot decal;
    VehicleArtSpot number;
    std::vector<VehicleArtSpot> nozzles;  // space art only
    std::optional<VehicleArtSpot> underglow;  // street art only

    // The pose of a "legend-" or "pro-" vehicle ID when its table has one for the edition,
    // body and kind, else the built-in measure (showroom and thumbnail share theirs).
    static VehicleArtMeasure of(RavuzUzov::RacerTheme theme, RacerVehicleBody body, VehicleArtKind kind,
                                std::optional<std::string_view> vehicleID);

    friend bool operator==(const VehicleArtMeasure&, const VehicleArtMeasure&) = default;
};

// The name plate's spot, chosen like the measure.
VehicleArtSpot plateSpot(RavuzUzov::RacerTheme theme, RacerVehicleBody body, VehicleArtKind kind,
                         std::optional<std::string_view> vehicleID);

// One entry of the pro or legend pose tables.
struct VehicleArtPose {
    VehicleArtMeasure measure;
    VehicleArtSpot plate;
    std::vector<VehicleArtRect> tailLights;  // street rear art: five rectangles and their mirror images
    friend bool operator==(const VehicleArtPose&, const VehicleArtPose&) = default;
};

// The pose tables, keyed "<theme>:<body>:<rear|showroom>" (16 keys each); a copy of the
// entry, or none for a key outside the tables.
std::optional<VehicleArtPose> legendPose(RavuzUzov::RacerTheme theme, RacerVehicleBody body, VehicleArtKind kind);
std::optional<VehicleArtPose> proPose(RavuzUzov::RacerTheme theme, RacerVehicleBody body, VehicleArtKind kind);

}  // namespace RacerRendering
