/*
 * Checks the colours of the course banner, the line widths of the coin and the conversion of QML
 * numbers to 64-bit integers. The banner tests first fix the tint for a look and edition, then
 * sample rendered pixels to see that the gradient is multiplied by it. The coin and number tests
 * call plain functions with values on both sides of their limits.
 */
#include <limits>

#include <gtest/gtest.h>

#include "RacerUI/Kit/QmlNumbers.h"
#include "RacerUI/Kit/RacerCoin.h"
#include "RacerUI/Kit/RacerCourseBanner.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace {

using namespace RacerUI;
using RacerRendering::ArtColour;
using RacerRendering::RaceLook;
using RavuzUzov::CourseStyle;
using RavuzUzov::RacerTheme;

TEST(RacerCourseBanner, TintsByLookAndEdition) {
    EXPECT_EQ(courseArtTint(RacerTheme::street, RaceLook::day), (ArtColour{1, 1, 1}));
    EXPECT_EQ(courseArtTint(RacerTheme::street, RaceLook::night), (ArtColour{0.42, 0.5, 0.78}));
    EXPECT_EQ(courseArtTint(RacerTheme::space, RaceLook::night), (ArtColour{0.55, 0.62, 0.86}));
    EXPECT_EQ(courseArtTint(RacerTheme::space, RaceLook::sunset), (ArtColour{1.0, 0.78, 0.66}));
    EXPECT_EQ(courseArtTint(RacerTheme::street, RaceLook::sunset), (ArtColour{1.0, 0.74, 0.58}));
    // An ion storm looks the same in both editions, unlike night and sunset.
    EXPECT_EQ(courseArtTint(RacerTheme::street, RaceLook::ionStorm), courseArtTint(RacerTheme::space, RaceLook::ionStorm));
}

TEST(RacerCourseBanner, WithoutArtTheGradientIsDrawnAndTinted) {
    EXPECT_EQ(courseArtImageName(std::nullopt), std::nullopt);
    EXPECT_EQ(courseArtImageName(CourseStyle::rough), std::nullopt);  // no course art ships yet

    // Day and night use the same size and edition, so the sampled rows can be compared with the
    // same two palette colours.
    const QImage day = courseBandPicture(CourseStyle::rough, RacerTheme::street, RaceLook::day, 40, 100);
    const QImage night = courseBandPicture(std::nullopt, RacerTheme::street, RaceLook::night, 40, 100);
    ASSERT_EQ(day.size(), QSize(40, 100));
    // Top: raised, bottom: night; the day tint leaves them as they are.
    const QColor top = day.pixelColor(20, 0);
    // The tolerance covers the rounding to 8-bit channels, whose steps are about 0.004, and the
    // gradient's small shift within the sampled row.
    EXPECT_NEAR(top.redF(), Palette::raised.red, 0.01);
    EXPECT_NEAR(top.blueF(), Palette::raised.blue, 0.01);
    EXPECT_NEAR(day.pixelColor(20, 99).blueF(), Palette::night.blue, 0.01);
    // A street night multiplies by (0.42, 0.5, 0.78).
    const QColor tinted = night.pixelColor(20, 0);
    EXPECT_NEAR(tinted.redF(), Palette::raised.red * 0.42, 0.01);
    EXPECT_NEAR(tinted.greenF(), Palette::raised.green * 0.5, 0.01);
    EXPECT_NEAR(tinted.blueF(), Palette::raised.blue * 0.78, 0.01);
}

// At size 40 the rim is 2.8, or 7 percent. The same share of 10 would be 0.7, so the minimum of
// 1.5 takes over; likewise the ring's 0.4 becomes 1.
TEST(RacerCoin, LineWidthsHaveMinimums) {
    const auto small = racerCoinMetrics(10);
    EXPECT_DOUBLE_EQ(small.rimWidth, 1.5);
    EXPECT_DOUBLE_EQ(small.ringWidth, 1.0);
    const auto large = racerCoinMetrics(40);
    EXPECT_DOUBLE_EQ(large.rimWidth, 2.8);
    EXPECT_DOUBLE_EQ(large.ringWidth, 1.6);
    EXPECT_DOUBLE_EQ(large.starSize, 14.4);
    EXPECT_DOUBLE_EQ(large.ringInset, 6.8);
}

TEST(QmlNumbers, AmountsFromQmlAreTruncatedAndClamped) {
    EXPECT_EQ(int64FromQmlNumber(2.9), 2);
    EXPECT_EQ(int64FromQmlNumber(-2.9), -2);
    EXPECT_EQ(int64FromQmlNumber(std::numeric_limits<double>::quiet_NaN()), 0);
    // Casting a double outside the 64-bit range is undefined in C++, so the limits have to be
    // applied before the cast.
    EXPECT_EQ(int64FromQmlNumber(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(int64FromQmlNumber(-1e30), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(int64FromQmlNumber(9007199254740993.0), 9007199254740992);  // as exact as a double is
}

}  // namespace
