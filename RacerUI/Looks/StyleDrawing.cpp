/*
 * Draws an avatar's frame ring and its badge pin from a cosmetic's palette, style and symbol,
 * scaled to a square of the given size. Both take the first palette colour as the main one and the
 * second as the accent, with fallbacks when the palette is short. Circles go through
 * strokeBorder(), which keeps them inside the square, and a frame style may add symbols that are
 * laid over its ring at the end. The painter's state is saved and restored around each drawing.
 */
#include "RacerUI/Looks/StyleDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>
#include <vector>

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>

#include "RacerUI/Kit/DecorationDrawing.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/RacerSoftShadow.h"
#include "RacerUI/Kit/StandardColours.h"

namespace RacerUI {

using RavuzUzov::CosmeticDefinition;
using RavuzUzov::FrameStyle;

namespace {

// Empty when the cosmetic has no palette colours, so callers check the size before indexing.
std::vector<QColor> paletteOf(const CosmeticDefinition& cosmetic) {
    std::vector<QColor> out;
    if (const auto colours = cosmetic.paletteColours())
        for (const auto& c : *colours) out.push_back(QColor::fromRgbF(float(c.red), float(c.green), float(c.blue)));
    return out;
}

QColor withOpacity(QColor colour, double opacity) {
    // Multiplies the existing alpha, so a colour that is already translucent becomes fainter
    // still.
    colour.setAlphaF(float(colour.alphaF() * opacity));
    return colour;
}

// A circle's outline lying wholly inside the circle inscribed in `square`, `width` wide.
void strokeBorder(QPainter& painter, const QRectF& square, double width, const QPen& pen) {
    QPen inside = pen;
    inside.setWidthF(width);
    painter.setPen(inside);
    painter.setBrush(Qt::NoBrush);
    // A pen straddles its path, so the path moves in by half the width: in a square of 100 with
    // width 4 the radius is 48 and the stroke covers 46 to 50.
    painter.drawEllipse(square.adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

QPen plainPen(const QBrush& brush) {
    // The width of 1 is a placeholder that strokeBorder() replaces. Flat caps override Qt's square
    // default, which would lengthen dashes.
    QPen pen(brush, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

struct RingSymbols {
    std::string_view name;
    int count = 0;
    double factor = 0;
};

void placeRingSymbols(QPainter& painter, double size, const RingSymbols& symbols, const QColor& colour) {
    // Symbols never shrink below 4. At size 100 with factor 0.9, s is 6.75 and r is about 47.6, so
    // the centres sit just inside the edge.
    const double s = std::max(0.075 * size * symbols.factor, 4.0);
    const double r = size / 2 - 0.35 * s;
    const QPointF centre(size / 2, size / 2);
    const QColor shadow = QColor::fromRgbF(0, 0, 0, 0.35f);
    for (int k = 0; k < symbols.count; ++k) {
        // Subtracting a quarter turn puts the first symbol at the top; y grows downwards, so the
        // rest follow clockwise. Of 8 symbols, number 2 lands at the right.
        const double theta = 2 * std::numbers::pi * k / symbols.count - std::numbers::pi / 2;
        const QPointF at(centre.x() + r * std::cos(theta), centre.y() + r * std::sin(theta));
        drawSymbolShadow(painter, symbols.name, at, s, shadow, 1);
        drawSymbol(painter, symbols.name, at, s, colour);
    }
}

}  // namespace

void drawFrameRing(QPainter& painter, double size, const CosmeticDefinition& frame) {
    if (!isDrawableSize(size, size)) return;
    const auto palette = paletteOf(frame);
    const QColor primary = palette.empty() ? Palette::gold.toQColor() : palette[0];
    // A palette of one colour gives a ring in a single colour, since the accent repeats it.
    const QColor secondary = palette.size() >= 2 ? palette[1] : primary;
    // 7.5 at size 100; the floor of 2 takes over below a size of about 27.
    const double w = std::max(0.075 * size, 2.0);
    const QRectF square(0, 0, size, size);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    std::optional<RingSymbols> symbols;
    // A frame without a recognised style is drawn as the plain ring.
    switch (frame.frameStyle().value_or(FrameStyle::ring)) {
    case FrameStyle::ring:
        strokeBorder(painter, square, w, plainPen(primary));
        break;
    case FrameStyle::double_: {
        strokeBorder(painter, square, 0.6 * w, plainPen(primary));
        // The inset exceeds the outer stroke's width, which leaves a gap: at size 100 the outer
        // ring covers 0 to 4.5 from the edge and the inner one 6.75 to about 10.1.
        const double inset = 0.9 * w;
        strokeBorder(painter, square.adjusted(inset, inset, -inset, -inset), 0.45 * w, plainPen(secondary));
        break;
    }
    case FrameStyle::dashed: {
        QPen pen = plainPen(primary);
        pen.setCapStyle(Qt::RoundCap);
        // The pattern counts in pen widths.
        pen.setDashPattern({0.12 * size / w, 0.07 * size / w});
        pen.setDashOffset(0);
        // The width must equal the divisor used in the dash pattern: at size 100, 1.6 and about
        // 0.93 widths of 7.5 come out as a 12 point dash and a 7 point gap.
        strokeBorder(painter, square, w, pen);
        break;
    }
    case FrameStyle::dotted:
        // The ring is a faint track here. The symbols are merely recorded, and are placed after
        // the switch in the full primary colour.
        strokeBorder(painter, square, 0.4 * w, plainPen(withOpacity(primary, 0.5)));
        symbols = RingSymbols{"circle.fill", 14, 0.9};
        break;
    case FrameStyle::stars:
        strokeBorder(painter, square, 0.5 * w, plainPen(primary));
        symbols = RingSymbols{"star.fill", 8, 1.6};
        break;
    case FrameStyle::sparkle:
        strokeBorder(painter, square, 0.6 * w, plainPen(secondary));
        symbols = RingSymbols{"sparkle", 6, 1.8};
        break;
    case FrameStyle::gems:
        strokeBorder(painter, square, 0.6 * w, plainPen(secondary));
        symbols = RingSymbols{"suit.diamond.fill", 8, 1.4};
        break;
    case FrameStyle::hearts:
        strokeBorder(painter, square, 0.45 * w, plainPen(withOpacity(primary, 0.7)));
        symbols = RingSymbols{"heart.fill", 8, 1.4};
        break;
    case FrameStyle::laurel:
        strokeBorder(painter, square, 0.4 * w, plainPen(secondary));
        symbols = RingSymbols{"leaf.fill", 12, 1.3};
        break;
    case FrameStyle::rainbow: {
        std::vector<QColor> stops = palette;
        if (stops.empty()) {
            for (const auto& c : {StandardColours::red, StandardColours::yellow, StandardColours::green, StandardColours::blue})
                stops.push_back(c.toQColor());
        }
        // Repeating the first colour at the end closes the circle without a seam. It also
        // guarantees two stops, so the division by last below is never by zero.
        stops.push_back(stops.front());
        // The gradient runs clockwise from the right; Qt's conical gradient runs the other way
        // on screen, so each stop sits at one minus its clockwise position.
        QConicalGradient gradient(square.center(), 0);
        const auto last = double(stops.size() - 1);
        // With the four fallback colours there are five stops: red at 1, yellow at 0.75, green at
        // 0.5, blue at 0.25 and red again at 0.
        for (std::size_t i = 0; i < stops.size(); ++i) gradient.setColorAt(1 - double(i) / last, stops[i]);
        strokeBorder(painter, square, w, plainPen(QBrush(gradient)));
        break;
    }
    }
    // Comes after the ring so that the symbols lie on top; styles that recorded none skip it.
    if (symbols) placeRingSymbols(painter, size, *symbols, primary);
    painter.restore();
}

void drawBadgePin(QPainter& painter, double size, const CosmeticDefinition& badge) {
    if (!isDrawableSize(size, size)) return;
    const auto palette = paletteOf(badge);
    const QColor fill = palette.empty() ? Palette::gold.toQColor() : palette[0];
    const QColor symbolColour = palette.size() >= 2 ? palette[1] : Palette::night.toQColor();
    const QRectF square(0, 0, size, size);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath disc;
    disc.addEllipse(square);
    // Painted before the disc, which then covers all of the shadow but its spill past the edge.
    paintSoftShadow(painter, disc, QColor::fromRgbF(0, 0, 0, 0.35f), 2, {0, 1});
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(square);
    drawSymbol(painter, badge.symbol.value_or("star.fill"), square.center(), 0.5 * size, symbolColour);
    // Drawn last so the rim lies over the disc's edge. It is 7% of the size, but at least 1: a pin
    // of 20 gets 1.4, one of 10 gets 1.
    strokeBorder(painter, square, std::max(0.07 * size, 1.0), plainPen(Palette::night.toQColor()));
    painter.restore();
}

}  // namespace RacerUI
