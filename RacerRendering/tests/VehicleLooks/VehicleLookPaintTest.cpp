// The paint stage on small fixture pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "RacerRendering/RacePresentation/VehicleArtIdentity.h"
#include "RacerRendering/VehicleLooks/PixelOps.h"
#include "RacerRendering/VehicleLooks/VehicleLookPaint.h"

namespace RacerRendering {
namespace {

using namespace VehicleLookRenderer;
using RavuzUzov::CosmeticColour;
using RavuzUzov::FinishStyle;
using RavuzUzov::RacerTheme;

// The smallest channel follows from the saturation: 0.84 × (1 − 0.86) = 0.1176. Alpha is 1, so the
// premultiplied and plain values are the same.
constexpr Rgba bodyRed{0.84f, 0.1176f, 0.1512f, 1};   // hue ≈ 357, saturation 0.86, value 0.84
// Its hue is about 359, right beside the body's 357, so brightness (1.0 against 0.84) tells the
// two apart rather than hue.
constexpr Rgba lightRed{1.0f, 0.08f, 0.1f, 1};        // bright tail-light red
constexpr Rgba warmStripe{0.9f, 0.6f, 0.342f, 1};     // hue ≈ 40
constexpr Rgba glass{0.1f, 0.12f, 0.16f, 1};

// Street rear art of the balanced body, 200 × 100: a red body with a stripe band, bright
// red tail lights inside the built-in rectangles (x 0.14…0.36 and 0.64…0.86, y 0.49…0.56)
// and one more bright red patch outside them.
FloatImage streetRear() {
    // Later loops overwrite earlier ones, so the body comes first and the details go on top.
    // Whatever no loop touches stays clear, such as (2, 2), which the tests read as background.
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
    // As fractions the lights span x 0.15 to 0.35 and 0.65 to 0.85, y 0.50 to 0.55. That keeps
    // them one or two pixels inside the built-in rectangles on each side, so the rectangles do not
    // cut them off.
    for (int y = 50; y < 55; ++y) {
        for (int x = 30; x < 70; ++x) art.at(x, y) = lightRed;
        for (int x = 130; x < 170; ++x) art.at(x, y) = lightRed;
    }
    for (int y = 70; y < 76; ++y) {
        for (int x = 90; x < 110; ++x) art.at(x, y) = lightRed;  // not a tail light
    }
    return art;
}

// Gives the largest difference in any one channel of any pixel, and 0 for an empty picture. It
// walks the pixels of the first picture and reads the second at the same index, so both must have
// the same size.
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
    // The empty job has no paint, stripe or finish. A small tolerance is allowed because the
    // colours may be divided by alpha and multiplied back on the way.
    EXPECT_LT(maxDifference(renderPaint(art, RacerTheme::street, VehicleArtKind::showroom, RacerVehicleBody::balanced, {},
                                        std::nullopt),
                            art),
              1e-5);
}

TEST(VehicleLookPaint, BlueStreetRearKeepsItsTailLightsOnly) {
    const FloatImage art = streetRear();
    // Paint only, with no stripe and no finish, so a change elsewhere than on the body points to
    // the paint rules or the masks.
    const VehiclePaintJob blue{CosmeticColour{0, 0, 1}, std::nullopt, std::nullopt};
    const FloatImage painted =
        renderPaint(art, RacerTheme::street, VehicleArtKind::rear, RacerVehicleBody::balanced, blue, "balanced");
    const Rgba body = painted.at(100, 60);
    EXPECT_GT(body.b, 0.7f);
    EXPECT_LT(body.r, 0.2f);
    // At fractions (0.25, 0.52), within the left tail-light rectangle. The patch read below has
    // the same colour at (0.5, 0.72), so only its position makes the difference.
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
        // Exact equality is meant: where the mask is black, a finish must hand back the same
        // floats, without rounding.
        EXPECT_EQ(applyFinish(finish, art, blackMask, std::nullopt), art) << RavuzUzov::Json::rawValue(finish);
    }
    const FloatImage whiteMask = ImageOps::constant(art.width, art.height, {1, 1, 1, 1});
    const FloatImage chrome = applyFinish(FinishStyle::chrome, art, whiteMask, std::nullopt);
    EXPECT_GT(maxDifference(chrome, art), 0.1);
    // Fade reaches the stripe colour (or the default slate) at the bottom of the body.
    const FloatImage plainWhite = ImageOps::constant(10, 100, {1, 1, 1, 1});
    const FloatImage toSlate = applyFinish(FinishStyle::fade, plainWhite, ImageOps::constant(10, 100, {1, 1, 1, 1}), std::nullopt);
    // Row 95 lies below the end of the gradient, where the full slate applies. White times 0.32 at
    // strength 0.85, plus 0.15 of the untouched white, gives 0.422.
    EXPECT_NEAR(toSlate.at(5, 95).b, 0.32 * 0.85 + 0.15, 1e-4);
    // Row 5 lies above the start of the gradient, where the multiplier is white and changes
    // nothing.
    EXPECT_NEAR(toSlate.at(5, 5).r, 1, 1e-5);
    const FloatImage toGreen = applyFinish(FinishStyle::fade, plainWhite, ImageOps::constant(10, 100, {1, 1, 1, 1}),
                                           CosmeticColour{0, 1, 0});
    // Pure green removes red from the effect, so only the 15 percent of unchanged white remains: 0
    // × 0.85 + 0.15.
    EXPECT_NEAR(toGreen.at(5, 95).r, 0.15, 1e-4);
    EXPECT_NEAR(toGreen.at(5, 95).g, 1, 1e-4);
}

TEST(VehicleLookPaint, PaintMaskCoversTheBodyOnly) {
    // The mask is made from colours with alpha divided out, the same input the paint stage gives
    // it.
    const FloatImage u = ImageOps::unpremultiplied(streetRear());
    const FloatImage mask = paintMask(u, RacerTheme::street);
    EXPECT_GT(mask.at(100, 60).r, 0.99f);
    EXPECT_LT(mask.at(2, 2).r, 0.01f);
    // The glass strip is narrower than the closing radius, so it is filled.
    EXPECT_GT(mask.at(100, 23).r, 0.9f);
    const FloatImage space = paintMask(u, RacerTheme::space);
    EXPECT_LT(space.at(100, 60).r, 0.01f);  // a red body is no white space paint
}

// The paint stage written the plain way, one whole picture per step, as the renderer first
// did it: the single pass over the changing pixels must give exactly these pixels.
namespace reference {

using namespace ImageOps;

// Each case builds a whole effect picture and a strength, and the last line mixes it over the
// input through the mask. With mask 1 and strength 0.9 a pixel becomes 90 percent effect and 10
// percent original; with mask 0 it stays as it was.
FloatImage finish(FinishStyle finish, const FloatImage& p, const FloatImage& mask, std::optional<CosmeticColour> stripe) {
    const int w = p.width;
    const int h = p.height;
    // Gradient points count y upwards from the bottom edge, while at() counts rows downwards, so
    // the top-left corner has y = h.
    const PixelPoint topLeft{0, static_cast<double>(h)};
    const PixelPoint bottomRight{static_cast<double>(w), 0};
    FloatImage effect;
    float strength = 0;
    switch (finish) {
        case FinishStyle::metallic:
            effect = blend(BlendMode::softLight, linearGradient(w, h, topLeft, {1, 1, 1, 0.9f}, bottomRight, {0, 0, 0, 0.6f}),
                           colourControls(p, 1.1f, 1.18f, 0));
            strength = 0.9f;
            break;
        case FinishStyle::pearl:
            effect = blend(BlendMode::screen,
                           linearGradient(w, h, topLeft, {1.0f, 0.82f, 0.95f, 1}, bottomRight, {0.78f, 0.97f, 1.0f, 1}), p);
            strength = 0.38f;
            break;
        case FinishStyle::glitter: {
            // Only the first noise channel counts, and only its peaks survive. Red is 14 × n −
            // 13.55, which is below zero until n is about 0.968 and 0.45 at n = 1; blue starts a
            // little earlier, at about 0.958. The clamp below turns the negative rest into black,
            // which adds nothing to the paint.
            ColourMatrix specks;
            specks.red = {14, 0, 0, 0};
            specks.green = {14, 0, 0, 0};
            specks.blue = {12, 0, 0, 0};
            specks.alpha = {0, 0, 0, 1};
            specks.bias = {-13.55f, -13.55f, -11.5f, 0};
            const FloatImage sparkle =
                clamped(colourMatrix(noise(w, h, std::max(w / 400.0, 1.5)), specks), {0, 0, 0, 1}, {1, 1, 1, 1});
            effect = blend(BlendMode::softLight, linearGradient(w, h, topLeft, {1, 1, 1, 0.7f}, bottomRight, {0, 0, 0, 0.3f}),
                           addition(sparkle, p));
            strength = 0.85f;
            break;
        }
        case FinishStyle::fade: {
            const Rgba fadeTo = stripe ? Rgba{float(stripe->red), float(stripe->green), float(stripe->blue), 1}
                                       : Rgba{0.25f, 0.25f, 0.32f, 1};
            // Above 62 percent of the height the multiplier is white and the paint is unchanged;
            // below 30 percent it is the full fade colour, with a blend in between.
            effect = blend(BlendMode::multiply, linearGradient(w, h, {0, 0.62 * h}, {1, 1, 1, 1}, {0, 0.3 * h}, fadeTo), p);
            strength = 0.85f;
            break;
        }
        case FinishStyle::chrome:
            effect = blend(BlendMode::softLight,
                           linearGradient(w, h, {0, 0.7 * h}, {0.85f, 0.93f, 1.0f, 1}, {0, 0.35 * h}, {0.2f, 0.18f, 0.2f, 1}),
                           colourControls(p, 0.12f, 1.55f, 0.06f));
            strength = 0.92f;
            break;
        case FinishStyle::rainbow:
            effect = blend(BlendMode::colour, rainbowImage(w, h), p);
            strength = 0.55f;
            break;
        case FinishStyle::coinGold: {
            // Two steps in a fixed order: the paint first takes the gold hue, then the light
            // gradient shades that result. Shading first would let the colour blend replace the
            // gradient's warm tint.
            const FloatImage gold =
                blend(BlendMode::colour, constant(w, h, {1.0f, 0.78f, 0.28f, 1}), colourControls(p, 1.0f, 1.2f, 0.04f));
            effect = blend(BlendMode::softLight,
                           linearGradient(w, h, topLeft, {1.0f, 0.97f, 0.85f, 0.9f}, bottomRight, {0.35f, 0.22f, 0, 0.6f}), gold);
            strength = 0.9f;
            break;
        }
    }
    // Strength scales the mask and not the effect, so soft mask edges fade out in proportion.
    return blendWithMask(effect, p, scaledMask(mask, strength));
}

// Builds the mask that brings the original tail lights back over the new paint. A pixel counts
// only if its colour passes the light rule and it lies in one of the rectangles; the result is
// then grown and blurred so the edge blends in.
FloatImage tailLightMask(const FloatImage& u, RacerVehicleBody body, std::optional<std::string_view> artID) {
    const int w = u.width;
    const int h = u.height;
    // Art with its own drawing uses the lower threshold; a missing ID is tested first and takes
    // 0.86.
    const double threshold = artID && VehicleArtIdentity::hasOwnArt(*artID) ? 0.78 : 0.86;
    FloatImage rects(w, h, {0, 0, 0, 1});
    for (const auto& r : tailLightRects(body, artID)) {
        // The table measures y down from the top, but rectangle() wants the lower edge measured up
        // from the bottom. For y 0.49, height 0.07 and a picture 100 high that is (1 − 0.56) × 100
        // = 44.
        rects = sourceOver(rectangle(w, h, {r.x * w, (1 - (r.y + r.height)) * h, r.width * w, r.height * h}), rects);
    }
    // Multiplying keeps only what both masks have, which drops the bright patch outside the
    // rectangles.
    const FloatImage lights = multiplyCompositing(applyCube({tailLightRule(threshold)}, u, true), rects);
    // Radii grow with the width, 1024 pixels being one unit, and have floors for small pictures.
    // At 200 wide, 3 × s is about 0.59 and becomes 1, and the blur of 0.29 becomes 0.5. At 2048
    // they are 6 and 3, or 2 and 1.5 for legend art.
    const double s = w / 1024.0;
    const bool legend = artID && artID->starts_with("legend-");
    const FloatImage dilated = morphologyMaximum(lights, static_cast<float>(std::max(legend ? s : 3 * s, 1.0)));
    return premultiplied(gaussianBlur(dilated, static_cast<float>(std::max(legend ? s * 0.75 : s * 1.5, 0.5))));
}

// Recolours the plain colours, widens the street paint inside the paint area, applies the finish,
// and restores the tail lights last. Both masks come from the unpainted picture, since after
// recolouring the red they look for is gone.
FloatImage renderPaint(const FloatImage& base, RacerTheme theme, VehicleArtKind kind, RacerVehicleBody body,
                       const VehiclePaintJob& job, std::optional<std::string_view> artID) {
    const FloatImage u = unpremultiplied(base);
    const std::vector<Rule> ruleList = rules(theme, job);
    const FloatImage recoloured = applyCube(ruleList, u, false);
    const FloatImage area = paintMask(u, theme);
    FloatImage painted = recoloured;
    if (theme == RacerTheme::street && job.paint) {
        // The first rule is taken as the paint rule and the last as the stripe rule, so rules()
        // must keep that order. The stripe rule goes along because the broad paint could otherwise
        // take over stripe pixels inside the area.
        std::vector<Rule> broad{broadStreetPaintRule(ruleList.front())};
        if (job.stripe) broad.push_back(ruleList.back());
        painted = blendWithMask(applyCube(broad, u, false), recoloured, area);
    }
    FloatImage p = premultiplied(painted);
    // The finish works on premultiplied colour, so this comes after the conversion above.
    if (job.finish) p = finish(*job.finish, p, area, job.stripe);
    // This has to be the last step: a finish applied afterwards would tint the restored lights.
    if (kind == VehicleArtKind::rear && theme == RacerTheme::street) p = blendWithMask(base, p, tailLightMask(u, body, artID));
    return p;
}

}  // namespace reference

// The red components of a mask, where the paint stage reads it.
std::vector<float> reds(const FloatImage& mask) {
    // Only the red channel carries the mask value, so the other channels may differ without
    // failing a comparison.
    std::vector<float> out;
    for (const auto& p : mask.pixels) out.push_back(p.r);
    return out;
}

TEST(VehicleLookPaint, OnePassGivesThePixelsOfThePlainPipeline) {
    // The fixture rear art with its body pushed against three edges of the picture (so the
    // masks' working boxes meet the picture's clamped edges there and stop inside it on the
    // left), with a soft pixel and an invalid clear pixel carrying colour.
    FloatImage picture = streetRear();
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Fills the right 50 columns, the top 12 rows and the bottom 4 rows. Every seventh
            // column is light red, so bright red also crosses the right tail-light rectangle and
            // lies outside it.
            if (x >= 150 || y < 12 || y >= 96) picture.at(x, y) = x % 7 == 0 ? lightRed : bodyRed;
        }
    }
    // Premultiplied red 0.2 at alpha 0.25 stands for a plain red of 0.8, so this pixel shows
    // whether alpha is divided out and put back alike in both versions.
    picture.at(5, 50) = {0.2f, 0.02f, 0.03f, 0.25f};
    // Alpha 0 with colour cannot come from premultiplying and has no plain colour, yet both
    // versions must still agree on it.
    picture.at(6, 50) = {0.3f, 0, 0, 0};
    const CosmeticColour blue{0.1, 0.3, 0.9};
    const CosmeticColour white{1, 1, 1};
    // Every art gets the paint-only jobs; the finishes take turns over the arts, and street
    // rear art gets them all.
    const std::vector<VehiclePaintJob> paintJobs{{blue, std::nullopt, std::nullopt},
                                                 {CosmeticColour{0.5, 0.5, 0.5}, CosmeticColour{1, 0.85, 0.1}, std::nullopt},
                                                 {std::nullopt, white, std::nullopt}};
    const std::vector<FinishStyle> finishes = RavuzUzov::allCases<FinishStyle>();
    struct Art {
        const char* name;
        RacerTheme theme;
        VehicleArtKind kind;
        RacerVehicleBody body;
        std::optional<std::string_view> artID;
    };
    const Art arts[] = {
        {"street rear", RacerTheme::street, VehicleArtKind::rear, RacerVehicleBody::balanced, "balanced"},
        {"street rear legend", RacerTheme::street, VehicleArtKind::rear, RacerVehicleBody::speed, "legend-speed"},
        {"street rear pro", RacerTheme::street, VehicleArtKind::rear, RacerVehicleBody::rugged, "pro-rugged"},
        {"street showroom", RacerTheme::street, VehicleArtKind::showroom, RacerVehicleBody::handling, std::nullopt},
        {"space rear", RacerTheme::space, VehicleArtKind::rear, RacerVehicleBody::balanced, std::nullopt},
    };
    for (std::size_t a = 0; a < std::size(arts); ++a) {
        const Art& art = arts[a];
        std::vector<VehiclePaintJob> jobs = paintJobs;
        for (std::size_t f = 0; f < finishes.size(); ++f) {
            // The first art gets every finish; art a gets those whose index leaves remainder a
            // when divided by 5, so art 1 gets finishes 1 and 6. Odd ones come with blue paint and
            // even ones with none, which tests a finish over the original body too.
            if (a == 0 || f % std::size(arts) == a) jobs.push_back({f % 2 ? std::optional(blue) : std::nullopt, white, finishes[f]});
        }
        // One set of masks per art, kept across its jobs. It must not outlive the art, because the
        // paint area depends on the theme and the tail lights on the body and art ID.
        BasePictureMasks masks;
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            SCOPED_TRACE(std::string(art.name) + ", job " + std::to_string(j));
            const FloatImage expected = reference::renderPaint(picture, art.theme, art.kind, art.body, jobs[j], art.artID);
            // Masks worked out by the first job are reused by the later ones.
            EXPECT_EQ(renderPaint(picture, art.theme, art.kind, art.body, jobs[j], art.artID, masks), expected);
        }
        const FloatImage u = ImageOps::unpremultiplied(picture);
        ASSERT_TRUE(masks.paintArea);
        // Checks the cached mask over the full picture, so its values outside the working box
        // count as well.
        EXPECT_EQ(reds(masks.paintArea->picture(picture.width, picture.height)), reds(paintMask(u, art.theme)));
        if (art.kind == VehicleArtKind::rear && art.theme == RacerTheme::street) {
            ASSERT_TRUE(masks.tailLights);
            EXPECT_EQ(reds(masks.tailLights->picture(picture.width, picture.height)),
                      reds(reference::tailLightMask(u, art.body, art.artID)));
            EXPECT_LT(masks.tailLights->box.width(), picture.width);  // worked out around the lights only
        }
    }
}

// Stored bytes in, stored bytes out: the bytes of the float picture, every pixel written.
TEST(VehicleLookPaint, StoredPicturesPaintLikeFloatPictures) {
    FloatImage art = streetRear();
    std::vector<std::uint8_t> in(static_cast<std::size_t>(art.width) * art.height * 4);
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) PixelOps::storeBytes(art.at(x, y), &in[(static_cast<std::size_t>(y) * art.width + x) * 4]);
    }
    // Reads the picture back from its bytes, so the float version starts from the same rounded
    // colours as the byte version. Otherwise rounding alone could make the results differ.
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) art.at(x, y) = PixelOps::loadBytes(&in[(static_cast<std::size_t>(y) * art.width + x) * 4]);
    }
    const VehiclePaintJob job{CosmeticColour{0, 0, 1}, CosmeticColour{1, 1, 1}, FinishStyle::pearl};
    const FloatImage painted = renderPaint(art, RacerTheme::street, VehicleArtKind::rear, RacerVehicleBody::balanced, job, "balanced");
    // The output starts as 0xAB and not zero, so a pixel that is skipped, even a clear one, shows
    // up as a mismatch.
    std::vector<std::uint8_t> expected(in.size()), out(in.size(), 0xAB);
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            PixelOps::storeBytes(painted.at(x, y), &expected[(static_cast<std::size_t>(y) * art.width + x) * 4]);
        }
    }
    BasePictureMasks masks;
    // The last number of each view is the bytes per row, here 200 × 4 = 800 with no padding.
    renderPaint(BytePictureView{in.data(), art.width, art.height, art.width * 4}, RacerTheme::street, VehicleArtKind::rear,
                RacerVehicleBody::balanced, job, "balanced", masks, BytePicture{out.data(), art.width, art.height, art.width * 4});
    EXPECT_EQ(out, expected);
}

TEST(VehicleLookPaint, RainbowRunsCornerToCorner) {
    const FloatImage wide = rainbowImage(200, 50);
    // Rows count downwards, so row 49 of 50 is the bottom one.
    EXPECT_GT(wide.at(0, 49).r, 0.95f);  // lower-left: red
    EXPECT_LT(wide.at(0, 49).g, 0.25f);
    // A second call of the same size must match exactly, so the picture may depend on nothing but
    // its size.
    EXPECT_EQ(rainbowImage(200, 50), wide);
    EXPECT_EQ(wide.at(199, 0).a, 1);
}

}  // namespace
}  // namespace RacerRendering
