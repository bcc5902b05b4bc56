/*
 * Fixes horizon and focal length from camera mode and view size at construction; projection then
 * scales offsets by focal length over depth.
 */
#include "RacerRendering/RacePresentation/PerspectiveProjection.h"

#include <algorithm>

namespace RacerRendering {

PerspectiveProjection::PerspectiveProjection(RaceCameraMode camera, double w, double h)
    : width(w >= 1 ? w : 1), height(h >= 1 ? h : 1) {
    // 0 for square or wide views, 1 from a ratio of 0.46 down; 600 by 1000 gives about 0.74.
    const double shape = (1 - width / height) / 0.54;
    portrait = shape > 0 ? std::min(shape, 1.0) : 0.0;  // an undefined shape (two infinite sides) is 0
    if (camera == RaceCameraMode::chase) {
        horizon = (0.6 - 0.08 * portrait) * height;
        focal = std::min(1.2 * width, (0.75 - 0.2 * portrait) * height);
    } else {
        horizon = (0.57 - 0.07 * portrait) * height;
        focal = std::min(1.55 * height, (0.88 + 0.22 * portrait) * width);
    }
}

double PerspectiveProjection::scale(double depth) const {
    // Depths nearer than the limit, or NaN, use the limit, avoiding division by zero.
    return focal / (depth > nearestDepth ? depth : nearestDepth);
}

ScreenPoint PerspectiveProjection::project(double x, double y, double depth) const {
    const double s = scale(depth);
    return {x * s + width * 0.5, y * s + horizon};
}

}  // namespace RacerRendering
