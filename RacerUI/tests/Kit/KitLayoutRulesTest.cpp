// The kit's small layout rules: how much of a strength bar is filled, and which of a view's
// arrangements fits the width it is offered.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "RacerUI/Kit/FirstThatFits.h"
#include "RacerUI/Kit/StatBar.h"

namespace {

using namespace RacerUI;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(StatBar, FillsTheShareButNeverLessThanADot) {
    struct Case {
        double value, fill;
    } cases[] = {{0, 12}, {100, 200}, {150, 200}, {-5, 12}, {nan, 12}, {50, 100}, {3, 12}, {10, 20}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(statBarFillWidth(c.value, 200, 12), c.fill) << c.value;
}

TEST(FirstThatFits, TakesTheFirstArrangementWithinTheWidthElseTheLast) {
    const std::vector<double> widths{300, 180, 120};
    struct Case {
        double offered;
        std::size_t chosen;
    } cases[] = {{400, 0}, {300, 0}, {300.4, 0}, {299, 1}, {180, 1}, {179, 2}, {120, 2}, {10, 2}, {0, 2},
                 {-5, 2}, {nan, 0}, {infinity, 0}};
    for (const auto& c : cases) EXPECT_EQ(firstThatFits(c.offered, widths), c.chosen) << c.offered;
    EXPECT_EQ(firstThatFits(100, std::vector<double>{}), 0u);
    // A later arrangement that needs more than an earlier one never wins over it.
    EXPECT_EQ(firstThatFits(250, std::vector<double>{260, 300, 240}), 2u);
}

}  // namespace
