// Art kinds, the pose tables, the built-in measures and the accessory tables.
#include <gtest/gtest.h>

#include "RacerRendering/VehicleLooks/VehicleAccessoryMetrics.h"
#include "RacerRendering/VehicleLooks/VehicleArtMeasure.h"

namespace RacerRendering {
namespace {

using RavuzUzov::RacerTheme;
using B = RacerVehicleBody;
using K = VehicleArtKind;

// Raw names match by exact case, so "Thumbnail" is no kind at all. The prefixes are the ones the
// base picture names start with; changing one here without the pictures would break the lookup by
// name.
TEST(VehicleArtKind, RawValuesAndPrefixes) {
    EXPECT_EQ(vehicleArtKindFromRaw("thumbnail"), K::thumbnail);
    EXPECT_EQ(vehicleArtKindFromRaw("Thumbnail"), std::nullopt);
    EXPECT_EQ(cachePrefix(K::showroom), "VehicleShowroom-");
    EXPECT_EQ(cachePrefix(K::thumbnail), "VehicleThumb-");
    EXPECT_EQ(cachePrefix(K::rear), "PlayerRear-");
}

TEST(VehicleArtPoses, TablesAndTheirEdgeCases) {
    // The thumbnail reads the showroom entry.
    EXPECT_EQ(legendPose(RacerTheme::space, B::speed, K::thumbnail)->measure.decal, (VehicleArtSpot{0.69, 0.275, 0.025}));
    EXPECT_EQ(legendPose(RacerTheme::space, B::speed, K::thumbnail), legendPose(RacerTheme::space, B::speed, K::showroom));

    const auto legendRear = legendPose(RacerTheme::street, B::balanced, K::rear);
    // Stops the test here on a wrong count, because entries 0 and 5 are read by index below.
    ASSERT_EQ(legendRear->tailLights.size(), 10u);
    EXPECT_EQ(legendRear->tailLights[0], (VehicleArtRect{0.176, 0.527, 0.043, 0.055}));
    // Entry 5 mirrors entry 0 about the middle of the picture: 1 − (0.176 + 0.043) = 0.781. The
    // tolerance allows for rounding in that sum, while the width must match exactly.
    EXPECT_NEAR(legendRear->tailLights[5].x, 0.781, 1e-12);
    EXPECT_EQ(legendRear->tailLights[5].width, 0.043);
    const auto proRugged = proPose(RacerTheme::street, B::rugged, K::rear);
    EXPECT_NEAR(proRugged->tailLights.back().x, 0.68, 1e-12);
    EXPECT_EQ(proRugged->tailLights.back().height, 0.07);

    // Independent tables.
    EXPECT_EQ(legendPose(RacerTheme::space, B::balanced, K::rear)->plate, (VehicleArtSpot{0.27, 0.515, 0.016}));
    // Same theme, body and kind as the line above but another plate, so a lookup that read the
    // wrong table would fail one of the two.
    EXPECT_EQ(proPose(RacerTheme::space, B::balanced, K::rear)->plate, (VehicleArtSpot{0.5, 0.5, 0.018}));

    // The braces deduce a single function-pointer type, so both lookups must keep the same
    // signature. Each is then tried with every theme, body and kind, and each combination must
    // have a pose.
    for (const auto lookup : {legendPose, proPose}) {
        for (const auto theme : RavuzUzov::allRacerThemes) {
            for (const auto body : allRacerVehicleBodies) {
                for (const auto kind : allVehicleArtKinds) {
                    const auto pose = lookup(theme, body, kind);
                    ASSERT_TRUE(pose);
                    const bool street = theme == RacerTheme::street;
                    // Underglow and nozzles exclude each other: street poses have an underglow and
                    // no nozzles, the others have two to five nozzles and no underglow.
                    EXPECT_EQ(pose->measure.underglow.has_value(), street);
                    if (street) {
                        EXPECT_TRUE(pose->measure.nozzles.empty());
                    } else {
                        EXPECT_GE(pose->measure.nozzles.size(), 2u);
                        EXPECT_LE(pose->measure.nozzles.size(), 5u);
                    }
                    // Only street rear poses list tail lights; any other combination has an empty
                    // list, not a missing pose.
                    EXPECT_EQ(pose->tailLights.size(), street && kind == K::rear ? 10u : 0u);
                }
            }
        }
    }
}

TEST(VehicleArtMeasure, PosesAndBuiltInValues) {
    // A pro or legend ID takes its own table's pose; anything else the built-in values.
    EXPECT_EQ(VehicleArtMeasure::of(RacerTheme::street, B::speed, K::rear, "legend-speed"),
              legendPose(RacerTheme::street, B::speed, K::rear)->measure);
    // This is the pro table's plate; the legend table would give x 0.27 for the same vehicle.
    EXPECT_EQ(plateSpot(RacerTheme::space, B::balanced, K::rear, "pro-balanced"), (VehicleArtSpot{0.5, 0.5, 0.018}));
    const auto standard = VehicleArtMeasure::of(RacerTheme::street, B::speed, K::rear, "speed");
    // An ID that is just the body's name counts the same as no ID.
    EXPECT_EQ(standard, VehicleArtMeasure::of(RacerTheme::street, B::speed, K::rear, std::nullopt));
    EXPECT_EQ(standard.decal, (VehicleArtSpot{0.3, 0.47, 0.06}));
    EXPECT_EQ(standard.underglow, (VehicleArtSpot{0.5, 0.78, 0.86}));
    EXPECT_TRUE(standard.nozzles.empty());

    for (const auto theme : RavuzUzov::allRacerThemes) {
        for (const auto body : allRacerVehicleBodies) {
            const auto showroom = VehicleArtMeasure::of(theme, body, K::showroom, std::nullopt);
            EXPECT_EQ(showroom, VehicleArtMeasure::of(theme, body, K::thumbnail, std::nullopt));
            // A rear view shares no complete measure with the showroom view, so passing the wrong
            // kind changes the result for every theme and body.
            EXPECT_NE(showroom, VehicleArtMeasure::of(theme, body, K::rear, std::nullopt));
            EXPECT_EQ(plateSpot(theme, body, K::showroom, std::nullopt), plateSpot(theme, body, K::thumbnail, std::nullopt));
            // Rear plates sit on the vertical centre line in both themes.
            EXPECT_EQ(plateSpot(theme, body, K::rear, std::nullopt).x, 0.5);
            if (theme == RacerTheme::space) {
                EXPECT_FALSE(showroom.underglow);
                EXPECT_GE(showroom.nozzles.size(), 2u);
            } else {
                EXPECT_EQ(showroom.underglow->x, 0.5);
            }
        }
    }
    EXPECT_EQ(VehicleArtMeasure::of(RacerTheme::space, B::handling, K::rear, std::nullopt).nozzles.size(), 5u);
    EXPECT_EQ(plateSpot(RacerTheme::space, B::rugged, K::showroom, "zero-rugged"), (VehicleArtSpot{0.4, 0.64, 0.04}));
}

TEST(VehicleAccessoryMetrics, KeysMountsAndWheels) {
    using namespace VehicleAccessoryMetrics;
    // The ID has to belong to the given body. "legend-speed" with the rugged body gives no key,
    // nor does "pro-custom", whose ending names another vehicle than the body; without an ID the
    // body's own name is the key.
    EXPECT_EQ(accessoryVehicleKey(B::speed, "legend-speed"), "legend-speed");
    EXPECT_EQ(accessoryVehicleKey(B::rugged, "legend-speed"), std::nullopt);
    EXPECT_EQ(accessoryVehicleKey(B::speed, std::nullopt), "speed");
    EXPECT_EQ(accessoryVehicleKey(B::speed, "pro-custom"), std::nullopt);

    EXPECT_EQ(mount(RacerTheme::street, "speed", K::thumbnail), (Mount{{0.105, 0.69}, {0.467, 0.721}}));
    EXPECT_EQ(mount(RacerTheme::street, "speed", K::thumbnail), mount(RacerTheme::street, "speed", K::showroom));
    EXPECT_EQ(mount(RacerTheme::space, "legend-rugged", K::rear), (Mount{{0.16, 0.56}, {0.84, 0.56}}));
    // An unknown key gives no mount, so callers must handle the empty result.
    EXPECT_EQ(mount(RacerTheme::space, "zero", K::rear), std::nullopt);

    const auto handling = wheels(B::handling, K::rear, std::nullopt);
    ASSERT_EQ(handling.size(), 2u);
    EXPECT_EQ(handling[0], (Wheel{0.198, 0.782, 0.0035, 0.025}));
    // The second wheel mirrors the first: 1 − 0.198 = 0.802.
    EXPECT_EQ(handling[1].x, 0.802);
    EXPECT_EQ(wheels(B::rugged, K::rear, "rugged")[0].x, 0.238);
    const auto pro = wheels(B::rugged, K::rear, "pro-rugged");
    // The pro art has its own wheel positions, x 0.218 against 0.238 for the plain rugged art
    // above.
    EXPECT_EQ(pro[0], (Wheel{0.218, 0.665, 0.0035, 0.025}));
    EXPECT_DOUBLE_EQ(pro[1].x, 1 - 0.218);
    EXPECT_EQ(wheels(B::speed, K::showroom, "legend-speed")[1], (Wheel{0.827, 0.468, 0.014, 0.034}));
    // An ID of another body gives an empty list here, where accessoryVehicleKey gives nullopt, so
    // check for empty before indexing.
    EXPECT_TRUE(wheels(B::speed, K::showroom, "legend-rugged").empty());
}

}  // namespace
}  // namespace RacerRendering
