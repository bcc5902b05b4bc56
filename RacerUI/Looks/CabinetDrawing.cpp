/*
 * Paints a trophy wall and its shelf boards. For the wall, two colours are picked from the
 * palette, the area is filled with one, and a faint pattern, in the other or in white, goes on
 * top. For a shelf, a look is settled first, and the drawing takes its height, shading and shadow
 * from that look. The two read the palette differently: the wall uses whatever colours it finds,
 * the shelf wants exactly three.
 */
#include "RacerUI/Looks/CabinetDrawing.h"

#include <cmath>
#include <vector>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "RacerUI/Kit/DecorationDrawing.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/RacerSoftShadow.h"
#include "RacerUI/Looks/StyleGeometry.h"

namespace RacerUI {

using RavuzUzov::CabinetStyle;
using RavuzUzov::CosmeticColour;
using RavuzUzov::CosmeticDefinition;

namespace {

// A finite but absurdly large wall still ends its rows; no screen comes near this.
constexpr int wallRepeatLimit = 1 << 20;

QColor cabinetColour(const CosmeticColour& c) { return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue)); }

QColor trimAt(QColor colour, double opacity) {
    colour.setAlphaF(float(opacity));
    return colour;
}

std::vector<CosmeticColour> cabinetPalette(const CosmeticDefinition& cosmetic) {
    return cosmetic.paletteColours().value_or(std::vector<CosmeticColour>{});
}

void fillRivet(QPainter& painter, double x, double y, double side, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(x, y, side, side));
}

QPainterPath shelfBoard(double width, double height) {
    QPainterPath path;
    // A radius of 3 rounds the ends of the 6 high board completely, while the 9 high one keeps a
    // straight piece of 3 between its corners.
    path.addRoundedRect(QRectF(0, 0, width, height), CabinetShelfLook::cornerRadius, CabinetShelfLook::cornerRadius);
    return path;
}

}  // namespace

CabinetWallColours cabinetWallColours(const CosmeticDefinition& cabinet) {
    const auto palette = cabinetPalette(cabinet);
    return {cabinetColour(palette.empty() ? CosmeticColour::referenceNavy() : palette[0]),
            palette.size() >= 3 ? cabinetColour(palette[2]) : Palette::edge.toQColor()};
}

void drawCabinetWall(QPainter& painter, std::optional<CabinetStyle> style, const QColor& trim, double w, double h) {
    if (!isDrawableSize(w, h)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (style.value_or(CabinetStyle::wood)) {
    case CabinetStyle::wood: {
        // This break leaves only the switch, so the restore at the end still runs.
        if (!(h > 6)) break;
        painter.setPen(QPen(trimAt(trim, 0.12), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        for (int k = 0; k < wallRepeatLimit; ++k) {
            const double y = 6 + 11.0 * k;
            if (!(y < h)) break;
            QPainterPath grain(QPointF(0, y));
            // The row's y is part of the angle, so neighbouring lines bend differently. They swing
            // by at most 2 either way and lie 11 apart, so they never touch.
            for (int j = 0; j <= 12; ++j) grain.lineTo(w * j / 12, y + 2 * std::sin(y + j));
            painter.drawPath(grain);
        }
        break;
    }
    case CabinetStyle::chrome: {
        // The sheen runs from corner to corner and is clear halfway, so the light gathers at the
        // top left and, more weakly, at the bottom right.
        QLinearGradient sheen(0, 0, w, h);
        sheen.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.08f));
        sheen.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, 0));
        sheen.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0.05f));
        painter.fillRect(QRectF(0, 0, w, h), sheen);
        break;
    }
    case CabinetStyle::glass: {
        QPainterPath sheen;
        // A slanted band, 0.2 of the width at every height: on a wall 200 wide it spans 30 to 70
        // at the top and -30 to 10 at the bottom, partly beyond the left edge.
        sheen.moveTo(0.15 * w, 0);
        sheen.lineTo(0.35 * w, 0);
        sheen.lineTo(0.05 * w, h);
        sheen.lineTo(-0.15 * w, h);
        sheen.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.06f));
        painter.drawPath(sheen);
        break;
    }
    case CabinetStyle::station: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(trimAt(trim, 0.15));
        // All seams come before the first rivet, because fillRivet changes the brush they are
        // painted with.
        for (int k = 0; k < wallRepeatLimit; ++k) {
            const double x = 60.0 * k;
            if (!(x < w)) break;
            painter.drawRect(QRectF(x, 0, 1, h));
        }
        // A wall no higher than 10 keeps its seams but gets no rivets. On one 130 by 100 the seams
        // stand at 0, 60 and 120, and the rivets at x = 8, 68, 128 and y = 10, 50, 90.
        if (!(h > 10)) break;
        for (int k = 0; k < wallRepeatLimit; ++k) {
            const double y = 10 + 40.0 * k;
            if (!(y < h)) break;
            for (int j = 0; j < wallRepeatLimit; ++j) {
                const double x = 8 + 60.0 * j;
                if (!(x < w)) break;
                fillRivet(painter, x, y, 3, trimAt(trim, 0.3));
            }
        }
        break;
    }
    case CabinetStyle::candy:
        painter.setPen(Qt::NoPen);
        painter.setBrush(trimAt(trim, 0.06));
        for (int k = 0; k < wallRepeatLimit; ++k) {
            const double y = 26.0 * k;
            if (!(y < h)) break;
            painter.drawRect(QRectF(0, y, w, 9));
        }
        break;
    case CabinetStyle::gold:
        for (int i = 500; i <= 529; ++i) {
            const auto [u, v] = scatterPoint(i);
            fillRivet(painter, u * w, v * h, 2, trimAt(trim, 0.35));
        }
        break;
    }
    painter.restore();
}

void drawCabinetWallLook(QPainter& painter, QSizeF size, const CosmeticDefinition& cabinet) {
    // Checked here as well, because the plain fill runs before drawCabinetWall makes its own
    // check.
    if (!isDrawableSize(size.width(), size.height())) return;
    const auto colours = cabinetWallColours(cabinet);
    painter.fillRect(QRectF(QPointF(0, 0), size), colours.wall);
    drawCabinetWall(painter, cabinet.cabinetStyle(), colours.trim, size.width(), size.height());
}

CabinetShelfLook cabinetShelfLook(const std::optional<CosmeticDefinition>& cabinet) {
    const auto palette = cabinet ? cabinetPalette(*cabinet) : std::vector<CosmeticColour>{};
    // No cabinet counts as an empty palette, so it gets the same plain board as a palette of two
    // or four colours. The third colour is the top of the shading and the second the bottom.
    if (palette.size() == 3) return {9, cabinetColour(palette[2]), cabinetColour(palette[1]), true};
    return {6, Palette::edge.toQColor(), Palette::raised.toQColor(), false};
}

void drawCabinetShelf(QPainter& painter, double width, const std::optional<CosmeticDefinition>& cabinet) {
    const auto look = cabinetShelfLook(cabinet);
    // The look has to be known first, since it gives the height; that is 6 or 9, so only the width
    // can fail here.
    if (!isDrawableSize(width, look.height)) return;
    const QPainterPath shape = shelfBoard(width, look.height);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow goes under the board, so it is painted first and the board then covers its
    // middle.
    if (look.shadowed)
        paintSoftShadow(painter, shape, QColor::fromRgbF(0, 0, 0, float(CabinetShelfLook::shadowOpacity)),
                        CabinetShelfLook::shadowBlur, {0, CabinetShelfLook::shadowOffset});
    QLinearGradient shade(0, 0, 0, look.height);
    shade.setColorAt(0, look.top);
    shade.setColorAt(1, look.bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(shape);
    painter.restore();
}

}  // namespace RacerUI
