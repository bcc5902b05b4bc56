// The trophy, cup and burst pictures of a won race.

#include <cmath>

#include <gtest/gtest.h>

#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/RaceViews/ResultArt.h"

namespace {

using namespace RacerUI;
using RavuzUzov::CourseStyle;

// Checks the functions behind the win pictures by calling them with plain numbers and comparing
// the returned values, without a window or any drawing. The burst tests follow one celebration
// from its start to full progress and then with reduced motion. The trophy and cup tests cover
// picture names, symbols, sizes and colours, including values outside the normal range. The tests
// share no state, so their order doesn't matter.
TEST(Burst, NothingVisibleAtProgressZero) {
    const auto burst = celebrationBurst(380, 320, 0, false);
    // Half the shorter side, min(380, 320) / 2 = 160, so the burst fits in both directions.
    EXPECT_DOUBLE_EQ(burst.radius, 160);
    EXPECT_EQ(burst.centre, QPointF(190, 160));
    EXPECT_EQ(burst.glowOpacity, 0);
    ASSERT_EQ(burst.particles.size(), 18u);
    for (const auto& p : burst.particles) {
        EXPECT_EQ(p.opacity, 0);
        EXPECT_EQ(p.centre, QPointF(190, 160));
    }
}

// The kinds repeat with the index modulo 3, so 18 particles give six of each, and each kind has
// its own symbol, size, colour and ring.
TEST(Burst, AtFullProgressEachKindSitsOnItsRing) {
    const auto burst = celebrationBurst(380, 320, 1, false);
    EXPECT_EQ(burst.glowOpacity, 1);
    ASSERT_EQ(burst.particles.size(), 18u);
    // Fractions of the radius: with 160 the rings lie 88, 120 and 152 from the centre.
    const double rings[] = {0.55, 0.75, 0.95};
    const BurstColour colours[] = {BurstColour::gold, BurstColour::accent, BurstColour::cream};
    for (std::size_t i = 0; i < burst.particles.size(); ++i) {
        const auto& p = burst.particles[i];
        const auto k = i % 3;
        EXPECT_EQ(p.symbol, k == 0 ? "star.fill" : "circle.fill");
        EXPECT_EQ(p.pointSize, k == 0 ? 16 : 8);
        EXPECT_EQ(p.colour, colours[k]);
        EXPECT_NEAR(std::hypot(p.centre.x() - 190, p.centre.y() - 160), rings[k] * 160, 1e-9) << i;
        // Particles are still partly visible at the end; only the glow reaches 1.
        EXPECT_NEAR(p.opacity, 0.65, 1e-12);
    }
    // Particle 0: a gold star straight to the right of the centre.
    EXPECT_NEAR(burst.particles[0].centre.x(), 190 + 88, 1e-9);
    EXPECT_NEAR(burst.particles[0].centre.y(), 160, 1e-9);
    // Particle 1 at the golden angle, y pointing down.
    EXPECT_NEAR(burst.particles[1].centre.x(), 190 + 120 * std::cos(2.39996), 1e-9);
    EXPECT_NEAR(burst.particles[1].centre.y(), 160 + 120 * std::sin(2.39996), 1e-9);
}

// The particles go entirely, while the glow still follows the progress, here 0.5.
TEST(Burst, ReducedMotionKeepsOnlyTheGlow) {
    const auto burst = celebrationBurst(300, 260, 0.5, true);
    EXPECT_TRUE(burst.particles.empty());
    EXPECT_EQ(burst.glowOpacity, 0.5);
    EXPECT_DOUBLE_EQ(burst.radius, 130);
    // A progress that is not a number counts as 0, so it can't spread into the opacity.
    EXPECT_EQ(celebrationBurst(380, 320, std::nan(""), false).glowOpacity, 0);
}

TEST(Trophy, PictureNamesSymbolsAndSide) {
    EXPECT_EQ(trophyImageName(CourseStyle::rough), "Trophy-rough");
    EXPECT_EQ(trophyImageName(CourseStyle::mixed), "Trophy-mixed");
    EXPECT_EQ(trophyStyleSymbol(CourseStyle::clear), "wind");
    EXPECT_EQ(trophyStyleSymbol(CourseStyle::turns), "arrow.turn.up.right");
    EXPECT_EQ(trophyStyleSymbol(CourseStyle::rough), "mountain.2.fill");
    EXPECT_EQ(trophyStyleSymbol(CourseStyle::mixed), "point.topleft.down.to.point.bottomright.curvepath.fill");

    // Without a minimum the trophy keeps its full side, even where only 100 is offered.
    EXPECT_EQ(trophyArtSide(240, std::nullopt, 100), 240);
    // With a minimum the offered size is kept between that minimum and 240: 80 rises to 120 and
    // 500 falls to 240. A minimum above 240 gives way, so 300 also ends at 240.
    struct Case {
        double minimum, offered, side;
    } cases[] = {{120, 200, 200}, {120, 80, 120}, {120, 500, 240}, {300, 100, 240}, {300, 260, 240}};
    for (const auto& c : cases) EXPECT_EQ(trophyArtSide(240, c.minimum, c.offered), c.side) << c.minimum << " " << c.offered;
}

TEST(ZeroCup, PictureNameByTierAndTheTierColours) {
    EXPECT_EQ(zeroCupImageName(0), "ZeroCup-0");
    EXPECT_EQ(zeroCupImageName(4), "ZeroCup-4");
    EXPECT_EQ(cupTierColour(1), (RacerRendering::ArtColour{0.8, 0.5, 0.25}));
    EXPECT_EQ(cupTierColour(2), Palette::silver);
    EXPECT_EQ(cupTierColour(3), Palette::gold);
    // Tiers outside 1 to 3 fall back to gold, while the picture name takes the number as it is.
    EXPECT_EQ(cupTierColour(0), Palette::gold);
    EXPECT_EQ(cupTierColour(4), Palette::gold);
}

TEST(ZeroCup, AMultiplyColourTintsTheGradientAndTheMark) {
    using RacerRendering::ArtColour;
    // Multiplying by white changes nothing, so this shows the base colours: the top is the bottom
    // colour at alpha 0.75.
    const auto plain = zeroCupColours(2, {1, 1, 1, 1});
    EXPECT_EQ(plain.bottom, Palette::silver);
    EXPECT_EQ(plain.top, (ArtColour{Palette::silver.red, Palette::silver.green, Palette::silver.blue, 0.75}));
    EXPECT_EQ(plain.mark, Palette::violet);
    const auto red = zeroCupColours(3, {1, 0.5, 0, 1});
    // Each channel is multiplied on its own: red stays, green is halved and blue becomes 0.
    EXPECT_EQ(red.bottom, (ArtColour{Palette::gold.red, Palette::gold.green * 0.5, 0, 1}));
    EXPECT_EQ(red.top.alpha, 0.75);
    EXPECT_EQ(red.mark, (ArtColour{Palette::violet.red, Palette::violet.green * 0.5, 0, 1}));
}

}  // namespace
