/*
 * Draws the round sticker and its ribbon banner with QPainter, and wraps both drawings in painted
 * Qt Quick items. The free functions take size, colours and earned state as arguments and restore
 * the painter when done. The items hold those values as properties; a change emits lookChanged,
 * which schedules a repaint that calls the matching function. The disc is layered from back to
 * front: fill, rim, symbol shadow, symbol.
 */
#include "RacerUI/Collections/StickerBadge.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QQuickWindow>

#include "RacerUI/Collections/StickerBook.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/RacerSoftShadow.h"
#include "SharedSymbols/SymbolImages.h"

namespace RacerUI {

namespace {

QColor stickerFaded(QColor colour, double alpha) {
    // Replaces the colour's alpha, so any transparency it already had is lost rather than
    // multiplied.
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// The symbol's square: 0.42 of the disc, centred.
QRectF stickerSymbolFrame(double size) {
    const double side = 0.42 * size;
    return QRectF((size - side) / 2, (size - side) / 2, side, side);
}

}  // namespace

QColor stickerTint(const std::optional<RavuzUzov::CosmeticColour>& colour) {
    if (!colour) return Palette::raised.toQColor();
    return QColor::fromRgbF(static_cast<float>(colour->red), static_cast<float>(colour->green),
                            static_cast<float>(colour->blue));
}

QColor stickerSymbolInk(const QColor& tint) {
    // Undoes the sRGB transfer curve, since the luminance weights below apply to linear light and
    // not to stored channel values.
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = tint.toRgb();
    const double luminance =
        0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
    // Pure yellow reaches 0.2126 + 0.7152 = 0.9278 and gets the dark ink; pure green stays at
    // 0.7152 and keeps white.
    return luminance > 0.8 ? Palette::night.toQColor() : QColor(Qt::white);
}

double stickerRibbonTextSize(double size) { return std::max(0.17 * size, 10.0); }

// The width limit keeps the two notches from meeting, and the height limit keeps a long, low
// ribbon from getting overly sharp ends. A 100 × 20 ribbon gets min(8, 7) = 7.
double ribbonNotchDepth(double width, double height) { return std::min(0.08 * width, 0.35 * height); }

QPainterPath ribbonShape(const QRectF& rect) {
    const double notch = ribbonNotchDepth(rect.width(), rect.height());
    const double middle = rect.center().y();
    QPainterPath path;
    path.moveTo(rect.left(), rect.top());
    path.lineTo(rect.right(), rect.top());
    // The right side turns inward at half height; the left side mirrors it on the way back up.
    path.lineTo(rect.right() - notch, middle);
    path.lineTo(rect.right(), rect.bottom());
    path.lineTo(rect.left(), rect.bottom());
    path.lineTo(rect.left() + notch, middle);
    path.closeSubpath();
    return path;
}

void paintStickerDisc(QPainter& painter, double size, bool earned, const QColor& tint, const QString& symbol,
                      double pixelRatio) {
    if (size <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF disc(0, 0, size, size);
    QPainterPath circle;
    circle.addEllipse(disc);

    // The rim is drawn inside the edge: its circle is inset by half the line.
    const double rimWidth = (earned ? 0.05 : 0.035) * size;
    QPainterPath rim;
    rim.addEllipse(disc.adjusted(rimWidth / 2, rimWidth / 2, -rimWidth / 2, -rimWidth / 2));

    painter.setPen(Qt::NoPen);
    if (earned) {
        QLinearGradient fill(disc.topLeft(), disc.bottomLeft());
        fill.setColorAt(0, stickerFaded(tint, 0.85));
        fill.setColorAt(1, tint);
        painter.setBrush(fill);
    } else {
        painter.setBrush(Palette::night.toQColor());
    }
    painter.drawPath(circle);

    QPen pen(earned ? stickerFaded(Qt::white, 0.85) : Palette::edge.toQColor(), rimWidth);
    if (!earned) {
        // Qt counts dashes in line widths: 0.08 × size drawn, 0.06 × size left out.
        pen.setDashPattern({0.08 / 0.035, 0.06 / 0.035});
        // Qt's default square cap would lengthen each dash by half a line width at both ends,
        // shrinking the gap from 0.06 to 0.025 × size.
        pen.setCapStyle(Qt::FlatCap);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rim);

    const QRectF frame = stickerSymbolFrame(size);
    // The symbol is rendered at device pixels so that it stays sharp: at size 56 and ratio 2,
    // 23.52 × 2 rounds to 47. The clamp keeps the image from being empty or enormous.
    const int pixels = std::clamp(static_cast<int>(std::lround(frame.width() * pixelRatio)), 1, 4096);
    const std::string name = symbol.toStdString();
    const QColor ink = earned ? stickerSymbolInk(tint) : Palette::edge.toQColor();
    // Only white ink gets the shadow; the dark ink used on very light tints goes without.
    if (earned && ink == QColor(Qt::white)) {
        // A black shadow at 0.3, blurred by 1 and dropped by 1, under the white symbol.
        const double blur = 1.0;
        const double margin = softShadowMargin(blur);
        const int marginPixels = static_cast<int>(std::ceil(margin * pixelRatio));
        // The key carries the three values the mask is drawn from: symbol, symbol pixels and
        // margin pixels. Anything new that changes the mask belongs in it too.
        const QString key = QStringLiteral("sticker-symbol|%1|%2|%3").arg(symbol).arg(pixels).arg(marginPixels);
        const QImage shadow = softShadowOfMask(key, stickerFaded(Qt::black, 0.3), blur * pixelRatio, [&] {
            // The mask has the margin on all four sides, which gives the blur room to spread
            // without being cut off. If no symbol image is found it stays transparent.
            QImage mask(pixels + 2 * marginPixels, pixels + 2 * marginPixels, QImage::Format_ARGB32_Premultiplied);
            mask.fill(Qt::transparent);
            if (const auto image = SharedSymbols::symbolImageOrFallback(name, pixels, Qt::black)) {
                QPainter maskPainter(&mask);
                maskPainter.drawImage(QPoint(marginPixels, marginPixels), *image);
            }
            return mask;
        });
        // Turns the rounded-up margin back into painter units, so the target rectangle grows by
        // what the mask really added: 6 pixels at ratio 2 are 3 units.
        const double grown = marginPixels / pixelRatio;
        painter.setPen(Qt::NoPen);
        painter.drawImage(frame.translated(0, 1).adjusted(-grown, -grown, grown, grown), shadow);
    }
    if (const auto image = SharedSymbols::symbolImageOrFallback(name, pixels, ink)) {
        // The image has a whole number of pixels but the frame may be fractional, so it is scaled
        // slightly to fit. The smooth transform hint set above keeps that clean.
        painter.drawImage(frame, *image);
    }
    painter.restore();
}

void paintStickerRibbon(QPainter& painter, const QRectF& rect, bool earned) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath banner = ribbonShape(rect);
    painter.setPen(Qt::NoPen);
    painter.setBrush(earned ? Palette::cream.toQColor() : Palette::card.toQColor());
    painter.drawPath(banner);
    // An earned ribbon's outline is clear: nothing is drawn.
    if (!earned) {
        painter.setPen(QPen(Palette::edge.toQColor(), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(banner);
    }
    painter.restore();
}

// The optional colour is resolved through stickerTint here, so QML receives a colour even for a
// sticker that has none.
QVariantMap stickerCellMap(const StickerCell& cell) {
    return {{"id", QString::fromStdString(cell.id)},
            {"symbol", QString::fromStdString(cell.symbol)},
            {"tint", stickerTint(cell.colour)},
            {"ribbon", cell.ribbon ? QString::fromStdString(*cell.ribbon) : QString()},
            {"earned", cell.isEarned()},
            {"title", QString::fromStdString(cell.title)}};
}

RacerStickerDisc::RacerStickerDisc(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // Qt does not repaint a painted item when a MEMBER property changes; without this connection
    // the old picture would stay.
    connect(this, &RacerStickerDisc::lookChanged, this, [this] { update(); });
}

void RacerStickerDisc::paint(QPainter* painter) {
    const double side = std::min(width(), height());
    // An item that is not yet in a window has no pixel ratio to ask for, so 1 is used.
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Centres the disc along the longer side: an item of 80 × 56 draws a disc of 56, shifted right
    // by 12.
    painter->translate((width() - side) / 2, (height() - side) / 2);
    paintStickerDisc(*painter, side, earned_, tint_, symbol_, ratio);
}

RacerStickerRibbon::RacerStickerRibbon(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // lookChanged also notifies textSize, so a new badgeSize refreshes QML bindings to the text
    // size as well as the banner.
    connect(this, &RacerStickerRibbon::lookChanged, this, [this] { update(); });
}

void RacerStickerRibbon::paint(QPainter* painter) {
    // The outline's line is centred on the edge: half a point in keeps it whole.
    paintStickerRibbon(*painter, QRectF(0, 0, width(), height()).adjusted(0.5, 0.5, -0.5, -0.5), earned_);
}

}  // namespace RacerUI
