/*
 * Draws cabinets, win celebrations and swatches into a recording paint device and compares the
 * paint calls that come out with numbers worked out in the tests. Drawing goes through
 * recordDrawing, which hands a painter to a lambda and returns the calls in the order they were
 * made; frame and swatch wrap it for celebrations and swatches. Cosmetic items come from
 * styleItem. Because call order is the painting order, an index such as calls[0] means the lowest
 * layer, and a size assertion comes before indexing so a short list stops the test instead of
 * reading past its end.
 */
#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include <QPainter>

#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/StandardColours.h"
#include "RacerUI/Looks/CabinetDrawing.h"
#include "RacerUI/Looks/CelebrationDrawing.h"
#include "RacerUI/Looks/StyleGeometry.h"
#include "RacerUI/Looks/SwatchDrawing.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"
#include "RacerUI/tests/Support/RecordingPaintEngine.h"
#include "SharedSymbols/SymbolImages.h"

namespace {

using namespace RacerUI;
using RavuzUzov::CabinetStyle;
using RavuzUzov::CelebrationStyle;
using RavuzUzov::CosmeticDefinition;
using RavuzUzov::CosmeticSlot;
using RavuzUzov::RacerTheme;
using TestSupport::PaintCall;

// The swatches set text, which needs the application's fonts.
[[maybe_unused]] const auto* const kApplication = TestSupport::addOffscreenQuickApplication("style-drawing-tests");

// Builds an item with just the fields the drawings read. The style is stored as given, so a word
// outside the known styles, such as "marble" or "disco", can be used to test the fallbacks.
CosmeticDefinition styleItem(CosmeticSlot slot, std::optional<std::string> style, std::vector<std::string> palette = {}) {
    CosmeticDefinition c;
    c.id = "style-test";
    c.slot = slot;
    c.style = std::move(style);
    // An empty list leaves the palette field untouched, so {} in the case tables means an item
    // without a palette, not one with a palette of zero colours.
    if (!palette.empty()) c.palette = std::move(palette);
    return c;
}

// Takes any callable that accepts a QPainter& and returns the recorded calls by value, so the
// result outlives the device and painter made here.
template <class Draw>
std::vector<PaintCall> recordDrawing(Draw draw) {
    TestSupport::RecordingPaintDevice device({1400, 900});
    QPainter painter(&device);
    draw(painter);
    // Ends painting before the calls are read; the return value is built before the painter's
    // destructor would have ended it.
    painter.end();
    return device.calls();
}

// Six-digit hex carries no alpha, so Qt gives the colour full opacity.
QColor opaque(const char* hex) { return QColor(QString::fromLatin1(hex)); }

// The expected colour where a look supplies none of its own: the wall trim, the front of the plain
// shelf and the border of a default key.
const QColor steel = Palette::edge.toQColor();

// --- The cabinet ------------------------------------------------------------------------------

TEST(CabinetWall, TheTrimIsTheThirdColourOnlyWithThreeOrMore) {
    // One palette with the wall and trim it must give. The wall is the first colour, or navy
    // without a palette.
    struct Case {
        std::vector<std::string> palette;
        QColor wall;
        QColor trim;
    };
    const QColor navy = opaque("#14243B");
    // Two colours still give a steel trim and the green goes unused. Four colours keep the third
    // as trim and ignore the white, unlike the shelf, which drops back to its plain board at four.
    for (const auto& c : std::vector<Case>{{{}, navy, steel},
                                           {{"#FF0000"}, opaque("#FF0000"), steel},
                                           {{"#FF0000", "#00FF00"}, opaque("#FF0000"), steel},
                                           {{"#FF0000", "#00FF00", "#0000FF"}, opaque("#FF0000"), opaque("#0000FF")},
                                           {{"#FF0000", "#00FF00", "#0000FF", "#FFFFFF"}, opaque("#FF0000"), opaque("#0000FF")}}) {
        const auto item = styleItem(CosmeticSlot::cabinet, "gold", c.palette);
        const auto colours = cabinetWallColours(item);
        // QColor::rgb() reports alpha as opaque, so these comparisons cover red, green and blue;
        // transparency is checked separately through alphaF().
        EXPECT_EQ(colours.wall.rgb(), c.wall.rgb()) << c.palette.size();
        EXPECT_EQ(colours.trim.rgb(), c.trim.rgb()) << c.palette.size();
        // The whole wall: the plain fill, then 30 glints at 35 % of the trim.
        const auto calls = recordDrawing([&](QPainter& p) { drawCabinetWallLook(p, {200, 100}, item); });
        // 1 fill + 30 glints = 31 calls.
        ASSERT_EQ(calls.size(), 31u);
        EXPECT_EQ(calls[0].brush.color().rgb(), c.wall.rgb());
        EXPECT_EQ(calls[0].path.boundingRect(), QRectF(0, 0, 200, 100));
        EXPECT_EQ(calls[1].brush.color().rgb(), c.trim.rgb());
        // The tolerance leaves room for alpha held in 8 bits: 0.35 becomes 89/255, about 0.349.
        EXPECT_NEAR(calls[1].brush.color().alphaF(), 0.35, 0.01);
        // The scattered pair is scaled by width and height separately, 200 and 100 here. It places
        // the top left corner of the first glint, not its centre.
        const auto [u, v] = scatterPoint(500);
        EXPECT_NEAR(calls[1].path.boundingRect().left(), u * 200, 1e-9);
        EXPECT_NEAR(calls[1].path.boundingRect().top(), v * 100, 1e-9);
        EXPECT_NEAR(calls[1].path.boundingRect().width(), 2, 1e-9);
    }
}

// Grain lines sit at y = 6, 17, 28 and so on, 11 apart, as long as y is below the wall height.
// Station seams and rivets repeat across and down in the same way, so wall size decides how many
// calls there are.
TEST(CabinetWall, WoodGrainStartsAboveSixAndTheStationPlacesSeamsAndRivets) {
    const QColor trim(255, 0, 0);
    const auto wood = [&](double h) { return recordDrawing([&](QPainter& p) { drawCabinetWall(p, CabinetStyle::wood, trim, 120, h); }); };
    // The comparison is strict: a wall exactly 6 high has no room for the line at y = 6, while 7
    // gets one.
    EXPECT_TRUE(wood(6).empty());
    const auto grain = wood(7);
    ASSERT_EQ(grain.size(), 1u);
    EXPECT_TRUE(grain[0].strokes());
    EXPECT_DOUBLE_EQ(grain[0].pen.widthF(), 1);
    EXPECT_NEAR(grain[0].pen.color().alphaF(), 0.12, 0.01);
    ASSERT_EQ(grain[0].path.elementCount(), 14);  // the start and 13 points
    // The path starts on the straight base line; the wave begins with the points after it.
    EXPECT_EQ(QPointF(grain[0].path.elementAt(0)), QPointF(0, 6));
    EXPECT_NEAR(grain[0].path.elementAt(13).x, 120, 1e-9);
    // The wave swings up to 2 either side of its base line. Here sin(18) is about -0.75, so the
    // line ends near y = 4.5.
    EXPECT_NEAR(grain[0].path.elementAt(13).y, 6 + 2 * std::sin(6.0 + 12), 1e-9);
    EXPECT_EQ(wood(28).size(), 2u);  // y = 6, 17; 28 is not below 28
    // One more unit of height lets in the line at y = 28, giving 6, 17 and 28.
    EXPECT_EQ(wood(29).size(), 3u);
    // No style, or an unknown one, is wood.
    EXPECT_EQ(recordDrawing([&](QPainter& p) { drawCabinetWall(p, std::nullopt, trim, 120, 7); }).size(), 1u);
    EXPECT_EQ(styleItem(CosmeticSlot::cabinet, "marble").cabinetStyle(), std::nullopt);

    const auto station = recordDrawing([&](QPainter& p) { drawCabinetWall(p, CabinetStyle::station, trim, 100, 100); });
    // Seams at x = 0 and 60 fit in 100 and the next at 120 does not. Two columns by three rows
    // make the 6 rivets.
    ASSERT_EQ(station.size(), 2u + 6u);
    EXPECT_EQ(station[0].path.boundingRect(), QRectF(0, 0, 1, 100));
    EXPECT_EQ(station[1].path.boundingRect(), QRectF(60, 0, 1, 100));
    EXPECT_NEAR(station[0].brush.color().alphaF(), 0.15, 0.01);
    // Rivets sit 8 to the right of a seam and 40 apart downwards from y = 10. They are recorded
    // row by row, both columns before the next row, so this list must keep that order.
    const QPointF rivets[] = {{8, 10}, {68, 10}, {8, 50}, {68, 50}, {8, 90}, {68, 90}};
    for (int i = 0; i < 6; ++i) {
        const QRectF box = station[std::size_t(2 + i)].path.boundingRect();
        EXPECT_NEAR(box.left(), rivets[i].x(), 1e-9) << i;
        EXPECT_NEAR(box.top(), rivets[i].y(), 1e-9) << i;
        EXPECT_NEAR(box.width(), 3, 1e-9) << i;
        EXPECT_NEAR(station[std::size_t(2 + i)].brush.color().alphaF(), 0.3, 0.01);
    }
}

// The test is for exactly three colours, not three or more. Height, shading and shadow change
// together, so a look either has the 9-high shaded board with a shadow or the plain 6-high one.
TEST(CabinetShelf, OnlyAThreeColourLookShadesAndShadowsItsBoard) {
    const auto three = styleItem(CosmeticSlot::cabinet, "wood", {"#FF0000", "#00FF00", "#0000FF"});
    auto look = cabinetShelfLook(three);
    EXPECT_EQ(look.height, 9);
    EXPECT_TRUE(look.shadowed);
    auto calls = recordDrawing([&](QPainter& p) { drawCabinetShelf(p, 80, three); });
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, PaintCall::Kind::image);  // the shadow, under the board
    EXPECT_GT(calls[0].rect.bottom(), 9 + 2);           // moved down by 2 and blurred
    // gradient() is null for a brush without one, hence the assertion before the stops are read.
    // The pointer belongs to the brush in calls[1] and must not be used once calls is reassigned
    // below.
    const QGradient* shade = calls[1].brush.gradient();
    ASSERT_TRUE(shade);
    // The board runs from the third colour to the second. The first colour belongs to the wall and
    // does not appear in it.
    EXPECT_EQ(shade->stops().front().second.rgb(), opaque("#0000FF").rgb());
    EXPECT_EQ(shade->stops().back().second.rgb(), opaque("#00FF00").rgb());
    EXPECT_EQ(calls[1].path.boundingRect(), QRectF(0, 0, 80, 9));

    // Four colours, none, or no look: the plain steel-to-slate board, 6 high, no shadow.
    for (const auto& item : std::vector<std::optional<CosmeticDefinition>>{
             styleItem(CosmeticSlot::cabinet, "wood", {"#FF0000", "#00FF00", "#0000FF", "#FFFFFF"}),
             styleItem(CosmeticSlot::cabinet, "wood"), std::nullopt}) {
        // The same variables are reused from the three-colour part, so each round replaces both
        // the look and the calls before checking them.
        look = cabinetShelfLook(item);
        EXPECT_EQ(look.height, 6);
        EXPECT_FALSE(look.shadowed);
        calls = recordDrawing([&](QPainter& p) { drawCabinetShelf(p, 80, item); });
        // One call means the board alone; a shadow would have added an image before it.
        ASSERT_EQ(calls.size(), 1u);
        ASSERT_TRUE(calls[0].brush.gradient());
        EXPECT_EQ(calls[0].brush.gradient()->stops().front().second.rgb(), steel.rgb());
        EXPECT_EQ(calls[0].brush.gradient()->stops().back().second.rgb(), Palette::raised.toQColor().rgb());
        EXPECT_EQ(calls[0].path.boundingRect(), QRectF(0, 0, 80, 6));
    }
}

// --- The win celebration ----------------------------------------------------------------------

std::vector<PaintCall> frame(CelebrationStyle style, double p, RacerTheme theme = RacerTheme::street, double w = 400,
                             double h = 300) {
    // p is the progress of the celebration, finished at 1. The default canvas has a longer side of
    // 400 and a shorter one of 300, and the expected sizes below use these figures.
    return recordDrawing([&](QPainter& painter) { drawCelebration(painter, w, h, p, style, theme); });
}

// The fade follows (1 - p) / 0.25, held at 1 until p = 0.75. At p = 0.8 that is 0.2 / 0.25 = 0.8.
TEST(Celebration, FullUntilThreeQuartersThenFadingAndGoneAtTheEnd) {
    for (const auto style : {CelebrationStyle::confetti, CelebrationStyle::fireworks, CelebrationStyle::balloons,
                             CelebrationStyle::coins, CelebrationStyle::stars, CelebrationStyle::rainbow}) {
        const auto full = frame(style, 0.75);
        ASSERT_FALSE(full.empty());
        const auto fading = frame(style, 0.8);
        ASSERT_FALSE(fading.empty());
        if (style != CelebrationStyle::fireworks) {  // each burst fades on top of the frame
            EXPECT_DOUBLE_EQ(full.front().opacity, 1);
            EXPECT_NEAR(fading.front().opacity, 0.8, 1e-9);
        }
        // At and past the end there are no calls at all, rather than calls with zero opacity, so a
        // clock that overshoots to 1.2 leaves nothing on screen.
        EXPECT_TRUE(frame(style, 1).empty());
        EXPECT_TRUE(frame(style, 1.2).empty());
    }
    EXPECT_NEAR(celebrationOpacity(0.8), 0.8, 1e-12);
    // Without the upper limit the fade formula would give 4 here.
    EXPECT_EQ(celebrationOpacity(0), 1);
}

// A burst has its own time t, which runs from 0 to 1 over 0.55 of the whole celebration, so
// several bursts overlap and the number of sparks rises and then falls.
TEST(Celebration, FireworksBurstOneAfterAnother) {
    // Bursts counted by the sparks drawn, 16 each.
    EXPECT_EQ(frame(CelebrationStyle::fireworks, 0.1).size(), 16u);  // burst 0 alone, t ≈ 0.18
    // Burst 4 began at 0.5 - 0.036 × 0.55 = 0.48, which fits starts 0.12 apart. Burst 0 is still
    // running at t of about 0.91, so 5 × 16 sparks are drawn.
    const auto all = frame(CelebrationStyle::fireworks, 0.5);
    EXPECT_EQ(all.size(), 80u);  // burst 4 has t ≈ 0.036
    // At p = 0.55 burst 0 reaches t = 1 exactly and is left out, while bursts 1 to 4 remain.
    EXPECT_EQ(frame(CelebrationStyle::fireworks, 0.55).size(), 64u);  // burst 0 is over

    // Burst 0 at p = 0.1: its centre, radius and fall, sparks 6 across, fading with t.
    const double t = 0.1 / 0.55;
    const auto sparks = frame(CelebrationStyle::fireworks, 0.1);
    const auto [u, v] = scatterPoint(800);
    // For u and v between 0 and 1 the centre stays within 15 % to 85 % of the width and 15 % to 60
    // % of the height.
    const QPointF centre((0.15 + 0.7 * u) * 400, (0.15 + 0.45 * v) * 300);
    // The ring grows in step with t: 90 × 0.182 is about 16.4 here.
    const double r = 0.3 * 300 * t;
    const QRectF first = sparks[0].path.boundingRect();
    // Spark 0 flies straight to the right, so the radius shows up in x alone and y holds just the
    // fall.
    EXPECT_NEAR(first.center().x(), centre.x() + r, 1e-9);
    // The fall grows with the square of t, about 0.66 at this moment.
    EXPECT_NEAR(first.center().y(), centre.y() + 20 * t * t, 1e-9);
    EXPECT_NEAR(first.width(), 6, 1e-9);
    // The whole-frame opacity is still 1 at p = 0.1, so what is left is the burst's own fade,
    // about 0.82.
    EXPECT_NEAR(sparks[0].opacity, 1 - t, 1e-9);
    EXPECT_EQ(sparks[0].brush.color().rgb(), Palette::gold.toQColor().rgb());  // colour 0 + 0
    EXPECT_EQ(sparks[1].brush.color().rgb(), themeInk(RacerTheme::street).toQColor().rgb());
}

// Stars start on one point and move out to a ring that stops growing before the end. The arcs of
// the rainbow sweep open until they are half circles, then hold that shape.
TEST(Celebration, StarsSpreadFromTheMiddleAndTheRainbowClosesItsArcs) {
    const auto centreOf = [](const PaintCall& c) { return c.rect.center(); };
    const auto atStart = frame(CelebrationStyle::stars, 0);
    ASSERT_EQ(atStart.size(), 24u);
    for (const auto& star : atStart) {
        EXPECT_NEAR(centreOf(star).x(), 200, 1e-9);
        // The middle is 45 % of the way down: 0.45 × 300 = 135.
        EXPECT_NEAR(centreOf(star).y(), 135, 1e-9);
    }
    // The first three stars are 18, 24 and 30 wide. Size is read from the target rectangle, as
    // stars are drawn as images and have no path.
    EXPECT_NEAR(atStart[0].rect.width(), 18, 1e-9);
    EXPECT_NEAR(atStart[1].rect.width(), 24, 1e-9);
    EXPECT_NEAR(atStart[2].rect.width(), 30, 1e-9);
    // From p ≈ 0.77 the ring keeps its full spread: 0.55 × max(W, H).
    for (const double p : {0.77, 0.9}) {
        const auto spread = frame(CelebrationStyle::stars, p);
        ASSERT_EQ(spread.size(), 24u);
        // 200 + 220 = 420 lies beyond the right edge at 400, so the full ring reaches outside the
        // canvas. Both values of p must give this same place.
        EXPECT_NEAR(centreOf(spread[0]).x(), 200 + 0.55 * 400, 1e-9) << p;
        // With 24 stars evenly round the circle, star 6 is a quarter turn on, straight below the
        // middle because y grows downwards.
        EXPECT_NEAR(centreOf(spread[6]).y(), 135 + 0.55 * 400, 1e-9) << p;
    }
    // Gold for even stars, cream for odd ones.
    const int pixels = int(std::ceil(18 * 2.0));
    EXPECT_EQ(atStart[0].image, *SharedSymbols::symbolImageOrFallback("star.fill", pixels, Palette::gold.toQColor()));

    // The rainbow: full half circles over the centre from p = 0.625, red outermost.
    const auto arcs = frame(CelebrationStyle::rainbow, 0.625);
    ASSERT_EQ(arcs.size(), 5u);
    // The shorter side sets the scale of the rainbow; the longer one sets that of the stars.
    const double m = 300;
    for (int i = 0; i < 5; ++i) {
        // The radii are 165, 147, 129, 111 and 93. Bands 15 thick and 18 apart leave a gap of 3
        // between neighbours.
        const double radius = (0.55 - 0.06 * i) * m;
        const QRectF box = arcs[std::size_t(i)].path.boundingRect();
        EXPECT_NEAR(box.width(), 2 * radius, 1e-6) << i;
        // The bounds of the path leave out the pen width, so a half circle is exactly one radius
        // high and two wide.
        EXPECT_NEAR(box.height(), radius, 1e-6) << i;
        // The flat side of the half circles rests at y = 285.
        EXPECT_NEAR(box.bottom(), 0.95 * 300, 1e-6) << i;
        EXPECT_NEAR(arcs[std::size_t(i)].pen.widthF(), 0.05 * m, 1e-9);
        EXPECT_NEAR(arcs[std::size_t(i)].pen.color().alphaF(), 0.85, 0.01);
    }
    EXPECT_EQ(arcs[0].pen.color().rgb(), StandardColours::red.toQColor().rgb());
    // Half way there the arc reaches the top of the centre.
    const QRectF half = frame(CelebrationStyle::rainbow, 0.3125)[0].path.boundingRect();
    // Half of 0.625 gives half the sweep, a quarter circle, so the width is one radius, 165,
    // instead of two.
    EXPECT_NEAR(half.width(), 0.55 * m, 1e-6);
    // At p = 0 the arcs are empty.
    for (const auto& arc : frame(CelebrationStyle::rainbow, 0)) EXPECT_NEAR(arc.path.length(), 0, 1e-9);
}

// A coin turns by scaling its width with |cos|, which would make it vanish when edge-on. This pins
// the lower limit on that width and where the narrow face is placed.
TEST(Celebration, AnEdgeOnCoinKeepsAMinimumWidthAndItsLeftEdge) {
    // Coin 0 turns edge-on where cos(10p) = 0.
    const double p = std::numbers::pi / 20;
    const auto coins = frame(CelebrationStyle::coins, p);
    // 36 coins with two calls each, so the rim of coin 0 is call 1.
    ASSERT_EQ(coins.size(), 72u);  // a face and a rim each
    const double k = std::abs(std::cos(10 * p));
    // Makes sure the chosen moment is one where the lower limit of 0.2 applies; otherwise the
    // width below would prove nothing.
    ASSERT_LT(k, 0.2);
    // Works out the column by hand: the fraction of 618.0339887 is about 0.034, times 400 gives
    // roughly 13.6.
    const double x = (0.6180339887 * 1000 - std::trunc(0.6180339887 * 1000)) * 400;
    const QRectF face = coins[0].path.boundingRect();
    EXPECT_NEAR(face.width(), 3.6, 1e-9);
    // The left edge comes from the true k, not the limited one. With k near 0 the face spans about
    // 13.6 to 17.2, so it lies to the right of x instead of being centred on it.
    EXPECT_NEAR(face.left(), x - 9 * k, 1e-9);
    EXPECT_NEAR(face.height(), 18, 1e-9);
    EXPECT_EQ(coins[1].pen.color().rgb(), Palette::goldDeep.toQColor().rgb());
    EXPECT_DOUBLE_EQ(coins[1].pen.widthF(), 1.5);
}

// The second colour in the cycle depends on the theme, so the same frame is drawn in both themes
// and the items at that position are compared.
TEST(Celebration, TheSecondColourIsTheEditionsInk) {
    for (const auto theme : {RacerTheme::street, RacerTheme::space}) {
        const auto confetti = frame(CelebrationStyle::confetti, 0.3, theme);
        ASSERT_EQ(confetti.size(), 60u);
        EXPECT_EQ(confetti[1].brush.color().rgb(), themeInk(theme).toQColor().rgb());
        // Pieces 1 and 7 must match, so the cycle of colours has to come round again within six
        // pieces.
        EXPECT_EQ(confetti[7].brush.color().rgb(), themeInk(theme).toQColor().rgb());
        const auto balloons = frame(CelebrationStyle::balloons, 0.3, theme);
        ASSERT_EQ(balloons.size(), 24u);  // a balloon and its string each
        // Balloon 1 is call 2, because the string of balloon 0 takes call 1.
        EXPECT_EQ(balloons[2].brush.color().rgb(), themeInk(theme).toQColor().rgb());
    }
    // Fixed values pin the inks themselves. The checks above call themeInk on both sides and would
    // follow a change in it unnoticed.
    EXPECT_EQ(themeInk(RacerTheme::street).toQColor().rgb(), QColor::fromRgbF(1.0f, 0.502f, 0.424f).rgb());
    EXPECT_EQ(themeInk(RacerTheme::space).toQColor().rgb(), QColor::fromRgbF(0.361f, 0.882f, 0.902f).rgb());
}

// --- Swatches -------------------------------------------------------------------------------

std::vector<PaintCall> swatch(const CosmeticDefinition& item, RacerTheme theme = RacerTheme::street, double size = 100) {
    // With the default side of 100, expected positions can be read as percentages of the swatch.
    return recordDrawing([&](QPainter& p) { drawStyleSwatch(p, size, item, theme); });
}

// Returns a pointer into the given vector, or null when no text was set. The vector must stay
// alive and unchanged while the pointer is in use.
const PaintCall* textCall(const std::vector<PaintCall>& calls) {
    for (const auto& c : calls)
        if (c.kind == PaintCall::Kind::text) return &c;
    return nullptr;
}

TEST(StyleSwatch, EverySlotDrawsItsOwnPiece) {
    // A row expects either a symbol or a text; the null one is skipped in the loop.
    struct Case {
        CosmeticSlot slot;
        std::optional<std::string> style;
        std::vector<std::string> palette;
        const char* symbol;  // a symbol picture drawn this size, or none
        double symbolSide;
        const char* text;
    };
    // The unknown style "disco" falls back to sparkles. Coins are absent because they are drawn as
    // a coin rather than a symbol, and the rainbow is checked after the loop.
    const std::vector<Case> cases{
        {CosmeticSlot::horn, "honk", {}, "speaker.wave.2.fill", 40, nullptr},
        {CosmeticSlot::engine, "rumble", {}, "speaker.wave.3.fill", 40, nullptr},
        {CosmeticSlot::celebration, "confetti", {}, "party.popper.fill", 45, nullptr},
        {CosmeticSlot::celebration, "fireworks", {}, "fireworks", 45, nullptr},
        {CosmeticSlot::celebration, "balloons", {}, "balloon.2.fill", 45, nullptr},
        {CosmeticSlot::celebration, "stars", {}, "star.fill", 45, nullptr},
        {CosmeticSlot::celebration, "disco", {}, "sparkles", 45, nullptr},
        {CosmeticSlot::paint, std::nullopt, {"#FF0000"}, "paintpalette.fill", 40, nullptr},
        {CosmeticSlot::keypad, std::nullopt, {"#FF0000", "#00FF00", "#0000FF"}, nullptr, 0, "7"},
        {CosmeticSlot::plate, std::nullopt, {}, nullptr, 0, "ABC"},
    };
    for (const auto& c : cases) {
        const auto item = styleItem(c.slot, c.style, c.palette);
        const auto calls = swatch(item);
        ASSERT_FALSE(calls.empty()) << c.symbol;
        if (c.symbol) {
            const QColor tint = c.slot == CosmeticSlot::celebration ? Palette::gold.toQColor() : Palette::cream.toQColor();
            const int pixels = int(std::ceil(c.symbolSide * 2));
            // A symbol swatch is one image and nothing else, with no background behind it.
            ASSERT_EQ(calls.size(), 1u) << c.symbol;
            EXPECT_EQ(calls[0].image, *SharedSymbols::symbolImageOrFallback(c.symbol, pixels, tint)) << c.symbol;
            EXPECT_NEAR(calls[0].rect.width(), c.symbolSide, 1e-9);
            EXPECT_NEAR(calls[0].rect.center().x(), 50, 1e-9);
        }
        if (c.text) {
            const auto* text = textCall(calls);
            ASSERT_TRUE(text) << c.text;
            EXPECT_EQ(text->text, QString::fromLatin1(c.text));
        }
    }
    EXPECT_STREQ(celebrationSwatchSymbol(styleItem(CosmeticSlot::celebration, "rainbow")), "rainbow");
    // Asks through the call that can come back empty, so a missing rainbow picture shows up here
    // instead of being covered by a fallback.
    EXPECT_TRUE(SharedSymbols::symbolImage("rainbow", 24, Qt::white).has_value());
}

TEST(StyleSwatch, KeysMetersCabinetsAndCoinsUseTheirLookOrTheDefaults) {
    // A keypad key in palette order; any other count keeps navy, cream and steel.
    auto calls = swatch(styleItem(CosmeticSlot::keypad, std::nullopt, {"#FF0000", "#00FF00", "#0000FF"}));
    ASSERT_GE(calls.size(), 3u);
    // The palette order for a key is face, digit, border: red fills it, green sets the 7 and blue
    // outlines it.
    EXPECT_EQ(calls[0].brush.color().rgb(), opaque("#FF0000").rgb());
    // A key of 66 is centred: 17 + 66 + 17 = 100.
    EXPECT_EQ(calls[0].path.boundingRect(), QRectF(17, 17, 66, 66));
    EXPECT_EQ(calls[1].pen.color().rgb(), opaque("#0000FF").rgb());
    EXPECT_DOUBLE_EQ(calls[1].pen.widthF(), 1.5);
    EXPECT_EQ(textCall(calls)->pen.color().rgb(), opaque("#00FF00").rgb());
    calls = swatch(styleItem(CosmeticSlot::keypad, std::nullopt, {"#FF0000", "#00FF00"}));
    // Two colours are not used in part; face, border and digit all return to the defaults
    // together.
    EXPECT_EQ(calls[0].brush.color().rgb(), Palette::card.toQColor().rgb());
    EXPECT_EQ(calls[1].pen.color().rgb(), steel.rgb());
    EXPECT_EQ(textCall(calls)->pen.color().rgb(), Palette::cream.toQColor().rgb());

    // A meter of two colours falls back to gold on deep navy and a solid fill, whatever its
    // pattern; with three and stripes the pattern is laid over the fill.
    calls = swatch(styleItem(CosmeticSlot::meter, "stripes", {"#FF0000", "#00FF00"}));
    // The track and the fill alone: stripes would have added calls.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].brush.color().rgb(), Palette::night.toQColor().rgb());
    EXPECT_EQ(calls[0].path.boundingRect(), QRectF(11, 38, 78, 24));
    EXPECT_EQ(calls[1].brush.gradient()->stops().front().second.rgb(), Palette::gold.toQColor().rgb());
    // The fill shares the left edge and height of the track and covers 50 of its 78, so the meter
    // looks partly full.
    EXPECT_EQ(calls[1].path.boundingRect(), QRectF(11, 38, 50, 24));
    calls = swatch(styleItem(CosmeticSlot::meter, "stripes", {"#FF0000", "#00FF00", "#0000FF"}));
    EXPECT_GT(calls.size(), 2u);
    // With three colours the second one paints the track.
    EXPECT_EQ(calls[0].brush.color().rgb(), opaque("#00FF00").rgb());
    calls = swatch(styleItem(CosmeticSlot::meter, "rainbow", {"#FF0000", "#00FF00", "#0000FF"}));
    ASSERT_EQ(calls.size(), 2u);
    // A rainbow meter is made by the fill itself, a gradient with five stops, so the count stays
    // at two calls.
    EXPECT_EQ(calls[1].brush.gradient()->stops().size(), 5);

    // A cabinet: its wall, then its shelf, inside the round window.
    calls = swatch(styleItem(CosmeticSlot::cabinet, "candy", {"#FF0000", "#00FF00", "#0000FF"}));
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].brush.color().rgb(), opaque("#FF0000").rgb());
    // The round window is inset by 3 on each side, which leaves 94 of the 100.
    EXPECT_EQ(calls[0].transform.dx(), 3);
    const auto& board = calls.back();
    ASSERT_TRUE(board.brush.gradient());
    // The board is inset by 6 inside the window: 3 + 6 = 9, and 94 - 12 = 82 wide.
    EXPECT_NEAR(board.transform.dx(), 9, 1e-9);
    // This comes to 60. The underside of the board is 28 above the bottom of the window, and 9 is
    // the board height of a three-colour look.
    EXPECT_NEAR(board.transform.dy(), 3 + 94 - 28 - 9, 1e-9);
    EXPECT_NEAR(board.path.boundingRect().width(), 82, 1e-9);

    // The coins celebration shows the coin at half the size.
    calls = swatch(styleItem(CosmeticSlot::celebration, "coins"));
    ASSERT_FALSE(calls.empty());
    // Centred, as 25 + 50 + 25 = 100.
    EXPECT_EQ(calls[0].path.boundingRect(), QRectF(25, 25, 50, 50));
}

// The theme alone picks the plate's face, edge and ink. It is painted in that order, with the
// letters on top.
TEST(StyleSwatch, APlateReadsDarkOnWhiteInStreetAndCreamOnNavyInSpace) {
    struct Case {
        RacerTheme theme;
        QColor face, edge, ink;
    };
    for (const auto& c : {Case{RacerTheme::street, Qt::white, Palette::night.toQColor(), Palette::night.toQColor()},
                          Case{RacerTheme::space, Palette::night.toQColor(), Palette::gold.toQColor(), Palette::cream.toQColor()}}) {
        const auto calls = swatch(styleItem(CosmeticSlot::plate, std::nullopt), c.theme);
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].brush.color().rgb(), c.face.rgb());
        EXPECT_EQ(calls[1].pen.color().rgb(), c.edge.rgb());
        // Half of a 1.5 pen falls outside its path, so the path has to be moved in by 0.75 for the
        // outer edge of the line to meet the edge of the plate.
        EXPECT_DOUBLE_EQ(calls[1].pen.widthF(), 1.5);
        // The border lies inside the plate.
        EXPECT_NEAR(calls[1].path.boundingRect().left(), calls[0].path.boundingRect().left() + 0.75, 1e-9);
        EXPECT_EQ(calls[2].text, QStringLiteral("ABC"));
        EXPECT_EQ(calls[2].pen.color().rgb(), c.ink.rgb());
    }
}

// A plain test for size <= 0 lets NaN and infinity through, since NaN compares false with
// everything. The drawings therefore need a finite check as well, and nothing may be painted
// before it.
TEST(StyleDrawing, CabinetCelebrationAndSwatchSizesThatAreNotFiniteOrNotAboveZeroDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto item = styleItem(CosmeticSlot::cabinet, "station", {"#FF0000", "#00FF00", "#0000FF"});
    for (const double bad : {0.0, -5.0, inf, nan}) {
        for (const auto style : {CabinetStyle::wood, CabinetStyle::chrome, CabinetStyle::glass, CabinetStyle::station,
                                 CabinetStyle::candy, CabinetStyle::gold}) {
            // Width and height are spoiled one at a time, so a check on just one of them would be
            // caught.
            EXPECT_TRUE(recordDrawing([&](QPainter& p) { drawCabinetWall(p, style, Qt::red, bad, 100); }).empty()) << bad;
            EXPECT_TRUE(recordDrawing([&](QPainter& p) { drawCabinetWall(p, style, Qt::red, 100, bad); }).empty()) << bad;
        }
        // This look paints a plain fill before its glints, so an empty result shows that the fill
        // is held back too.
        EXPECT_TRUE(recordDrawing([&](QPainter& p) { drawCabinetWallLook(p, {bad, 100}, item); }).empty());
        EXPECT_TRUE(recordDrawing([&](QPainter& p) { drawCabinetShelf(p, bad, item); }).empty());
        for (const auto style : {CelebrationStyle::confetti, CelebrationStyle::fireworks, CelebrationStyle::balloons,
                                 CelebrationStyle::coins, CelebrationStyle::stars, CelebrationStyle::rainbow}) {
            EXPECT_TRUE(frame(style, 0.5, RacerTheme::street, bad, 100).empty()) << bad;
            EXPECT_TRUE(frame(style, 0.5, RacerTheme::street, 100, bad).empty()) << bad;
        }
        EXPECT_TRUE(swatch(item, RacerTheme::street, bad).empty());
    }
    // NaN is not >= 1, so the test for the end of the celebration does not catch it by itself.
    EXPECT_TRUE(frame(CelebrationStyle::confetti, nan).empty());
}

}  // namespace
