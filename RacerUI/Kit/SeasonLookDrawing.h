#pragma once
// A season's race look painted as a still picture over a course banner: a sky tint that
// deepens toward the bottom, the snowy ground band, and one fixed frame of the look's
// weather (stars, sparks, rain streaks, nebula clouds or snowflakes). The picture depends only
// on the look and the canvas size; the edition does not change it.

#include <QPointF>
#include <QPolygonF>
#include <QSizeF>

#include "RacerRendering/RacePresentation/RaceLook.h"

class QPainter;

namespace RacerUI {

// What a look paints: its tint (none when `tintOpacity` is 0), how many particles, and their
// colours (the odd-numbered ones differ only in the nebula).
struct SeasonLookStyle {
    double tintRed = 0, tintGreen = 0, tintBlue = 0;
    double tintOpacity = 0;  // at the bottom edge; clear at the top
    bool groundBand = false;
    int particles = 0;
    bool streaks = false;  // rain: lines instead of soft dots
    double evenRed = 1, evenGreen = 1, evenBlue = 1;
    double oddRed = 1, oddGreen = 1, oddBlue = 1;
};
SeasonLookStyle seasonLookStyle(RacerRendering::RaceLook look);

// The weather's frame: the scene's motes at this time.
inline constexpr double seasonLookMoteTime = 1.7;

// Where a mote at unit (x, y) (y counted up from the bottom) lands on the canvas. Night and
// nebula motes live in the sky above y = 0.62: that band spreads over the top three quarters.
QPointF seasonLookPosition(RacerRendering::RaceLook look, double x, double y, QSizeF size);

// A rain streak: the line from `from` to `to` stroked `width` wide with flat ends, as an
// outline to fill; empty for a line or width of no length.
QPolygonF seasonLookStreak(QPointF from, QPointF to, double width);

// Paints the look into (0, 0, size). Day paints nothing; so does a size that is not finite
// or not above zero.
void drawSeasonLook(QPainter& painter, QSizeF size, RacerRendering::RaceLook look);

}  // namespace RacerUI
