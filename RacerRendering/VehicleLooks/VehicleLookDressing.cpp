// The dressing pass of the look renderer and the pictures it draws with.
#include <algorithm>
#include <cmath>
#include <limits>

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "RacerRendering/VehicleLooks/VehicleAccessoryDrawing.h"
#include "RacerRendering/VehicleLooks/VehicleArtMeasure.h"
#include "RacerRendering/VehicleLooks/VehicleLookPaint.h"
#include "RacerRendering/VehicleLooks/VehicleLookRenderer.h"
#include "SharedSymbols/SymbolImages.h"

namespace RacerRendering::VehicleLookRenderer {

namespace {

using RavuzUzov::RacerTheme;
using RavuzUzov::ShineLook;

// inkColour() picks one of these two. drawWithShadow() tells them apart by the red component alone
// (0.1 or 1), so a new ink must fall on the right side of 0.5.
const QColor darkInk = QColor::fromRgbF(0.1f, 0.14f, 0.27f, 1);
const QColor lightInk = QColor::fromRgbF(1, 1, 1, 1);
const QColor edgeGold = QColor::fromRgbF(1.0f, 0.8f, 0.3f, 1);

struct PlateColours {
    QColor fill, edge, text;
};

// Street plates are nearly white with one dark colour for edge and text; any other theme gets a
// dark fill at 0.92 opacity, which lets a little of the picture through.
PlateColours plateColours(RacerTheme theme) {
    if (theme == RacerTheme::street) {
        return {QColor::fromRgbF(0.98f, 0.98f, 0.96f, 1), QColor::fromRgbF(0.043f, 0.082f, 0.157f, 1),
                QColor::fromRgbF(0.043f, 0.082f, 0.157f, 1)};
    }
    return {QColor::fromRgbF(0.043f, 0.082f, 0.157f, 0.92f), QColor::fromRgbF(0.957f, 0.769f, 0.369f, 1),
            QColor::fromRgbF(1.0f, 0.961f, 0.871f, 1)};
}

// A soft shadow of a picture's coverage: the alpha in one colour, blurred with σ = blur / 2
// (a shadow's blur is its spread), on a canvas padded by the blur.
QImage shadowOf(const QImage& coverage, const QColor& colour, double blur, QPoint& padding) {
    // With σ = blur / 2 the padding of 1.5 · blur is 3σ, where a Gaussian has all but faded, plus
    // one pixel. A blur of 6 gives σ = 3 and a padding of 10 on each side.
    const int pad = static_cast<int>(std::ceil(blur * 1.5)) + 1;
    // Handed back so that the caller can shift the larger shadow picture up and left by the same
    // amount.
    padding = {pad, pad};
    FloatImage shadow(coverage.width() + 2 * pad, coverage.height() + 2 * pad);
    const QImage source = coverage.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const float r = static_cast<float>(colour.redF()), g = static_cast<float>(colour.greenF()),
                b = static_cast<float>(colour.blueF()), a = static_cast<float>(colour.alphaF());
    for (int y = 0; y < source.height(); ++y) {
        const uchar* line = source.constScanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            // Byte 3 of an RGBA8888 pixel is its alpha, so the picture's own colours play no part.
            // The result is stored premultiplied, which is why the colour is scaled by the same
            // value.
            const float coverageAlpha = line[4 * x + 3] / 255.0f * a;
            shadow.at(x + pad, y + pad) = {r * coverageAlpha, g * coverageAlpha, b * coverageAlpha, coverageAlpha};
        }
    }
    return toQImage(ImageOps::gaussianBlur(shadow, static_cast<float>(blur / 2)));
}

// An overlay picture drawn in a rectangle over its shadow (offset 0, blur 0.12·S).
void drawWithShadow(QPainter& painter, const QImage& picture, const QRectF& target, const QColor& ink, double size) {
    // Scaled to the size on the canvas first, so that the blur, given in canvas pixels, spreads
    // equally whatever the picture's own resolution. At least one pixel a side remains for a tiny
    // target.
    const QImage scaled = picture.scaled(std::max(1, static_cast<int>(std::lround(target.width()))),
                                         std::max(1, static_cast<int>(std::lround(target.height()))),
                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Light ink gets a black shadow and dark ink a white one, so the overlay stands out from paint
    // of a similar tone.
    const double g = ink.redF() > 0.5 ? 0 : 1;
    QPoint padding;
    const QImage shadow = shadowOf(scaled, QColor::fromRgbF(float(g), float(g), float(g), 0.55f), 0.12 * size, padding);
    painter.drawImage(QRectF(target.x() - padding.x(), target.y() - padding.y(), shadow.width(), shadow.height()), shadow);
    // The scaled copy served to shape the shadow; the picture itself is drawn from its full
    // resolution.
    painter.drawImage(target, picture);
}

// The inked box of a text in a font, and its path at the origin.
QPainterPath textPath(const QString& text, const QFont& font) {
    // The baseline starts at the origin, so the inked box usually lies at negative y and rarely
    // begins at x = 0. Callers subtract its corner to place the ink exactly.
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

}  // namespace

std::optional<QImage> edgeGlow(const QImage& picture, bool rainbow) {
    if (picture.isNull()) return std::nullopt;
    using namespace ImageOps;
    const FloatImage source = fromQImage(picture);
    const int w = source.width;
    const int h = source.height;
    // The radii are given for a picture 1024 pixels wide: a 512-pixel one has m = 0.5 and uses 5
    // and 3.5 instead of 10 and 7.
    const double m = w / 1024.0;
    ColourMatrix silhouette;
    // Every row reads alpha alone, which reduces the picture to its outline shape whatever its
    // colours. The maximum then widens that shape beyond the vehicle before the blur softens it,
    // or the glow would be mostly hidden under the vehicle drawn on top.
    silhouette.red = silhouette.green = silhouette.blue = silhouette.alpha = {0, 0, 0, 1};
    const FloatImage halo =
        gaussianBlur(morphologyMaximum(colourMatrix(source, silhouette), static_cast<float>(10 * m)), static_cast<float>(7 * m));
    const FloatImage fill = rainbow ? rainbowImage(w, h)
                                    : constant(w, h, {float(edgeGold.redF()), float(edgeGold.greenF()), float(edgeGold.blueF()), 1});
    const FloatImage clear(w, h);
    return toQImage(blendWithAlphaMask(blendWithMask(fill, clear, halo), clear, halo));
}

std::optional<QImage> symbolImage(std::string_view name, int pointSize, const QColor& colour) {
    // Sizes below 8 count as 8, and the symbol takes 0.82 of the size: 100 asks for 82 pixels, 3
    // asks for 7. An invalid colour falls back to white.
    const double size = std::max(pointSize, 8) * 0.82;
    return SharedSymbols::symbolImage(name, std::max(1, static_cast<int>(std::lround(size))),
                                       colour.isValid() ? colour : QColor(Qt::white));
}

std::optional<QImage> numberImage(long long number, int height, const QColor& colour) {
    // Two digits are the most a look shows: 120 is drawn as 99 and −5 as 0.
    const long long shown = std::clamp(number, 0LL, 99LL);
    const int h = std::max(height, 8);
    const QPainterPath path = textPath(QString::number(shown), heavyFont(1.05 * h));
    const QRectF inked = path.boundingRect();
    // Leaves a margin of 0.1 · h on both sides of the ink.
    const double widthValue = inked.width() + 0.2 * h;
    // Written as a negated comparison so that NaN is refused too; the upper limit bounds the
    // picture's memory.
    if (!(widthValue >= 1) || widthValue > 16384) return std::nullopt;
    QImage out(static_cast<int>(widthValue), h, QImage::Format_RGBA8888_Premultiplied);
    if (out.isNull()) return std::nullopt;
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moves the ink's own left edge to the margin and centres its height, whatever the font's
    // bearings and baseline are.
    painter.translate(0.1 * h - inked.x(), (h - inked.height()) / 2 - inked.y());
    painter.fillPath(path, colour);
    // The painter has to finish before the picture it paints on is moved into the return value.
    painter.end();
    return out;
}

// Starts slightly above the box height and shrinks by 8 % a step until the ink fits: a box 20 high
// tries 21, 19.32, 17.77 and so on. The search gives up once the next step would be 4 or less, so
// a very long name can come back with a size that still overflows the box.
double plateFontSize(const QString& text, const QSizeF& box) {
    double size = 1.05 * box.height();
    while (true) {
        const QRectF inked = textPath(text, heavyFont(size)).boundingRect();
        const bool fits = inked.width() <= box.width() && inked.height() <= box.height();
        if (fits) return size;
        const double next = size * 0.92;
        if (!(next > 4)) return size;
        size = next;
    }
}

void drawPlate(QPainter& painter, const QString& text, RacerTheme theme, const QRectF& rect) {
    const double rh = rect.height();
    const PlateColours colours = plateColours(theme);
    QPainterPath plate;
    plate.addRoundedRect(rect, 0.22 * rh, 0.22 * rh);

    // Only the fill casts the shadow, a little below the plate.
    QImage fillLayer(std::max(1, int(std::ceil(rect.width()))), std::max(1, int(std::ceil(rect.height()))),
                     QImage::Format_RGBA8888_Premultiplied);
    // If the layer cannot be allocated the plate is still drawn, without its shadow.
    if (!fillLayer.isNull()) {
        fillLayer.fill(Qt::transparent);
        QPainter layer(&fillLayer);
        layer.setRenderHint(QPainter::Antialiasing);
        // The plate path is in the painter's coordinates; this brings its corner to the layer's
        // origin.
        layer.translate(-rect.topLeft());
        layer.fillPath(plate, Qt::black);
        layer.end();
        QPoint padding;
        const QImage shadow = shadowOf(fillLayer, QColor::fromRgbF(0, 0, 0, 0.45f), 0.15 * rh, padding);
        painter.drawImage(QPointF(rect.x() - padding.x(), rect.y() + 0.06 * rh - padding.y()), shadow);
    }
    painter.fillPath(plate, colours.fill);
    // The stroke is centred on the outline, so half its width lies outside the rectangle; it is at
    // least one unit wide to stay visible on small plates.
    painter.strokePath(plate, QPen(colours.edge, std::max(0.09 * rh, 1.0)));

    // Room for the text inside the edge. A plate of 360 by 100 leaves a box of 304 by 68.
    const QRectF box = rect.adjusted(0.28 * rh, 0.16 * rh, -0.28 * rh, -0.16 * rh);
    const QPainterPath line = textPath(text, heavyFont(plateFontSize(text, box.size())));
    const QRectF inked = line.boundingRect();
    painter.save();
    // Centres the ink rather than the line of type, so names with and without descenders both sit
    // in the middle.
    painter.translate(box.center().x() - inked.width() / 2 - inked.x(), box.center().y() - inked.height() / 2 - inked.y());
    painter.fillPath(line, colours.text);
    painter.restore();
}

QColor inkColour(const RaceVehicleLook& look, RacerTheme theme) {
    // Unpainted vehicles have no paint colour to judge, so the theme decides.
    if (!look.paint) return theme == RacerTheme::space ? darkInk : lightInk;
    const auto hsv = look.paint->hueSaturationValue();
    // Pale colours count as light, and so do bright yellows even when fairly saturated. Value 0.9
    // with saturation 0.2 gets dark ink, as does hue 55 at value 0.95 and saturation 0.8; hue 0
    // with the same two values gets light ink.
    const bool light = (hsv.value > 0.72 && hsv.saturation < 0.45) ||
                       (hsv.value > 0.85 && hsv.saturation < 0.85 && hsv.hue >= 40 && hsv.hue <= 75);
    return light ? darkInk : lightInk;
}

// Layers go down from back to front: edge glow, vehicle, accessories, nozzle glow, gloss, decal,
// number, plate. Moving a step changes what covers what.
std::optional<QImage> dress(const QImage& painted, RacerTheme theme, RacerVehicleBody body, VehicleArtKind kind,
                            const RaceVehicleLook& look, std::optional<std::string_view> artID) {
    if (painted.isNull()) return std::nullopt;
    const int w = painted.width();
    const int h = painted.height();
    QImage out(w, h, QImage::Format_RGBA8888_Premultiplied);
    if (out.isNull()) return std::nullopt;
    out.fill(Qt::transparent);
    const VehicleArtMeasure measure = VehicleArtMeasure::of(theme, body, kind, artID);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const bool gold = look.shineLooks.contains(ShineLook::goldEdge);
    const bool rainbow = look.shineLooks.contains(ShineLook::rainbowEdge);
    if (gold || rainbow) {
        // With both edges in the look the rainbow wins, since edgeGlow() tests that flag alone.
        if (const auto glow = edgeGlow(painted, rainbow)) painter.drawImage(QRect(0, 0, w, h), *glow);
    }
    painter.drawImage(QRect(0, 0, w, h), painted);
    VehicleAccessoryDrawing::drawAccessories(painter, out.size(), look, theme, body, kind, artID);

    if (look.glow) {
        const QColor core = QColor::fromRgbF(1, 1, 1, 0.95f);
        for (const auto& nozzle : measure.nozzles) {
            const QPointF centre(nozzle.x * w, nozzle.y * h);
            // A nozzle of size 0.045 on a picture 1024 wide gives 46.08 · 1.6, a radius of about
            // 74 pixels. Street art carries no nozzles, so the loop does nothing there.
            const double radius = nozzle.size * w * 1.6;
            if (!(radius > 0)) continue;
            QRadialGradient glow(centre, radius);
            glow.setColorAt(0, core);
            glow.setColorAt(0.35, QColor::fromRgbF(float(look.glow->red), float(look.glow->green), float(look.glow->blue), 0.85f));
            glow.setColorAt(1, QColor::fromRgbF(float(look.glow->red), float(look.glow->green), float(look.glow->blue), 0));
            painter.setPen(Qt::NoPen);
            painter.setBrush(glow);
            painter.drawEllipse(centre, radius, radius);
        }
    }

    if (look.shineLooks.contains(ShineLook::gloss)) {
        // A sheen from the upper-left corner, over the vehicle only.
        QImage sheen(w, h, QImage::Format_RGBA8888_Premultiplied);
        sheen.fill(Qt::transparent);
        QPainter layer(&sheen);
        QLinearGradient gradient(QPointF(0, 0), QPointF(0.35 * w, 0.55 * h));
        gradient.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.3f));
        gradient.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
        gradient.setSpread(QGradient::PadSpread);
        layer.fillRect(QRect(0, 0, w, h), gradient);
        // Keeps the sheen just where the painted vehicle has alpha, in proportion to it. The mask
        // is the vehicle without accessories, so parts of them that stick out get no sheen.
        layer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        layer.drawImage(0, 0, painted);
        layer.end();
        painter.drawImage(0, 0, sheen);
    }

    const QColor ink = inkColour(look, theme);
    const auto pixels = [w](double fraction) {
        const double size = fraction * w;
        // A size that is NaN or infinite becomes 0 and the rest is bounded, because the casts to
        // int below are undefined for values out of range.
        return std::isfinite(size) ? std::clamp(size, 0.0, 1e6) : 0.0;
    };
    if (look.decal) {
        const double s = pixels(measure.decal.size);
        if (const auto symbol = symbolImage(*look.decal, static_cast<int>(s), ink)) {
            // The spot's size is the height; the width follows from the symbol's proportions, so a
            // 60 by 40 symbol at s = 20 is drawn 30 by 20. Both are centred on the spot.
            const double d = symbol->width() / double(std::max(symbol->height(), 1)) * s;
            drawWithShadow(painter, *symbol, QRectF(measure.decal.x * w - d / 2, measure.decal.y * h - s / 2, d, s), ink, s);
        }
    }
    if (look.number) {
        const double s = pixels(measure.number.size);
        if (const auto digits = numberImage(*look.number, static_cast<int>(s), ink)) {
            const double d = digits->width() / double(std::max(digits->height(), 1)) * s;
            drawWithShadow(painter, *digits, QRectF(measure.number.x * w - d / 2, measure.number.y * h - s / 2, d, s), ink, s);
        }
    }
    if (look.plateName) {
        const VehicleArtSpot p = plateSpot(theme, body, kind, artID);
        // The plate's height is a fraction of the picture's width, and its width is 3.6 heights
        // centred on the spot: a size of 0.032 on 1024 pixels gives about 33 by 118.
        const double ph = p.size * w;
        drawPlate(painter, QString::fromStdString(*look.plateName), theme,
                  QRectF(p.x * w - 1.8 * ph, p.y * h - ph / 2, 3.6 * ph, ph));
    }
    painter.end();
    return out;
}

}  // namespace RacerRendering::VehicleLookRenderer
