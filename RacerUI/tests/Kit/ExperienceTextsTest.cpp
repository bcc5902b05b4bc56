// The rules behind the level ring, the level chip, the rival's tag and the count-up.

#include <cmath>
#include <limits>

#include <QLocale>
#include <gtest/gtest.h>

#include "RacerUI/Kit/ExperienceTexts.h"

namespace {

using namespace RacerUI;

// Number texts follow the default locale, so each test starts in US English. The destructor sets
// the C locale, which also undoes a switch made inside a test.
class ExperienceTexts : public ::testing::Test {
protected:
    ExperienceTexts() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~ExperienceTexts() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(ExperienceTexts, RingCounterSplitsWholeLevelsFromTheFraction) {
    struct Case {
        double progress;
        std::int64_t level;  // shown from base level 3
        double fraction;
        double fill;  // what the ring draws
    };
    // For 2.25 from base level 3, two whole levels give level 5 and 0.25 is left for the ring. A
    // negative progress keeps its negative fraction, and only the fill raises it to the dot.
    const Case cases[] = {
        {0.0, 3, 0.0, 0.001},  // the dot at twelve o'clock
        {0.5, 3, 0.5, 0.5},
        {1.0, 4, 0.0, 0.001},  // exactly one level: the next level and the dot
        {2.25, 5, 0.25, 0.25},
        {3.0, 6, 0.0, 0.001},
        {-0.5, 3, -0.5, 0.001},  // never below the base level
        {NAN, 3, 0.0, 0.001},
    };
    for (const Case& c : cases) {
        const auto split = ringCounterSplit(3, c.progress);
        EXPECT_EQ(split.level, c.level) << c.progress;
        EXPECT_DOUBLE_EQ(split.fraction, c.fraction) << c.progress;
        EXPECT_DOUBLE_EQ(ringFillFraction(split.fraction), c.fill) << c.progress;
    }
    EXPECT_DOUBLE_EQ(ringFillFraction(1.5), 1.0);
    // Adding two levels to the largest level would overflow, so the sum stays at the maximum.
    EXPECT_EQ(ringCounterSplit(std::numeric_limits<std::int64_t>::max(), 2).level,
              std::numeric_limits<std::int64_t>::max());
}

TEST_F(ExperienceTexts, CountUpRoundsHalvesAwayFromZeroAndGroupsDigits) {
    EXPECT_EQ(countUpText(1234.5, " experience"), "+1,235 experience");
    EXPECT_EQ(countUpText(0, " experience"), "+0 experience");
    EXPECT_EQ(countUpText(119.49, ""), "+119");
    // A half goes away from zero on the negative side too. NaN counts as zero, and a value too
    // large for the integer stops at its maximum.
    EXPECT_EQ(countUpNumber(-2.5), -3);
    EXPECT_EQ(countUpNumber(NAN), 0);
    EXPECT_EQ(countUpNumber(1e30), std::numeric_limits<std::int64_t>::max());
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(countUpText(1234.5, " experience"), "+1.235 experience");
}

TEST_F(ExperienceTexts, DistanceToTheNextLevelNeverGoesBelowZero) {
    // 3000 − 1750 leaves 1,250, and the level named is the current one plus one.
    EXPECT_EQ(toNextLevelText(1750, 3, 3000), "1,250 more experience to level 4");
    EXPECT_EQ(toNextLevelText(3000, 3, 3000), "0 more experience to level 4");
    EXPECT_EQ(toNextLevelText(3100, 3, 3000), "0 more experience to level 4");
    // The true difference is 2^64 − 1, which no signed 64-bit integer can hold.
    EXPECT_EQ(toNextLevelText(std::numeric_limits<std::int64_t>::min(), 1, std::numeric_limits<std::int64_t>::max()),
              "0 more experience to level 2");  // a difference beyond the range counts as none
}

TEST_F(ExperienceTexts, LevelChipAndRivalTag) {
    // An empty label leaves the separator in place. The spoken form below uses a comma where the
    // chip shows a dot.
    EXPECT_EQ(levelBadgeText(12, ""), QString::fromUtf8("Level 12 \u00B7 "));
    EXPECT_EQ(levelBadgeText(4, "Road Racer"), QString::fromUtf8("Level 4 \u00B7 Road Racer"));
    EXPECT_EQ(levelBadgeAccessibleLabel(4, "Road Racer"), "Level 4, Road Racer");
    EXPECT_EQ(agentZeroLevelText(13), "Level 13");
    EXPECT_EQ(agentZeroLevelAccessibleLabel(13), "Zarov Edur is level 13");
}

}  // namespace
