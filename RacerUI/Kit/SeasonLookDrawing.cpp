/*
 * Paints a season's look over a still picture: a tint that deepens downwards, a pale ground band
 * where the style has one, then the particles on top. seasonLookStyle gives the colours and
 * counts, while RaceLooks::mote gives each particle's place, size and alpha. seasonLookPosition
 * maps that place into the view, and the particle becomes either a banded streak or a round glow.
 */
#include "RacerUI/Kit/SeasonLookDrawing.h"

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "RacerUI/Kit/DecorationDrawing.h"

namespace RacerUI {

namespace {

using RacerRendering::RaceLook;

// Alpha is clamped because fromRgbF rejects values outside 0 to 1; the colour channels are passed
// on unclamped apart from the change to float.
QColor colour(double red, double green, double blue, double alpha) {
    return QColor::fromRgbF(float(red), float(green), float(blue), float(std::clamp(alpha, 0.0, 1.0)));
}

// The part of a convex polygon between two horizontal lines (Sutherland–Hodgman, twice).
QPolygonF clippedToBand(const QPolygonF& shape, double top, double bottom) {
    const auto clip = [](const QPolygonF& in, double y, bool keepBelow) {
        QPolygonF out;
        const auto inside = [&](const QPointF& p) { return keepBelow ? p.y() >= y : p.y() <= y; };
        for (qsizetype i = 0; i < in.size(); ++i) {
            const QPointF a = in[i], b = in[(i + 1) % in.size()];
            if (inside(a)) out << a;
            // The edge crosses the line, so the crossing point is added. The two ends lie on
            // different sides, so their y values differ and the division cannot be by zero.
            if (inside(a) != inside(b)) out << a + (b - a) * ((y - a.y()) / (b.y() - a.y()));
        }
        return out;
    };
    return clip(clip(shape, top, true), bottom, false);
}

// Qt's raster engine hands a shape spanning more than about thirty rows to its thread pool,
// and waking the pool costs far more than drawing a thin streak: each streak is filled in
// bands of a few rows, cut on whole rows so their antialiased edges meet without a seam.
void fillInBands(QPainter& painter, const QPolygonF& shape, const QColor& fill) {
    constexpr double band = 16;
    const QRectF box = shape.boundingRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // Starting on a whole row keeps each cut on a whole row: a shape from 3.4 to 40 is filled as 3
    // to 19, 19 to 35 and 35 to 51.
    for (double top = std::floor(box.top()); top < box.bottom(); top += band) {
        const QPolygonF part = clippedToBand(shape, top, top + band);
        // A band that only touches a corner or an edge can leave fewer than three points, which
        // have no area to fill.
        if (part.size() >= 3) painter.drawPolygon(part);
    }
}

}  // namespace

// The banner's own table: brighter and simpler than the race scene's tint, as it lies over a
// still picture rather than a moving one.
SeasonLookStyle seasonLookStyle(RaceLook look) {
    // Each case sets only what differs from the struct's defaults, so changing a default also
    // changes the looks that rely on it, such as the particle colours of night and snow.
    SeasonLookStyle s;
    switch (look) {
        case RaceLook::day: break;
        case RaceLook::night:
            s.tintRed = 0.2, s.tintGreen = 0.3, s.tintBlue = 0.65, s.tintOpacity = 0.10;
            s.particles = 40;
            break;
        case RaceLook::sunset: s.tintRed = 1.0, s.tintGreen = 0.55, s.tintBlue = 0.3, s.tintOpacity = 0.38; break;
        case RaceLook::ionStorm:
            s.tintRed = 0.3, s.tintGreen = 0.95, s.tintBlue = 0.85, s.tintOpacity = 0.22;
            s.particles = 30;
            s.evenRed = s.oddRed = 0.45, s.evenGreen = s.oddGreen = 1.0, s.evenBlue = s.oddBlue = 0.85;
            break;
        case RaceLook::rain:
            s.particles = 56;
            s.streaks = true;
            s.evenRed = s.oddRed = 0.78, s.evenGreen = s.oddGreen = 0.86, s.evenBlue = s.oddBlue = 1.0;
            break;
        case RaceLook::nebula:
            s.tintRed = 1.0, s.tintGreen = 0.45, s.tintBlue = 0.6, s.tintOpacity = 0.26;
            s.particles = 7;
            s.evenRed = 0.4, s.evenGreen = 0.85, s.evenBlue = 0.85;
            s.oddRed = 1.0, s.oddGreen = 0.5, s.oddBlue = 0.62;
            break;
        case RaceLook::snow:
            s.groundBand = true;
            s.particles = 48;
            break;
    }
    return s;
}

QPolygonF seasonLookStreak(QPointF from, QPointF to, double width) {
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    // Written as negations so that NaN is refused along with zero; a zero length would divide by
    // zero below.
    if (!(length > 0) || !(width > 0)) return {};
    // The direction turned by a right angle and scaled to half the width. From (0,0) to (0,10) at
    // width 2 it is (1,0), giving corners at x 1 and -1.
    const QPointF across = QPointF(along.y(), -along.x()) * (width / 2 / length);
    return QPolygonF{from + across, to + across, to - across, from - across};
}

QPointF seasonLookPosition(RaceLook look, double x, double y, QSizeF size) {
    const double h = size.height();
    const bool skyBand = look == RaceLook::night || look == RaceLook::nebula;
    // The scene's y grows upwards and the painter's downwards, hence the flip. Night and nebula
    // stretch y from 0.62 to 1 over the top three quarters: 1 lands at the top edge, 0.81 at 0.375
    // of the height and 0.62 at 0.75.
    return {x * size.width(), skyBand ? (1 - (y - 0.62) / 0.38) * 0.75 * h : (1 - y) * h};
}

void drawSeasonLook(QPainter& painter, QSizeF size, RaceLook look) {
    const double w = size.width(), h = size.height();
    // Returning before save() keeps it paired with the restore() at the end.
    if (look == RaceLook::day || !isDrawableSize(w, h)) return;
    const SeasonLookStyle style = seasonLookStyle(look);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    if (style.tintOpacity > 0) {
        QLinearGradient tint(0, 0, 0, h);
        // Both stops share one colour and differ only in alpha, so sunset's 0.38 at the bottom is
        // 0.19 halfway up.
        tint.setColorAt(0, colour(style.tintRed, style.tintGreen, style.tintBlue, 0));
        tint.setColorAt(1, colour(style.tintRed, style.tintGreen, style.tintBlue, style.tintOpacity));
        painter.fillRect(QRectF(0, 0, w, h), tint);
    }
    if (style.groundBand) painter.fillRect(QRectF(0, 0.6 * h, w, 0.4 * h), colour(1, 1, 1, 0.3));

    // Sizes are the scene's points for a 390-point-wide view.
    const double unit = w / 390;
    for (int i = 0; i < style.particles; ++i) {
        const auto mote = RacerRendering::RaceLooks::mote(i, look, seasonLookMoteTime);
        if (!(mote.alpha > 0)) continue;
        const QPointF at = seasonLookPosition(look, mote.x, mote.y, size);
        const double px = at.x(), py = at.y();
        const double s = mote.size * unit;
        // Even and odd particles take separate colours; looks that set both alike show one.
        const bool odd = i % 2 == 1;
        const double red = odd ? style.oddRed : style.evenRed;
        const double green = odd ? style.oddGreen : style.evenGreen;
        const double blue = odd ? style.oddBlue : style.evenBlue;
        if (style.streaks) {
            // The streak falls one size down and leans 0.3 of it to the left. Its width never
            // drops below 1: a view 195 wide has unit 0.5, and 0.7 becomes 1.
            const QPolygonF streak = seasonLookStreak(QPointF(px, py), QPointF(px - 0.3 * s, py + s), std::max(1.4 * unit, 1.0));
            fillInBands(painter, streak, colour(red, green, blue, mote.alpha));
            continue;
        }
        // A glow needs a positive size, as its radius and its circle both come from it.
        if (!(s > 0)) continue;
        QRadialGradient glow(QPointF(px, py), s / 2);
        glow.setColorAt(0, colour(red, green, blue, mote.alpha));
        // Fading to the same colour at zero alpha, exactly at the circle's edge, leaves no visible
        // rim.
        glow.setColorAt(1, colour(red, green, blue, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(QRectF(px - s / 2, py - s / 2, s, s));
    }
    painter.restore();
}

}  // namespace RacerUI
