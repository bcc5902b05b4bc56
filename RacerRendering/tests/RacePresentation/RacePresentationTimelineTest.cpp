// Building a race's presentation timeline and sampling it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PresentationFixtures.h"
#include "RacerRendering/RacePresentation/Fnv1aHash.h"
#include "RacerRendering/RacePresentation/RacePresentationTimeline.h"
#include "RavuzUzov/Base/SplitMix64.h"

namespace RacerRendering {
namespace {

using namespace PresentationTests;
using RavuzUzov::RaceOutcome;

TEST(RacePresentationTimeline, CopiesTheRaceAndFindsLeadChangesAndHalfway) {
    const RacePresentationTimeline timeline(playerWin());
    EXPECT_EQ(timeline.raceID, "race-1");
    EXPECT_EQ(timeline.eventID, "event-1");
    EXPECT_EQ(timeline.seed, 42u);
    EXPECT_EQ(timeline.playerVehicleID, "pro-speed");
    EXPECT_EQ(timeline.rivalVehicleID, "zero-rugged");
    EXPECT_EQ(timeline.track.sections.size(), 3u);
    EXPECT_EQ(timeline.countdown, 3.0);
    EXPECT_EQ(timeline.courseLength(), 1000);
    EXPECT_EQ(timeline.player.finishSpeed, 40);
    EXPECT_EQ(timeline.rival.finishSpeed, 32);

    // The first sample past each crossing, on the 1/60 s grid built by addition.
    ASSERT_EQ(timeline.leadChanges.size(), 2u);
    EXPECT_EQ(timeline.leadChanges[0].leader, RaceLead::behind);
    EXPECT_NEAR(timeline.leadChanges[0].time, 52.0 / 60, 1e-9);  // 2t² > 1.5 from t ≈ 0.866
    EXPECT_EQ(timeline.leadChanges[1].leader, RaceLead::ahead);
    EXPECT_NEAR(timeline.leadChanges[1].time, 1032.0 / 60, 1e-9);  // 8t − 136 > 1.5 from t = 17.1875
    double t = 0;
    for (int i = 0; i < 52; ++i) t += 1.0 / 60;
    EXPECT_EQ(timeline.leadChanges[0].time, t);  // by adding, not multiplying

    EXPECT_NEAR(timeline.halfwayTime, 17.5, 1e-9);
    EXPECT_GE(timeline.player.state(timeline.halfwayTime).distance, 500);
}

TEST(RacePresentationTimeline, FramesAcrossTheRace) {
    const RacePresentationTimeline timeline(playerWin());
    EXPECT_EQ(timeline.lastFinishTime(), 33.25);
    EXPECT_NEAR(timeline.endTime(), 34.45, 1e-12);
    EXPECT_EQ(timeline.duration(), 31.5);  // a win ends 1.5 s after the player's finish

    const RaceFrame start = timeline.frame(-3);
    EXPECT_EQ(start.elapsed, 0);
    EXPECT_EQ(start.playerDistance, 0);
    EXPECT_EQ(start.rivalDistance, 0);
    EXPECT_EQ(start.acceleration, 0);
    EXPECT_EQ(start.lead, RaceLead::level);
    EXPECT_EQ(start.lastLeadChange, std::nullopt);
    EXPECT_EQ(start.playerFinishTime, 30);
    EXPECT_EQ(timeline.frame(-10), start);
    EXPECT_EQ(timeline.frame(0), start);
    EXPECT_EQ(timeline.frame(nan), timeline.firstFrame());
    EXPECT_EQ(timeline.firstFrame(), start);

    struct Case {
        double time, player, rival, speed, rivalSpeed, acceleration;
        RaceLead lead;
    };
    const Case cases[] = {
        {5, 50, 96, 20, 32, 4, RaceLead::behind},                     // mid-race, rival ahead
        {20, 600, 576, 40, 32, 0, RaceLead::ahead},                   // after the pass
        {30, 1000, 896, 40, 32, 0, RaceLead::ahead},                  // the player's finish
        {33.25, 1098.3125, 1000, 20.5, 32, -6, RaceLead::ahead},      // the rival's finish
        {34.45, 1118.5925, 1020.28, 13.3, 13.3, -6, RaceLead::ahead},  // the end: both move together
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const RaceFrame frame = timeline.frame(c.time);
        EXPECT_NEAR(frame.elapsed, c.time, 1e-12);
        EXPECT_NEAR(frame.playerDistance, c.player, 1e-9);
        EXPECT_NEAR(frame.rivalDistance, c.rival, 1e-9);
        EXPECT_NEAR(frame.speed, c.speed, 1e-9);
        EXPECT_NEAR(frame.rivalSpeed, c.rivalSpeed, 1e-9);
        EXPECT_NEAR(frame.acceleration, c.acceleration, 1e-9);
        EXPECT_EQ(frame.lead, c.lead);
        EXPECT_EQ(frame.courseLength, 1000);
    }
    EXPECT_EQ(timeline.frame(5).lastLeadChange, timeline.leadChanges[0]);
    EXPECT_EQ(timeline.frame(20).lastLeadChange, timeline.leadChanges[1]);
    // Past the end the picture holds; the gap stays what it was at the later finish.
    EXPECT_EQ(timeline.frame(100), timeline.lastFrame());
    EXPECT_EQ(timeline.frame(inf), timeline.lastFrame());
    EXPECT_NEAR(timeline.lastFrame().gap(), timeline.frame(33.25).gap(), 1e-9);
    EXPECT_EQ(timeline.finalFrame(), timeline.frame(31.5));
    // The acceleration window shrinks to the elapsed time near the start.
    EXPECT_NEAR(timeline.frame(0.2).acceleration, 4, 1e-9);
}

TEST(RacePresentationTimeline, CurveAndRoughnessAreSmoothedAtThePlayer) {
    const RacePresentationTimeline timeline(playerWin());
    // At 500 the player is in the middle of the 200-long bend, farther than 24 from its ends.
    const double t = 17.5;
    const RaceFrame frame = timeline.frame(t);
    EXPECT_NEAR(frame.playerDistance, 500, 1e-9);
    EXPECT_NEAR(std::abs(frame.curve), 0.5 * 0.75, 1e-12);
    EXPECT_NEAR(frame.roughness, 0.6, 1e-12);
    EXPECT_EQ(timeline.frame(5).curve, 0);
}

TEST(RacePresentationTimeline, LeadFollowsTheOutcomeFromTheEarlierFinish) {
    // Rival ahead at the line by the gap, yet the summary says a player win from 30 s on.
    const RacePresentationTimeline timeline(playerWin());
    EXPECT_EQ(timeline.lead(29.9), RaceLead::ahead);
    EXPECT_EQ(timeline.lead(-2), RaceLead::level);
    EXPECT_EQ(timeline.lead(nan), RaceLead::level);
    EXPECT_EQ(timeline.lead(10), RaceLead::behind);
    EXPECT_EQ(timeline.lastLeadChange(nan), std::nullopt);
    EXPECT_EQ(timeline.lastLeadChange(0.5), std::nullopt);
    EXPECT_EQ(timeline.lastLeadChange(timeline.leadChanges[1].time), timeline.leadChanges[1]);

    auto tie = playerWin();
    tie.summary.outcome = RaceOutcome::tie;
    EXPECT_EQ(RacePresentationTimeline(tie).lead(31), RaceLead::level);
    auto loss = playerWin();
    loss.summary.outcome = RaceOutcome::rivalWin;
    EXPECT_EQ(RacePresentationTimeline(loss).lead(31), RaceLead::behind);
}

TEST(RacePresentationTimeline, AGapThatDrawsLevelAndGrowsBackIsNoChange) {
    // Player at a steady 20; the rival at 20.3, then 19.8, then 20.3 again: the gap grows to
    // 3, shrinks to 1 (level), then grows again on the same side.
    const auto race = result(timeline({segment(0, 10, 0, 20, 0), segment(10, 40, 200, 20, 0)}),
                             timeline({segment(0, 10, 0, 20.3, 0), segment(10, 10, 203, 19.8, 0),
                                       segment(20, 599 / 20.3, 401, 20.3, 0)}),
                             {section("long", 1000)}, RaceOutcome::rivalWin);
    const RacePresentationTimeline presentation(race);
    ASSERT_EQ(presentation.leadChanges.size(), 1u);
    EXPECT_EQ(presentation.leadChanges[0].leader, RaceLead::behind);
    EXPECT_NEAR(presentation.leadChanges[0].time, 5, 0.02);
    EXPECT_EQ(presentation.lead(18), RaceLead::level);
}

TEST(RacePresentationTimeline, PlaybackRules) {
    // A win at 40 against 44: the race ends 1.5 s after the player's finish.
    const RacePresentationTimeline win(finishing(40, 44, RaceOutcome::playerWin));
    EXPECT_EQ(win.duration(), 41.5);
    EXPECT_EQ(win.fastForwardWindow(), std::nullopt);
    EXPECT_EQ(win.lead(40), RaceLead::ahead);
    EXPECT_EQ(win.playbackTime(39, 0.25), 39.25);

    // A loss at 38 against 45: three times as fast from 39.2 to 44.5.
    const RacePresentationTimeline loss(finishing(45, 38, RaceOutcome::rivalWin));
    EXPECT_EQ(loss.duration(), 46.0);
    const auto window = loss.fastForwardWindow();
    ASSERT_TRUE(window);
    EXPECT_NEAR(window->start, 39.2, 1e-12);
    EXPECT_NEAR(window->end, 44.5, 1e-12);
    EXPECT_NEAR(loss.playbackTime(39.0, 0.25), 39.35, 1e-12);
    EXPECT_NEAR(loss.playbackTime(44.4, 0.1), 44.4 + 0.1 + (0.1 - 0.1 / 3), 1e-12);
    EXPECT_NEAR(loss.playbackTime(40, 0.1), 40.3, 1e-12);
    EXPECT_NEAR(loss.playbackTime(44.5, 0.1), 44.6, 1e-12);
    EXPECT_EQ(loss.playbackTime(40, 0), 40);
    EXPECT_EQ(loss.playbackTime(40, -1), 40);
    EXPECT_EQ(loss.playbackTime(40, nan), 40);
    EXPECT_TRUE(std::isnan(loss.playbackTime(nan, 0.1)));
    EXPECT_EQ(loss.playbackTime(-inf, 0.1), -inf);
    EXPECT_EQ(loss.playbackRate(39.1), 1);
    EXPECT_EQ(loss.playbackRate(39.2), 3);
    EXPECT_EQ(loss.playbackRate(44.5), 1);
    EXPECT_EQ(loss.playbackRate(nan), 1);

    // A player finishing 1.7 s or less after the rival gets no fast-forward.
    EXPECT_EQ(RacePresentationTimeline(finishing(39.7, 38, RaceOutcome::rivalWin)).fastForwardWindow(), std::nullopt);
    EXPECT_TRUE(RacePresentationTimeline(finishing(39.8, 38, RaceOutcome::rivalWin)).fastForwardWindow());
    // A tie keeps the full overrun.
    EXPECT_NEAR(RacePresentationTimeline(finishing(40, 40.005, RaceOutcome::tie)).duration(), 41.205, 1e-12);
}

TEST(RacePresentationTimeline, CountdownNumbers) {
    const RacePresentationTimeline timeline(playerWin());
    const std::pair<double, std::optional<int>> cases[] = {
        {-10, 3}, {-3, 3}, {-2.5, 3}, {-2.0, 2}, {-1.5, 2}, {-1.0, 1}, {-0.001, 1}, {0, std::nullopt},
        {5, std::nullopt}, {nan, 3},
    };
    for (const auto& [time, number] : cases) EXPECT_EQ(timeline.countdownNumber(time), number) << time;

    // A negative countdown is none at all; one that is not finite is 3.
    const RacePresentationTimeline none(playerWin(), -1);
    EXPECT_EQ(none.countdown, 0);
    EXPECT_EQ(none.countdownNumber(-0.5), std::nullopt);
    EXPECT_EQ(none.firstFrame(), timeline.firstFrame());
    EXPECT_EQ(RacePresentationTimeline(playerWin(), inf).countdown, 3);
    EXPECT_EQ(RacePresentationTimeline(playerWin(), nan).countdown, 3);
    EXPECT_EQ(RacePresentationTimeline(playerWin(), 1.5).countdownNumber(-10), 2);
}

TEST(RacePresentationTimeline, HalfwayOfARaceWithoutAFinishIsZero) {
    for (const double finish : {0.0, -1.0, inf, nan}) {
        auto race = playerWin();
        race.summary.playerFinishTime = finish;
        EXPECT_EQ(RacePresentationTimeline(race).halfwayTime, 0) << finish;
    }
}

TEST(RacePresentationTimeline, SceneSeedMixesTheRaceIDAndSeed) {
    const RacePresentationTimeline timeline(playerWin());
    std::uint64_t x = (fnv1aHash("race-1") ^ 42u) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    EXPECT_EQ(timeline.sceneSeed(), x);
    auto other = playerWin();
    other.attempt.id = "race-2";
    EXPECT_NE(RacePresentationTimeline(other).sceneSeed(), x);
}

TEST(RacePresentationTimelineDeathTest, RefusesACourseThatWasNeverValidated) {
    auto race = playerWin();
    race.attempt.course.sections.assign(129, section("s", 10));
    EXPECT_DEATH(RacePresentationTimeline{race}, "validated course");
    race.attempt.course.sections.assign(3, section("s", 4000));
    EXPECT_DEATH(RacePresentationTimeline{race}, "validated course");
}

}  // namespace
}  // namespace RacerRendering
