#pragma once
// Writing the paths the layouts rebuild each frame into a node's existing point buffers:
// a node keeps the same number of subpaths from frame to frame, so after the first frame
// rewriting a path allocates nothing.

#include <cmath>
#include <numbers>

#include "RacerRendering/SpriteRaceRenderer/SceneNode.h"

namespace RacerRendering::ScenePaths {

// Segments of a flattened quadratic curve and of a full ellipse.
inline constexpr int curveSegments = 12;
inline constexpr int ellipseSegments = 40;

inline void setSubpathCount(ScenePath& path, std::size_t count) {
    if (path.subpaths.size() != count) path.subpaths.resize(count);
}

// Gives a path `count` subpaths with room for `points` points each. The scene does this when
// it builds a node that first shows mid-race (a gate coming into view, the finish flash, an
// item's effect), so the frame that first writes its path allocates nothing either.
inline void reserve(ScenePath& path, std::size_t count, std::size_t points) {
    setSubpathCount(path, count);
    for (ScenePath::Subpath& sub : path.subpaths) sub.points.reserve(points);
}

// Subpath `index`, emptied (its capacity kept).
inline std::vector<QPointF>& subpath(ScenePath& path, std::size_t index, bool closed) {
    ScenePath::Subpath& sub = path.subpaths[index];
    sub.closed = closed;
    sub.points.clear();
    return sub.points;
}

// A quadratic curve from the last point through `control` to `end`.
inline void quadTo(std::vector<QPointF>& points, QPointF control, QPointF end) {
    const QPointF start = points.empty() ? end : points.back();
    for (int i = 1; i <= curveSegments; ++i) {
        const double t = double(i) / curveSegments, u = 1 - t;
        points.push_back(u * u * start + 2 * u * t * control + t * t * end);
    }
}

// The ellipse inscribed in (x, y, width, height).
inline void ellipse(std::vector<QPointF>& points, double x, double y, double width, double height) {
    const double cx = x + width / 2, cy = y + height / 2;
    for (int i = 0; i < ellipseSegments; ++i) {
        const double angle = 2 * std::numbers::pi * i / ellipseSegments;
        points.emplace_back(cx + width / 2 * std::cos(angle), cy + height / 2 * std::sin(angle));
    }
}

}  // namespace RacerRendering::ScenePaths
