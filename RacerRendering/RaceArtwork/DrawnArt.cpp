/*
 * Paints backdrops, vehicles, props and small textures from hard-coded coordinates. Each picture
 * function passes a drawing callback to drawnImage, which makes the transparent picture, turns the
 * y axis upward and runs the callback before returning, so callbacks may capture arguments by
 * reference. The callbacks build their shapes from the fill and stroke helpers at the top, and
 * later shapes cover earlier ones, so the order of calls is part of each drawing. Nothing is kept
 * between calls: even the stars come from a generator state that is local to the function and
 * seeded from the style.
 */
#include "RacerRendering/RaceArtwork/DrawnArt.h"

#include <array>
#include <cmath>
#include <numbers>

#include <QLinearGradient>
#include <QRadialGradient>

#include "RacerRendering/RaceArtwork/ScenePalette.h"
#include "RacerRendering/RacePresentation/Fnv1aHash.h"
#include "RavuzUzov/Base/SplitMix64.h"

namespace RacerRendering {

using RavuzUzov::CourseStyle;
using RavuzUzov::RacerTheme;
using RavuzUzov::TrailStyle;

namespace {

QColor rgb(double r, double g, double b, double a = 1.0) { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }
QColor rgb(const ArtColour& c, double a = 1.0) { return rgb(c.red, c.green, c.blue, a); }

// With y pointing up, x and y name the lower left corner and the rectangle grows upward from it;
// the other box-based helpers work the same way.
void fillRect(QPainter& p, double x, double y, double w, double h, const QColor& c) { p.fillRect(QRectF(x, y, w, h), c); }

// Leaves the painter with no pen and this brush. The stroke helpers set their own pen, so shapes
// can follow each other in any order without restoring state.
void fillEllipse(QPainter& p, double x, double y, double w, double h, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QRectF(x, y, w, h));
}

// Takes the corner of the bounding box and a diameter, not a centre and a radius: (700, 330, 210)
// is centred on (805, 435).
void fillCircle(QPainter& p, double x, double y, double d, const QColor& c) { fillEllipse(p, x, y, d, d, c); }

void strokeEllipse(QPainter& p, double x, double y, double w, double h, const QColor& c, double width) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawEllipse(QRectF(x, y, w, h));
}

// Filling a path leaves the painter's pen and brush untouched, unlike the ellipse helpers.
void fillRounded(QPainter& p, double x, double y, double w, double h, double radius, const QColor& c) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    p.fillPath(path, c);
}

// The winding rule replaces the path's default odd-even rule, so an outline that overlaps itself
// in the same direction is filled without holes.
void fillPolygon(QPainter& p, const std::vector<QPointF>& points, const QColor& c) {
    QPainterPath path = polygonPath(points);
    path.setFillRule(Qt::WindingFill);
    p.fillPath(path, c);
}

// Flat caps end the line exactly at a and b; the width spreads equally to both sides.
void strokeLine(QPainter& p, QPointF a, QPointF b, const QColor& c, double width) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawLine(a, b);
}

// The ground colour of a course style, shared with the road's default soil.
ArtColour groundColour(CourseStyle style) {
    switch (style) {
    case CourseStyle::clear: return {0.78, 0.62, 0.33};
    case CourseStyle::turns: return {0.74, 0.56, 0.32};
    case CourseStyle::rough: return {0.62, 0.55, 0.28};
    case CourseStyle::mixed: return {0.8, 0.5, 0.28};
    }
    // Reached only by a value outside the four cases, which then gets the same colour as mixed.
    return {0.8, 0.5, 0.28};
}

constexpr double streetHorizon = 328.32;  // 0.57 of the backdrop's height

void drawStreetBackdrop(QPainter& p, CourseStyle style) {
    // The gradient runs from the top edge down to the horizon; below its last stop the horizon
    // colour simply continues.
    QLinearGradient sky(QPointF(0, 576), QPointF(0, streetHorizon));
    sky.setColorAt(0, rgb(0.36, 0.56, 0.84));
    sky.setColorAt(1, rgb(0.98, 0.8, 0.55));
    // The sky reaches down over the whole row the horizon crosses, so the ground's soft edge
    // lies on it and no pixel of the picture is left partly transparent.
    const double skyBottom = std::floor(streetHorizon);
    p.fillRect(QRectF(0, skyBottom, 1024, 576 - skyBottom), sky);
    const ArtColour g = groundColour(style);
    // The crest points are closed off with two corners on the horizon, so the hills fill the space
    // between the crest and the ground as one polygon.
    std::vector<QPointF> hills{{0, streetHorizon}};
    for (const QPointF& point : streetHillPoints()) hills.push_back(point);
    hills.emplace_back(1024, streetHorizon);
    fillPolygon(p, hills, rgb(g.red * 0.8, g.green * 0.8, g.blue * 0.85));
    // The ground is painted last. It covers 0.32 of the row from 328 to 329, and the sky beneath
    // supplies the rest of that row's opacity.
    fillRect(p, 0, 0, 1024, streetHorizon, rgb(g));
}

void drawSpaceBackdrop(QPainter& p, CourseStyle style) {
    QLinearGradient sky(QPointF(0, 576), QPointF(0, 0));
    sky.setColorAt(0, rgb(0.03, 0.06, 0.13));
    sky.setColorAt(0.55, rgb(0.08, 0.14, 0.25));
    sky.setColorAt(1, rgb(0.05, 0.09, 0.18));
    p.fillRect(QRectF(0, 0, 1024, 576), sky);
    // The star's x and y are used as the corner of its box, not its centre, so a star close to the
    // right or top edge can be partly cut off.
    for (const BackdropStar& star : spaceBackdropStars(style))
        fillCircle(p, star.x, star.y, star.diameter, rgb(0.85, 0.93, 1.0, star.alpha));
    // At alpha 0.1 this large disc only tints what lies beneath it, and stars already drawn there
    // still show through.
    fillCircle(p, 700, 330, 210, rgb(0.36, 0.88, 0.9, 0.1));
}

void drawStreetRival(QPainter& p) {
    // The wheels go first so that the body hides their upper part: they span 92.16 to 146.16 and
    // the body starts at 122.16, leaving 30 units visible.
    const QColor wheel = rgb(0.02, 0.02, 0.03, 0.9);
    fillRect(p, 70, 92.16, 60, 54, wheel);
    fillRect(p, 382, 92.16, 60, 54, wheel);
    fillRounded(p, 32, 122.16, 448, 150, 46, rgb(0.07, 0.07, 0.09));
    // The upper block starts 20 units below the top of the body, so its rounded lower corners sink
    // into the body instead of leaving gaps.
    fillRounded(p, 110, 252.16, 292, 110, 40, rgb(0.1, 0.1, 0.13));
    fillRect(p, 138, 277.16, 236, 64, rgb(0.3, 0.34, 0.42));
    const QColor tail = rgb(0.95, 0.22, 0.32);
    fillRect(p, 52, 212.16, 110, 22, tail);
    fillRect(p, 350, 212.16, 110, 22, tail);
    fillRect(p, 32, 188.16, 448, 8, rgb(FixedColours::violet));
    strokeEllipse(p, 236, 184.16, 40, 52, rgb(0.86, 0.87, 0.9), 9);
}

void drawSpaceRival(QPainter& p) {
    // These discs share their centres with the small bright ones drawn after the hull: 146 + 34
    // and 162 + 18 both give x = 180, and both rows are centred on y = 184. The hull in between
    // covers part of the larger discs.
    for (double x : {146.0, 222.0, 298.0}) fillCircle(p, x, 150, 68, rgb(FixedColours::violet, 0.55));
    fillPolygon(p, {{256, 410}, {481, 200}, {340, 176}, {256, 160}, {172, 176}, {31, 200}}, rgb(0.06, 0.06, 0.08));
    const QColor violet = rgb(FixedColours::violet);
    strokeLine(p, {256, 395}, {256, 260}, violet, 8);
    strokeLine(p, {60, 202}, {200, 214}, violet, 8);
    strokeLine(p, {452, 202}, {312, 214}, violet, 8);
    for (double x : {162.0, 238.0, 314.0}) fillCircle(p, x, 166, 36, rgb(0.75, 0.62, 1.0));
    strokeEllipse(p, 238, 218, 36, 46, rgb(0.86, 0.87, 0.9), 8);
}

// The sizes that differ between street bodies, in picture units; bottom is the y of the body's
// lower edge. All fields are doubles filled and unpacked by position, so a changed order must be
// matched in streetMeasures and in the binding in drawStreetPlayer, or sizes swap without a
// compile error.
struct StreetBodyMeasures {
    double cabinWidth, cabinHeight, bodyHeight, wheelHeight, bottom;
};

// The wheels start at 92.16 whatever the body, so bottom decides how much of them shows: 26 units
// at 118.16, but 52 for rugged at 144.16. A value outside the cases gets the balanced sizes.
StreetBodyMeasures streetMeasures(RacerVehicleBody body) {
    switch (body) {
    case RacerVehicleBody::balanced: return {292, 104, 136, 56, 118.16};
    case RacerVehicleBody::speed: return {270, 82, 118, 50, 118.16};
    case RacerVehicleBody::handling: return {284, 96, 132, 56, 118.16};
    case RacerVehicleBody::rugged: return {300, 120, 150, 78, 144.16};
    }
    return {292, 104, 136, 56, 118.16};
}

// Builds the vehicle from back to front: wheels, body, cabin, window, stripe, lights and lower
// trim, then the extra parts of the handling body. Heights hang on y0, h and cabinBottom, so new
// measures move the attached parts along, while most horizontal positions are fixed and mirrored
// about x = 256.
void drawStreetPlayer(QPainter& p, RacerVehicleBody body) {
    const ScenePalette palette = themePalette(RacerTheme::street);
    const auto [w, c, h, k, y0] = streetMeasures(body);
    const QColor tyre = rgb(0.03, 0.03, 0.04);
    fillRect(p, 64, 92.16, 66, k, tyre);
    fillRect(p, 382, 92.16, 66, k, tyre);
    fillRect(p, 76, 92.16 + 0.25 * k, 42, 0.35 * k, rgb(palette[2]));
    fillRect(p, 394, 92.16 + 0.25 * k, 42, 0.35 * k, rgb(palette[2]));
    fillRounded(p, 30, y0, 452, h, 44, rgb(palette[0]));
    const double cabinLeft = 256 - w / 2;
    // The cabin starts 24 units inside the body so that its rounded corners leave no gap. For
    // balanced this is 118.16 + 136 - 24 = 230.16.
    const double cabinBottom = y0 + h - 24;
    fillRounded(p, cabinLeft, cabinBottom, w, c, 38, rgb(palette[0]));
    fillRect(p, cabinLeft + 24, cabinBottom + 22, w - 48, 0.55 * c, rgb(0.16, 0.18, 0.22));
    fillRect(p, 232, y0 + 18, 48, h - 18, rgb(palette[1]));
    // The stripe comes in two pieces around the window. For balanced, c = 104 puts the window at
    // 22 to 79.2 above cabinBottom and this piece at 81.12 to 104.
    fillRect(p, 232, cabinBottom + 0.78 * c, 48, 0.22 * c, rgb(palette[1]));
    const QColor tail = rgb(1.0, 0.25, 0.2);
    fillRect(p, 48, y0 + 0.55 * h, 120, 20, tail);
    fillRect(p, 344, y0 + 0.55 * h, 120, 20, tail);
    fillRect(p, 40, y0, 432, 30, rgb(0.07, 0.07, 0.08));
    fillEllipse(p, 150, y0 + 4, 40, 20, rgb(palette[1]));
    fillEllipse(p, 322, y0 + 4, 40, 20, rgb(palette[1]));
    if (body == RacerVehicleBody::handling) {
        const QColor post = rgb(0.07, 0.07, 0.08);
        // The posts rise from 8 below the body's top to 36 above it, and the bar starts at 30
        // above, so each joint overlaps.
        fillRect(p, 120, y0 + h - 8, 14, 44, post);
        fillRect(p, 378, y0 + h - 8, 14, 44, post);
        fillRect(p, 92, y0 + h + 30, 328, 18, rgb(palette[0]));
    }
}

// Works from three values: r is half the wing span, n the height of the nose tip and engines the x
// centres of the engines. Wing parts are written as offsets from 256 ± r so that both sides stay
// mirrored. Palette entries 0 to 3 are read here, against 0 to 2 for the street vehicle.
void drawSpacePlayer(QPainter& p, RacerVehicleBody body) {
    const ScenePalette palette = themePalette(RacerTheme::space);
    double r = 225, n = 370;
    std::vector<double> engines{196, 316};
    switch (body) {
    // Balanced keeps the initial values; the other cases overwrite only what differs, so handling
    // and rugged keep n = 370.
    case RacerVehicleBody::balanced: break;
    case RacerVehicleBody::speed: r = 236, n = 420, engines = {256}; break;
    case RacerVehicleBody::handling: r = 200, engines = {176, 256, 336}; break;
    case RacerVehicleBody::rugged: r = 222, engines = {150, 214, 298, 362}; break;
    }
    fillPolygon(p, {{256, 300}, {256 + r, 214}, {232 + r, 196}, {256, 206}, {280 - r, 196}, {256 - r, 214}},
                rgb(palette[0]));
    // The trim's outer ends lie 40 units inside the wing tips on both sides, as 296 - r is 256 -
    // (r - 40) and 216 + r is 256 + (r - 40).
    strokeLine(p, {296 - r, 210}, {236, 236}, rgb(palette[1]), 10);
    strokeLine(p, {216 + r, 210}, {276, 236}, rgb(palette[1]), 10);
    fillCircle(p, 246 - r, 200, 24, rgb(palette[2]));
    fillCircle(p, 242 + r, 200, 24, rgb(palette[2]));
    if (body == RacerVehicleBody::handling) {
        strokeEllipse(p, 120, 150, 272, 200, rgb(palette[0]), 18);
        // The narrower stroke runs along the middle of the wider one, leaving 6 units of the first
        // colour on each side. The nose and hull drawn next cover part of this ring.
        strokeEllipse(p, 120, 150, 272, 200, rgb(palette[1]), 6);
    }
    fillPolygon(p, {{236, 250}, {256, n}, {276, 250}}, rgb(palette[0]));
    fillRounded(p, 206, 196, 100, 110, 40, rgb(palette[0]));
    fillRect(p, 248, 210, 16, 90, rgb(palette[1]));
    // Four discs shrink around one centre at (x, 210), for instance 172 + 38 and 202 + 8, so they
    // must be drawn from largest to smallest.
    for (double x : engines) {
        fillCircle(p, x - 38, 172, 76, rgb(palette[2]));
        fillCircle(p, x - 28, 182, 56, rgb(0.2, 0.14, 0.1));
        fillCircle(p, x - 18, 192, 36, rgb(palette[3]));
        fillCircle(p, x - 8, 202, 16, rgb(1.0, 0.95, 0.8));
    }
}

// In the street theme each course style has its own prop, and an unlisted value leaves the picture
// transparent. In the space theme clear and turns share one prop and every other style gets the
// second.
void drawProp(QPainter& p, RacerTheme theme, CourseStyle style) {
    if (theme == RacerTheme::street) {
        switch (style) {
        case CourseStyle::clear:
            fillRect(p, 120, 25.6, 16, 90, rgb(0.45, 0.3, 0.18));
            fillEllipse(p, 60, 95.6, 136, 140, rgb(0.3, 0.55, 0.28));
            return;
        case CourseStyle::turns:
            fillPolygon(p, {{128, 195.6}, {178, 31.6}, {78, 31.6}}, rgb(1.0, 0.5, 0.42));
            fillRect(p, 102, 95.6, 52, 20, rgb(1.0, 0.96, 0.87));
            fillRect(p, 64, 25.6, 128, 10, rgb(0.25, 0.26, 0.28));
            return;
        case CourseStyle::rough:
            fillEllipse(p, 36, 21.6, 184, 120, rgb(0.48, 0.46, 0.42));
            fillRect(p, 36, 25.6, 184, 8, rgb(0.35, 0.5, 0.28));
            return;
        case CourseStyle::mixed:
            fillRounded(p, 92, 25.6, 72, 200, 26, rgb(0.76, 0.4, 0.26));
            fillEllipse(p, 76, 195.6, 104, 44, rgb(0.86, 0.52, 0.34));
            return;
        }
        return;
    }
    if (style == CourseStyle::clear || style == CourseStyle::turns) {
        fillCircle(p, 58, 58, 140, rgb(0.36, 0.88, 0.9, 0.25));
        fillRounded(p, 103, 50, 50, 156, 25, rgb(1.0, 0.94, 0.8));
        fillRect(p, 103, 120, 50, 14, rgb(0.36, 0.88, 0.9));
        fillCircle(p, 116, 176, 24, rgb(0.96, 0.77, 0.37));
        return;
    }
    fillEllipse(p, 40, 60, 170, 130, rgb(0.55, 0.5, 0.47));
    fillEllipse(p, 80, 90, 40, 30, rgb(0.42, 0.38, 0.36));
    fillEllipse(p, 140, 130, 30, 24, rgb(0.42, 0.38, 0.36));
}

}  // namespace

QImage drawnImage(int width, int height, const std::function<void(QPainter&)>& draw) {
    if (width <= 0 || height <= 0) return {};
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) return {};
    // A new QImage holds uninitialised pixels, so it has to be cleared before anything is blended
    // onto it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Together the two steps map y to height - y: in a 576-high picture, y = 0 lands on the bottom
    // edge and y = 576 on the top. Text or images drawn through this painter would come out upside
    // down.
    painter.translate(0, height);
    painter.scale(1, -1);
    draw(painter);
    // Painting is finished before the picture is handed back, while the painter still refers to
    // it.
    painter.end();
    return image;
}

std::vector<BackdropStar> spaceBackdropStars(CourseStyle style) {
    // The state advances with each draw, so changing the seed, the number of draws or their order
    // changes the stars of every style.
    std::uint64_t state = fnv1aHash(RavuzUzov::Json::rawValue(style)) ^ 0xFA11BAC0ull;
    // Dropping 11 bits leaves 53, as many as a double holds exactly, and the factor 2^-53 scales
    // them into 0 up to but not including 1.
    const auto next = [&] { return double(RavuzUzov::splitMix64Next(state) >> 11) * 0x1p-53; };
    std::vector<BackdropStar> stars;
    stars.reserve(220);
    for (int i = 0; i < 220; ++i) {
        // Separate initialisers run from left to right, which fixes which draw becomes which
        // property. Diameters fall between 0.6 and 2.2 and alphas between 0.35 and 0.95.
        const double u1 = next(), u2 = next(), u3 = next(), u4 = next();
        stars.push_back({1024 * u1, 576 * u2, 0.6 + 1.6 * u3, 0.35 + 0.6 * u4});
    }
    return stars;
}

std::vector<QPointF> streetHillPoints() {
    std::vector<QPointF> points;
    // Every third point is raised by 22. The sine takes away at most 14 of the 18, so a crest is
    // at least 4 above the horizon; the first is at 328.32 + 18 + 0 + 22 = 368.32.
    for (int i = 0; i <= 16; ++i)
        points.emplace_back(64.0 * i, streetHorizon + 18 + 14 * std::sin(1.7 * i) + (i % 3 == 0 ? 22 : 0));
    return points;
}

QImage drawnFarBackdrop(RacerTheme theme, CourseStyle style) {
    return drawnImage(1024, 576, [&](QPainter& p) {
        if (theme == RacerTheme::street)
            drawStreetBackdrop(p, style);
        else
            drawSpaceBackdrop(p, style);
    });
}

QImage drawnRival(RacerTheme theme) {
    return drawnImage(512, 512, [&](QPainter& p) {
        if (theme == RacerTheme::street)
            drawStreetRival(p);
        else
            drawSpaceRival(p);
    });
}

QImage drawnPlayer(RacerTheme theme, RacerVehicleBody body) {
    return drawnImage(512, 512, [&](QPainter& p) {
        if (theme == RacerTheme::street)
            drawStreetPlayer(p, body);
        else
            drawSpacePlayer(p, body);
    });
}

QImage drawnProp(RacerTheme theme, CourseStyle style) {
    return drawnImage(256, 256, [&](QPainter& p) { drawProp(p, theme, style); });
}

QImage softDotTexture() {
    return drawnImage(64, 64, [](QPainter& p) {
        // The fade ends at radius 32, where the circle touches the picture's edges, and the last
        // stop continues outward, so the corners stay transparent.
        QRadialGradient dot(QPointF(32, 32), 32);
        dot.setColorAt(0, rgb(1, 1, 1, 1));
        dot.setColorAt(0.45, rgb(1, 1, 1, 0.55));
        dot.setColorAt(1, rgb(1, 1, 1, 0));
        p.fillRect(QRectF(0, 0, 64, 64), dot);
    });
}

QImage chipTexture() {
    return drawnImage(32, 20, [](QPainter& p) { fillRounded(p, 2, 2, 28, 16, 5, Qt::white); });
}

QImage rockTexture() {
    return drawnImage(48, 40, [](QPainter& p) {
        fillPolygon(p, {{6, 14}, {14, 4}, {30, 2}, {43, 10}, {46, 24}, {36, 36}, {18, 38}, {5, 28}},
                    rgb(0.62, 0.58, 0.55));
        fillPolygon(p, {{14, 30}, {34, 33}, {42, 22}, {26, 20}}, rgb(0.86, 0.82, 0.78));
        fillEllipse(p, 12, 10, 9, 7, rgb(0.4, 0.37, 0.36));
        fillEllipse(p, 28, 8, 6, 5, rgb(0.4, 0.37, 0.36));
    });
}

QImage overtakeFlashTexture() {
    return drawnImage(128, 128, [](QPainter& p) {
        // The origin moves to the middle of the right edge and y is halved, so the round gradient
        // becomes an ellipse reaching 128 to the left and 64 up and down. It is fully faded at the
        // left, top and bottom edges, and the half beyond the right edge is clipped.
        p.translate(128, 64);
        p.scale(1, 0.5);
        QRadialGradient flash(QPointF(0, 0), 128);
        flash.setColorAt(0, rgb(1, 1, 1, 1));
        flash.setColorAt(0.45, rgb(1, 1, 1, 0.35));
        flash.setColorAt(1, rgb(1, 1, 1, 0));
        p.fillRect(QRectF(-128, -128, 256, 256), flash);
    });
}

QImage lookGlowTexture() {
    return drawnImage(8, 128, [](QPainter& p) {
        QLinearGradient glow(QPointF(0, 0), QPointF(0, 128));
        glow.setColorAt(0, rgb(1, 1, 1, 0));
        // The peak lies 25.6 units above the bottom edge, as the gradient runs upward.
        glow.setColorAt(0.2, rgb(1, 1, 1, 1));
        glow.setColorAt(0.5, rgb(1, 1, 1, 0.4));
        glow.setColorAt(1, rgb(1, 1, 1, 0));
        p.fillRect(QRectF(0, 0, 8, 128), glow);
    });
}

QImage streakTexture() {
    return drawnImage(256, 16, [](QPainter& p) {
        QLinearGradient streak(QPointF(0, 0), QPointF(256, 0));
        streak.setColorAt(0, rgb(1, 1, 1, 0));
        streak.setColorAt(0.7, rgb(1, 1, 1, 0.9));
        streak.setColorAt(1, rgb(1, 1, 1, 0));
        // Only the middle 4 units of the height are painted, leaving 6 transparent above and
        // below; the streak is brightest at x = 179.2.
        p.fillRect(QRectF(0, 6, 256, 4), streak);
    });
}

QImage chevronTexture(RacerTheme theme) {
    return drawnImage(128, 128, [&](QPainter& p) {
        if (theme == RacerTheme::street) {
            fillRect(p, 59, 12.8, 10, 60, rgb(0.3, 0.31, 0.33));
            fillRounded(p, 14, 68.8, 100, 52, 6, rgb(1.0, 0.5, 0.42));
            QPainterPath arrows;
            arrows.setFillRule(Qt::WindingFill);
            // Each triple gives the back edge, the shoulder and the tip of one arrow. The sixth
            // corner returns to b at mid-height, which cuts the notch: 26, 44 and 62 give a tip at
            // (62, 94.8) and a notch at (44, 94.8).
            for (const auto& [a, b, c] : {std::array{26.0, 44.0, 62.0}, std::array{60.0, 78.0, 96.0}})
                arrows.addPath(polygonPath({{a, 76.8}, {b, 76.8}, {c, 94.8}, {b, 112.8}, {a, 112.8}, {b, 94.8}}));
            p.fillPath(arrows, rgb(1.0, 0.96, 0.87));
            return;
        }
        QPainterPath lines;
        lines.moveTo(30, 34);
        lines.lineTo(62, 64);
        lines.lineTo(30, 94);
        // A second moveTo starts a separate open line, so no stroke joins the two chevrons.
        lines.moveTo(66, 34);
        lines.lineTo(98, 64);
        lines.lineTo(66, 94);
        p.strokePath(lines, QPen(rgb(0.36, 0.88, 0.9, 0.95), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    });
}

QPainterPath polygonPath(const std::vector<QPointF>& points) {
    QPainterPath path;
    if (points.empty()) return path;
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    path.closeSubpath();
    return path;
}

QPainterPath starShapePath(int points, double innerRatio) {
    std::vector<QPointF> corners;
    // A count of zero or less skips the loop, and with it the division by points.
    const int count = 2 * std::max(points, 0);
    for (int i = 0; i < count; ++i) {
        const double angle = i * std::numbers::pi / points - std::numbers::pi / 2;
        const double radius = i % 2 == 0 ? 30.0 : 30.0 * innerRatio;
        corners.emplace_back(32 + radius * std::cos(angle), 32 - radius * std::sin(angle));
    }
    QPainterPath path = polygonPath(corners);
    path.setFillRule(Qt::WindingFill);
    return path;
}

void drawStarShape(QPainter& painter, int points, double innerRatio) {
    painter.fillPath(starShapePath(points, innerRatio), painter.brush());
}

void drawTrailParticle(QPainter& p, TrailStyle style) {
    const QColor white = Qt::white;
    // drawStarShape fills with the painter's brush, and a new painter has none, so without this
    // line the star shapes would be invisible.
    p.setBrush(white);
    switch (style) {
    case TrailStyle::sparkles:
    case TrailStyle::rainbowSparkles: drawStarShape(p, 4, 0.28); return;
    case TrailStyle::stars: drawStarShape(p, 5, 0.45); return;
    case TrailStyle::hearts: {
        QPainterPath heart;
        // The outline starts at the lower tip, climbs the left lobe to the dip at (32, 46) and
        // comes back down the right lobe as its mirror image.
        heart.moveTo(32, 6);
        heart.cubicTo(20, 18, 4, 26, 4, 40);
        heart.cubicTo(4, 60, 28, 62, 32, 46);
        heart.cubicTo(36, 62, 60, 60, 60, 40);
        heart.cubicTo(60, 26, 44, 18, 32, 6);
        heart.closeSubpath();
        heart.setFillRule(Qt::WindingFill);
        p.fillPath(heart, white);
        return;
    }
    case TrailStyle::bubbles:
        strokeEllipse(p, 8, 8, 48, 48, white, 5);
        fillEllipse(p, 18, 36, 10, 10, white);
        return;
    // Draws nothing; trailParticleTexture returns the dot for this style before it gets here.
    case TrailStyle::rainbow: return;
    case TrailStyle::lightning:
        fillPolygon(p, {{38, 62}, {14, 28}, {30, 28}, {24, 2}, {50, 38}, {34, 38}}, white);
        return;
    case TrailStyle::flags: {
        fillRect(p, 8, 4, 5, 56, white);
        const std::array<double, 4> xs{13, 24, 35, 46};
        const std::array<double, 3> ys{30, 39, 48};
        for (std::size_t column = 0; column < xs.size(); ++column)
            for (std::size_t row = 0; row < ys.size(); ++row)
                fillRect(p, xs[column], ys[row], 11, 9, rgb(1, 1, 1, (column + row) % 2 == 0 ? 1.0 : 0.35));
        return;
    }
    case TrailStyle::crowns:
        fillPolygon(p, {{6, 14}, {6, 46}, {19, 30}, {32, 52}, {45, 30}, {58, 46}, {58, 14}}, white);
        return;
    }
}

// Settles the missing style first, so that style holds a value wherever it is dereferenced below.
// An explicit style takes precedence over starTrailShine, which is read only when there is none.
QImage trailParticleTexture(std::optional<TrailStyle> style, bool starTrailShine, const QImage& dot) {
    if (!style) {
        if (!starTrailShine) return dot;
        style = TrailStyle::stars;
    }
    if (*style == TrailStyle::rainbow) return dot;
    return drawnImage(64, 64, [&](QPainter& p) { drawTrailParticle(p, *style); });
}

}  // namespace RacerRendering
