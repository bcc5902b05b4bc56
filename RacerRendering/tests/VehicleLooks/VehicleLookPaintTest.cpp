// The paint stage on small fixture pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "RacerRendering/VehicleLooks/VehicleLookPaint.h"

namespace RacerRendering {
namespace {

using namespace VehicleLookRenderer;
using RavuzUzov::CosmeticColour;
using RavuzUzov::FinishStyle;
using RavuzUzov::RacerTheme;

constexpr Rgba bodyRed{0.84f, 0.1176f, 0.1512f, 1};   // hue ≈ 357, saturation 0.86, value 0.84
constexpr Rgba lightRed{1.0f, 0.08f, 0.1f, 1};        // bright tail-light red
constexpr Rgba warmStripe{0.9f, 0.6f, 0.342f, 1};     // hue ≈ 40
constexpr Rgba glass{0.1f, 0.12f, 0.16f, 1};

// Street rear art of the balanced body, 200 × 100: a red body with a stripe band, bright
// red tail lights inside the built-in rectangles (x 0.14…0.36 and 0.64…0.86, y 0.49…0.56)
// and one more bright red patch outside them.
FloatImage streetRear() {
    FloatImage art(200, 100);
    for (int y = 20; y < 90; ++y) {
        for (int x = 10; x < 190; ++x) art.at(x, y) = bodyRed;
    }
    for (int y = 30; y < 36; ++y) {
        for (int x = 10; x < 190; ++x) art.at(x, y) = warmStripe;
    }
    for (int y = 22; y < 25; ++y) {
        for (int x = 80; x < 120; ++x) art.at(x, y) = glass;
    }
    for (int y = 50; y < 55; ++y) {
        for (int x = 30; x < 70; ++x) art.at(x, y) = lightRed;
        for (int x = 130; x < 170; ++x) art.at(x, y) = lightRed;
    }
    for (int y = 70; y < 76; ++y) {
        for (int x = 90; x < 110; ++x) art.at(x, y) = lightRed;  // not a tail light
    }
    return art;
}

double maxDifference(const FloatImage& a, const FloatImage& b) {
    double worst = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        worst = std::max({worst, std::abs(double(a.pixels[i].r - b.pixels[i].r)), std::abs(double(a.pixels[i].g - b.pixels[i].g)),
                          std::abs(double(a.pixels[i].b - b.pixels[i].b)), std::abs(double(a.pixels[i].a - b.pixels[i].a))});
    }
    return worst;
}

TEST(VehicleLookPaint, PlainPaintJobReturnsItsInput) {
    const FloatImage art = streetRear();
    EXPECT_LT(maxDifference(renderPaint(art, RacerTheme::street, VehicleArtKind::showroom, RacerVehicleBody::balanced, {},
                                        std::nullopt),
                            art),
              1e-5);
}

TEST(VehicleLookPaint, BlueStreetRearKeepsItsTailLightsOnly) {
    const FloatImage art = streetRear();
    const VehiclePaintJob blue{CosmeticColour{0, 0, 1}, std::nullopt, std::nullopt};
    const FloatImage painted =
        renderPaint(art, RacerTheme::street, VehicleArtKind::rear, RacerVehicleBody::balanced, blue, "balanced");
    const Rgba body = painted.at(100, 60);
    EXPECT_GT(body.b, 0.7f);
    EXPECT_LT(body.r, 0.2f);
    const Rgba tail = painted.at(50, 52);
    EXPECT_NEAR(tail.r, lightRed.r, 0.02);
    EXPECT_LT(tail.b, 0.2f);
    const Rgba patch = painted.at(100, 72);  // bright red, but outside the rectangles
    EXPECT_GT(patch.b, 0.7f);
    EXPECT_LT(patch.r, 0.3f);
    // The stripe keeps its warm colour without a stripe choice; glass and clear stay.
    EXPECT_NEAR(painted.at(100, 32).r, warmStripe.r, 0.02);
    EXPECT_NEAR(painted.at(100, 23).b, glass.b, 0.01);
    EXPECT_EQ(painted.at(2, 2).a, 0);
    // Without the rear kind the tail lights are repainted too.
    const FloatImage showroom =
        renderPaint(art, RacerTheme::street, VehicleArtKind::showroom, RacerVehicleBody::balanced, blue, "balanced");
    EXPECT_GT(showroom.at(50, 52).b, 0.7f);
}

TEST(VehicleLookPaint, FinishesStayInsideTheMask) {
    const FloatImage art = streetRear();
    const FloatImage blackMask = ImageOps::constant(art.width, art.height, {0, 0, 0, 1});
    for (const auto finish : RavuzUzov::allCases<FinishStyle>()) {
        EXPECT_EQ(applyFinish(finish, art, blackMask, std::nullopt), art) << RavuzUzov::Json::rawValue(finish);
    }
    const FloatImage whiteMask = ImageOps::constant(art.width, art.height, {1, 1, 1, 1});
    const FloatImage chrome = applyFinish(FinishStyle::chrome, art, whiteMask, std::nullopt);
    EXPECT_GT(maxDifference(chrome, art), 0.1);
    // Fade reaches the stripe colour (or the default slate) at the bottom of the body.
    const FloatImage plainWhite = ImageOps::constant(10, 100, {1, 1, 1, 1});
    const FloatImage toSlate = applyFinish(FinishStyle::fade, plainWhite, ImageOps::constant(10, 100, {1, 1, 1, 1}), std::nullopt);
    EXPECT_NEAR(toSlate.at(5, 95).b, 0.32 * 0.85 + 0.15, 1e-4);
    EXPECT_NEAR(toSlate.at(5, 5).r, 1, 1e-5);
    const FloatImage toGreen = applyFinish(FinishStyle::fade, plainWhite, ImageOps::constant(10, 100, {1, 1, 1, 1}),
                                           CosmeticColour{0, 1, 0});
    EXPECT_NEAR(toGreen.at(5, 95).r, 0.15, 1e-4);
    EXPECT_NEAR(toGreen.at(5, 95).g, 1, 1e-4);
}

TEST(VehicleLookPaint, PaintMaskCoversTheBodyOnly) {
    const FloatImage u = ImageOps::unpremultiplied(streetRear());
    const FloatImage mask = paintMask(u, RacerTheme::street);
    EXPECT_GT(mask.at(100, 60).r, 0.99f);
    EXPECT_LT(mask.at(2, 2).r, 0.01f);
    // The glass strip is narrower than the closing radius, so it is filled.
    EXPECT_GT(mask.at(100, 23).r, 0.9f);
    const FloatImage space = paintMask(u, RacerTheme::space);
    EXPECT_LT(space.at(100, 60).r, 0.01f);  // a red body is no white space paint
}

TEST(VehicleLookPaint, RainbowRunsCornerToCorner) {
    const FloatImage wide = rainbowImage(200, 50);
    EXPECT_GT(wide.at(0, 49).r, 0.95f);  // lower-left: red
    EXPECT_LT(wide.at(0, 49).g, 0.25f);
    EXPECT_EQ(rainbowImage(200, 50), wide);
    EXPECT_EQ(wide.at(199, 0).a, 1);
}

}  // namespace
}  // namespace RacerRendering
