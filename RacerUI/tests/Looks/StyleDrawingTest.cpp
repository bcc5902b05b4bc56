/*
 * Checks frame rings and badge pins by the paint calls they make rather than by finished pixels. A
 * test builds a definition, paints it onto a recording device and gets the calls back in drawing
 * order. Filters then pick out the strokes or the symbols, and the two geometry helpers compare
 * them with sizes worked out by hand. Order matters throughout, because the tests address calls by
 * index. Most cases use size 100, where the plain ring is 7.5 wide and the other widths are easy
 * to read as shares of it.
 */
#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include <QPainter>

#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/StandardColours.h"
#include "RacerUI/Looks/StyleDrawing.h"
#include "RacerUI/tests/Support/RecordingPaintEngine.h"
#include "SharedSymbols/SymbolImages.h"

namespace {

using namespace RacerUI;
using RavuzUzov::CosmeticDefinition;
using RavuzUzov::CosmeticSlot;
using TestSupport::PaintCall;

// An empty palette argument leaves the definition's palette unset instead of setting it to an
// empty list. The fallback tests rely on that to mean "no palette".
CosmeticDefinition cosmetic(CosmeticSlot slot, std::optional<std::string> style, std::vector<std::string> palette = {}) {
    CosmeticDefinition c;
    c.id = "style-test";
    c.slot = slot;
    c.style = std::move(style);
    if (!palette.empty()) c.palette = std::move(palette);
    return c;
}

// Runs one drawing function against a fresh device and returns what it painted. The device is
// declared before the painter, so it is still there when the painter is destroyed.
template <class Draw>
std::vector<PaintCall> record(Draw draw) {
    TestSupport::RecordingPaintDevice device;
    QPainter painter(&device);
    draw(painter);
    // Painting has to be finished before the calls are read.
    painter.end();
    return device.calls();
}

std::vector<PaintCall> ring(double size, const CosmeticDefinition& frame) {
    return record([&](QPainter& p) { drawFrameRing(p, size, frame); });
}

// Drops fills and images but keeps the drawing order, so with a double ring the first stroke is
// the outer one.
std::vector<PaintCall> strokes(const std::vector<PaintCall>& calls) {
    std::vector<PaintCall> out;
    for (const auto& c : calls)
        if (c.strokes()) out.push_back(c);
    return out;
}

// The symbols drawn (not their shadows): pictures exactly `side` wide.
std::vector<QRectF> symbolRects(const std::vector<PaintCall>& calls, double side) {
    // Drawing order is kept here too, since expectOnCircle pairs the k-th rectangle with the k-th
    // angle.
    std::vector<QRectF> out;
    for (const auto& c : calls)
        if (c.kind == PaintCall::Kind::image && std::abs(c.rect.width() - side) < 1e-9) out.push_back(c.rect);
    return out;
}

// A stroke border: the stroke's outer edge on the circle inscribed in `outer`.
void expectStrokeBorder(const PaintCall& call, QRectF outer, double width, const QColor& colour) {
    EXPECT_DOUBLE_EQ(call.pen.widthF(), width);
    // A pen paints half its width on each side of the path, so the path lies half a width inside
    // the edge. For a box of 100 and a width of 7.5 it starts at 3.75 and is 92.5 wide.
    const QRectF centreLine = outer.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    const QRectF box = call.path.boundingRect();
    EXPECT_NEAR(box.left(), centreLine.left(), 1e-9);
    EXPECT_NEAR(box.top(), centreLine.top(), 1e-9);
    EXPECT_NEAR(box.width(), centreLine.width(), 1e-9);
    // Passing an invalid colour skips this check, for callers that compare the colour themselves.
    if (colour.isValid()) {
        EXPECT_EQ(call.pen.color(), colour);
    }
}

// Expects the centres spread evenly around the ring, clockwise from the top. An empty list would
// pass without checking anything, so callers assert the count first.
void expectOnCircle(const std::vector<QRectF>& rects, double size, double radius) {
    for (std::size_t k = 0; k < rects.size(); ++k) {
        // With y pointing down, subtracting a quarter turn puts k = 0 at the top. With eight
        // symbols, k = 2 gives an angle of 0, the rightmost point.
        const double theta = 2 * std::numbers::pi * double(k) / double(rects.size()) - std::numbers::pi / 2;
        EXPECT_NEAR(rects[k].center().x(), size / 2 + radius * std::cos(theta), 1e-9) << k;
        EXPECT_NEAR(rects[k].center().y(), size / 2 + radius * std::sin(theta), 1e-9) << k;
    }
}

TEST(FrameRing, StarsAtSizeTwentyUseTheMinimumWidthsAndSitOnTheirRadius) {
    const auto calls = ring(20, cosmetic(CosmeticSlot::frame, "stars", {"#FF0000", "#0000FF"}));
    const auto lines = strokes(calls);
    ASSERT_EQ(lines.size(), 1u);
    // In proportion to size 100 the ring width would be 0.075 × 20 = 1.5, so the 2 used here is
    // the lower limit at work.
    expectStrokeBorder(lines[0], {0, 0, 20, 20}, 1, QColor(255, 0, 0));  // 0.5 · w, w = 2
    const auto stars = symbolRects(calls, 4);
    ASSERT_EQ(stars.size(), 8u);
    // The star centres lie 0.35 of a star's side inside the edge: 10 − 0.35 × 4 = 8.6.
    expectOnCircle(stars, 20, 8.6);
    EXPECT_NEAR(stars[0].center().y(), 10 - 8.6, 1e-9);  // the first at the top
}

TEST(FrameRing, DottedAtSizeHundredIsAHalfClearLineUnderFourteenDots) {
    const auto calls = ring(100, cosmetic(CosmeticSlot::frame, "dotted", {"#00FF00"}));
    const auto lines = strokes(calls);
    ASSERT_EQ(lines.size(), 1u);
    // The invalid colour leaves the half-clear line to the two checks below. rgb() ignores alpha,
    // so hue and transparency are tested apart, the latter with some tolerance for how alpha is
    // stored.
    expectStrokeBorder(lines[0], {0, 0, 100, 100}, 3, QColor());
    EXPECT_EQ(lines[0].pen.color().rgb(), QColor(0, 255, 0).rgb());
    EXPECT_NEAR(lines[0].pen.color().alphaF(), 0.5, 0.01);
    // A dot is 0.9 of the ring width, 0.9 × 7.5 = 6.75. Its centre follows the same rule as the
    // stars: 50 − 0.35 × 6.75 = 47.6375.
    const auto dots = symbolRects(calls, 6.75);
    ASSERT_EQ(dots.size(), 14u);
    expectOnCircle(dots, 100, 47.6375);
}

TEST(FrameRing, PalettesAndStylesFallBackAsTheyShould) {
    const QColor gold = Palette::gold.toQColor();
    // No palette: two gold rings for double.
    auto lines = strokes(ring(100, cosmetic(CosmeticSlot::frame, "double")));
    ASSERT_EQ(lines.size(), 2u);
    expectStrokeBorder(lines[0], {0, 0, 100, 100}, 4.5, gold);
    // The inner ring's box is inset by 0.9 × 7.5 = 6.75 on each side, leaving 100 − 13.5 = 86.5.
    // Its line is thinner than the outer one, 3.375 against 4.5.
    expectStrokeBorder(lines[1], {6.75, 6.75, 86.5, 86.5}, 3.375, gold);

    // One colour is both primary and secondary.
    lines = strokes(ring(100, cosmetic(CosmeticSlot::frame, "double", {"#00FF00"})));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen.color(), QColor(0, 255, 0));
    EXPECT_EQ(lines[1].pen.color(), QColor(0, 255, 0));

    // An absent or unknown style, or a cosmetic of another slot, draws the plain ring.
    for (const auto& plain : {cosmetic(CosmeticSlot::frame, std::nullopt, {"#FF0000"}),
                              cosmetic(CosmeticSlot::frame, "spirals", {"#FF0000"}),
                              cosmetic(CosmeticSlot::badge, "stars", {"#FF0000"})}) {
        const auto calls = ring(100, plain);
        // All calls are counted, not just strokes, so a stray star or second line fails too. The
        // badge case has a known ring style and still gets the plain ring, which shows that the
        // slot decides before the style.
        ASSERT_EQ(calls.size(), 1u);
        expectStrokeBorder(calls[0], {0, 0, 100, 100}, 7.5, QColor(255, 0, 0));
    }

    // Dashed: round caps, 12 on and 7 off at size 100, in pen widths.
    lines = strokes(ring(100, cosmetic(CosmeticSlot::frame, "dashed")));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.capStyle(), Qt::RoundCap);
    const auto dashes = lines[0].pen.dashPattern();
    ASSERT_EQ(dashes.size(), 2);
    // Qt measures dash patterns in multiples of the pen width, so a dash of 12 with a 7.5 pen is
    // stored as 1.6.
    EXPECT_NEAR(dashes[0], 12 / 7.5, 1e-12);
    EXPECT_NEAR(dashes[1], 7 / 7.5, 1e-12);
}

// Returns the colour stops of a pen's conical gradient. For any other brush it returns an empty
// list, which then fails the comparison in the test.
std::vector<std::pair<double, QColor>> conicStops(const PaintCall& call) {
    const QGradient* gradient = call.pen.brush().gradient();
    // The type is checked before the cast below, which would be invalid for another kind of
    // gradient.
    if (!gradient || gradient->type() != QGradient::ConicalGradient) return {};
    EXPECT_EQ(static_cast<const QConicalGradient*>(gradient)->angle(), 0);
    std::vector<std::pair<double, QColor>> out;
    for (const auto& stop : gradient->stops()) out.emplace_back(stop.first, stop.second);
    return out;
}

TEST(FrameRing, TheRainbowRunsClockwiseThroughThePaletteOrTheStandardColours) {
    auto lines = strokes(ring(100, cosmetic(CosmeticSlot::frame, "rainbow")));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].pen.widthF(), 7.5);
    // Clockwise positions 0, ¼, …, 1 sit at 1 − position on Qt's counter-clockwise gradient.
    const auto stops = conicStops(lines[0]);
    // Read backwards for the clockwise order: yellow at 0.75 is a quarter turn clockwise from red,
    // then come green and blue. Red stands at both ends so that the circle closes without a seam.
    const std::vector<std::pair<double, QColor>> standard{{0, StandardColours::red.toQColor()},
                                                          {0.25, StandardColours::blue.toQColor()},
                                                          {0.5, StandardColours::green.toQColor()},
                                                          {0.75, StandardColours::yellow.toQColor()},
                                                          {1, StandardColours::red.toQColor()}};
    EXPECT_EQ(stops, standard);

    lines = strokes(ring(100, cosmetic(CosmeticSlot::frame, "rainbow", {"#FF0000"})));
    ASSERT_EQ(lines.size(), 1u);
    // A single colour still needs a stop at each end, because the first colour is repeated to
    // close the circle.
    const std::vector<std::pair<double, QColor>> single{{0, QColor(255, 0, 0)}, {1, QColor(255, 0, 0)}};
    EXPECT_EQ(conicStops(lines[0]), single);
}

TEST(BadgePin, AShadowedDiscWithItsSymbolAndADeepNavyRim) {
    const QColor navy = Palette::night.toQColor();
    const auto calls = record([](QPainter& p) { drawBadgePin(p, 10, cosmetic(CosmeticSlot::badge, std::nullopt)); });
    // The pin is painted from back to front as shadow, disc, symbol and rim. The indexes below and
    // the [2] further down depend on this order.
    ASSERT_EQ(calls.size(), 4u);
    // The shadow, below and around the disc.
    EXPECT_EQ(calls[0].kind, PaintCall::Kind::image);
    // The shadow's exact blur is left open: it only has to be wider than the disc and centred
    // lower than the disc's middle at 5.
    EXPECT_GT(calls[0].rect.width(), 10);
    EXPECT_GT(calls[0].rect.center().y(), 5);
    // A gold disc.
    EXPECT_TRUE(calls[1].fills());
    EXPECT_EQ(calls[1].brush.color(), Palette::gold.toQColor());
    EXPECT_EQ(calls[1].path.boundingRect(), QRectF(0, 0, 10, 10));
    // A deep-navy star of 5 in the middle, for a badge without a symbol.
    ASSERT_EQ(calls[2].kind, PaintCall::Kind::image);
    // The symbol takes half the pin's size and is centred: (10 − 5) / 2 = 2.5 from each edge.
    EXPECT_EQ(calls[2].rect, QRectF(2.5, 2.5, 5, 5));
    // The picture is requested at the pin's full size, 10, which is twice the side it is drawn at.
    // The size-40 cases below follow the same rule.
    EXPECT_EQ(calls[2].image, *SharedSymbols::symbolImage("star.fill", 10, navy));
    // The rim: 1 wide (the minimum) inside the disc.
    expectStrokeBorder(calls[3], {0, 0, 10, 10}, 1, navy);

    // One palette colour keeps the symbol deep navy; two colour it.
    auto badge = cosmetic(CosmeticSlot::badge, std::nullopt, {"#FF0000"});
    badge.symbol = "heart.fill";
    // Only the symbol's picture is kept. Its colour is part of that picture, so comparing images
    // also compares colours.
    auto symbol = record([&](QPainter& p) { drawBadgePin(p, 40, badge); })[2];
    EXPECT_EQ(symbol.image, *SharedSymbols::symbolImage("heart.fill", 40, navy));
    badge.palette = std::vector<std::string>{"#FF0000", "#00FF00"};
    symbol = record([&](QPainter& p) { drawBadgePin(p, 40, badge); })[2];
    EXPECT_EQ(symbol.image, *SharedSymbols::symbolImage("heart.fill", 40, QColor(0, 255, 0)));
}

TEST(StyleDrawing, SizesThatAreNotFiniteOrNotAboveZeroDrawNothing) {
    const auto frame = cosmetic(CosmeticSlot::frame, "stars");
    const auto badge = cosmetic(CosmeticSlot::badge, std::nullopt);
    // Each value slips past a different simple test: infinity is above zero, and NaN makes every
    // ordering comparison false, so checking only for size <= 0 would let both through.
    for (const double size : {0.0, -10.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(ring(size, frame).empty()) << size;
        EXPECT_TRUE(record([&](QPainter& p) { drawBadgePin(p, size, badge); }).empty()) << size;
    }
}

}  // namespace
