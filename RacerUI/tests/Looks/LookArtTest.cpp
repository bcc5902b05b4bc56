// The rules of a vehicle in its look: which layers show for which look and picture, where the
// trail starts, the particles, sparkles and glint at a time, the badge sizes, and the dressed
// picture taken from the renderer's cache before any base picture is loaded.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include <QImage>

#include "RacerRendering/VehicleLooks/VehicleLookRenderer.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Looks/LookArt.h"

namespace {

using namespace RacerUI;
using RacerRendering::RaceVehicleLook;
using RacerRendering::VehicleArtSpot;
using RavuzUzov::CosmeticColour;
using RavuzUzov::RacerTheme;
using RavuzUzov::ShineLook;
using RavuzUzov::TrailStyle;

// Every picture exists, but those named here.
LookArtPictureExists allBut(std::set<std::string> missing) {
    // The set is captured by value, since the returned function outlives the parameter. The name
    // is turned into a std::string because this set has no lookup by string_view.
    return [missing](RacerTheme, std::string_view name) { return !missing.contains(std::string(name)); };
}

// The smallest look used here that needs dressing: paint alone is enough to make a picture not
// plain.
RaceVehicleLook painted() {
    RaceVehicleLook look;
    look.paint = CosmeticColour{0.9, 0.1, 0.1};
    return look;
}

TEST(LookArtLayers, PlainArtForAStandardLookOrWithoutAnyPicture) {
    // Horn and engine are sounds with nothing to draw, so a look that has just these counts as
    // plain.
    RaceVehicleLook hornOnly;
    hornOnly.horn = RavuzUzov::HornSound::fanfare;
    hornOnly.engine = RavuzUzov::EngineSound::rumble;
    // After the look come the thumbnail flag, the motion flag and the test for which pictures
    // exist.
    const auto horn = lookArtLayers(RacerTheme::street, "pro-speed", hornOnly, false, true, allBut({}));
    EXPECT_TRUE(horn.plain);
    EXPECT_EQ(horn.sourceName, "VehicleShowroom-pro-speed");  // the picture exists all the same

    const auto none = lookArtLayers(RacerTheme::space, "balanced", painted(), true, true,
                                    allBut({"VehicleThumb-balanced", "VehicleShowroom-balanced"}));
    EXPECT_TRUE(none.plain);
    EXPECT_EQ(none.sourceName, "");

    // The application's own pictures: the street edition's only.
    EXPECT_FALSE(lookArtLayers(RacerTheme::street, "speed", painted(), false, true).plain);
    EXPECT_TRUE(lookArtLayers(RacerTheme::space, "speed", painted(), false, true).plain);
}

TEST(LookArtLayers, AMissingThumbnailIsDressedFromTheShowroomArtUnderTheThumbnailsName) {
    // The two names part here: artName tells which art the result counts as, sourceName which
    // picture is loaded for it. The kind follows the first, so the result is still treated as a
    // thumbnail.
    const auto layers = lookArtLayers(RacerTheme::street, "zippy-custom", painted(), true, true,
                                      allBut({"VehicleThumb-balanced"}));
    EXPECT_FALSE(layers.plain);
    EXPECT_EQ(layers.artName, "VehicleThumb-balanced");  // any other ID is drawn with its body's art
    EXPECT_EQ(layers.sourceName, "VehicleShowroom-balanced");
    EXPECT_EQ(layers.kind, RacerRendering::VehicleArtKind::thumbnail);
}

TEST(LookArtLayers, AThumbnailShowsOnlyTheBadgeOverItsPicture) {
    RaceVehicleLook look = painted();
    look.trailStyle = TrailStyle::hearts;
    look.shine = 3;
    look.shineLooks = {ShineLook::sparkle, ShineLook::glint, ShineLook::starTrail};
    // The same look is laid out twice with just the thumbnail flag changed, so the differences
    // below come from that flag and not from the look.
    const auto thumb = lookArtLayers(RacerTheme::street, "balanced", look, true, true, allBut({}));
    EXPECT_FALSE(thumb.trail);
    EXPECT_FALSE(thumb.sparkles);
    EXPECT_FALSE(thumb.glint);
    EXPECT_EQ(thumb.shine, 3);
    const auto showroom = lookArtLayers(RacerTheme::street, "balanced", look, false, true, allBut({}));
    EXPECT_TRUE(showroom.trail);
    EXPECT_TRUE(showroom.sparkles);
    EXPECT_TRUE(showroom.glint);
    // With motion off the glint is never shown.
    EXPECT_FALSE(lookArtLayers(RacerTheme::street, "balanced", look, false, false, allBut({})).glint);
}

TEST(LookArtLayers, TheUnderglowOnlyOnStreetWithAPoseSpot) {
    RaceVehicleLook look;
    look.glow = CosmeticColour{0.0, 1.0, 0.5};
    // Motion is off in these calls, which shows that the underglow, unlike the glint, does not
    // depend on it. The last call has paint but no glow colour, so street alone is not enough.
    const auto street = lookArtLayers(RacerTheme::street, "rugged", look, false, false, allBut({}));
    ASSERT_TRUE(street.underglow);
    EXPECT_EQ(street.underglowColour, QColor::fromRgbF(0.0f, 1.0f, 0.5f));
    EXPECT_FALSE(lookArtLayers(RacerTheme::space, "rugged", look, false, false, allBut({})).underglow);
    EXPECT_FALSE(lookArtLayers(RacerTheme::street, "rugged", painted(), false, false, allBut({})).underglow);
}

TEST(LookArtLayers, BadgeSizes) {
    // The values fit a share of the size with a floor. Full pictures: 0.13 of 300 is 39, while
    // 0.13 of 100 is 13 and is raised to 22. Thumbnails: 0.2 of 100 is 20, while 0.2 of 40 is 8
    // and is raised to 14.
    EXPECT_DOUBLE_EQ(lookArtBadgeSize(300, false), 39);
    EXPECT_DOUBLE_EQ(lookArtBadgeSize(100, false), 22);
    EXPECT_DOUBLE_EQ(lookArtBadgeSize(40, true), 14);
    EXPECT_DOUBLE_EQ(lookArtBadgeSize(100, true), 20);
}

TEST(LookArtTrail, TheOriginIsTheRightmostNozzleTheFirstOfEquals) {
    // Without nozzles a fixed origin is used, given like the nozzles in fractions of the picture.
    EXPECT_EQ(trailOrigin({}), QPointF(0.86, 0.5));
    // Two nozzles share the largest x of 0.8, so a later equal one must not replace the first: y
    // is 0.3, not 0.7.
    EXPECT_EQ(trailOrigin({{0.2, 0.4, 0.1}, {0.8, 0.3, 0.1}, {0.8, 0.7, 0.1}, {0.5, 0.5, 0.1}}), QPointF(0.8, 0.3));
    // Street art has no nozzles; the space edition's do.
    EXPECT_EQ(lookArtLayers(RacerTheme::street, "speed", painted(), false, true, allBut({})).trailOrigin, QPointF(0.86, 0.5));
    const auto space = lookArtLayers(RacerTheme::space, "speed", painted(), false, true, allBut({}));
    // The expected nozzles are measured from the art itself, so redrawn art does not need new
    // numbers here.
    const auto nozzles = RacerRendering::VehicleArtMeasure::of(RacerTheme::space, RacerRendering::RacerVehicleBody::speed,
                                                               RacerRendering::VehicleArtKind::showroom, "speed")
                             .nozzles;
    // With an empty list both sides below would be the default origin, and the comparison would
    // prove nothing about nozzles.
    ASSERT_FALSE(nozzles.empty());
    EXPECT_EQ(space.trailOrigin, trailOrigin(nozzles));
}

TEST(LookArtTrail, ParticlesStandEvenlySpreadAtTimeZero) {
    RaceVehicleLook look;
    look.trail = CosmeticColour{0.2, 0.4, 0.6};
    const double w = 300, v = 200;
    // With motion off trailTime gives 0 whatever the clock says, so a particle's place depends on
    // its index alone.
    const auto particles = trailParticles(look, {0.5, 0.5}, w, v, trailTime(1234.5, false));
    const double font = trailFontSize(w);
    EXPECT_EQ(font, 24);
    for (int i = 0; i < trailParticleCount; ++i) {
        // p is how far a particle has gone along the trail. For i = 8 it is 0.5: x is (0.5 + 0.3)
        // * 300 = 240 and the opacity is 0.5 * 0.9 = 0.45. Particles therefore grow and fade as
        // they leave the origin, and the sine term, also scaled by p, makes them sway more the
        // further they are.
        const double p = i / 16.0;
        const auto& particle = particles[std::size_t(i)];
        EXPECT_NEAR(particle.position.x(), (0.5 + 0.6 * p) * w, 1e-9) << i;
        EXPECT_NEAR(particle.position.y(), (0.5 - 0.18 * p + 0.06 * std::sin(2.1 * i) * p) * v, 1e-9) << i;
        // The scale is relative to the font size, so the product of the two is compared with the
        // wanted size: at p = 0.5 that is 0.0575 * 300 = 17.25.
        EXPECT_NEAR(particle.scale * font, (0.035 + 0.045 * p) * w, 1e-9) << i;
        EXPECT_NEAR(particle.opacity, (1 - p) * 0.9, 1e-9) << i;
        EXPECT_EQ(particle.colour, QColor::fromRgbF(0.2f, 0.4f, 0.6f)) << i;
    }
    // A canvas too narrow still draws symbols of 8.
    EXPECT_EQ(trailFontSize(50), 8);
    // Time moves every particle along its cycle.
    EXPECT_DOUBLE_EQ(trailTime(10, true), 6);
    // The time is passed in directly here, not through trailTime. Particle 0 then stands at p =
    // 0.25, which leaves an opacity of 0.75 * 0.9 = 0.675.
    const auto later = trailParticles(look, {0.5, 0.5}, w, v, 0.25);
    EXPECT_NEAR(later[0].opacity, 0.75 * 0.9, 1e-9);
}

TEST(LookArtTrail, SymbolsAndColoursByStyle) {
    RaceVehicleLook star;
    // The star trail needs neither a trail style nor a trail colour: on its own it gives gold
    // stars.
    star.shineLooks = {ShineLook::starTrail};
    EXPECT_EQ(trailSymbol(star), "star.fill");
    EXPECT_EQ(trailParticles(star, {}, 100, 100, 0)[3].colour, Palette::gold.toQColor());

    RaceVehicleLook coloured;
    coloured.trail = CosmeticColour{1, 0, 0};
    EXPECT_EQ(trailSymbol(coloured), "circle.fill");
    EXPECT_EQ(trailParticles(coloured, {}, 100, 100, 0)[5].colour, QColor(Qt::red));
    // Adding the star trail to a coloured trail replaces the circle, so the shine look wins the
    // choice of symbol.
    coloured.shineLooks = {ShineLook::starTrail};
    EXPECT_EQ(trailSymbol(coloured), "star.fill");

    RaceVehicleLook rainbow;
    rainbow.trailStyle = TrailStyle::rainbow;
    EXPECT_EQ(trailSymbol(rainbow), "circle.fill");
    const auto particles = trailParticles(rainbow, {}, 100, 100, 0);
    std::set<int> hues;
    for (int i = 0; i < trailParticleCount; ++i) {
        const QColor c = particles[std::size_t(i)].colour;
        // The hue steps by a sixth of the circle and starts again after six particles: particle 7
        // has the hue of particle 1, 1/6, and particle 6 is back at 0.
        EXPECT_NEAR(c.hsvHueF(), i % 6 == 0 ? 0.0 : (i % 6) / 6.0, 1e-3) << i;
        EXPECT_NEAR(c.hsvSaturationF(), 0.8, 1e-3);
        hues.insert(c.hsvHue());
    }
    // Particles with the same index modulo 6 share one colour, so the set ends with exactly six
    // whole-degree hues.
    EXPECT_EQ(hues.size(), 6u);

    RaceVehicleLook hearts;
    hearts.trailStyle = TrailStyle::hearts;
    EXPECT_EQ(trailSymbol(hearts), "heart.fill");
    // Hearts without a trail colour are white, where the star trail above falls back to gold.
    EXPECT_EQ(trailParticles(hearts, {}, 100, 100, 0)[0].colour, QColor(Qt::white));

    const std::pair<TrailStyle, std::string_view> symbols[] = {
        {TrailStyle::sparkles, "sparkle"},       {TrailStyle::rainbowSparkles, "sparkle"}, {TrailStyle::stars, "star.fill"},
        {TrailStyle::bubbles, "circle.circle"},  {TrailStyle::lightning, "bolt.fill"},     {TrailStyle::flags, "flag.checkered"},
        {TrailStyle::crowns, "crown.fill"}};
    for (const auto& [style, symbol] : symbols) {
        RaceVehicleLook look;
        look.trailStyle = style;
        EXPECT_EQ(trailSymbol(look), symbol);
    }
}

TEST(LookArtShine, SparklesRestAtEightTenthsAndTheGlintCrossesThenHides) {
    // The odd time of 77.7 must have no effect with motion off. A fixed pulse of 0.8 stands in for
    // the sine, giving a scale of 0.88 and an opacity of 0.85.
    for (const auto& sparkle : shineSparkles(200, 77.7, false)) {
        EXPECT_NEAR(sparkle.scale, 0.6 * 0.8 + 0.4, 1e-12);
        EXPECT_NEAR(sparkle.opacity, 0.75 * 0.8 + 0.25, 1e-12);
    }
    const auto still = shineSparkles(200, 0, false);
    // Positions are fixed fractions of the size: 0.3 and 0.42 of 200 here, 0.82 and 0.36 for the
    // last one checked.
    EXPECT_EQ(still[0].position, QPointF(60, 84));
    EXPECT_EQ(still[4].position, QPointF(164, 72));
    // Moving: sin(2.2 t + phase), never below 0.
    const auto moving = shineSparkles(200, 0, true);
    // Sparkle 0 has phase 0, so at time 0 its pulse is 0 and the scale is at its floor of 0.4.
    // Sparkle 1 has phase 1.3, so it is already bright.
    EXPECT_NEAR(moving[0].scale, 0.4, 1e-12);
    EXPECT_NEAR(moving[1].opacity, 0.75 * std::sin(1.3) + 0.25, 1e-12);
    EXPECT_NEAR(shineSparkleSymbolSize(200), 14, 1e-12);

    // For a size of 100 the band starts 70 left of the centre, is centred at 0.6, and by 2.0 rests
    // 70 to the right with opacity 0. The last check adds 3.2 and lands on the centre again, so
    // the crossing repeats with that period.
    const GlintBand start = glintBand(100, 0);
    EXPECT_DOUBLE_EQ(start.offset, -70);
    EXPECT_DOUBLE_EQ(start.opacity, 1);
    EXPECT_DOUBLE_EQ(start.width, 22);
    EXPECT_DOUBLE_EQ(start.height, 140);
    EXPECT_NEAR(glintBand(100, 0.6).offset, 0, 1e-9);
    const GlintBand hidden = glintBand(100, 2.0);
    EXPECT_DOUBLE_EQ(hidden.opacity, 0);
    EXPECT_DOUBLE_EQ(hidden.offset, 70);
    EXPECT_NEAR(glintBand(100, 3.2 + 0.6).offset, 0, 1e-9);
}

TEST(LookArtShine, BadgeMetrics) {
    const auto none = shineBadgeMetrics(0, 40);
    EXPECT_EQ(none.star, Palette::edge.toQColor());
    EXPECT_DOUBLE_EQ(none.frame, 44);
    EXPECT_DOUBLE_EQ(none.numberSize, 0.34 * 40);
    EXPECT_EQ(shineBadgeMetrics(1, 40).star, Palette::gold.toQColor());
    // 99 and 100 stand on either side of the step to three digits, where the number shrinks from
    // 0.34 to 0.26 of the size, 13.6 to 10.4 at 40, to fit the star.
    EXPECT_DOUBLE_EQ(shineBadgeMetrics(99, 40).numberSize, 0.34 * 40);
    EXPECT_DOUBLE_EQ(shineBadgeMetrics(100, 40).numberSize, 0.26 * 40);
    EXPECT_DOUBLE_EQ(shineBadgeMetrics(100, 40).numberWidth, 20);
    EXPECT_DOUBLE_EQ(shineBadgeMetrics(100, 40).numberDrop, 2);
}

TEST(LookArtPicture, ACachedLookNeverLoadsItsBasePicture) {
    // The cache is static and shared by the whole process, so it is emptied first; a picture left
    // by an earlier test would keep the load count at 0.
    RacerRendering::VehicleLookRenderer::clearPictureCache();
    RaceVehicleLook look = painted();
    look.shine = 2;
    const auto layers = lookArtLayers(RacerTheme::street, "handling", look, true, false, allBut({}));
    int loads = 0;
    // Counts how often a base picture is asked for and checks that the thumbnail's name is the one
    // requested.
    const LookArtPictureSource source = [&](RacerTheme, std::string_view name) -> std::optional<QImage> {
        ++loads;
        EXPECT_EQ(name, "VehicleThumb-handling");
        QImage base(64, 40, QImage::Format_RGBA8888_Premultiplied);
        base.fill(Qt::white);
        return base;
    };
    const auto first = lookArtDressedPicture(layers, RacerTheme::street, look, source);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), QSize(64, 40));
    const auto second = lookArtDressedPicture(layers, RacerTheme::street, look, source);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(*first, *second);

    // No base picture: none, and nothing is asked for a plain look.
    const LookArtPictureSource missing = [&](RacerTheme, std::string_view) -> std::optional<QImage> { ++loads; return std::nullopt; };
    // The paint differs from the cached look's, so the cache cannot answer and the missing source
    // has to be asked.
    RaceVehicleLook other = painted();
    other.paint = CosmeticColour{0, 0, 1};
    EXPECT_FALSE(lookArtDressedPicture(lookArtLayers(RacerTheme::street, "handling", other, true, false, allBut({})),
                                       RacerTheme::street, other, missing));
    EXPECT_FALSE(lookArtDressedPicture(lookArtLayers(RacerTheme::street, "handling", RaceVehicleLook{}, true, false, allBut({})),
                                       RacerTheme::street, RaceVehicleLook{}, missing));
    // One load came from the first dressing and one from the failed attempt with blue paint; the
    // plain look added none.
    EXPECT_EQ(loads, 2);
}

}  // namespace
