// The kit's small layout rules: how much of a strength bar is filled, which of a view's
// arrangements fits the width it is offered, and how a row of tiles shares its width.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "RacerUI/Kit/FirstThatFits.h"
#include "RacerUI/Kit/RowShares.h"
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

TEST(RowShares, EqualSharesUnlessATileHoldsMoreAndNarrowingTowardTheFloors) {
    const std::vector<double> floors{66, 41, 34, 40};
    struct Case {
        const char* what;
        double offered;
        std::vector<double> needs, widths;
    };
    const Case cases[] = {
        {"all fit their share", 200, {40, 30, 20, 30}, {50, 50, 50, 50}},
        {"a long coin amount keeps its width", 273, {96, 50, 38, 48}, {96, 59, 59, 59}},
        // Giving the first its need lowers the others' share below the second's need.
        {"one after another", 240, {100, 55, 20, 25}, {100, 55, 42.5, 42.5}},
        {"exactly the needs", 232, {96, 50, 38, 48}, {96, 50, 38, 48}},
        // 25.5 short of 232: half of the 51 the tiles could give up together.
        {"half way to the floors", 206.5, {96, 50, 38, 48}, {81, 45.5, 36, 44}},
        {"the floors", 181, {96, 50, 38, 48}, {66, 41, 34, 40}},
        {"narrower than the floors", 100, {96, 50, 38, 48}, {66, 41, 34, 40}},
        {"not laid out yet", 0, {96, 50, 38, 48}, {66, 41, 34, 40}},
        {"no width", nan, {96, 50, 38, 48}, {96, 50, 38, 48}},
        {"any width", infinity, {96, 50, 38, 48}, {96, 50, 38, 48}},
        {"no tiles", 200, {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(rowShares(c.offered, c.needs, floors), c.widths) << c.what;
    // A tile without a floor, or with one above its need, keeps its need.
    EXPECT_EQ(rowShares(100, std::vector<double>{60, 60, 60}, std::vector<double>{30, 90}),
              (std::vector<double>{30, 60, 60}));
}

}  // namespace
