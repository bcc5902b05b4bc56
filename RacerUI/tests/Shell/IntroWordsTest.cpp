// The intro's three steps in each edition's words.
#include <gtest/gtest.h>

#include "RacerUI/Shell/IntroWords.h"

namespace {

using RacerUI::introSteps;
using RacerUI::IntroStep;

// Street is checked in full, including the short names that identify the steps. Space is checked
// where its wording differs: Energy for Fuel, hangar for garage, spacecraft for cars.
TEST(IntroWords, StepsUseTheEditionWords) {
    const auto street = introSteps(RavuzUzov::RacerTheme::street);
    // An assertion that stops the test, because the lines below index three steps and would read
    // past the end of a shorter list.
    ASSERT_EQ(street.size(), 3u);
    EXPECT_EQ(street[0], (IntroStep{"answer", "Answer math",
                                    "Take your time. Correct answers earn coins and fill your Fuel."}));
    EXPECT_EQ(street[1], (IntroStep{"build", "Build your garage", "Spend coins on cars and upgrades you keep forever."}));
    EXPECT_EQ(street[2], (IntroStep{"race", "Beat Zarov Edur",
                                    "Fill your Fuel, then race Zarov Edur to win his trophies."}));
    const auto space = introSteps(RavuzUzov::RacerTheme::space);
    EXPECT_EQ(space[0].body, "Take your time. Correct answers earn coins and fill your Energy.");
    EXPECT_EQ(space[1].title, "Build your hangar");
    EXPECT_EQ(space[1].body, "Spend coins on spacecraft and upgrades you keep forever.");
    EXPECT_EQ(space[2].body, "Fill your Energy, then race Zarov Edur to win his trophies.");
}

}  // namespace
