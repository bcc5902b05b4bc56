// Writes the street edition's base vehicle pictures as SVG drawings, laid out from the
// look renderer's own tables so every overlay spot, tail light, wheel and sill lands where
// the renderer expects it: a red body (hue 357°, saturation 0.86, value 0.84), warm stripes
// (hue 40°), bright red tail lights only inside the tail-light rectangles.
//
//   cmake --build build --target racer_vehicle_art_generator
//   build/RacerRendering/racer_vehicle_art_generator RacerRendering/VehicleLooks/Art
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "RacerRendering/VehicleLooks/VehicleAccessoryMetrics.h"
#include "RacerRendering/VehicleLooks/VehicleArtMeasure.h"
#include "RacerRendering/VehicleLooks/VehicleLookRules.h"

namespace {

using namespace RacerRendering;
using RavuzUzov::RacerTheme;

// Draws a showroom, a thumbnail and a rear picture for each vehicle body in its plain, pro and
// legend form. Both picture functions read spots, plate, mount and wheels from the renderer's
// tables as fractions of the picture, and derive the body's extent from them. The shape helpers
// scale those fractions to pixels and return SVG text, which main writes to one file per picture.
// SVG paints in document order, so the order in which shapes are appended decides what covers
// what.
constexpr const char* bodyRed = "#d61e27";
constexpr const char* stripeWarm = "#e6b657";
constexpr const char* tailRed = "#fa141e";
constexpr const char* glass = "#283246";
constexpr const char* trim = "#505662";
constexpr const char* tyre = "#19191e";
constexpr const char* hubGrey = "#8c949e";

// A point in fractions of the picture, with y growing downwards as in SVG; polygon scales it to
// pixels.
struct P {
    double x, y;
};

// The program never sets a locale, so the decimal separator stays a point, as SVG requires.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

std::string polygon(const std::vector<P>& points, const char* fill, double w, double h) {
    std::string out = "  <polygon fill=\"";
    out += fill;
    out += "\" points=\"";
    for (const auto& p : points) out += number(p.x * w) + "," + number(p.y * h) + " ";
    out += "\"/>\n";
    return out;
}

// x and rw scale with the width, y and rh with the height. The corner radius is a fraction of the
// width alone, and SVG uses rx for both directions when ry is absent.
std::string rect(double x, double y, double rw, double rh, const char* fill, double w, double h, double radius = 0) {
    return "  <rect fill=\"" + std::string(fill) + "\" x=\"" + number(x * w) + "\" y=\"" + number(y * h) + "\" width=\"" +
           number(rw * w) + "\" height=\"" + number(rh * h) + "\" rx=\"" + number(radius * w) + "\"/>\n";
}

std::string ellipse(double x, double y, double rx, double ry, const char* fill, double w, double h) {
    return "  <ellipse fill=\"" + std::string(fill) + "\" cx=\"" + number(x * w) + "\" cy=\"" + number(y * h) + "\" rx=\"" +
           number(rx * w) + "\" ry=\"" + number(ry * h) + "\"/>\n";
}

// The convex hull of points (monotone chain).
std::vector<P> hull(std::vector<P> points) {
    // Ties on x are broken by y, because both passes below need one strict left-to-right order.
    std::sort(points.begin(), points.end(), [](P a, P b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto cross = [](P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // The two passes together store the first point twice and may briefly hold more points than
    // the hull has, so there is room for double the input.
    std::vector<P> out(2 * points.size());
    std::size_t k = 0;
    for (const auto& p : points) {
        while (k >= 2 && cross(out[k - 2], out[k - 1], p) <= 0) --k;
        out[k++] = p;
    }
    // The way back starts at the second-to-last point, as the last one already ended the first
    // pass. With t = k + 1 that end point cannot be popped. For the corners of a unit square the
    // first pass keeps (0,0), (1,0), (1,1) and this one adds (0,1) and (0,0) again.
    for (std::size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(out[k - 2], out[k - 1], points[i]) <= 0) --k;
        out[k++] = points[i];
    }
    // Drops the repeated first point: five stored points of the square become four.
    out.resize(k - 1);
    return out;
}

// The corners of a spot's square (or the plate's 3.6 : 1 box), grown by a margin, in unit
// coordinates of a picture of aspect h / w.
void addBox(std::vector<P>& points, double cx, double cy, double halfWidth, double halfHeight, double margin) {
    for (const double sx : {-1.0, 1.0}) {
        for (const double sy : {-1.0, 1.0}) points.push_back({cx + sx * (halfWidth + margin), cy + sy * (halfHeight + margin)});
    }
}

// The viewBox equals the pixel size, so one drawing unit is one pixel. The element is left open;
// the picture functions append the closing tag.
std::string header(int w, int h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">\n";
}

std::string rearPicture(RacerVehicleBody body, const std::string& artID) {
    const double w = 768, h = 768;
    const auto measure = VehicleArtMeasure::of(RacerTheme::street, body, VehicleArtKind::rear, artID);
    const auto plate = plateSpot(RacerTheme::street, body, VehicleArtKind::rear, artID);
    const auto tails = VehicleLookRenderer::tailLightRects(body, artID);
    // The key and the mount are dereferenced directly, so the tables must have an entry for every
    // body and art name that main builds.
    const auto key = *VehicleAccessoryMetrics::accessoryVehicleKey(body, artID);
    const auto mount = *VehicleAccessoryMetrics::mount(RacerTheme::street, key, VehicleArtKind::rear);
    const auto wheels = VehicleAccessoryMetrics::wheels(body, VehicleArtKind::rear, artID);

    double left = mount.left.x;
    // Subtracting the whole size, not half of it, leaves room above the decal, number and plate.
    double top = std::min({measure.decal.y - measure.decal.size, measure.number.y - measure.number.size,
                           plate.y - plate.size});
    for (const auto& t : tails) {
        left = std::min(left, t.x);
        top = std::min(top, t.y);
    }
    left -= 0.03;
    top -= 0.05;
    // The body mirrors its left edge around the middle, so only left-hand limits are gathered
    // above.
    const double right = 1 - left;
    const double sill = mount.left.y;
    // The bumper sits below the sill line and below the plate, which may reach past it.
    const double bumper = std::max(sill, plate.y + plate.size / 2) + 0.004;
    const bool pro = artID.starts_with("pro-");
    const bool legend = artID.starts_with("legend-");

    std::string svg = header(int(w), int(h));
    // Wheels come first so that the body hides their upper part. They end at bumper + 0.065 and
    // the body at bumper + 0.03, which leaves 0.035 of the height, about 27 pixels, in view.
    for (const auto& wheel : wheels) svg += rect(wheel.x - 0.035, bumper - 0.04, 0.07, 0.105, tyre, w, h, 0.012);
    // Cabin with its rear window, then the body.
    const double roof = top - 0.18;
    svg += polygon({{left + 0.07, top}, {left + 0.15, roof}, {right - 0.15, roof}, {right - 0.07, top}}, bodyRed, w, h);
    svg += polygon({{left + 0.11, top - 0.015}, {left + 0.17, roof + 0.025}, {right - 0.17, roof + 0.025}, {right - 0.11, top - 0.015}},
                   glass, w, h);
    svg += rect(left + 0.16, roof - 0.004, right - left - 0.32, 0.02, stripeWarm, w, h);
    svg += rect(left, top, right - left, bumper + 0.03 - top, bodyRed, w, h, 0.035);
    svg += rect(left + 0.01, bumper, right - left - 0.02, 0.027, trim, w, h, 0.008);
    if (pro) svg += rect(left + 0.02, roof - 0.03, right - left - 0.04, 0.025, trim, w, h, 0.01);
    if (legend) {
        svg += rect(left + 0.12, roof - 0.035, 0.02, 0.035, trim, w, h);
        svg += rect(right - 0.14, roof - 0.035, 0.02, 0.035, trim, w, h);
        svg += rect(left + 0.05, roof - 0.05, right - left - 0.1, 0.02, stripeWarm, w, h, 0.008);
    }
    // Painted last and with square corners, so the red fills exactly the table's rectangles and no
    // other shape covers it.
    for (const auto& t : tails) svg += rect(t.x, t.y, t.width, t.height, tailRed, w, h);
    return svg + "</svg>\n";
}

std::string sidePicture(RacerVehicleBody body, const std::string& artID, int w, int h) {
    const auto measure = VehicleArtMeasure::of(RacerTheme::street, body, VehicleArtKind::showroom, artID);
    const auto plate = plateSpot(RacerTheme::street, body, VehicleArtKind::showroom, artID);
    const auto key = *VehicleAccessoryMetrics::accessoryVehicleKey(body, artID);
    const auto mount = *VehicleAccessoryMetrics::mount(RacerTheme::street, key, VehicleArtKind::showroom);
    const auto wheels = VehicleAccessoryMetrics::wheels(body, VehicleArtKind::showroom, artID);
    // At 1024 by 640 the aspect is 1.6: a spot of size 0.1 is 102.4 pixels wide, and 0.1 * 1.6 of
    // the height is 102.4 pixels too. The thumbnail's 512 by 320 has the same aspect, so it gets
    // the same layout at half the scale.
    const double aspect = double(w) / h;  // a spot's size is a fraction of the width

    std::vector<P> points;
    const double margin = 0.03;
    addBox(points, measure.decal.x, measure.decal.y, measure.decal.size / 2, measure.decal.size / 2 * aspect, margin);
    addBox(points, measure.number.x, measure.number.y, measure.number.size / 2, measure.number.size / 2 * aspect, margin);
    // Half of 3.6 sizes across and half a size down give the plate's 3.6 : 1 box in pixels.
    addBox(points, plate.x, plate.y, 1.8 * plate.size, plate.size / 2 * aspect, margin);
    points.push_back({mount.left.x - 0.02, mount.left.y + 0.02});
    points.push_back({mount.right.x + 0.02, mount.right.y + 0.02});
    // The upper two points reach past the tyre's sides, which end at 1.25 rx. The lower one adds
    // only half a radius below the centre, so the wheel itself does not pull the body down to the
    // ground.
    for (const auto& wheel : wheels) {
        points.push_back({wheel.x - wheel.rx * 1.4, wheel.y - wheel.ry * 1.2});
        points.push_back({wheel.x + wheel.rx * 1.4, wheel.y - wheel.ry * 1.2});
        points.push_back({wheel.x, wheel.y + wheel.ry * 0.5});
    }
    const std::vector<P> outline = hull(points);
    // Starting values at the opposite ends of the unit range let the first outline point replace
    // them.
    double top = 1, minX = 1, maxX = 0;
    for (const auto& p : outline) {
        top = std::min(top, p.y);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    const double span = maxX - minX;
    const bool pro = artID.starts_with("pro-");
    const bool legend = artID.starts_with("legend-");

    // Cabin over the middle of the body, its windows, the beltline stripe, then the body.
    const double roof = top - (legend ? 0.1 : 0.14);
    std::string svg = header(w, h);
    svg += polygon({{minX + 0.22 * span, top + 0.01}, {minX + 0.36 * span, roof}, {minX + 0.7 * span, roof},
                    {minX + 0.84 * span, top + 0.01}},
                   bodyRed, w, h);
    svg += polygon({{minX + 0.27 * span, top - 0.005}, {minX + 0.38 * span, roof + 0.025}, {minX + 0.68 * span, roof + 0.025},
                    {minX + 0.79 * span, top - 0.005}},
                   glass, w, h);
    // A post in the body colour, starting midway between the roof's ends at 0.36 and 0.7 of the
    // span, splits the glass into two windows. It must follow the glass to show.
    svg += rect(minX + 0.53 * span, roof + 0.02, 0.012, top - roof - 0.02, bodyRed, w, h);
    svg += polygon(outline, bodyRed, w, h);
    svg += rect(minX + 0.2 * span, top - 0.012, 0.64 * span, 0.014, stripeWarm, w, h);
    if (pro) svg += polygon({{minX, top + 0.02}, {minX + 0.05, top - 0.03}, {minX + 0.12, top - 0.03}, {minX + 0.1, top + 0.02}}, trim, w, h);
    if (legend) svg += polygon({{minX + 0.02, top + 0.01}, {minX + 0.04, top - 0.06}, {minX + 0.16, top - 0.06}, {minX + 0.14, top + 0.01}}, stripeWarm, w, h);
    // Wheels go over the finished body, and each hub over its own tyre. Scaling both radii by the
    // same factor keeps the table's proportions.
    for (const auto& wheel : wheels) {
        svg += ellipse(wheel.x, wheel.y, wheel.rx * 1.25, wheel.ry * 1.25, tyre, w, h);
        svg += ellipse(wheel.x, wheel.y, wheel.rx * 0.75, wheel.ry * 0.75, hubGrey, w, h);
    }
    return svg + "</svg>\n";
}

}  // namespace

// Expects an existing folder, since opening a file does not create one. Each body yields nine
// files, three art names with three pictures each, and files of the same name are overwritten.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    int written = 0;
    for (const auto body : allRacerVehicleBodies) {
        const std::string name(racerVehicleBodyText(body));
        for (const std::string& artID : {name, "pro-" + name, "legend-" + name}) {
            const std::pair<std::string, std::string> pictures[] = {
                {"VehicleShowroom-" + artID, sidePicture(body, artID, 1024, 640)},
                {"VehicleThumb-" + artID, sidePicture(body, artID, 512, 320)},
                {"PlayerRear-" + artID, rearPicture(body, artID)},
            };
            for (const auto& [fileName, svg] : pictures) {
                std::ofstream out(folder + "/" + fileName + ".svg");
                out << svg;
                // A failed open also leaves the stream in a failed state, so this one check covers
                // it. The run stops at the first failure and keeps the pictures already written.
                if (!out) {
                    std::fprintf(stderr, "cannot write %s\n", fileName.c_str());
                    return 1;
                }
                ++written;
            }
        }
    }
    std::printf("%d pictures written to %s\n", written, folder.c_str());
    return 0;
}
