/*
 * Builds a face from a list of layers, then paints them back to front. Placement and painting are
 * separate: agentZeroLayers decides which parts exist and where, in fractions of the square's
 * side, and paintAgentZero gives each part its shape and colour. The order of that list is the
 * stacking order, so moving an entry changes what covers what. The QML item keeps only the two raw
 * texts and interprets them again at each paint.
 */
#include "RacerUI/Kit/AgentZeroDrawing.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>

#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/RacerSoftShadow.h"
#include "SharedSymbols/SymbolImages.h"

namespace RacerUI {

using RavuzUzov::RacerTheme;

namespace {

// A frame of `width` × `height` centred on (x, y), all in fractions of s.
QRectF zeroFrame(double s, double x, double y, double width, double height) {
    // With s = 100, a centre of (0.5, 0.86) and a size of 0.86 × 0.3 give a rectangle at (7, 71),
    // 86 wide and 30 high.
    return QRectF((x - width / 2) * s, (y - height / 2) * s, width * s, height * s);
}

QColor grey(double g, double opacity = 1.0) { return QColor::fromRgbF(float(g), float(g), float(g), float(opacity)); }

QColor withOpacity(const ArtColour& colour, double opacity) {
    // The given opacity replaces the colour's own alpha; the two are not multiplied.
    QColor c = colour.toQColor();
    c.setAlphaF(float(opacity));
    return c;
}

// A rectangle with only its two top (or two bottom) corners rounded.
QPainterPath halfRoundedRect(const QRectF& r, double radius, bool top) {
    // Two corners share the width but only one lies on each side, so the radius may reach the full
    // height. A 86 × 30 frame keeps a radius of 22 here, where roundedRect would cut it to 15.
    radius = std::clamp(radius, 0.0, std::min(r.width() / 2, r.height()));
    QPainterPath path;
    if (top) {
        path.moveTo(r.left(), r.bottom());
        path.lineTo(r.left(), r.top() + radius);
        // Qt measures arc angles counter-clockwise from three o'clock, so a sweep of -90 runs
        // clockwise. This one goes from the left side (180) up to the top, and the others continue
        // in the same direction.
        path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
        path.lineTo(r.right() - radius, r.top());
        path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
        path.lineTo(r.right(), r.bottom());
    } else {
        path.moveTo(r.left(), r.top());
        path.lineTo(r.right(), r.top());
        path.lineTo(r.right(), r.bottom() - radius);
        path.arcTo(QRectF(r.right() - 2 * radius, r.bottom() - 2 * radius, 2 * radius, 2 * radius), 0, -90);
        path.lineTo(r.left() + radius, r.bottom());
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * radius, 2 * radius, 2 * radius), 270, -90);
    }
    path.closeSubpath();
    return path;
}

QPainterPath roundedRect(const QRectF& r, double radius) {
    radius = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath capsule(const QRectF& r) { return roundedRect(r, std::min(r.width(), r.height()) / 2); }

QPainterPath ellipse(const QRectF& r) {
    QPainterPath path;
    path.addEllipse(r);
    return path;
}

// A stroke drawn inside a shape's edge: the shape inset by half the line width.
void strokeInside(QPainter& painter, const QPainterPath& inset, const QColor& colour, double lineWidth) {
    // A pen is centred on its path, with half its width on either side. The caller must therefore
    // pass a path already inset by half of `lineWidth`, or the line spills over the shape's edge.
    QPen pen(colour, lineWidth);
    painter.strokePath(inset, pen);
}

QRectF inset(const QRectF& r, double by) { return r.adjusted(by, by, -by, -by); }

// The device pixels one unit of the painter's coordinates covers.
double pixelScale(const QPainter& painter) {
    const QTransform t = painter.deviceTransform();
    // The length of the transformed x unit stays the same under rotation, so a tilted symbol gets
    // the same resolution as an upright one. The lower bound keeps the result above zero when the
    // painter is scaled down to nothing.
    return std::max(std::hypot(t.m11(), t.m12()), 0.01);
}

void drawSymbol(QPainter& painter, std::string_view name, const QRectF& square, const QColor& colour) {
    // The image is requested at the size it covers on the device, so it stays sharp when zoomed:
    // 12.6 units at scale 2 make 25.2, rounded up to 26 pixels. The limits keep the request at no
    // less than one pixel and no more than 4096.
    const int pixels = std::clamp(static_cast<int>(std::ceil(square.width() * pixelScale(painter))), 1, 4096);
    const auto image = SharedSymbols::symbolImage(name, pixels, colour);
    // A symbol without an image is skipped and the rest of the figure is still drawn.
    if (!image) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(square, *image);
    painter.restore();
}

// `text` centred in `frame` in the rounded font at a fractional pixel size: drawn at a whole
// size and scaled, so every size is exact.
void drawCentredText(QPainter& painter, const QRectF& frame, const QString& text, double pixelSize, const QColor& colour) {
    constexpr int drawnSize = 100;
    QFont font(QStringLiteral("Quicksand"));
    font.setPixelSize(drawnSize);
    font.setWeight(QFont::Bold);  // the face has nothing heavier than bold
    // An emblem 13 units wide asks for text of 8.06, so k is 0.0806. The text box is divided by k
    // further down, so that after scaling it covers `frame` again.
    const double k = pixelSize / drawnSize;
    painter.save();
    painter.translate(frame.center());
    painter.scale(k, k);
    painter.setFont(font);
    painter.setPen(colour);
    const double w = frame.width() / k;
    const double h = frame.height() / k;
    painter.drawText(QRectF(-w / 2, -h / 2, w, h), Qt::AlignCenter, text);
    painter.restore();
}

// A black disc with a violet ring inside its edge and a violet "0".
void drawEmblem(QPainter& painter, const QRectF& frame) {
    const double d = frame.width();
    painter.fillPath(ellipse(frame), Qt::black);
    // For a disc 100 across, the path is inset by 6 and the line is 12 wide, so the ring fills the
    // outer 12 units and ends exactly at the disc's edge.
    strokeInside(painter, ellipse(inset(frame, 0.06 * d)), Palette::violet.toQColor(), 0.12 * d);
    drawCentredText(painter, frame, QStringLiteral("0"), 0.62 * d, Palette::violet.toQColor());
}

QLinearGradient helmetGradient(const QRectF& frame) {
    QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
    gradient.setColorAt(0, Palette::silver.toQColor());
    gradient.setColorAt(0.5, grey(0.3));
    gradient.setColorAt(1, grey(0.08));
    return gradient;
}

QLinearGradient verticalGradient(const QRectF& frame, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(frame.topLeft(), frame.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

void drawEyes(QPainter& painter, const AgentZeroLayer& layer, AgentZeroMood mood, double s) {
    const QColor violet = Palette::violet.toQColor();
    const double w = 0.1 * s;
    switch (mood) {
    case AgentZeroMood::taunt: {
        QPainterPath eyes;
        // Flat on top and round below: the radius of 0.05 s fits within the eye's height of 0.055
        // s. Both eyes go into one path, so they share one shadow and one fill.
        for (const QRectF& eye : layer.frames) eyes.addPath(halfRoundedRect(eye, 0.5 * w, false));
        // The glow goes down first, so the eyes lie on top of it.
        paintSoftShadow(painter, eyes, violet, 0.02 * s);
        painter.fillPath(eyes, violet);
        return;
    }
    case AgentZeroMood::victory: {
        QPainterPath arches;
        for (const QRectF& eye : layer.frames) arches.addPath(halfRoundedRect(eye, 0.5 * w, true));
        QPen pen(violet, 0.022 * s, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        // The stroker turns the line into an area, so the glow follows the drawn outline and not
        // the whole inside of the arch. It takes the same pen as the visible stroke, which keeps
        // the two the same width.
        QPainterPathStroker stroker(pen);
        paintSoftShadow(painter, stroker.createStroke(arches), violet, 0.02 * s);
        painter.strokePath(arches, pen);
        return;
    }
    case AgentZeroMood::defeated: {
        const double turns[] = {-20, 25};
        // The second bound protects `turns`, which has an angle for two eyes only.
        for (std::size_t i = 0; i < layer.frames.size() && i < 2; ++i) {
            const QRectF eye = layer.frames[i];
            painter.save();
            // Moving the origin to the eye's centre first makes it turn on the spot. The save and
            // restore around each eye stop the second from inheriting the first one's turn.
            painter.translate(eye.center());
            painter.rotate(turns[i]);
            drawSymbol(painter, "hurricane", QRectF(-eye.width() / 2, -eye.height() / 2, eye.width(), eye.height()), violet);
            painter.restore();
        }
        return;
    }
    }
}

}  // namespace

// Pure geometry, with no painter involved. Each layer must carry at least one frame, because
// paintAgentZero takes the first one without checking. A new part needs an entry here at its
// proper depth and a case in the painting switch.
std::vector<AgentZeroLayer> agentZeroLayers(double s, AgentZeroMood mood, RacerTheme theme) {
    const bool space = theme == RacerTheme::space;
    std::vector<AgentZeroLayer> layers;
    layers.push_back({AgentZeroPart::shoulders, {zeroFrame(s, 0.5, 0.86, 0.86, 0.3)}});
    layers.push_back({AgentZeroPart::chestEmblem, {zeroFrame(s, 0.5, 0.86, 0.13, 0.13)}});
    if (space) {
        layers.push_back({AgentZeroPart::shoulderCapsules,
                          {zeroFrame(s, 0.1, 0.8, 0.08, 0.18), zeroFrame(s, 0.9, 0.8, 0.08, 0.18)}});
        layers.push_back({AgentZeroPart::glassBubble, {zeroFrame(s, 0.5, 0.42, 0.66, 0.66)}});
        layers.push_back({AgentZeroPart::bubbleRim, {zeroFrame(s, 0.5, 0.42, 0.66, 0.66)}});
    } else {
        layers.push_back({AgentZeroPart::helmet, {zeroFrame(s, 0.5, 0.42, 0.62, 0.66)}});
        layers.push_back({AgentZeroPart::helmetCrest, {zeroFrame(s, 0.5, 0.2, 0.07, 0.3)}});
    }
    // The visor comes after either kind of head and before the eyes; placed earlier, the head's
    // fill would hide it.
    layers.push_back({AgentZeroPart::visor, {zeroFrame(s, 0.5, 0.44, 0.54, 0.22)}});
    if (space) {
        layers.push_back({AgentZeroPart::glints, {zeroFrame(s, 0.33, 0.38, 0.02, 0.02), zeroFrame(s, 0.62, 0.51, 0.015, 0.015)}});
    }
    // Two eyes in a row centred on (0.5, 0.44) with a gap of 0.15 between them; w = 0.1.
    const double w = 0.1;
    // These are the taunt's sizes, which stay in force for a mood that neither branch below
    // handles.
    double eyeWidth = 1.2 * w;
    double eyeHeight = 0.55 * w;
    if (mood == AgentZeroMood::victory) {
        eyeWidth = 1.1 * w;
        eyeHeight = 0.6 * w;
    } else if (mood == AgentZeroMood::defeated) {
        eyeWidth = eyeHeight = 1.05 * w;  // the symbol's square
    }
    // Distance from the middle to each eye's centre: half the gap plus half an eye. For the taunt
    // that is 0.075 + 0.06 = 0.135, so the centres lie at 0.365 and 0.635 and the inner edges at
    // 0.425 and 0.575. The gap thus stays 0.15 whatever the eye width.
    const double apart = 0.15 / 2 + eyeWidth / 2;
    layers.push_back({AgentZeroPart::eyes,
                      {zeroFrame(s, 0.5 - apart, 0.44, eyeWidth, eyeHeight), zeroFrame(s, 0.5 + apart, 0.44, eyeWidth, eyeHeight)}});
    if (space) layers.push_back({AgentZeroPart::crownEmblem, {zeroFrame(s, 0.5, 0.17, 0.12, 0.12)}});
    if (mood == AgentZeroMood::victory) layers.push_back({AgentZeroPart::twinkle, {zeroFrame(s, 0.8, 0.2, 0.12, 0.12)}});
    return layers;
}

QRectF agentZeroSquare(const QRectF& box) {
    // A box with a negative side gives a square of side 0, which paintAgentZero then leaves
    // undrawn. A 200 × 100 box gives side 100, starting 50 in from the left.
    const double s = std::max(0.0, std::min(box.width(), box.height()));
    return QRectF(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
}

void paintAgentZero(QPainter& painter, const QRectF& box, AgentZeroMood mood, RacerTheme theme) {
    const QRectF square = agentZeroSquare(box);
    const double s = square.width();
    if (!(s > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The layers are placed relative to (0, 0), so the painter is moved to the square's corner
    // before any of them is drawn.
    painter.translate(square.topLeft());
    const QColor steel = Palette::silver.toQColor();
    const QColor violet = Palette::violet.toQColor();
    for (const AgentZeroLayer& layer : agentZeroLayers(s, mood, theme)) {
        const QRectF frame = layer.frames.front();
        switch (layer.part) {
        case AgentZeroPart::shoulders: {
            const double radius = 0.22 * s;
            const double line = 0.015 * s;
            painter.fillPath(halfRoundedRect(frame, radius, true), verticalGradient(frame, grey(0.22), grey(0.06)));
            // The radius shrinks by the same half line as the frame, which keeps the line's curve
            // parallel to the fill's edge. With s = 200 the line is 3 wide, the inset 1.5 and the
            // radius goes from 44 to 42.5.
            strokeInside(painter, halfRoundedRect(inset(frame, line / 2), radius - line / 2, true), withOpacity(Palette::silver, 0.6), line);
            break;
        }
        case AgentZeroPart::chestEmblem:
        // drawEmblem takes its proportions from the frame's width, so the chest and the crown
        // share it at different sizes.
        case AgentZeroPart::crownEmblem: drawEmblem(painter, frame); break;
        case AgentZeroPart::shoulderCapsules:
            for (const QRectF& capsuleFrame : layer.frames) {
                painter.fillPath(capsule(capsuleFrame), steel);
                const QPointF dot = capsuleFrame.center() + QPointF(0, 0.07 * s);
                painter.fillPath(ellipse(QRectF(dot.x() - 0.025 * s, dot.y() - 0.025 * s, 0.05 * s, 0.05 * s)), violet);
            }
            break;
        case AgentZeroPart::glassBubble: painter.fillPath(ellipse(frame), helmetGradient(frame)); break;
        // The inset is half the rim's width, so the rim's outer edge meets the edge of the bubble
        // filled just before.
        case AgentZeroPart::bubbleRim: strokeInside(painter, ellipse(inset(frame, 0.0125 * s)), steel, 0.025 * s); break;
        case AgentZeroPart::helmet: painter.fillPath(roundedRect(frame, 0.24 * s), helmetGradient(frame)); break;
        case AgentZeroPart::helmetCrest: painter.fillPath(capsule(frame), withOpacity(Palette::violet, 0.85)); break;
        case AgentZeroPart::visor:
            painter.fillPath(capsule(frame), verticalGradient(frame, grey(0.02), QColor::fromRgbF(0.1f, 0.06f, 0.22f)));
            // Drawn after the fill, as a faint white line inside the visor's edge.
            strokeInside(painter, capsule(inset(frame, 0.005 * s)), grey(1, 0.25), 0.01 * s);
            break;
        case AgentZeroPart::glints:
            painter.fillPath(ellipse(layer.frames[0]), grey(1, 0.6));
            if (layer.frames.size() > 1) painter.fillPath(ellipse(layer.frames[1]), grey(1, 0.4));
            break;
        case AgentZeroPart::eyes: drawEyes(painter, layer, mood, s); break;
        case AgentZeroPart::twinkle: drawSymbol(painter, "sparkle", frame, Palette::cream.toQColor()); break;
        }
    }
    painter.restore();
}

AgentZeroDrawing::AgentZeroDrawing(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // Writing either MEMBER property from QML sets the field directly and emits the signal, with
    // no setter to ask for a repaint. This connection does so; without it a new mood or theme
    // would not show until something else caused a repaint.
    connect(this, &AgentZeroDrawing::inputChanged, this, [this] { update(); });
}

void AgentZeroDrawing::paint(QPainter* painter) {
    const auto mood = agentZeroMoodFromRaw(mood_.toStdString()).value_or(AgentZeroMood::taunt);
    paintAgentZero(*painter, QRectF(0, 0, width(), height()), mood, themeFromText(theme_));
}

}  // namespace RacerUI
