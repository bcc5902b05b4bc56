#include "RacerRendering/VehicleLooks/VehicleAccessoryDrawing.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace RacerRendering::VehicleAccessoryDrawing {

namespace {

using RavuzUzov::BodyKitStyle;
using RavuzUzov::CosmeticColour;
using RavuzUzov::RacerTheme;
using RavuzUzov::RimStyle;
using VehicleAccessoryMetrics::Point;

const QColor rimDark = QColor::fromRgbF(0.045f, 0.07f, 0.11f);
const QColor rimMid = QColor::fromRgbF(0.28f, 0.34f, 0.41f);
const QColor rimLight = QColor::fromRgbF(0.79f, 0.86f, 0.91f);
const QColor edgeLight = QColor::fromRgbF(0.91f, 0.96f, 1.0f, 0.65f);
const CosmeticColour defaultStreetBody{0.75, 0.07, 0.055};
const CosmeticColour defaultSpaceBody{0.93, 0.9, 0.8};
const CosmeticColour defaultAccent{0.92, 0.68, 0.24};

QColor qColour(const CosmeticColour& c) { return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue)); }

// A panel: the polygon filled with a gradient over its bounding box, outlined in rim dark,
// with a highlight along its first edge.
void panel(QPainter& painter, const std::vector<QPointF>& points, const QColor& from, const QColor& to) {
    if (points.empty()) return;
    QPolygonF polygon;
    for (const auto& p : points) polygon << p;
    const QRectF box = polygon.boundingRect();
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPolygon(polygon, Qt::WindingFill);
    painter.restore();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(rimDark, 0.0018, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolygon(polygon);
    if (points.size() >= 2) {
        painter.setPen(QPen(edgeLight, 0.0012, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(points[0], points[1]);
    }
}

void disc(QPainter& painter, QPointF centre, double diameter, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
}

struct Frame {
    Point left;
    double dx, dy, nx, ny;
    QPointF at(double t, double s) const { return {left.x + t * dx + s * nx, left.y + t * dy + s * ny}; }
};

}  // namespace

void drawBodyKit(QPainter& painter, BodyKitStyle kit, RacerTheme theme, std::optional<CosmeticColour> paint, Point left,
                 Point right, std::optional<CosmeticColour> stripe) {
    const double dx = right.x - left.x;
    const double dy = right.y - left.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) return;
    const Frame f{left, dx, dy, dy / length, -dx / length};
    const bool street = theme == RacerTheme::street;
    const QColor body = qColour(paint.value_or(street ? defaultStreetBody : defaultSpaceBody));
    const QColor accent = qColour(stripe.value_or(defaultAccent));

    if (street) {
        switch (kit) {
            case BodyKitStyle::guard:
                panel(painter, {f.at(0.015, 0.016), f.at(0.985, 0.016), f.at(1.015, -0.018), f.at(-0.015, -0.018)}, rimLight, rimMid);
                panel(painter, {f.at(0.16, 0.011), f.at(0.84, 0.011), f.at(0.82, -0.01), f.at(0.18, -0.01)}, rimDark, rimMid);
                for (const double t : {0.08, 0.92}) {
                    disc(painter, f.at(t, -0.001), 0.008, rimDark);
                    disc(painter, f.at(t, -0.001), 0.0044, accent);
                }
                break;
            case BodyKitStyle::fin:
                for (const double k : {0.02, 0.85}) {
                    panel(painter, {f.at(k, 0.045), f.at(k + 0.08, 0.018), f.at(k + 0.12, -0.028), f.at(k - 0.02, -0.012)}, body, rimDark);
                    panel(painter, {f.at(k, 0.045), f.at(k + 0.025, 0.039), f.at(k + 0.12, -0.028), f.at(k + 0.093, -0.022)}, accent, rimMid);
                }
                break;
            case BodyKitStyle::aero:
                panel(painter, {f.at(-0.035, 0), f.at(1.035, 0), f.at(0.98, -0.023), f.at(0.06, -0.028)}, rimMid, rimDark);
                for (const double t : {0.1, 0.3, 0.7, 0.9}) {
                    panel(painter, {f.at(t, 0.004), f.at(t + 0.018, 0.004), f.at(t + 0.025, -0.038), f.at(t - 0.006, -0.025)}, rimLight, rimMid);
                }
                break;
        }
        return;
    }
    // Space kits sit at both ends of the line, the second mirrored along it.
    for (const auto& [t, d] : {std::pair{0.04, -1.0}, std::pair{0.96, 1.0}}) {
        switch (kit) {
            case BodyKitStyle::guard:
                panel(painter, {f.at(t - 0.055 * d, 0.024), f.at(t + 0.075 * d, 0.018), f.at(t + 0.085 * d, -0.035), f.at(t - 0.055 * d, -0.028)}, rimLight, rimMid);
                panel(painter, {f.at(t - 0.03 * d, 0.013), f.at(t + 0.05 * d, 0.008), f.at(t + 0.055 * d, -0.016), f.at(t - 0.03 * d, -0.014)}, body, rimDark);
                disc(painter, f.at(t, -0.021), 0.007, rimDark);
                disc(painter, f.at(t, -0.021), 0.00385, accent);
                break;
            case BodyKitStyle::fin:
                panel(painter, {f.at(t, 0.065), f.at(t + 0.04 * d, 0.043), f.at(t + 0.085 * d, -0.024), f.at(t - 0.018 * d, -0.018)}, body, rimMid);
                panel(painter, {f.at(t, 0.065), f.at(t + 0.018 * d, 0.057), f.at(t + 0.085 * d, -0.024), f.at(t + 0.058 * d, -0.018)}, accent, rimMid);
                break;
            case BodyKitStyle::aero:
                panel(painter, {f.at(t, 0.012), f.at(t + 0.13 * d, 0.045), f.at(t + 0.1 * d, -0.03), f.at(t - 0.05 * d, -0.022)}, body, rimMid);
                panel(painter, {f.at(t + 0.13 * d, 0.045), f.at(t + 0.1 * d, -0.03), f.at(t + 0.07 * d, -0.022)}, accent, rimMid);
                break;
        }
    }
}

void drawRim(QPainter& painter, RimStyle rim, double x, double y, double rx, double ry) {
    painter.save();
    painter.translate(x, y);
    painter.scale(rx, ry);

    QPainterPath circle;
    circle.addEllipse(QPointF(0, 0), 1, 1);
    painter.setClipPath(circle);
    painter.fillPath(circle, rimDark);
    QRadialGradient shading(QPointF(0, 0), 1.2, QPointF(-0.3, -0.4), 0);
    shading.setColorAt(0, rimLight);
    shading.setColorAt(0.55, rimMid);
    shading.setColorAt(1.0, rimDark);
    painter.fillPath(circle, shading);
    disc(painter, {0, 0}, 2 * 0.84, rimDark);

    if (rim == RimStyle::disc) {
        disc(painter, {0, 0}, 2 * 0.81, rimLight);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(rimMid, 0.035));
        painter.drawEllipse(QPointF(0, 0), 0.45, 0.45);
        painter.drawEllipse(QPointF(0, 0), 0.65, 0.65);
    } else {
        int count = 5;
        if (rim == RimStyle::turbine) count = 9;
        if (rim == RimStyle::mesh) count = 12;
        if (rim == RimStyle::orbit) count = 3;
        const double w = (rim == RimStyle::star || rim == RimStyle::orbit) ? 0.22 : 0.1;
        const bool swept = rim == RimStyle::turbine || rim == RimStyle::orbit;
        const double a = swept ? 0.34 : 0.1;
        const double b = swept ? 0.12 : -0.1;
        for (int k = 0; k < count; ++k) {
            painter.save();
            painter.rotate(360.0 * k / count);
            panel(painter, {{-0.12, 0.1}, {w, 0.1}, {a, 0.88}, {b, 0.88}}, rimLight, rimMid);
            if (rim == RimStyle::mesh) {
                painter.setPen(QPen(rimLight, 0.035));
                painter.drawLine(QPointF(-0.12, 0.15), QPointF(0.4, 0.79));
            }
            painter.restore();
        }
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(rimLight, 0.08));
    painter.drawEllipse(QPointF(0, 0), 0.91, 0.91);
    painter.setPen(QPen(rimLight, 0.04));
    painter.setBrush(rimMid);
    painter.drawEllipse(QPointF(0, 0), 0.23, 0.23);
    for (int i = 0; i < 5; ++i) {
        const double angle = i * 72.0 * std::numbers::pi / 180.0;
        const QPointF nut(0.15 * std::cos(angle), 0.15 * std::sin(angle));
        disc(painter, nut, 0.05, rimDark);
        disc(painter, nut, 0.0275, rimLight);
    }
    painter.restore();
}

void drawAccessories(QPainter& painter, const QSize& size, const RaceVehicleLook& look, RacerTheme theme,
                     RacerVehicleBody body, VehicleArtKind kind, std::optional<std::string_view> vehicleID) {
    const auto key = VehicleAccessoryMetrics::accessoryVehicleKey(body, vehicleID);
    if (!key) return;
    const auto mount = VehicleAccessoryMetrics::mount(theme, *key, kind);
    if (!mount) return;
    painter.save();
    painter.scale(size.width(), size.height());
    if (look.bodyKit && (!look.bodyKitBody || *look.bodyKitBody == racerVehicleBodyText(body))) {
        drawBodyKit(painter, *look.bodyKit, theme, look.paint, mount->left, mount->right, look.stripe);
    }
    if (theme == RacerTheme::street && look.rims) {
        for (const auto& wheel : VehicleAccessoryMetrics::wheels(body, kind, vehicleID)) {
            drawRim(painter, *look.rims, wheel.x, wheel.y, wheel.rx, wheel.ry);
        }
    }
    painter.restore();
}

std::optional<QImage> swatch(RacerTheme theme, std::optional<BodyKitStyle> kit, std::optional<RimStyle> rim) {
    if (!kit && (theme != RacerTheme::street || !rim)) return std::nullopt;
    QImage image(128, 128, QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) return std::nullopt;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(128, 128);
    if (kit) {
        // The band of one third of the height around the middle fills the swatch.
        painter.translate(0, -1);
        painter.scale(1, 3);
        drawBodyKit(painter, *kit, theme, std::nullopt, {0.14, 0.5}, {0.86, 0.5}, std::nullopt);
    } else {
        drawRim(painter, *rim, 0.5, 0.5, 0.43, 0.43);
    }
    painter.end();
    return image;
}

}  // namespace RacerRendering::VehicleAccessoryDrawing
