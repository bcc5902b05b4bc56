/*
 * Paints a single frame of a win celebration as a pure function of size, progress, style and
 * theme. drawCelebration is the way in: it rejects unusable input, applies the closing fade,
 * builds the shared colour list and hands over to one drawing routine per style. Those routines
 * keep nothing between frames; each piece's place comes from its index and the progress alone.
 * They leave pen and brush changed, relying on the save and restore around the dispatch to protect
 * the caller's painter.
 */
#include "RacerUI/Looks/CelebrationDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>

#include "RacerUI/Kit/DecorationDrawing.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/StandardColours.h"
#include "RacerUI/Looks/StyleGeometry.h"

namespace RacerUI {

using RavuzUzov::CelebrationStyle;
using RavuzUzov::RacerTheme;

namespace {

constexpr double celebrationPi = std::numbers::pi;

// Spreads consecutive indices evenly over 0 to 1 by keeping the fraction of a golden-ratio
// multiple: 700 gives about 0.624 and 701 about 0.242, so neighbours land far apart. The result
// stays non-negative only for a non-negative s, which the callers' offsets of 700 and up ensure.
double goldenFraction(int s) {
    const double x = 0.6180339887 * s;
    return x - std::trunc(x);
}

// Leaves the painter with no pen, so a caller that wants an outline or a line must set its pen
// after this call.
void fillCelebrationEllipse(QPainter& painter, const QRectF& rect, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(rect);
}

QPen celebrationPen(const QColor& colour, double width) { return QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin); }

void drawConfetti(QPainter& painter, double w, double h, double p, const std::array<QColor, 6>& colours) {
    for (int i = 0; i < 60; ++i) {
        const int s = i + 700;
        const double x = goldenFraction(s) * w + 14 * std::sin(9 * p + i);
        // Each piece falls at the same speed, 1.5 heights over the whole progress; the hash only
        // staggers the starting heights.
        const double y = (1.5 * p - 0.7 * sineHash(s)) * h;
        painter.save();
        // Moving the origin first makes the piece spin about its own centre, since the rectangle
        // below is centred on (0, 0).
        painter.translate(x, y);
        // The angle is built in radians and turned into the degrees that rotate expects; adding i
        // gives each piece its own starting angle.
        painter.rotate((i + 8 * p) * 180 / celebrationPi);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours[std::size_t(i % 6)]);
        painter.drawRect(QRectF(-4, -2.5, 8, 5));
        painter.restore();
    }
}

void drawFireworkBursts(QPainter& painter, double w, double h, double p, const std::array<QColor, 6>& colours) {
    // setOpacity replaces the current value instead of multiplying it, so the frame's fade is kept
    // here and multiplied into each burst's own.
    const double frameOpacity = painter.opacity();
    for (int b = 0; b < 5; ++b) {
        // Burst b starts at progress 0.12 b and lasts 0.55, with t as its own 0 to 1 clock. At
        // progress 0.45, bursts 0 to 3 are showing and burst 4, due at 0.48, is skipped.
        const double t = (p - 0.12 * b) / 0.55;
        if (!(t > 0 && t < 1)) continue;
        const auto [u, v] = scatterPoint(800 + b);
        const QPointF centre((0.15 + 0.7 * u) * w, (0.15 + 0.45 * v) * h);
        const double r = 0.3 * std::min(w, h) * t;
        // The drop grows with the square of t, so sparks first fly outwards and then sag, by up to
        // 20 units.
        const double fall = 20 * t * t;
        painter.save();
        painter.setOpacity((1 - t) * frameOpacity);
        for (int j = 0; j < 16; ++j) {
            const double a = 2 * celebrationPi * j / 16;
            const QPointF spark(centre.x() + std::cos(a) * r, centre.y() + std::sin(a) * r + fall);
            fillCelebrationEllipse(painter, QRectF(spark.x() - 3, spark.y() - 3, 6, 6), colours[std::size_t((b + j) % 6)]);
        }
        painter.restore();
    }
}

void drawBalloons(QPainter& painter, double w, double h, double p, const std::array<QColor, 6>& colours) {
    QColor string = Palette::cream.toQColor();
    string.setAlphaF(0.7f);
    for (int i = 0; i < 12; ++i) {
        const int s = i + 900;
        const double x = goldenFraction(s) * w + 10 * std::sin(i + 5 * p);
        // At progress 0 each balloon is centred at 1.15 h, below the bottom edge; the hash varies
        // the rising speed, so they drift apart on the way up.
        const double y = (1.15 - (0.4 * sineHash(s) + 1.3) * p) * h;
        fillCelebrationEllipse(painter, QRectF(x - 14, y - 18, 28, 36), colours[std::size_t(i % 6)]);
        painter.setPen(celebrationPen(string, 1));
        painter.setBrush(Qt::NoBrush);
        QPainterPath line(QPointF(x, y + 18));
        line.lineTo(x + 3, y + 44);
        painter.drawPath(line);
    }
}

void drawCoinShower(QPainter& painter, double w, double h, double p) {
    const QColor gold = Palette::gold.toQColor();
    const QColor bronze = Palette::goldDeep.toQColor();
    for (int i = 0; i < 36; ++i) {
        const int s = i + 1000;
        const double x = goldenFraction(s) * w;
        const double y = (1.6 * p - 0.7 * sineHash(s)) * h;
        // The visible share of a spinning coin's width: 1 when face on, 0 when edge on.
        const double k = std::abs(std::cos(i + 10 * p));
        // The floor of 0.2 keeps an edge-on coin 3.6 wide instead of letting it vanish.
        const QRectF coin(x - 9 * k, y - 9, 18 * std::max(k, 0.2), 18);
        fillCelebrationEllipse(painter, coin, gold);
        painter.setPen(celebrationPen(bronze, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(coin.adjusted(2 * k, 2, -2 * k, -2));
    }
}

void drawStarRing(QPainter& painter, double w, double h, double p) {
    constexpr double sizes[3] = {18, 24, 30};
    // The ring stops growing at progress 1/1.3, about 0.77. An area of 400 × 300 gives a final
    // radius of 220.
    const double spread = std::max(w, h) * 0.55 * std::min(1.3 * p, 1.0);
    const QColor gold = Palette::gold.toQColor();
    const QColor cream = Palette::cream.toQColor();
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * celebrationPi * i / 24;
        const QPointF centre(0.5 * w + std::cos(a) * spread, 0.45 * h + std::sin(a) * spread);
        drawSymbol(painter, "star.fill", centre, sizes[i % 3], i % 2 == 0 ? gold : cream);
    }
}

void drawRainbowBands(QPainter& painter, double w, double h, double p) {
    const QColor bands[5] = {StandardColours::red.toQColor(), StandardColours::orange.toQColor(),
                             StandardColours::yellow.toQColor(), StandardColours::green.toQColor(),
                             QColor::fromRgbF(0.24f, 0.55f, 1.0f)};
    const double m = std::min(w, h);
    const QPointF centre(0.5 * w, 0.95 * h);
    // Angles grow from the x axis towards y (clockwise on screen); Qt's arcs count the other
    // way, so the sweep from π through π + s·π is a negative span in Qt's degrees.
    const double sweep = std::min(1.6 * p, 1.0) * 180;
    for (int i = 0; i < 5; ++i) {
        // Radii step by 0.06 m while the pen is 0.05 m wide, which leaves a thin gap of 0.01 m
        // between bands.
        const double radius = (0.55 - 0.06 * i) * m;
        QColor colour = bands[i];
        colour.setAlphaF(0.85f);
        painter.setPen(celebrationPen(colour, 0.05 * m));
        painter.setBrush(Qt::NoBrush);
        const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        QPainterPath arc;
        // Starts the path at the arc's left end; without this, arcTo would first draw a line from
        // the origin.
        arc.arcMoveTo(box, 180);
        arc.arcTo(box, 180, -sweep);
        painter.drawPath(arc);
    }
}

}  // namespace

std::array<QColor, 6> celebrationColours(RacerTheme theme) {
    return {Palette::gold.toQColor(),          themeInk(theme).toQColor(),          Palette::cream.toQColor(),
            QColor::fromRgbF(1.0f, 0.45f, 0.55f), QColor::fromRgbF(0.36f, 0.86f, 0.42f), QColor::fromRgbF(0.24f, 0.55f, 1.0f)};
}

// Clamping matters at both ends: progress 0 gives 4, cut to 1, and progress past 1 gives a
// negative, raised to 0. Progress 0.9 gives 0.4.
double celebrationOpacity(double progress) { return std::clamp((1 - progress) * 4, 0.0, 1.0); }

void drawCelebration(QPainter& painter, double w, double h, double p, CelebrationStyle style, RacerTheme theme) {
    // A NaN progress has to be stopped here, because its opacity would also be NaN and would pass
    // the comparison below.
    if (!isDrawableSize(w, h) || !std::isfinite(p)) return;
    const double opacity = celebrationOpacity(p);
    if (opacity <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(painter.opacity() * opacity);
    const auto colours = celebrationColours(theme);
    switch (style) {
    case CelebrationStyle::confetti: drawConfetti(painter, w, h, p, colours); break;
    case CelebrationStyle::fireworks: drawFireworkBursts(painter, w, h, p, colours); break;
    case CelebrationStyle::balloons: drawBalloons(painter, w, h, p, colours); break;
    case CelebrationStyle::coins: drawCoinShower(painter, w, h, p); break;
    case CelebrationStyle::stars: drawStarRing(painter, w, h, p); break;
    case CelebrationStyle::rainbow: drawRainbowBands(painter, w, h, p); break;
    }
    painter.restore();
}

}  // namespace RacerUI
