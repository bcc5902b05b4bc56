/*
 * Paints a small preview of a cosmetic by sending its slot to the matching drawing helper.
 * drawStyleSwatch is the way in: it rejects undrawable sizes, saves the painter, dispatches, and
 * restores at the end. The helpers share nothing but that painter, and they change its pen, brush,
 * font, clip and origin freely because the outer restore undoes it all. Frames, badges, backdrops
 * and cabinets are drawn by the same functions that take a full size, given a reduced one here.
 */
#include "RacerUI/Looks/SwatchDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "RacerUI/Kit/DecorationDrawing.h"
#include "RacerUI/Kit/MeterColours.h"
#include "RacerUI/Kit/MeterPatternDrawing.h"
#include "RacerUI/Kit/RacerCoin.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/StandardColours.h"
#include "RacerUI/Looks/BackdropDrawing.h"
#include "RacerUI/Looks/CabinetDrawing.h"
#include "RacerUI/Looks/StyleDrawing.h"
#include "SharedSymbols/SymbolImages.h"

namespace RacerUI {

using RavuzUzov::CelebrationStyle;
using RavuzUzov::CosmeticDefinition;
using RavuzUzov::CosmeticSlot;
using RavuzUzov::RacerTheme;

namespace {

// Pixel sizes are whole numbers and Qt refuses zero, so tiny swatches are held at 1: 0.24 of 40
// points is 9.6 and gives 10, while 0.24 of 1 point rounds to 0 and gives 1.
QFont swatchFont(double pixelSize) {
    QFont font(QStringLiteral("Quicksand"));
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::Bold);
    return font;
}

// The miter join keeps corners square when a tile's radius has shrunk to zero; Qt's default bevel
// join would cut them off.
QPen swatchInsidePen(const QColor& colour, double width) {
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

// A rounded rectangle with its border drawn inside the shape.
void swatchTile(QPainter& painter, const QRectF& rect, double radius, const QColor& face, const QColor& edge,
                 double borderWidth) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawRoundedRect(rect, radius, radius);
    // Qt centres a stroke on its path, so the path moves in by half the border and its radius
    // shrinks by as much. With radius 3 and border 1.5 the path has radius 2.25, and the stroke's
    // outer edge lands on the filled shape.
    const double half = borderWidth / 2;
    painter.setPen(swatchInsidePen(edge, borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), std::max(radius - half, 0.0), std::max(radius - half, 0.0));
}

void swatchText(QPainter& painter, const QString& text, const QRectF& box, double pixelSize, const QColor& colour) {
    painter.setFont(swatchFont(pixelSize));
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

// The colours come from the theme alone: any theme other than space gets night letters on white.
void drawPlateSwatch(QPainter& painter, double s, RacerTheme theme) {
    const bool space = theme == RacerTheme::space;
    const QColor ink = space ? Palette::cream.toQColor() : Palette::night.toQColor();
    const QColor face = space ? Palette::night.toQColor() : QColor(Qt::white);
    const QColor edge = space ? Palette::gold.toQColor() : Palette::night.toQColor();
    const QString text = QStringLiteral("ABC");
    // Must be the font size that swatchText is given below, since the tile is measured around the
    // text: 4 points of padding left and right, 2 above and below.
    const QFontMetricsF metrics(swatchFont(0.24 * s));
    const QSizeF inner(metrics.horizontalAdvance(text), metrics.height());
    const QSizeF outer(inner.width() + 8, inner.height() + 4);
    const QRectF rect((s - outer.width()) / 2, (s - outer.height()) / 2, outer.width(), outer.height());
    swatchTile(painter, rect, 3, face, edge, 1.5);
    swatchText(painter, text, rect, 0.24 * s, ink);
}

// The window of a backdrop or cabinet swatch: a circle inset by 3 on every side.
QPainterPath swatchWindow(double s) {
    QPainterPath circle;
    // The 3 and the 6 go together with translate(3, 3) and the s - 6 sizes in drawStyleSwatch;
    // change them together or the picture no longer lines up with its window.
    circle.addEllipse(QRectF(3, 3, s - 6, s - 6));
    return circle;
}

void drawMeterSwatch(QPainter& painter, double s, const CosmeticDefinition& cosmetic) {
    // Without meter colours the three fallbacks apply together: a night track under a solid gold
    // fill.
    const auto colours = meterColours(cosmetic);
    const QColor track = colours ? colours->track.toQColor() : Palette::night.toQColor();
    const auto fill = colours ? colours->fill : Palette::gold;
    const auto pattern = colours ? colours->pattern : RavuzUzov::MeterPattern::solid;
    const double w = 0.78 * s;
    const double h = 0.24 * s;
    const QRectF bar((s - w) / 2, (s - h) / 2, w, h);
    painter.setPen(Qt::NoPen);
    painter.setBrush(track);
    painter.drawRoundedRect(bar, h / 2, h / 2);

    // The fill covers 0.5 of the swatch, not of the bar: at 100 points it is 50 of the bar's 78.
    const QRectF filled(bar.left(), bar.top(), 0.5 * s, h);
    QPainterPath capsule;
    capsule.addRoundedRect(filled, h / 2, h / 2);
    const auto stops = meterFillStyle(fill, pattern);
    // The gradient spans the filled part only, so its last colour shows at the fill's end.
    QLinearGradient gradient(filled.left(), 0, filled.right(), 0);
    // Stops are spaced evenly, three of them at 0, 0.5 and 1. A single stop is handled apart
    // because its divisor would be zero.
    for (std::size_t i = 0; i < stops.size(); ++i)
        gradient.setColorAt(stops.size() == 1 ? 0 : double(i) / double(stops.size() - 1), stops[i].toQColor());
    if (stops.size() == 1) gradient.setColorAt(1, stops[0].toQColor());
    painter.setBrush(gradient);
    painter.drawPath(capsule);
    painter.save();
    // The clip is set before the translation because the capsule is in swatch coordinates; the
    // pattern then draws from its own origin.
    painter.setClipPath(capsule, Qt::IntersectClip);
    painter.translate(filled.topLeft());
    drawMeterPattern(painter, filled.size(), pattern);
    painter.restore();
}

void drawKeypadSwatch(QPainter& painter, double s, const CosmeticDefinition& cosmetic) {
    const auto colours = keypadColours(cosmetic);
    const QColor face = colours ? colours->face.toQColor() : Palette::card.toQColor();
    const QColor digit = colours ? colours->digit.toQColor() : Palette::cream.toQColor();
    const QColor edge = colours ? colours->edge.toQColor() : Palette::edge.toQColor();
    const double side = 0.66 * s;
    const QRectF key((s - side) / 2, (s - side) / 2, side, side);
    swatchTile(painter, key, 0.16 * s, face, edge, 1.5);
    swatchText(painter, QStringLiteral("7"), key, 0.42 * s, digit);
}

// The symbol filled with a left-to-right gradient instead of one colour.
void drawGradientSymbol(QPainter& painter, const char* name, QPointF centre, double side, const QLinearGradient& stops) {
    // Rendered at two pixels per point, so a 45-point symbol uses a 90-pixel mask.
    const int pixels = std::clamp(int(std::ceil(side * 2)), 1, 4096);
    auto mask = SharedSymbols::symbolImageOrFallback(name, pixels, Qt::white);
    if (!mask) return;
    QImage tinted = mask->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&tinted);
        // SourceIn keeps the gradient only where the mask is opaque, in proportion to its alpha,
        // so the mask's white never shows.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QLinearGradient across = stops;
        // Only the colour stops of the caller's gradient count; its end points are replaced by the
        // image's width in pixels.
        across.setStart(0, 0);
        across.setFinalStop(tinted.width(), 0);
        p.fillRect(tinted.rect(), across);
    }
    painter.drawImage(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), tinted);
}

void drawCelebrationSwatch(QPainter& painter, double s, const CosmeticDefinition& cosmetic) {
    // May hold no style, which equals neither case below and so ends as the gold symbol.
    const auto style = cosmetic.celebrationStyle();
    const QPointF centre(s / 2, s / 2);
    if (style == CelebrationStyle::coins) {
        drawCoin(painter, QRectF(0.25 * s, 0.25 * s, 0.5 * s, 0.5 * s));
        return;
    }
    const char* name = celebrationSwatchSymbol(cosmetic);
    if (style == CelebrationStyle::rainbow) {
        QLinearGradient stops;
        const RacerRendering::ArtColour colours[5] = {StandardColours::red, StandardColours::orange, StandardColours::yellow,
                                                      StandardColours::green, StandardColours::blue};
        for (int i = 0; i < 5; ++i) stops.setColorAt(i / 4.0, colours[i].toQColor());
        drawGradientSymbol(painter, name, centre, 0.45 * s, stops);
        return;
    }
    drawSymbol(painter, name, centre, 0.45 * s, Palette::gold.toQColor());
}

}  // namespace

const char* celebrationSwatchSymbol(const CosmeticDefinition& celebration) {
    const auto style = celebration.celebrationStyle();
    if (!style) return "sparkles";
    switch (*style) {
    case CelebrationStyle::confetti: return "party.popper.fill";
    case CelebrationStyle::fireworks: return "fireworks";
    case CelebrationStyle::balloons: return "balloon.2.fill";
    case CelebrationStyle::coins: return "sparkles";
    case CelebrationStyle::stars: return "star.fill";
    case CelebrationStyle::rainbow: return "rainbow";
    }
    // Reached only by a value outside the listed styles. With no default label, compilers can warn
    // when a new style is not handled.
    return "sparkles";
}

void drawStyleSwatch(QPainter& painter, double s, const CosmeticDefinition& cosmetic, RacerTheme theme) {
    // Returns before the save, so save and restore stay paired; for the same reason the cases
    // below must break, never return.
    if (!isDrawableSize(s, s)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(s / 2, s / 2);
    switch (cosmetic.slot) {
    case CosmeticSlot::plate: drawPlateSwatch(painter, s, theme); break;
    case CosmeticSlot::horn: drawSymbol(painter, "speaker.wave.2.fill", centre, 0.4 * s, Palette::cream.toQColor()); break;
    case CosmeticSlot::engine: drawSymbol(painter, "speaker.wave.3.fill", centre, 0.4 * s, Palette::cream.toQColor()); break;
    case CosmeticSlot::frame:
        // The margin and the reduced size add up to the whole: 0.07 + 0.86 + 0.07 = 1, which
        // centres the ring.
        painter.translate(0.07 * s, 0.07 * s);
        drawFrameRing(painter, 0.86 * s, cosmetic);
        break;
    case CosmeticSlot::badge:
        painter.translate(0.11 * s, 0.11 * s);
        drawBadgePin(painter, 0.78 * s, cosmetic);
        break;
    case CosmeticSlot::launchBackdrop:
    case CosmeticSlot::garageBackdrop:
        painter.setClipPath(swatchWindow(s), Qt::IntersectClip);
        painter.translate(3, 3);
        drawPlaceBackdrop(painter, QSizeF(s - 6, s - 6), cosmetic);
        break;
    case CosmeticSlot::cabinet: {
        painter.setClipPath(swatchWindow(s), Qt::IntersectClip);
        painter.translate(3, 3);
        const double inner = s - 6;
        drawCabinetWallLook(painter, QSizeF(inner, inner), cosmetic);
        const double shelf = cabinetShelfLook(cosmetic).height;
        // Adds to the translation above. At 100 points, with a shelf 10 high, the shelf starts at
        // 94 - 28 - 10 = 56 inside the window, leaving 28 below it and 6 on either side.
        painter.translate(6, inner - 0.28 * s - shelf);
        drawCabinetShelf(painter, inner - 12, cosmetic);
        break;
    }
    case CosmeticSlot::meter: drawMeterSwatch(painter, s, cosmetic); break;
    case CosmeticSlot::keypad: drawKeypadSwatch(painter, s, cosmetic); break;
    case CosmeticSlot::celebration: drawCelebrationSwatch(painter, s, cosmetic); break;
    default: drawSymbol(painter, "paintpalette.fill", centre, 0.4 * s, Palette::cream.toQColor()); break;
    }
    painter.restore();
}

}  // namespace RacerUI
