#pragma once
// Where body kits and rims go on a vehicle picture: the mount line of a body kit and the
// visible wheels, per edition, vehicle and kind. Unit coordinates of the picture, x from
// the left, y from the top.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/VehicleLooks/VehicleArtKind.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerRendering::VehicleAccessoryMetrics {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The line along which a body kit is drawn.
struct Mount {
    Point left;
    Point right;
    friend bool operator==(const Mount&, const Mount&) = default;
};

struct Wheel {
    double x = 0;
    double y = 0;
    double rx = 0;
    double ry = 0;
    friend bool operator==(const Wheel&, const Wheel&) = default;
};

// The vehicle key: the vehicle ID (or the body's name without one) when it is the body's
// name, "pro-" or "legend-" followed by it; otherwise none and no accessories are drawn.
std::optional<std::string> accessoryVehicleKey(RacerVehicleBody body, std::optional<std::string_view> vehicleID);

// The mount of "<edition>:<vehicle key>:<rear|showroom>", or none.
std::optional<Mount> mount(RavuzUzov::RacerTheme theme, std::string_view vehicleKey, VehicleArtKind kind);

// The wheels rims are drawn on: the side wheels of the showroom and thumbnail art, the
// two rear wheels (a pro or legend table wheel and its mirror image, else the standard
// pair of the body). None without a vehicle key.
std::vector<Wheel> wheels(RacerVehicleBody body, VehicleArtKind kind, std::optional<std::string_view> vehicleID);

}  // namespace RacerRendering::VehicleAccessoryMetrics
