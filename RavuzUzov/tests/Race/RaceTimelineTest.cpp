// The stored-timeline rule and sampling positions and frames out of timelines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RavuzUzov/Race/RaceSimulation.h"
#include "RaceTestSupport.h"

namespace RavuzUzov {
namespace {

using namespace RaceTests;

// A segment whose end values follow from the motion formulas.
RaceMotionSegment motion(double t0, double d, double x0, double v0, double a, std::int64_t section = 0) {
    // End values are x0 + v0·d + a·d²/2 and v0 + a·d. The parentheses fix the order of the
    // floating-point operations, and so the rounding of the results. For example, motion(0, 0.008,
    // 0, 0, 10) ends at distance 0.00032 and speed 0.08.
    return {t0, t0 + d, x0, ((((a * 0.5) * d) * d) + ((d * v0) + x0)), v0, (d * a) + v0, a, section};
}

// Starts from the very end values of the previous segment, so time, distance and speed join
// without any rounding gap.
RaceMotionSegment after(const RaceMotionSegment& previous, double d, double a, std::int64_t section) {
    return motion(previous.endTime, d, previous.endDistance, previous.endSpeed, a, section);
}

// Finish time and course length are read from the last segment, so the end rule holds by
// construction and a refusal comes from the segments themselves. Needs at least one segment.
struct Timeline {
    std::vector<RaceMotionSegment> segments;
    double finishTime() const { return segments.back().endTime; }
    double courseLength() const { return segments.back().endDistance; }
    bool valid() const {
        try {
            RaceTimeline::validate(segments, finishTime(), courseLength());
            return true;
        } catch (const RaceSimulationError& error) {
            // A refusal for another reason still returns false, but fails the test here.
            EXPECT_EQ(error, RaceSimulationError::invalidTimeline());
            return false;
        }
    }
};

// Accelerate for three frames at 10 (to 0.24 units/s over 0.00288 units), then one more
// segment with the given acceleration, section index and duration.
Timeline twoSegments(double secondAcceleration, std::int64_t secondSection = 0, double secondDuration = 0.008) {
    // The result holds four segments: three at acceleration 10 and, at index 3, the varied one
    // that the tests below alter.
    Timeline timeline;
    timeline.segments.push_back(motion(0, 0.008, 0, 0, 10));
    timeline.segments.push_back(after(timeline.segments.back(), 0.008, 10, 0));
    timeline.segments.push_back(after(timeline.segments.back(), 0.008, 10, 0));
    timeline.segments.push_back(after(timeline.segments.back(), secondDuration, secondAcceleration, secondSection));
    return timeline;
}

TEST(RaceTimelineRule, AccelerationsSectionStepsAndDurations) {
    struct Case { const char* name; Timeline timeline; bool valid; };
    // The cases lie close to either side of a limit. Braking at -30 for 0.002 s leaves 0.24 - 0.06
    // = 0.18, while 0.0083 s would give 0.24 - 0.249 = -0.009, below rest. The longest accepted
    // duration is 1/120 s plus 1e-10; the refused one is less than 1e-11 longer.
    const Case cases[] = {
        {"hold", twoSegments(0), true},
        {"brake", twoSegments(-30, 0, 0.002), true},
        {"brake below rest", twoSegments(-30, 0, 0.0083), false},
        {"lowest rate", twoSegments(3.94), true},
        {"highest rate", twoSegments(23.3), true},
        {"rate 2", twoSegments(2), false},
        {"rate 23.31", twoSegments(23.31), false},
        {"next section", twoSegments(10, 1), true},
        {"skipped section", twoSegments(10, 2), false},
        {"section 128", twoSegments(10, 128), false},
        {"longest segment", twoSegments(0, 0, 0.008333333433333333), true},
        {"too long segment", twoSegments(0, 0, 0.00833333344), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.timeline.valid(), c.valid) << c.name;
}

TEST(RaceTimelineRule, EndsStartAndJoins) {
    const auto base = twoSegments(0);
    // The unaltered timeline must pass first, otherwise the refusals below would prove nothing
    // about their own change.
    ASSERT_TRUE(base.valid());
    // Each call alters its own copy of the segments, so changes don't add up. Finish time and
    // course length come in separately, to let them disagree with the segments.
    const auto check = [&](auto mutate, double finishTime, double courseLength) {
        auto segments = base.segments;
        mutate(segments);
        try {
            RaceTimeline::validate(segments, finishTime, courseLength);
            return true;
        } catch (const RaceSimulationError&) {
            return false;
        }
    };
    const double finish = base.finishTime();
    const double length = base.courseLength();
    const auto keep = [](auto&) {};
    EXPECT_TRUE(check(keep, finish, length));
    // The last segment must end exactly at the finish time and course length.
    EXPECT_FALSE(check(keep, finish + 0.0000001, length));
    // One representable step above the course length is already refused: the comparison has no
    // tolerance.
    EXPECT_FALSE(check(keep, finish, std::nextafter(length, 1e9)));
    EXPECT_FALSE(check(keep, std::numeric_limits<double>::quiet_NaN(), length));
    EXPECT_FALSE(check([](auto& s) { s.clear(); }, finish, length));
    // With every index at 1 there is no step between sections, so what is refused is a timeline
    // that doesn't start in section 0.
    EXPECT_FALSE(check([](auto& s) { for (auto& g : s) g.sectionIndex = 1; }, finish, length));
    // Here and for the start time, the smallest possible gap to the previous segment's end is
    // enough for a refusal.
    EXPECT_FALSE(check([](auto& s) { s[3].startSpeed = std::nextafter(s[3].startSpeed, 0.0); }, finish, length));
    EXPECT_FALSE(check([](auto& s) { s[3].startTime = std::nextafter(s[3].startTime, 1.0); }, finish, length));
    // No segment follows this one, so the changed end speed breaks no join, just the segment's own
    // formula.
    EXPECT_FALSE(check([](auto& s) { s[3].endSpeed += 0.001; }, finish, length));
    EXPECT_FALSE(check([](auto& s) { s[3].acceleration = std::numeric_limits<double>::infinity(); }, finish, length));
    // A motion that does not fit its own formula.
    EXPECT_FALSE(check([](auto& s) { s[3].endDistance += 0.000001; }, finish, length + 0.000001));
}

TEST(RaceTimelineRule, SpeedAboveTheCapIsRefused) {
    Timeline fast;
    // Each segment adds 23.3 × 0.008 = 0.1864 to the speed. The loop stops at the first end speed
    // above 82.6: 443 segments reach about 82.575 and the 444th about 82.762. Removing that one
    // makes the timeline valid again, so the cap alone caused the refusal.
    fast.segments.push_back(motion(0, 0.008, 0, 0, 23.3));
    while (fast.segments.back().endSpeed <= 82.6) fast.segments.push_back(after(fast.segments.back(), 0.008, 23.3, 0));
    EXPECT_FALSE(fast.valid());
    fast.segments.pop_back();
    EXPECT_TRUE(fast.valid());
}

// GoogleTest builds a new fixture object for each test, so the simulation runs anew each time and
// no test sees another's result.
class RaceSampling : public ::testing::Test {
protected:
    // A fast start then a braking section, so both racers brake and one finishes first.
    RaceSimulationResult result =
        RaceSimulation::run(attempt(course({section("fast", 300), section("tight", 120, 1, 1)}), 5));
};

TEST_F(RaceSampling, StartAndFinish) {
    const auto& timeline = result.playerTimeline;
    // NaN compares false with every number, so it has to be led to the start position just as
    // negative times are.
    for (const double t : {0.0, -0.0, -3.0, std::nan("")}) {
        EXPECT_EQ(timeline.position(t), (RacePosition{0, 0, 0, false})) << t;
    }
    // At the finish time and after it the racer stands at the full length with speed 0, in section
    // 1, the last of the two.
    EXPECT_EQ(timeline.position(timeline.finishTime), (RacePosition{timeline.courseLength, 0, 1, true}));
    EXPECT_EQ(timeline.position(1e9), (RacePosition{timeline.courseLength, 0, 1, true}));
    // A timeline without segments stays at the start and isn't finished, even at 3 s.
    EXPECT_EQ(RaceTimeline{}.position(3), (RacePosition{0, 0, 0, false}));
}

TEST_F(RaceSampling, SegmentBoundarySelectsTheFollowingSegment) {
    const auto& segments = result.playerTimeline.segments;
    // The last index tried is size - 2, as the final segment has no follower and its end is the
    // finish.
    for (const std::size_t k : {std::size_t{0}, std::size_t{7}, segments.size() / 2, segments.size() - 2}) {
        const auto& next = segments[k + 1];
        // The shared instant belongs to the later segment. The comparison is exact, so sampling at
        // a segment's start must give back its stored start values.
        EXPECT_EQ(result.playerTimeline.position(segments[k].endTime),
                  (RacePosition{next.startDistance, next.startSpeed, next.sectionIndex, false}));
    }
}

TEST_F(RaceSampling, PositionsAreMonotonicAndBrakingStaysInBounds) {
    const auto& timeline = result.playerTimeline;
    double lastDistance = 0;
    bool sawBraking = false;
    // A step of 0.0037 doesn't divide a 0.008 s segment evenly, so samples fall at varying places
    // within the segments.
    for (double t = 0; t < timeline.finishTime; t += 0.0037) {
        const auto p = timeline.position(t);
        EXPECT_GE(p.distance, lastDistance);
        lastDistance = p.distance;
    }
    for (const auto& s : timeline.segments) {
        if (s.acceleration >= 0) continue;
        sawBraking = true;
        const double mid = s.startTime + (s.endTime - s.startTime) / 2;
        const auto p = timeline.position(mid);
        EXPECT_GE(p.distance, s.startDistance);
        EXPECT_LE(p.distance, s.endDistance);
        EXPECT_GE(p.speed, s.endSpeed);
        EXPECT_LE(p.speed, s.startSpeed);
    }
    // Without a braking segment the loop above would check nothing and still pass.
    EXPECT_TRUE(sawBraking);
    // A braking segment sampled on its own never reports a negative speed.
    const RaceTimeline stop{{motion(0, 0.008, 0, 0.1, -30)}, 0.008, 0.0001};
    // The formula alone would give 0.1 - 30 × 0.0079 = -0.137. The time lies just before the
    // finish at 0.008, so the clamp in the segment is tested, not the finish position.
    EXPECT_EQ(stop.position(0.0079).speed, 0);
}

TEST_F(RaceSampling, FrameClampsToTheLaterFinish) {
    const double duration = result.summary.duration();
    EXPECT_EQ(duration, std::max(result.summary.playerFinishTime, result.summary.rivalFinishTime));
    const auto end = result.frame(duration);
    // The whole frame must be equal, so a time past the end is clamped before it is stored as
    // elapsed.
    EXPECT_EQ(result.frame(duration + 100), end);
    EXPECT_EQ(end.elapsed, duration);
    EXPECT_TRUE(end.player.finished && end.rival.finished);
    EXPECT_EQ(result.frame(-1).elapsed, 0);
    EXPECT_EQ(result.frame(std::nan("")).elapsed, 0);

    // The first to finish shows the full course at rest while the other still moves.
    const double first = std::min(result.summary.playerFinishTime, result.summary.rivalFinishTime);
    // If both finished together, no time between the finishes would exist and the checks below
    // would have no moving racer.
    ASSERT_LT(first, duration);
    const auto between = result.frame((first + duration) / 2);
    const bool playerFirst = result.summary.playerFinishTime < result.summary.rivalFinishTime;
    const auto& done = playerFirst ? between.player : between.rival;
    const auto& moving = playerFirst ? between.rival : between.player;
    EXPECT_TRUE(done.finished);
    EXPECT_EQ(done.speed, 0);
    EXPECT_FALSE(moving.finished);
    EXPECT_GT(moving.speed, 0);
}

}  // namespace
}  // namespace RavuzUzov
