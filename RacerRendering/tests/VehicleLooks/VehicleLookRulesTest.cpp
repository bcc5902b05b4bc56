// The recolouring rules on single colours, the cubes they bake into, and the tail lights.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RacerRendering/VehicleLooks/VehicleLookRules.h"

namespace RacerRendering {
namespace {

using namespace VehicleLookRenderer;
using RavuzUzov::CosmeticColour;
using RavuzUzov::RacerTheme;

CosmeticColour::HueSaturationValue hsv(double hue, double saturation, double value) { return {hue, saturation, value}; }

// The cube entry of the lattice colour (i, j, k), red fastest.
Colour entry(const CubeData& cube, int i, int j, int k) {
    const std::size_t at = ((static_cast<std::size_t>(k) * 48 + j) * 48 + i) * 4;
    EXPECT_EQ(cube[at + 3], 1.0f);
    return {cube[at], cube[at + 1], cube[at + 2]};
}

TEST(VehicleLookRules, SmoothStepAndHueWindow) {
    EXPECT_EQ(smoothStep(0, 1, -1), 0);
    EXPECT_EQ(smoothStep(0, 1, 2), 1);
    EXPECT_EQ(smoothStep(0, 1, 0.5), 0.5);
    EXPECT_EQ(smoothStep(0, 0, 0), 0);  // 0/0 counts as 0
    EXPECT_EQ(smoothStep(0, 1, std::numeric_limits<double>::quiet_NaN()), 0);

    const Rule paint{357, 26, 0.45, 1.01, -1, false, Target::shade(0, 0)};
    // Hue 20 is 23° from 357 across 0.
    EXPECT_NEAR(weight(paint, hsv(20, 0.9, 0.8)), 0.202, 0.001);
    EXPECT_EQ(weight(broadStreetPaintRule(paint), hsv(20, 0.9, 0.8)), 1);
    EXPECT_EQ(weight(paint, hsv(350, 0.9, 0.8)), 1);
    EXPECT_EQ(weight(paint, hsv(40, 0.9, 0.8)), 0);
    EXPECT_EQ(weight(paint, hsv(357, 0.3, 0.8)), 0);  // too pale
    // Value limits act only inside their ranges.
    Rule limited = paint;
    limited.maxValue = 0.8;
    EXPECT_EQ(weight(limited, hsv(357, 0.9, 0.9)), 0);
    EXPECT_EQ(weight(limited, hsv(357, 0.7, 0.9)), 1);  // only strongly saturated pixels
    EXPECT_EQ(weight(tailLightRule(0.86), hsv(357, 0.9, 0.7)), 0);
    EXPECT_EQ(weight(tailLightRule(0.86), hsv(357, 0.9, 0.97)), 1);
    // The low-saturation rule selects bright, pale pixels.
    const Rule white = paintAreaRule(RacerTheme::space);
    EXPECT_EQ(weight(white, hsv(0, 0.05, 0.95)), 1);
    EXPECT_EQ(weight(white, hsv(0, 0.5, 0.95)), 0);
    EXPECT_EQ(weight(white, hsv(0, 0.05, 0.3)), 0);
}

TEST(VehicleLookRules, TargetsForGreysAndSaturatedPaints) {
    // Grey, white and black paints get shades: a base pixel of value 0.84 becomes the
    // paint's own grey (black bottoms out at 0.02 + 0.84 × 0.2), and nothing exceeds 1.
    const std::pair<double, double> greys[] = {{0.0, 0.188}, {0.5, 0.5}, {1.0, 1.0}};
    for (const auto& [grey, atReference] : greys) {
        const Target target = colourTarget({grey, grey, grey}, 0.84, 0.86);
        ASSERT_EQ(target.kind, Target::Kind::shade) << grey;
        EXPECT_NEAR(targetColour(target, 0.9, 0.84).red, atReference, 1e-12) << grey;
        EXPECT_LE(targetColour(target, 0.9, 1).red, 1);
        EXPECT_LT(targetColour(target, 0.9, 0.5).red, targetColour(target, 0.9, 0.84).red);
    }
    EXPECT_EQ(colourTarget({0.6, 0.5, 0.5}, 0.84, 0.86).kind, Target::Kind::shade);  // saturation 0.17
    // A saturated paint keeps the art's shading through factors of saturation/0.86 and value/0.84.
    const Target blue = colourTarget({0, 0, 0.84}, 0.84, 0.86);
    ASSERT_EQ(blue.kind, Target::Kind::hue);
    EXPECT_EQ(blue.first, 240);
    EXPECT_DOUBLE_EQ(blue.second, 1 / 0.86);
    EXPECT_DOUBLE_EQ(blue.third, 1);
    const Colour dark = targetColour(blue, 0.86, 0.42);
    EXPECT_NEAR(dark.blue, 0.42, 1e-12);
    EXPECT_NEAR(dark.red, 0, 1e-12);
    // Factors are held to 0.35…1.25 and 0.45…1.25.
    const Target pale = colourTarget({0.26, 0.26, 0.36}, 0.84, 0.86);
    EXPECT_EQ(pale.second, 0.35);
    EXPECT_EQ(pale.third, 0.45);
    EXPECT_EQ(colourFromHSV(120, 1, 1), (Colour{0, 1, 0}));
    const Colour rainbowRed = colourFromHSV(0, 0.85, 1);
    EXPECT_NEAR(rainbowRed.red, 1, 1e-12);
    EXPECT_NEAR(rainbowRed.green, 0.15, 1e-12);
}

TEST(VehicleLookRules, RuleListsOfBothEditions) {
    const VehiclePaintJob plain;
    EXPECT_TRUE(rules(RacerTheme::street, plain).empty());
    const VehiclePaintJob both{CosmeticColour{0, 0, 1}, CosmeticColour{1, 1, 0}, std::nullopt};
    const auto street = rules(RacerTheme::street, both);
    ASSERT_EQ(street.size(), 2u);
    EXPECT_EQ(street[0].centre, 357);
    EXPECT_EQ(street[1].centre, 40);
    EXPECT_EQ(street[1].width, 18);
    const auto stripeOnly = rules(RacerTheme::space, {std::nullopt, CosmeticColour{0, 1, 1}, std::nullopt});
    ASSERT_EQ(stripeOnly.size(), 1u);
    EXPECT_EQ(stripeOnly[0].centre, 186);
    // Black space paint tints to black; the factor stays finite.
    const auto black = rules(RacerTheme::space, {CosmeticColour{0, 0, 0}, std::nullopt, std::nullopt});
    ASSERT_EQ(black.size(), 1u);
    EXPECT_TRUE(black[0].lowSat);
    EXPECT_EQ(black[0].target, Target::tint(0, 0, 0));
    const auto red = rules(RacerTheme::space, {CosmeticColour{1, 0, 0}, std::nullopt, std::nullopt});
    EXPECT_EQ(red[0].target, Target::tint(1, 0, 0));
    const auto halfRed = rules(RacerTheme::space, {CosmeticColour{0.5, 0, 0}, std::nullopt, std::nullopt});
    EXPECT_DOUBLE_EQ(halfRed[0].target.first, std::pow(0.5, 0.8));
}

TEST(VehicleLookRules, CubesAndTheirCache) {
    // An empty list: identity, and a black mask.
    const CubeData identity = buildCube({}, false);
    ASSERT_EQ(identity.size(), cubeFloatCount);
    EXPECT_EQ(entry(identity, 5, 0, 47), (Colour{static_cast<float>(5 / 47.0), 0, 1}));
    EXPECT_EQ(entry(identity, 47, 30, 2), (Colour{1, static_cast<float>(30 / 47.0), static_cast<float>(2 / 47.0)}));
    const CubeData black = buildCube({}, true);
    for (std::size_t i = 0; i < black.size(); i += 4) ASSERT_EQ(black[i], 0.0f);

    // Street art painted blue: the red body turns blue, a neutral grey stays.
    const auto blue = rules(RacerTheme::street, {CosmeticColour{0, 0, 1}, std::nullopt, std::nullopt});
    const CubeData painted = buildCube(blue, false);
    const Colour body = entry(painted, 40, 5, 6);  // a red of value 0.85
    EXPECT_LT(body.red, 0.2);
    EXPECT_GT(body.blue, 0.5);
    EXPECT_EQ(entry(painted, 20, 20, 20), entry(identity, 20, 20, 20));
    const CubeData mask = buildCube(blue, true);
    EXPECT_EQ(entry(mask, 40, 5, 6).red, 1.0f);
    EXPECT_EQ(entry(mask, 5, 40, 6).red, 0.0f);

    // Later rules act on the result of earlier ones: stripe after paint.
    const auto key = cubeKey(blue, false);
    EXPECT_TRUE(key.starts_with("false|" + std::to_string(hashRules(blue)) + "|"));
    EXPECT_NE(key, cubeKey(blue, true));
    auto other = blue;
    other[0].target.second += 1e-12;
    EXPECT_NE(cubeKey(other, false), key);
    Rule negativeZero = blue[0];
    negativeZero.minValue = -0.0;
    Rule positiveZero = blue[0];
    positiveZero.minValue = 0.0;
    EXPECT_EQ(hashRules({negativeZero}), hashRules({positiveZero}));

    // The same paint job twice builds its cube once.
    const std::size_t before = cubesBuilt();
    const auto first = cubeData(blue, false);
    const auto second = cubeData(blue, false);
    EXPECT_EQ(first, second);
    EXPECT_EQ(cubesBuilt(), before + 1);
    EXPECT_EQ(*first, painted);
}

TEST(VehicleLookRules, TailLightRectangles) {
    using B = RacerVehicleBody;
    const auto balanced = tailLightRects(B::balanced, "balanced");
    ASSERT_EQ(balanced.size(), 2u);
    EXPECT_EQ(balanced[0], (VehicleArtRect{0.14, 0.49, 0.22, 0.07}));
    EXPECT_DOUBLE_EQ(balanced[1].x, 0.64);
    EXPECT_EQ(tailLightRects(B::handling, std::nullopt)[0], (VehicleArtRect{0.155, 0.5, 0.195, 0.075}));
    EXPECT_EQ(tailLightRects(B::speed, "legend-speed").size(), 10u);
    EXPECT_EQ(tailLightRects(B::speed, "pro-speed")[0], (VehicleArtRect{0.16, 0.514, 0.048, 0.058}));
    EXPECT_EQ(tailLightRects(B::speed, "zero-speed").size(), 2u);
}

}  // namespace
}  // namespace RacerRendering
