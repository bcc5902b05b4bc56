#pragma once
// The drawn shapes of the race views, as paths in a given rectangle: the edition's vehicle
// glyph (a car or a rocket) shown when a vehicle has no picture, the rival's visor eyes and
// the filled half of the halfway sign.

#include <QPainterPath>
#include <QRectF>

#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// Street: body, cabin and two wheels; space: a dart pointing right with its exhaust. One
// path, filled with the non-zero rule.
QPainterPath vehicleGlyphPath(RavuzUzov::RacerTheme theme, const QRectF& rect);

// Two domes of radius 0.18 × width standing on the bottom edge, touching the left and right
// edges.
QPainterPath visorEyesPath(const QRectF& rect);

// The left half of the circle in `rect`, closed across its diameter.
QPainterPath halfDiscPath(const QRectF& rect);

}  // namespace RacerUI
