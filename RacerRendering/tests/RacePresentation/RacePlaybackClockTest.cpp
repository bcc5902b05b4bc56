// The playback state machine and the phase of a race at a time.
#include <gtest/gtest.h>

#include <limits>

#include "PresentationFixtures.h"
#include "RacerRendering/RacePresentation/RacePlaybackClock.h"
#include "RacerRendering/RacePresentation/RacePresentationTimeline.h"

namespace RacerRendering {
namespace {

using PresentationTests::inf;
using PresentationTests::nan;
using State = RacePlaybackClock::State;

TEST(RacePlaybackClock, Construction) {
    const RacePlaybackClock clock(3, 41.5);
    EXPECT_EQ(clock, (RacePlaybackClock{3, 41.5}));
    EXPECT_EQ(clock.state, State::ready);
    // Time runs on one axis with the race start at 0, so a ready clock stands at minus its
    // countdown.
    EXPECT_EQ(clock.time, -3);
    EXPECT_FALSE(clock.isRunning());
    EXPECT_EQ(clock.countdownRemaining(), 3);
    // A negative countdown means none, but one that is not finite falls back to 3. A duration has
    // no such fallback: negative, infinite or nan all become 0.
    EXPECT_EQ(RacePlaybackClock(-2, 10).countdown, 0);
    EXPECT_EQ(RacePlaybackClock(inf, 10).countdown, 3);
    EXPECT_EQ(RacePlaybackClock(nan, 10).countdown, 3);
    EXPECT_EQ(RacePlaybackClock(3, -1).duration, 0);
    EXPECT_EQ(RacePlaybackClock(3, inf).duration, 0);
    EXPECT_EQ(RacePlaybackClock(3, nan).duration, 0);

    const RacePresentationTimeline timeline(PresentationTests::playerWin());
    const RacePlaybackClock fromTimeline(timeline);
    EXPECT_EQ(fromTimeline.countdown, 3);
    // The player wins at 30 and playback runs 1.5 s longer, so the clock stops before the rival's
    // finish at 33.25.
    EXPECT_EQ(fromTimeline.duration, 31.5);
}

TEST(RacePlaybackClock, Transitions) {
    enum class Op { start, advance, pause, resume, finish, seek };
    // The value matters to advance and seek alone; the other operations ignore it.
    struct Step { Op op; double value; State state; double time; };
    // One clock (countdown 3, duration 41.5) taken through every operation in turn.
    const Step steps[] = {
        {Op::advance, 1, State::ready, -3},  // not running yet
        {Op::seek, -1, State::ready, -1},    // a seek while ready keeps the state
        {Op::start, 0, State::countdown, -3},
        {Op::advance, 0.5, State::countdown, -2.5},
        {Op::advance, -1, State::countdown, -2.5},  // a negative step counts as 0
        {Op::advance, nan, State::countdown, -2.5},
        {Op::pause, 0, State::paused, -2.5},
        {Op::advance, 1, State::paused, -2.5},
        {Op::seek, -1.2, State::paused, -1.2},
        {Op::resume, 0, State::countdown, -1.2},
        {Op::resume, 0, State::countdown, -1.2},  // not paused: no change
        {Op::advance, 1.2, State::racing, 0},
        {Op::seek, nan, State::racing, 0},
        {Op::seek, -10, State::countdown, -3},
        {Op::seek, 40, State::racing, 40},
        {Op::advance, 5, State::finished, 41.5},
        {Op::advance, 1, State::finished, 41.5},
        {Op::pause, 0, State::finished, 41.5},
        {Op::seek, 10, State::racing, 10},  // finished is left by seeking back
        {Op::pause, 0, State::paused, 10},
        {Op::seek, 100, State::finished, 41.5},
        {Op::start, 0, State::countdown, -3},
        {Op::finish, 0, State::finished, 41.5},
    };
    // Every step starts from the state the previous one left, so adding or moving a row changes
    // what later rows must expect. Times are held between −3 and 41.5: seeking to −10 gives −3,
    // and 40 + 5 stops at 41.5. Outside ready and paused, a seek picks the state from the new
    // time. A paused clock stays paused unless the seek reaches the end, which finishes it.
    RacePlaybackClock clock(3, 41.5);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& step = steps[i];
        switch (step.op) {
            case Op::start: clock.start(); break;
            case Op::advance: clock.advance(step.value); break;
            case Op::pause: clock.pause(); break;
            case Op::resume: clock.resume(); break;
            case Op::finish: clock.finish(); break;
            case Op::seek: clock.seek(step.value); break;
        }
        EXPECT_EQ(clock.state, step.state) << "step " << i;
        EXPECT_EQ(clock.time, step.time) << "step " << i;
    }
}

TEST(RacePlaybackClock, QuarterStepsReachTheStartExactlyAndStopAtTheEnd) {
    RacePlaybackClock clock(3, 41.5);
    clock.start();
    // Twelve steps of 0.25 make 3, and 0.25 is exact in binary, so the sum lands on 0 without
    // rounding and the test can ask for equality.
    for (int i = 0; i < 12; ++i) clock.advance(0.25);
    EXPECT_EQ(clock.time, 0);
    EXPECT_EQ(clock.state, State::racing);
    EXPECT_EQ(clock.countdownRemaining(), 0);
    clock.advance(50);
    EXPECT_EQ(clock.time, 41.5);
    EXPECT_EQ(clock.state, State::finished);

    RacePlaybackClock noCountdown(0, 10);
    noCountdown.start();
    EXPECT_EQ(noCountdown.state, State::racing);
    // With no countdown and no duration, time 0 is both the start and the end; the end wins, so
    // the clock never enters racing.
    RacePlaybackClock empty(0, 0);
    empty.start();
    EXPECT_EQ(empty.state, State::finished);
}

TEST(RacePhase, AtATime) {
    // Player wins at 30 (duration 31.5); the rival finishes at 33.25.
    const RacePresentationTimeline timeline(PresentationTests::playerWin());
    // The countdown phase carries the seconds left, limited to the full countdown: −10 still gives
    // 3, and so does a time that is not a number.
    EXPECT_EQ(timeline.phase(-2.2), RacePhase::countdown(2.2));
    EXPECT_EQ(timeline.phase(-10), RacePhase::countdown(3));
    EXPECT_EQ(timeline.phase(nan), RacePhase::countdown(3));
    EXPECT_EQ(timeline.phase(0), RacePhase::racing());
    EXPECT_EQ(timeline.phase(29.9), RacePhase::racing());
    // Each boundary belongs to the later phase: 30 is already finished and 31.5 already complete.
    EXPECT_EQ(timeline.phase(30), RacePhase::playerFinished());
    EXPECT_EQ(timeline.phase(31.5), RacePhase::complete());  // although the rival still runs
    EXPECT_EQ(timeline.phase(1e9), RacePhase::complete());
    // Two countdown phases are equal only if their remaining seconds match, not merely their kind.
    EXPECT_NE(RacePhase::countdown(1), RacePhase::countdown(2));
}

}  // namespace
}  // namespace RacerRendering
