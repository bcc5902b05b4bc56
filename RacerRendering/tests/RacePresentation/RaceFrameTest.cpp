// Frame values that do not come from a race, and the lead read from a gap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PresentationFixtures.h"
#include "RacerRendering/RacePresentation/RaceFrame.h"

namespace RacerRendering {
namespace {

using PresentationTests::inf;
using PresentationTests::nan;

// The gap is rival minus player, so a positive one puts the player behind. The level band includes
// both its edges: 1.5 is level, 1.51 is not. Not-a-number also reads as level, while an infinite
// gap takes the side of its sign.
TEST(RaceLead, FromGap) {
    const std::pair<double, RaceLead> cases[] = {
        {0, RaceLead::level},   {1.5, RaceLead::level},   {-1.5, RaceLead::level}, {nan, RaceLead::level},
        {1.51, RaceLead::behind}, {-1.51, RaceLead::ahead}, {inf, RaceLead::behind}, {-inf, RaceLead::ahead},
    };
    for (const auto& [gap, lead] : cases) EXPECT_EQ(raceLeadForGap(gap), lead) << gap;
    EXPECT_EQ(raceLeadText(RaceLead::behind), "behind");
}

TEST(RaceFrame, UnracedFrameAndDerivedValues) {
    // The length 0.25 is raised to 1, so 100 units travelled would be a progress of 100, held to
    // 1. The gap 97 − 100 = −3 lies beyond 1.5, which makes the player ahead.
    const RaceFrame frame = RaceFrame::unraced(5, 100, 97, 30, 0.25, 0.1, 0.2);
    EXPECT_EQ(frame.courseLength, 1);  // raised
    EXPECT_EQ(frame.rivalSpeed, 30);
    EXPECT_EQ(frame.acceleration, 0);
    EXPECT_EQ(frame.lead, RaceLead::ahead);
    EXPECT_EQ(frame.playerFinishTime, inf);
    EXPECT_EQ(frame.lastLeadChange, std::nullopt);
    EXPECT_EQ(frame.gap(), -3);
    EXPECT_EQ(frame.progress(), 1);
    EXPECT_EQ(frame.timeSinceFinish(), -inf);

    RaceFrame raced(42, 250, 260, 12, 1000, 0, 0, 11, -6, RaceLead::behind, 40, RaceLeadChange{3.5, RaceLead::behind});
    EXPECT_EQ(raced.progress(), 0.25);
    EXPECT_EQ(raced.timeSinceFinish(), 2);
    // A finish time that is not a number counts as no finish, giving −inf as for an unraced frame
    // instead of letting nan spread to the caller.
    raced.playerFinishTime = nan;
    EXPECT_EQ(raced.timeSinceFinish(), -inf);
    raced.playerDistance = -5;
    EXPECT_EQ(raced.progress(), 0);
    raced.playerDistance = nan;
    EXPECT_EQ(raced.progress(), 0);
    EXPECT_EQ(RaceFrame(0, 0, 0, 0, nan, 0, 0, 0, 0, RaceLead::level, 0, std::nullopt).courseLength, 1);
}

TEST(RaceFrame, ComparesEveryFieldIncludingTheLastLeadChange) {
    const RaceFrame a(1, 2, 3, 4, 100, 0, 0, 4, 0, RaceLead::behind, 50, std::nullopt);
    RaceFrame b = a;
    EXPECT_EQ(a, b);
    b.lastLeadChange = RaceLeadChange{0.5, RaceLead::behind};
    // Equality must see this field, or two frames differing just in their last pass would be taken
    // for the same picture.
    EXPECT_NE(a, b);
    RaceFrame c = a;
    c.acceleration = 0.1;
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace RacerRendering
