/*
 * Checks backdrops through the fills they make, and in one test through the pixels. One helper
 * draws a bare pattern in a given accent and size; another goes through a cosmetic's style and
 * palette, which adds the gradient underneath as call 0. Both return the calls in drawing order,
 * so the tests identify shapes by index, by box size or by colour. Several expectations repeat the
 * layout arithmetic on their own and must change along with it.
 */
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "RacerUI/Kit/DecorationDrawing.h"
#include "RacerUI/Looks/BackdropDrawing.h"
#include "RacerUI/Looks/StyleGeometry.h"
#include "RacerUI/tests/Support/RecordingPaintEngine.h"

namespace {

using namespace RacerUI;
using RavuzUzov::BackdropStyle;
using RavuzUzov::CosmeticDefinition;
using RavuzUzov::CosmeticSlot;
using TestSupport::PaintCall;

// Shared by the pattern tests. A pure red makes the opacity the one thing that tells an accented
// shape's colour apart from another's.
const QColor accent(255, 0, 0);

std::vector<PaintCall> pattern(std::optional<BackdropStyle> style, double w, double h) {
    TestSupport::RecordingPaintDevice device;
    QPainter painter(&device);
    drawBackdrop(painter, style, accent, w, h);
    painter.end();
    return device.calls();
}

std::vector<PaintCall> backdrop(const CosmeticDefinition& item, QSizeF size) {
    TestSupport::RecordingPaintDevice device;
    QPainter painter(&device);
    drawPlaceBackdrop(painter, size, item);
    painter.end();
    return device.calls();
}

// An empty palette argument leaves the definition's own default in place instead of assigning an
// empty list.
CosmeticDefinition cosmetic(std::optional<std::string> style, std::vector<std::string> palette = {}) {
    CosmeticDefinition c;
    c.id = "backdrop-test";
    c.slot = CosmeticSlot::launchBackdrop;
    c.style = std::move(style);
    if (!palette.empty()) c.palette = std::move(palette);
    return c;
}

// Sets the alpha on a copy, going through float as QColor does, so that exact comparison with a
// drawn colour works.
QColor atOpacity(QColor colour, double opacity) {
    colour.setAlphaF(float(opacity));
    return colour;
}

TEST(Backdrop, WithoutAPaletteANavyGradientCarriesCreamStars) {
    // No style, an unknown style and an explicit "stars" with these two colours must give the same
    // picture, so one set of expectations serves the three.
    for (const auto& item : {cosmetic(std::nullopt), cosmetic("spirals"), cosmetic("stars", {"#14243B", "#0B1528"})}) {
        const auto calls = backdrop(item, {200, 100});
        ASSERT_EQ(calls.size(), 91u);  // the gradient, then 90 stars
        const QGradient* gradient = calls[0].brush.gradient();
        ASSERT_TRUE(gradient);
        const auto stops = gradient->stops();
        ASSERT_EQ(stops.size(), 2);
        EXPECT_EQ(stops[0].second, QColor("#14243B"));
        EXPECT_EQ(stops[1].second, QColor("#0B1528"));
        // Every ninth star is the big bright one, the rest small and dimmer, all cream.
        for (std::size_t i = 0; i < 90; ++i) {
            const auto& star = calls[i + 1];
            // Stars 0, 9, … 81 are big, which makes 10 of the 90.
            const bool big = i % 9 == 0;
            EXPECT_NEAR(star.path.boundingRect().width(), big ? 3.6 : 1.8, 1e-9) << i;
            EXPECT_EQ(star.brush.color(), atOpacity(QColor("#FFF5DE"), big ? 0.7 : 0.45)) << i;
            const auto [u, v] = scatterPoint(int(i));
            // The scatter point, scaled by the size, is the top left corner of the star's box and
            // not its centre.
            EXPECT_NEAR(star.path.boundingRect().left(), u * 200, 1e-9);
            EXPECT_NEAR(star.path.boundingRect().top(), v * 100, 1e-9);
        }
    }
    // A third colour is the accent; a fourth is not used.
    const auto calls = backdrop(cosmetic("sunset", {"#000000", "#111111", "#00FF00", "#0000FF"}), {200, 100});
    ASSERT_GE(calls.size(), 2u);
    // Call 0 is the gradient, so call 1 is the first shape of the sunset. It is green, the third
    // palette entry, at an opacity of 0.3.
    EXPECT_EQ(calls[1].brush.color(), atOpacity(QColor(0, 255, 0), 0.3));
}

TEST(Backdrop, TheCityKeepsSomeWindowsDarkAndSmallBuildingsBare) {
    // The recording has no names for shapes, so a window is recognised by its box of 3 × 4.
    const auto isWindow = [](const PaintCall& c) {
        const QRectF box = c.path.boundingRect();
        return std::abs(box.width() - 3) < 1e-9 && std::abs(box.height() - 4) < 1e-9;
    };
    const auto calls = pattern(BackdropStyle::city, 1000, 300);
    const double width = 0.06 * 1000;  // the first building's
    int windows = 0, firstWindows = 0;
    for (const auto& call : calls) {
        if (!isWindow(call)) continue;
        ++windows;
        const QRectF box = call.path.boundingRect();
        // The first building starts at x 0 and is 60 wide, so a window that ends by 60 belongs to
        // it.
        if (box.right() <= width) ++firstWindows;
        // A window is left dark where the whole part of x + y divides by 3, so no drawn window may
        // have such a corner.
        EXPECT_NE(std::fmod(std::trunc(box.left() + box.top()), 3.0), 0) << box.left() << "," << box.top();
        EXPECT_EQ(call.brush.color(), atOpacity(accent, 0.4));
    }
    // The first building: its full grid, less the dark windows.
    const double top = 300 - (0.14 + 0.22 * 0.13) * 300;
    // Worked through, top is 300 − 50.58 = 249.42, so the rows are at 257.42, 269.42, 281.42 and
    // 293.42 and the columns at 5, 15, … 45. In the first row x 25 gives 282, which divides by 3.
    // Rows are 12 apart, so that column is dark all the way down: 4 dark, 16 lit.
    int lit = 0, dark = 0;
    for (double y = top + 8; y < 300 - 6; y += 12)
        for (double x = 5; x < width - 5; x += 10) (std::fmod(std::trunc(x + y), 3.0) == 0 ? dark : lit)++;
    EXPECT_GT(dark, 0);
    EXPECT_EQ(firstWindows, lit);
    EXPECT_GT(windows, lit);
    // The last 30 calls are white stars in the top 40 %.
    ASSERT_GT(calls.size(), 30u);
    // The stars are drawn after the buildings, so they are counted from the end. The assertion
    // above keeps this unsigned subtraction from wrapping round.
    for (std::size_t i = calls.size() - 30; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].brush.color(), QColor::fromRgbF(1, 1, 1, 0.4f));
        EXPECT_LT(calls[i].path.boundingRect().top(), 0.4 * 300);
    }

    // No building is over 14 high at H 38, none over 10 wide at W 80: no windows at all.
    for (const auto& [w, h] : {std::pair{400.0, 38.0}, std::pair{80.0, 400.0}})
        for (const auto& call : pattern(BackdropStyle::city, w, h)) EXPECT_FALSE(isWindow(call)) << w << "×" << h;
}

// The city's buildings are filled in bands of whole rows; the picture is the one a single
// antialiased fill draws, over a clear and over a painted ground, whatever the edges' fractions.
TEST(Backdrop, ABuildingFilledInBandsIsTheSingleFillPixelForPixel) {
    // The shade is translucent so that a bad seam would show. If two bands met halfway through a
    // pixel row, that row would be blended twice at half coverage, giving 1 − 0.825² ≈ 0.32
    // instead of 0.35. Cutting between whole rows avoids this.
    const QColor shade = QColor::fromRgbF(0, 0, 0, 0.35f);
    // The boxes mix whole and fractional edges, and one is just 0.6 high, so a first or last row
    // that is partly covered is tried as well.
    const std::vector<QRectF> rects{{3.3, 7.6, 40.45, 60.7},  {0, 0, 20, 16},         {10.5, 0.5, 7.25, 33.5},
                                    {1.9, 2.1, 50.3, 15.95}, {5.75, 20.125, 9, 0.6}, {2.2, 12.999, 30.4, 70.002}};
    for (const QColor ground : {QColor(Qt::transparent), QColor(42, 63, 122)}) {
        for (const auto& rect : rects) {
            // The second image starts as a shared copy of the first. QImage detaches on writing,
            // so each fill and painter below works on its own pixels.
            QImage single(64, 96, QImage::Format_ARGB32_Premultiplied), banded = single;
            single.fill(ground);
            banded.fill(ground);
            {
                // The inner scope ends the painter before the images are compared.
                QPainter painter(&single);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.fillRect(rect, shade);
            }
            {
                QPainter painter(&banded);
                painter.setRenderHint(QPainter::Antialiasing);
                fillRectInRowBands(painter, rect, shade);
            }
            EXPECT_EQ(banded, single) << rect.x() << "," << rect.y() << " " << rect.width() << "×" << rect.height();
        }
    }
}

TEST(Backdrop, CheckeredBrickAndRaysCountTheirShapes) {
    // W 240: cells of 12, 21 columns: 11, 10 and 11 squares.
    const auto squares = pattern(BackdropStyle::checkered, 240, 100);
    // The 21 columns are numbered 0 to 20, so 11 are even and 10 odd: 11 + 10 + 11 = 32. The last
    // column starts at 240, right at the edge.
    ASSERT_EQ(squares.size(), 32u);
    // Three rows of 12 stand on the bottom edge: 100 − 36 = 64. Whole numbers like these are exact
    // in a double, so they can serve as map keys.
    const double rows[] = {64, 76, 88};
    std::map<double, int> perRow;
    for (const auto& call : squares) {
        const QRectF box = call.path.boundingRect();
        EXPECT_EQ(box.size(), QSizeF(12, 12));
        ++perRow[box.top()];
        const int column = int(box.left() / 12);
        EXPECT_EQ(column % 2, box.top() == rows[1] ? 1 : 0);
    }
    EXPECT_EQ(perRow[rows[0]], 11);
    EXPECT_EQ(perRow[rows[1]], 10);
    EXPECT_EQ(perRow[rows[2]], 11);

    // H 100: seven mortar lines at 0, 16, …, 96.
    std::vector<double> mortar;
    for (const auto& call : pattern(BackdropStyle::brick, 336, 100)) {
        const QRectF box = call.path.boundingRect();
        // A box as wide as the backdrop is a horizontal mortar line; narrower ones are passed
        // over.
        if (box.width() == 336) mortar.push_back(box.top());
    }
    EXPECT_EQ(mortar, (std::vector<double>{0, 16, 32, 48, 64, 80, 96}));

    // Seven wedges of π/14 from below the bottom edge, leaving gaps as wide.
    const auto wedges = pattern(BackdropStyle::rays, 200, 100);
    ASSERT_EQ(wedges.size(), 7u);
    // The rays meet 5 below the bottom edge, at the middle of the width.
    const QPointF centre(100, 105);
    for (std::size_t k = 0; k < wedges.size(); ++k) {
        const auto& path = wedges[k].path;
        ASSERT_GE(path.elementCount(), 3);
        // Element 0 is the tip, element 1 the end of the wedge's first side and element 2 the next
        // point, where its second side is measured.
        EXPECT_EQ(QPointF(path.elementAt(0)), centre);
        const QPointF a = QPointF(path.elementAt(1)) - centre;
        const QPointF b = QPointF(path.elementAt(2)) - centre;
        // Angles from π (pointing left) round through the top, as y grows downwards.
        const auto angle = [](QPointF p) {
            const double a = std::atan2(p.y(), p.x());
            // atan2 gives negative angles for points above the centre, and adding 2π moves them
            // into the range from π to 2π. A point directly to the left comes out as π whichever
            // sign atan2 gives it.
            return a < 0.5 ? a + 2 * std::numbers::pi : a;
        };
        // Wedge k fills slice 2k of 14 and leaves slice 2k + 1 open. Wedge 3 runs from π + 6π/14
        // to π + 7π/14, which is straight up.
        EXPECT_NEAR(angle(a), std::numbers::pi + 2.0 * double(k) * std::numbers::pi / 14, 1e-9);
        EXPECT_NEAR(angle(b), std::numbers::pi + (2.0 * double(k) + 1) * std::numbers::pi / 14, 1e-9);
        EXPECT_EQ(wedges[k].brush.color(), atOpacity(accent, 0.1));
    }
}

TEST(Backdrop, SizesThatAreNotFiniteOrNotAboveZeroDrawNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<double, double>> sizes{{0, 100}, {100, 0}, {-5, 100}, {inf, 100}, {100, inf}, {nan, 100}, {100, nan}};
    for (const auto style : {BackdropStyle::stars, BackdropStyle::sunset, BackdropStyle::city, BackdropStyle::aurora,
                             BackdropStyle::planet, BackdropStyle::waves, BackdropStyle::candy, BackdropStyle::checkered,
                             BackdropStyle::neon, BackdropStyle::brick, BackdropStyle::rays})
        for (const auto& [w, h] : sizes) EXPECT_TRUE(pattern(style, w, h).empty()) << int(style) << " " << w << "×" << h;
    // With no width the gradient has to be left out as well, not just the pattern on it.
    EXPECT_TRUE(backdrop(cosmetic("city"), {0, 100}).empty());
}

}  // namespace
