// The problem's written and spoken texts, the cockpit's arrangement by the open width, and the
// screen's scale in a large window.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "RacerUI/Practice/CockpitArrangement.h"
#include "RacerUI/Practice/PracticeRoom.h"
#include "RacerUI/Practice/ProblemText.h"

namespace RacerUI {
namespace {

using RavuzUzov::EffortLevel;
using RavuzUzov::MathFact;
using RavuzUzov::MathOperation;

TEST(ProblemTexts, WrittenAndSpokenForms) {
    struct Case {
        MathOperation operation;
        EffortLevel level;
        std::int64_t lhs, rhs;
        std::string display, spoken;
    };
    // The written form uses the typographic minus, times and division signs, so a plain hyphen or
    // an x would not match. The effort level appears in neither text.
    const Case cases[] = {
        {MathOperation::addition, EffortLevel::easy, 3, 4, "3 + 4", "3 plus 4"},
        {MathOperation::subtraction, EffortLevel::medium, 12, 5, "12 \u2212 5", "12 minus 5"},
        {MathOperation::multiplication, EffortLevel::easy, 3, 4, "3 \u00D7 4", "3 times 4"},
        {MathOperation::division, EffortLevel::easy, 20, 4, "20 \u00F7 4", "20 divided by 4"},
    };
    for (const Case& c : cases) {
        const auto fact = MathFact::create(c.operation, c.level, c.lhs, c.rhs);
        EXPECT_EQ(displayText(fact), c.display);
        EXPECT_EQ(spokenText(fact), c.spoken);
    }
}

TEST(CockpitArrangement, SideBySideUntilTheProblemColumnCannotKeepItsMinimum) {
    struct Case {
        double width, minimum;
        CockpitArrangement expected;
    };
    // The expected values are the problem column, the keypad and whether they are stacked. At 1000
    // the keypad takes its full 440 and leaves 1000 - 24 - 440 = 536. At 700 both get (700 - 24) /
    // 2 = 338. At 650 the problem column holds its minimum of 360 and the keypad shrinks to 266;
    // at 640 only 256 would be left, so they are stacked.
    const Case cases[] = {
        {1000, 300, {536, 440, false}},
        {700, 300, {338, 338, false}},
        {650, 360, {360, 266, false}},
        {640, 360, {440, 0, true}},
        {400, 360, {400, 0, true}},
        // The open width of an ideal-size proposal: m + spacing + 440.
        {300 + 24 + 440, 300, {370, 370, false}},
        {500 + 24 + 440, 500, {500, 440, false}},
        // Narrower than the spacing.
        {10, 0, {0, 0, false}},
        {10, 100, {10, 0, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CockpitArrangement::arrange(c.width, c.minimum, 24), c.expected) << c.width << " " << c.minimum;
    }
}

// Sizes of zero or NaN give 1, as do compact and short screens however large the window is. At
// 1920 wide, a height of 600 gives 1.05 and one of 1000 gives 1.5, so the tighter side decides.
TEST(PracticeRoom, GrowsWithTheSmallerRatioInTwentiethsUpToOneAndAHalf) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double width, height;
        bool compact, shortScreen;
        double scale;
    } cases[] = {
        {0, 0, false, false, 1},           {nan, 900, false, false, 1},       {800, 520, false, false, 1},
        {1000, 740, false, false, 1},      {1156, 560, false, false, 1},      {1212, 900, false, false, 1.05},
        {1280, 720, false, false, 1.1},    {1920, 600, false, false, 1.05},   {1920, 1000, false, false, 1.5},
        {3840, 2000, false, false, 1.5},   {1920, 1000, true, false, 1},      {1920, 1000, false, true, 1},
    };
    for (const auto& c : cases) {
        // Allows for rounding, since steps such as 1.05 have no exact double.
        EXPECT_DOUBLE_EQ(PracticeRoom::scale(c.width, c.height, c.compact, c.shortScreen), c.scale)
            << c.width << " x " << c.height << (c.compact ? " compact" : "") << (c.shortScreen ? " short" : "");
    }
}

TEST(CockpitArrangement, AWiderKeypadInALargeRoom) {
    // The fourth argument replaces the keypad's usual limit of 440: 1650 - 36 - 660 = 954. In the
    // second call a minimum of 400 would leave the keypad 64, so the layout is stacked and takes
    // the open 500 rather than 660.
    EXPECT_EQ(CockpitArrangement::arrange(1650, 300, 36, 660), (CockpitArrangement{954, 660, false}));
    EXPECT_EQ(CockpitArrangement::arrange(500, 400, 36, 660), (CockpitArrangement{500, 0, true}));
}

}  // namespace
}  // namespace RacerUI
