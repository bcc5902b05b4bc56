#pragma once
// The screen projection of the race scene: a horizon line and a focal length chosen from
// the view's shape and the camera, with depths below 1.2 held at 1.2.

#include "RacerRendering/RacePresentation/RaceCameraMode.h"

namespace RacerRendering {

struct ScreenPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct PerspectiveProjection {
    double width = 1;  // view size in points, each at least 1
    double height = 1;
    double horizon = 0;  // points from the bottom
    double focal = 0;  // points
    double portrait = 0;  // 0 for a view at least as wide as tall, 1 for one 0.46 times as wide or narrower

    static constexpr double nearestDepth = 1.2;

    PerspectiveProjection(RaceCameraMode camera, double width, double height);

    // focal / max(depth, 1.2).
    double scale(double depth) const;
    // (x × scale + width / 2, y × scale + horizon).
    ScreenPoint project(double x, double y, double depth) const;

    friend bool operator==(const PerspectiveProjection&, const PerspectiveProjection&) = default;
};

}  // namespace RacerRendering
