/*
 * Paints one named shape into a Qt Quick item, in a single colour. Each setter stores its value,
 * emits its change signal and calls update(), which schedules a later paint(); a value equal to
 * the stored one does neither. paint() shrinks the item's rectangle by the inset, then either
 * fills a radial gradient itself or takes a path from the RaceShapes functions and draws it, with
 * widening strokes beneath when a glow is wanted.
 */
#include "RacerUI/RaceViews/RaceShapeItem.h"

#include <algorithm>

#include <QPainter>
#include <QRadialGradient>

#include "RacerUI/RaceViews/RaceShapes.h"

namespace RacerUI {

RaceShapeItem::RaceShapeItem(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void RaceShapeItem::setShape(const QString& value) {
    if (shape_ == value) return;
    shape_ = value;
    emit shapeChanged();
    update();
}

void RaceShapeItem::setColor(const QColor& value) {
    if (colour_ == value) return;
    colour_ = value;
    emit colorChanged();
    update();
}

void RaceShapeItem::setGlowRadius(double value) {
    if (glowRadius_ == value) return;
    glowRadius_ = value;
    emit glowRadiusChanged();
    update();
}

void RaceShapeItem::setGlowOpacity(double value) {
    if (glowOpacity_ == value) return;
    glowOpacity_ = value;
    // Glow radius, glow opacity and inset share this one NOTIFY signal in the header, so QML
    // bindings to any of the three are evaluated again together.
    emit glowRadiusChanged();
    update();
}

void RaceShapeItem::setInset(double value) {
    if (inset_ == value) return;
    inset_ = value;
    emit glowRadiusChanged();
    update();
}

void RaceShapeItem::paint(QPainter* painter) {
    // The inset comes off both sides: an item 20 wide with an inset of 10 leaves width 0, and the
    // isEmpty() test then draws nothing.
    const QRectF rect = QRectF(0, 0, width(), height()).adjusted(inset_, inset_, -inset_, -inset_);
    if (rect.isEmpty()) return;
    QPainterPath path;
    if (shape_ == QLatin1String("radialGlow")) {
        // The colour at its own opacity from 4 points out of the centre, fading to clear
        // at the edge of the circle.
        const double radius = std::min(rect.width(), rect.height()) / 2;
        // The gradient stop at 4 / radius must lie below 1, the position of the clear stop. With
        // radius 40 it sits at 0.1; at radius 4 the two would coincide.
        if (radius <= 4) return;
        QRadialGradient glow(rect.center(), radius);
        QColor clear = colour_;
        clear.setAlpha(0);
        glow.setColorAt(0, colour_);
        glow.setColorAt(4 / radius, colour_);
        glow.setColorAt(1, clear);
        painter->setPen(Qt::NoPen);
        painter->setBrush(glow);
        painter->drawEllipse(rect.center(), radius, radius);
        return;
    }
    if (shape_ == QLatin1String("car")) {
        path = vehicleGlyphPath(RavuzUzov::RacerTheme::street, rect);
    } else if (shape_ == QLatin1String("rocket")) {
        path = vehicleGlyphPath(RavuzUzov::RacerTheme::space, rect);
    } else if (shape_ == QLatin1String("visorEyes")) {
        path = visorEyesPath(rect);
    } else if (shape_ == QLatin1String("halfDisc")) {
        path = halfDiscPath(rect);
    } else {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    if (glowRadius_ > 0) {
        // A glow without a blur pass: a few widening round strokes, faintest outermost.
        constexpr int rings = 4;
        for (int ring = rings; ring >= 1; --ring) {
            QColor glow = colour_;
            // The rings overlap, so their opacities add up towards the shape. At 0.9 each ring has
            // alpha 0.18: the outermost band shows 0.18, while beside the outline all four
            // together cover about 0.55. This alpha replaces the colour's own.
            glow.setAlphaF(static_cast<float>(glowOpacity_ / (rings + 1)));
            // A stroke is centred on the path, so half its width falls outside; the factor 2 makes
            // the widest ring reach exactly glowRadius. With radius 8 the rings reach 8, 6, 4 and
            // 2.
            painter->setPen(QPen(glow, 2 * glowRadius_ * ring / rings, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(path);
        }
    }
    // The fill comes last to cover the inner halves of the strokes, and the pen is cleared so that
    // the last ring's pen doesn't outline it.
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour_);
    painter->drawPath(path);
}

}  // namespace RacerUI
