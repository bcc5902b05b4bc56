// The problem's written and spoken texts, and the cockpit's arrangement by the open width.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "RacerUI/Practice/CockpitArrangement.h"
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

}  // namespace
}  // namespace RacerUI
