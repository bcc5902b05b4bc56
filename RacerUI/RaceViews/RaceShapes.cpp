/*
 * Builds the race views' shapes as painter paths whose measures are fractions of the given
 * rectangle, so they scale with it. The functions keep no state and leave colour, pen and glow to
 * whoever draws the path.
 */
#include "RacerUI/RaceViews/RaceShapes.h"

namespace RacerUI {

QPainterPath vehicleGlyphPath(RavuzUzov::RacerTheme theme, const QRectF& r) {
    QPainterPath path;
    // The car's parts overlap: the body starts at 0.45 h while the cabin reaches down to 0.52 h.
    // Under the default odd-even rule such overlaps would become holes.
    path.setFillRule(Qt::WindingFill);
    const double x0 = r.x(), y0 = r.y(), w = r.width(), h = r.height();
    if (theme == RavuzUzov::RacerTheme::street) {
        path.addRoundedRect(QRectF(x0, y0 + 0.45 * h, w, 0.32 * h), 0.12 * h, 0.12 * h);
        path.addRoundedRect(QRectF(x0 + 0.22 * w, y0 + 0.2 * h, 0.5 * w, 0.32 * h), 0.14 * h, 0.14 * h);
        // Wheels are sized from the height so they stay round at any width. In a 100 × 50
        // rectangle each is 17 across, spanning x 12 to 29 and 71 to 88.
        const double wheel = 0.34 * h;
        path.addEllipse(QRectF(x0 + 0.12 * w, y0 + 0.62 * h, wheel, wheel));
        path.addEllipse(QRectF(x0 + 0.88 * w - wheel, y0 + 0.62 * h, wheel, wheel));
    } else {
        path.moveTo(x0 + w, y0 + 0.5 * h);
        path.lineTo(x0 + 0.2 * w, y0 + 0.05 * h);
        path.lineTo(x0 + 0.35 * w, y0 + 0.5 * h);
        path.lineTo(x0 + 0.2 * w, y0 + 0.95 * h);
        path.closeSubpath();
        // The exhaust ends at 0.3 w, just short of the dart's notch, which is at 0.35 w at
        // mid-height and about 0.32 w level with the exhaust's corners.
        path.addRect(QRectF(x0, y0 + 0.4 * h, 0.3 * w, 0.2 * h));
    }
    return path;
}

QPainterPath visorEyesPath(const QRectF& r) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const double e = 0.18 * r.width();
    const double bottom = r.bottom();
    for (const double centre : {r.left() + e, r.right() - e}) {
        // From the left end of the diameter over the top to the right end, then back along
        // the bottom edge.
        path.moveTo(centre - e, bottom);
        // The arc's box is centred on the bottom edge, so only its upper half is traced. Qt counts
        // angles counter-clockwise from the right, hence the negative sweep from left over the
        // top. Width 100 gives domes over 0 to 36 and 64 to 100, each 18 high.
        path.arcTo(QRectF(centre - e, bottom - e, 2 * e, 2 * e), 180, -180);
        path.closeSubpath();
    }
    return path;
}

QPainterPath halfDiscPath(const QRectF& r) {
    QPainterPath path;
    const QPointF centre = r.center();
    // This is the arc's own starting point at 270 degrees, so arcTo() adds no joining line. In a
    // rectangle that isn't square the result is half an ellipse.
    path.moveTo(centre.x(), r.bottom());
    // From the bottom through the leftmost point to the top.
    path.arcTo(r, 270, -180);
    path.closeSubpath();
    return path;
}

}  // namespace RacerUI
