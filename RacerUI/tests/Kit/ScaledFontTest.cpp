#include <limits>

#include <gtest/gtest.h>

#include "RacerUI/Kit/RacerScaledFont.h"

namespace {

using namespace RacerUI;

TEST(RacerScaledFont, GrowsWithTheTextScaleAndLargerTextUpToTheCap) {
    struct Case {
        double base, textScale;
        bool larger;
        double maxScale, size;
    };
    const Case cases[] = {
        {17, 1.0, false, 1.6, 17},    // default size: the designed size
        {17, 1.0, true, 1.6, 20.4},   // larger text at the default size
        {17, 0.8, false, 1.6, 17},    // a smaller desktop scale never shrinks text
        {17, 0.8, true, 1.6, 20.4},   // …and larger text still applies to the clamped factor
        {17, 1.5, true, 1.6, 27.2},   // capped at 17 × 1.6
        {17, 9.0, false, 1.6, 27.2},
        {17, 1.0, true, 1.1, 18.7},   // larger text with a cap below 1.2: base × maxScale
        {22, 1.25, false, 1.6, 27.5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(racerFontSizeForTextScale(c.base, c.textScale, c.larger, c.maxScale), c.size, 1e-9)
            << c.base << " " << c.textScale << " " << c.larger << " " << c.maxScale;
    }
}

TEST(RacerScaledFont, SmallBasesAndUndefinedValues) {
    // A base of 1 or less is not divided by: the scaled value itself is the factor.
    EXPECT_DOUBLE_EQ(racerFontSize(1.0, 1.3, false, 1.6), 1.3);
    EXPECT_DOUBLE_EQ(racerFontSize(0.5, 1.3, false, 1.6), 0.65);
    EXPECT_DOUBLE_EQ(racerFontSize(0.5, 0.2, false, 1.6), 0.5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_DOUBLE_EQ(racerFontSize(17, nan, false, 1.6), 17);  // an undefined factor counts as 1
    EXPECT_DOUBLE_EQ(racerFontSize(17, inf, true, 1.6), 27.2);
}

TEST(RacerTextStyles, ScaleWithTheDesktop) {
    EXPECT_DOUBLE_EQ(racerTextStyleSize(RacerTextStyle::largeTitle, 1.0), 34);
    EXPECT_DOUBLE_EQ(racerTextStyleSize(RacerTextStyle::caption2, 1.0), 11);
    EXPECT_DOUBLE_EQ(racerTextStyleSize(RacerTextStyle::headline, 1.5), 25.5);
    EXPECT_DOUBLE_EQ(racerTextStyleSize(RacerTextStyle::body, 0.0), 17);  // an unusable scale counts as 1
    EXPECT_TRUE(racerTextStyleIsBold(RacerTextStyle::headline));
    EXPECT_FALSE(racerTextStyleIsBold(RacerTextStyle::body));
}

}  // namespace
