// The ground kind of a stretch of course from its roughness and its turns' severity.
#include <gtest/gtest.h>

#include <limits>

#include "RacerUI/Kit/RaceGround.h"

namespace {

using RacerUI::classifyRaceGround;
using RacerUI::RaceGround;

constexpr auto S = RaceGround::straights;
constexpr auto T = RaceGround::turns;
constexpr auto R = RaceGround::rough;

TEST(RaceGround, ClassifiesRoughFirstThenTurnsWithATolerance) {
    struct Case {
        double roughness;
        double severity;
        RaceGround ground;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {0.0, 0.0, S},
        {0.49, 0.29, S},
        {0.5, 0.0, R},
        {0.5, 1.0, R},  // rough wins over turns
        {0.49, 0.3, T},
        // What smoothing makes of an authored 0.3 still counts as turns; what is plainly
        // below stays straights.
        {0.0, 0.2999999999999999, T},
        {0.4999999999999999, 0.0, R},
        {0.0, 0.2999, S},
        {nan, nan, S},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classifyRaceGround(c.roughness, c.severity), c.ground) << c.roughness << ' ' << c.severity;
    }
}

}  // namespace
