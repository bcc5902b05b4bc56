/*
 * Fills an area with a gradient from a cosmetic's palette and lays one pattern over it in the
 * accent colour. The pattern is chosen by a single switch, whose cases scale with the area and
 * share small helpers for circles, lines and wavy paths. Scattered items get their place from
 * scatterPoint by index, so the index ranges decide which dots appear. The painter's state is
 * saved before the switch and restored after it, so a case has to leave by break and not by
 * return.
 */
#include "RacerUI/Looks/BackdropDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include "RacerUI/Kit/DecorationDrawing.h"
#include "RacerUI/Kit/RacerSoftShadow.h"
#include "RacerUI/Looks/StyleGeometry.h"

namespace RacerUI {

using RavuzUzov::BackdropStyle;
using RavuzUzov::CosmeticColour;

namespace {

// A finite but absurdly large area still ends its rows; no screen comes near this.
constexpr int maxRepeats = 1 << 20;

// Replaces the colour's alpha instead of multiplying it, so an accent that is already translucent
// takes exactly the opacity given here.
QColor at(QColor colour, double opacity) {
    colour.setAlphaF(float(opacity));
    return colour;
}

QColor toQColor(const CosmeticColour& c) { return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue)); }

// x and y are the top left corner of the circle's box and `side` is its diameter; a caller with a
// centre subtracts the radius first, as the planet does.
void fillCircle(QPainter& painter, double x, double y, double side, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(x, y, side, side));
}

void fillRect(QPainter& painter, const QRectF& rect, const QColor& colour) {
    painter.fillRect(rect, colour);
}

void strokePath(QPainter& painter, const QPainterPath& path, double width, const QColor& colour) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    // drawPath also fills with the current brush, so a brush left by an earlier shape would fill
    // the inside of the line.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

// Scattered dots i = first … last at their scatter positions.
void scatterStars(QPainter& painter, int first, int last, double w, double h, double side, const QColor& colour) {
    for (int i = first; i <= last; ++i) {
        const auto [u, v] = scatterPoint(i);
        fillCircle(painter, u * w, v * h, side, colour);
    }
}

// Sets houses side by side from the left, 3 apart, until the width is used up. For scatter values
// from 0 to 1 a house is 6 to 12 % of the width and 14 to 36 % of the height; the last one may run
// past the right edge.
void drawCity(QPainter& painter, const QColor& accent, double w, double h) {
    const QColor shade = QColor::fromRgbF(0, 0, 0, 0.35f);
    const QColor window = at(accent, 0.4);
    double x = 0;
    for (int i = 0; i < maxRepeats && x < w; ++i) {
        const auto [u, v] = scatterPoint(i);
        const double b = (0.06 + 0.06 * u) * w;
        const double tall = (0.14 + 0.22 * v) * h;
        const double top = h - tall;
        fillRectInRowBands(painter, QRectF(x, top, b, tall), shade);
        for (int k = 0; k < maxRepeats; ++k) {
            // Window rows start 8 below the roof and stop 6 above the ground: with h = 100 and top
            // = 70 they stand at 78 and 90.
            const double y = top + 8 + 12 * k;
            if (!(y < h - 6)) break;
            for (int j = 0; j < maxRepeats; ++j) {
                const double column = x + 5 + 10 * j;
                if (!(column < x + b - 5)) break;
                // Leaves dark windows. A step down adds 12 and keeps the remainder, a step across
                // adds 10 and raises it by 1, so every third column of a house stays dark from top
                // to bottom.
                if (std::fmod(std::trunc(column + y), 3.0) == 0) continue;
                fillRect(painter, QRectF(column, y, 3, 4), window);
            }
        }
        x = x + b + 3;
    }
    // These dots keep to the top 40 % while the tallest house reaches up 36 %, so sky and houses
    // stay apart.
    for (int i = 200; i <= 229; ++i) {
        const auto [u, v] = scatterPoint(i);
        fillCircle(painter, u * w, 0.4 * v * h, 1.6, QColor::fromRgbF(1, 1, 1, 0.4f));
    }
}

// The angle follows the step number and not x, so a wider area stretches the wave without adding
// swings: 24 steps of 0.6 make 14.4 radians, about 2.3 waves, at any width.
QPainterPath sineLine(double w, double base, double amplitude, int steps, double frequency, double phase) {
    QPainterPath path({0, base});
    for (int s = 0; s <= steps; ++s) path.lineTo(w * s / steps, base + amplitude * std::sin(frequency * s + phase));
    return path;
}

void drawNeon(QPainter& painter, const QColor& accent, double w, double h) {
    const QRectF signs[] = {{0.04 * w, 0.03 * h, 0.26 * w, 0.07 * h}, {0.70 * w, 0.05 * h, 0.24 * w, 0.06 * h}};
    const double sharp[] = {0.5, 0.4};
    for (int n = 0; n < 2; ++n) {
        QPainterPath outline;
        outline.addRoundedRect(signs[n], signs[n].height() / 2, signs[n].height() / 2);
        QPainterPathStroker stroker;
        stroker.setWidth(6);
        stroker.setCapStyle(Qt::FlatCap);
        stroker.setJoinStyle(Qt::MiterJoin);
        // createStroke turns the outline into a band 6 wide, so the glow follows the tube and not
        // the whole inside of the sign. It is painted before the sharp line, which then lies on
        // top.
        paintSoftShadow(painter, stroker.createStroke(outline), at(accent, 0.4), 6);
        strokePath(painter, outline, 2, at(accent, sharp[n]));
    }
}

}  // namespace

void drawBackdrop(QPainter& painter, std::optional<BackdropStyle> style, const QColor& accent, double w, double h) {
    // Returning before save keeps the painter's save and restore calls in balance.
    if (!isDrawableSize(w, h)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (style.value_or(BackdropStyle::stars)) {
    case BackdropStyle::stars:
        for (int i = 0; i < 90; ++i) {
            const auto [u, v] = scatterPoint(i);
            // Indexes 0, 9, … 81 are the big, brighter dots: ten of the 90.
            const bool big = i % 9 == 0;
            fillCircle(painter, u * w, v * h, big ? 3.6 : 1.8, at(accent, big ? 0.7 : 0.45));
        }
        break;
    case BackdropStyle::sunset:
        fillCircle(painter, 0.62 * w, 0.55 * h, 0.3 * w, at(accent, 0.3));
        for (int k = 0; k < 5; ++k) fillRect(painter, QRectF(0, (0.72 + 0.055 * k) * h, w, 0.018 * h), at(accent, 0.16));
        break;
    case BackdropStyle::city:
        drawCity(painter, accent, w, h);
        break;
    case BackdropStyle::aurora:
        // The ribbons go down and fade: 0.18, 0.30 and 0.42 of the height at opacity 0.22, 0.17
        // and 0.12. The number n is also the phase, so their crests do not line up.
        for (int n = 0; n < 3; ++n)
            strokePath(painter, sineLine(w, (0.18 + 0.12 * n) * h, 0.05 * h, 24, 0.6, n), 0.06 * h, at(accent, (22 - 5 * n) / 100.0));
        scatterStars(painter, 50, 89, w, h, 1.4, QColor::fromRgbF(1, 1, 1, 0.35f));
        break;
    case BackdropStyle::planet: {
        // The radius follows the shorter side, so the planet stays round in any shape of area: 400
        // by 200 gives 64, and with its centre at y = 44 the disc runs 20 past the top.
        const double r = 0.32 * std::min(w, h);
        const QPointF centre(0.82 * w, 0.22 * h);
        fillCircle(painter, centre.x() - r, centre.y() - r, 2 * r, at(accent, 0.28));
        QPainterPath ring;
        ring.addEllipse(QRectF(centre.x() - 1.7 * r, centre.y() - 0.35 * r, 3.4 * r, 0.7 * r));
        strokePath(painter, ring, 3, at(accent, 0.35));
        scatterStars(painter, 100, 149, w, h, 1.5, QColor::fromRgbF(1, 1, 1, 0.4f));
        break;
    }
    case BackdropStyle::waves:
        for (int n = 0; n < 5; ++n) strokePath(painter, sineLine(w, (0.62 + 0.08 * n) * h, 6, 30, 0.8, n), 2, at(accent, 0.22));
        for (int i = 300; i <= 315; ++i) {
            const auto [u, v] = scatterPoint(i);
            QPainterPath bubble;
            // The same u sets place and size, so bubbles further right are larger, from 4 to 12
            // across.
            const double side = 2 * (2 + 4 * u);
            bubble.addEllipse(QRectF(u * w, 0.6 * v * h, side, side));
            strokePath(painter, bubble, 1, at(accent, 0.3));
        }
        break;
    case BackdropStyle::candy:
        painter.setPen(Qt::NoPen);
        painter.setBrush(at(accent, 0.1));
        for (int k = 0; k < maxRepeats; ++k) {
            const double x = 52.0 * k;
            // A stripe's foot lies h to the left of its head, so stripes that begin beyond w are
            // still needed. With w = 100 and h = 50 the one at 104 misses the top edge but covers
            // 54 to 72 at the bottom.
            if (!(x < w + h)) break;
            const QPointF corners[] = {{x, 0}, {x + 18, 0}, {x + 18 - h, h}, {x - h, h}};
            painter.drawPolygon(corners, 4, Qt::WindingFill);
        }
        for (int i = 400; i <= 423; ++i) {
            const auto [u, v] = scatterPoint(i);
            fillCircle(painter, u * w, v * h, 5, at(accent, 0.3));
        }
        break;
    case BackdropStyle::checkered: {
        const double c = std::max(w / 24, 12.0);
        // The extra square covers a part left over at the right: w = 250 gives c = 12 and n = 21,
        // and the last square runs from 240 to 252. The count stays a capped double because a huge
        // one would not fit the int counter.
        const double n = std::min(std::trunc(w / c + 1), double(maxRepeats));
        const QColor square = at(accent, 0.22);
        for (int row = 0; row < 3; ++row) {
            const double y = h - (3 - row) * c;
            // The middle row starts one square later, which makes the chequered pattern.
            for (int j = row == 1 ? 1 : 0; j < n; j += 2) fillRect(painter, QRectF(j * c, y, c, c), square);
        }
        break;
    }
    case BackdropStyle::neon:
        drawNeon(painter, accent, w, h);
        break;
    case BackdropStyle::brick: {
        const double courses = std::min(std::trunc(h / 16 + 1), double(maxRepeats));
        const double length = std::max(w / 12, 28.0);
        const QColor mortar = at(accent, 0.18);
        for (int r = 0; r < courses; ++r) {
            const double y = 16.0 * r;
            fillRect(painter, QRectF(0, y, w, 1.2), mortar);
            // Odd courses shift by half a brick: at a length of 28 the joints fall at 0, 28, 56 in
            // one course and at 14, 42, 70 in the next.
            const double start = r % 2 == 0 ? 0 : length / 2;
            for (int k = 0; k < maxRepeats; ++k) {
                const double x = start + k * length;
                if (!(x < w)) break;
                fillRect(painter, QRectF(x, y, 1.2, 16), mortar);
            }
        }
        break;
    }
    case BackdropStyle::rays: {
        const QPointF centre(0.5 * w, 1.05 * h);
        // The farthest corner is under 1.17 times the longer side away from the centre, so 1.4
        // carries the rays beyond the area.
        const double length = 1.4 * std::max(w, h);
        painter.setPen(Qt::NoPen);
        painter.setBrush(at(accent, 0.1));
        for (int k = 0; k <= 12; k += 2) {
            // y grows downwards, so angles from pi to 2 pi point up. The half circle is cut into
            // 14 wedges and k takes the even ones, leaving a gap after each ray.
            const double a = std::numbers::pi + k * std::numbers::pi / 14;
            const double b = std::numbers::pi + (k + 1) * std::numbers::pi / 14;
            const QPointF corners[] = {centre, centre + QPointF(length * std::cos(a), length * std::sin(a)),
                                       centre + QPointF(length * std::cos(b), length * std::sin(b))};
            painter.drawPolygon(corners, 3, Qt::WindingFill);
        }
        break;
    }
    }
    painter.restore();
}

void drawPlaceBackdrop(QPainter& painter, QSizeF size, const RavuzUzov::CosmeticDefinition& backdrop) {
    if (!isDrawableSize(size.width(), size.height())) return;
    const auto palette = backdrop.paletteColours().value_or(std::vector<CosmeticColour>{});
    // Each colour falls back by itself: a palette of one colour keeps its top and gets deep navy
    // below and a cream pattern.
    const QColor top = toQColor(palette.size() >= 1 ? palette[0] : CosmeticColour::referenceNavy());
    const QColor bottom = toQColor(palette.size() >= 2 ? palette[1] : CosmeticColour::referenceDeepNavy());
    const QColor accent = toQColor(palette.size() >= 3 ? palette[2] : CosmeticColour::referenceCream());
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    // The gradient covers the whole area, so it has to come before the pattern. fillRect leaves
    // the painter's pen and brush as they were and needs no save.
    painter.fillRect(QRectF(QPointF(0, 0), size), gradient);
    drawBackdrop(painter, backdrop.backdropStyle(), accent, size.width(), size.height());
}

}  // namespace RacerUI
