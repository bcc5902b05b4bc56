// The course along one distance axis, and a racer's motion before and after the line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PresentationFixtures.h"
#include "RacerRendering/RacePresentation/Fnv1aHash.h"
#include "RacerRendering/RacePresentation/MotionTrack.h"
#include "RacerRendering/RacePresentation/RaceTrack.h"

namespace RacerRendering {
namespace {

using namespace PresentationTests;

// Course IDs whose hashes have known parity: even turns the first sharp turn +1.
constexpr const char* idWithParity(bool even) {
    // The hash of "a" is even and that of "b" is odd, so true gives "a" and false gives "b".
    // Testing the hash here rather than fixing the letters keeps the helper right if the parities
    // were swapped.
    return (fnv1aHash("a") % 2 == 0) == even ? "a" : "b";
}
// If both hashes had the same parity, one of the two requests could not be met and the direction
// tests would fail for the wrong reason.
static_assert(fnv1aHash("a") % 2 != fnv1aHash("b") % 2);

RavuzUzov::RaceCourse course(std::vector<RavuzUzov::CourseSection> sections, std::string id = "valley") {
    return {std::move(id), 1, std::move(sections)};
}

// Divides the strength out of each curve and leaves only the way it bends: 1, -1, or 0 for a
// straight. Straights are handled apart because their severity of 0 would give 0 / 0.
std::vector<double> directions(const RaceTrack& track) {
    std::vector<double> out;
    for (const auto& s : track.sections) out.push_back(s.severity == 0 ? 0 : s.curve / (s.severity * 0.75));
    return out;
}

TEST(RaceTrack, TurnDirections) {
    // Severities sit on both sides of the limit between gentle and sharp: 0.29 still follows an
    // earlier turn, while 0.3 counts as sharp and takes its own direction.
    const std::vector<RavuzUzov::CourseSection> sections = {
        section("straight", 50),     section("gentle-first", 50, 0.1), section("sharp-0", 50, 0.5),
        section("gentle-mid", 50, 0.2), section("sharp-1", 50, 0.4),   section("gentle-after", 50, 0.29),
        section("straight-2", 50),   section("sharp-2", 50, 0.3),
    };
    // Sharp turns alternate from the first direction d, giving d, -d, d. The bend of 0.29 after
    // the second one therefore follows -d, and the straight after it does not reset the
    // alternation.
    for (const bool even : {true, false}) {
        const double d = even ? 1 : -1;
        const RaceTrack track(course(sections, idWithParity(even)));
        // Gentle bends before the first sharp turn take its way, between turns the earlier one's.
        EXPECT_EQ(directions(track), (std::vector<double>{0, d, d, d, -d, -d, 0, d})) << even;
        // A curve is direction × severity × 0.75, so this one is 0.375 to one side.
        EXPECT_EQ(track.sections[2].curve, d * 0.5 * 0.75);
    }
    // Only gentle bends: the first direction everywhere.
    const RaceTrack gentle(course({section("a", 10, 0.1), section("b", 10, 0.2), section("c", 10)}, idWithParity(false)));
    EXPECT_EQ(directions(gentle), (std::vector<double>{-1, -1, 0}));
}

TEST(RaceTrack, LayoutBlendWidthAndIntegrals) {
    // The arguments after the name are length, severity and roughness. Section a curves by 0.5 ×
    // 0.75 = 0.375, and section b is straight but rough.
    const RaceTrack track(course({section("a", 100, 0.5, 0.2), section("b", 300, 0, 0.4)}, idWithParity(true)));
    EXPECT_EQ(track.courseID, idWithParity(true));
    EXPECT_EQ(track.length, 400);
    EXPECT_EQ(track.sections[1].start, 100);
    EXPECT_EQ(track.sections[1].end, 400);
    EXPECT_EQ(track.sections[1].index, 1);
    EXPECT_EQ(track.sections[1].midpoint(), 250);
    EXPECT_EQ(track.blendHalfWidth, 24.0);  // 0.45 × 100 capped
    // The integrals hold one running total per section boundary, starting at 0. Curve: 0.375 × 100
    // = 37.5, then nothing more on the straight. Roughness: 0.2 × 100 = 20, then 0.4 × 300 = 120
    // on top.
    EXPECT_EQ(track.curveIntegral, (std::vector<double>{0, 37.5, 37.5}));
    EXPECT_EQ(track.roughIntegral, (std::vector<double>{0, 20, 140}));

    EXPECT_EQ(RaceTrack(course({section("a", 100)})).blendHalfWidth, 24.0);
    // The half width is 0.45 times a section length, here 0.45 × 10 = 4.5, which is below the cap
    // of 24.
    EXPECT_EQ(RaceTrack(course({section("a", 10), section("b", 10)})).blendHalfWidth, 4.5);
    // 0.45 × 0.001 would be 0.00045, so the lower limit of 0.001 applies. It keeps the blend
    // window from shrinking to nothing, since smoothing divides by its width.
    EXPECT_EQ(RaceTrack(course({section("a", 0.001)})).blendHalfWidth, 0.001);

    const RaceTrack empty(course({}, ""));
    EXPECT_EQ(empty.length, 1);
    // 10.8 is 0.45 × 24, so it does not come from the length of 1, which would give 0.45.
    EXPECT_EQ(empty.blendHalfWidth, 10.8);
    // Even without sections the integral keeps its starting 0, so it has one entry more than there
    // are sections.
    EXPECT_EQ(empty.curveIntegral, std::vector<double>{0});
    EXPECT_EQ(empty.section(0), nullptr);
    EXPECT_EQ(empty.smoothedCurve(0.5), 0);
    EXPECT_EQ(empty, RaceTrack());
    // A course shorter than 1 still has length 1.
    EXPECT_EQ(RaceTrack(course({section("a", 0.5)})).length, 1);
}

TEST(RaceTrack, ReadingAtADistance) {
    const RaceTrack track(course({section("a", 100, 0.8), section("b", 100, 0, 0.5), section("c", 100)}, idWithParity(true)));
    // A boundary belongs to the section that starts there, so 100 is already in b. The index is
    // held to the nearest section outside the course, and NaN gives 0, while section() returns
    // null for everything outside 0 up to but not including the length.
    const struct { double x; std::size_t index; bool has; } cases[] = {
        {0, 0, true}, {-0.0, 0, true}, {99.99, 0, true}, {100, 1, true}, {250, 2, true}, {299.9, 2, true},
        {300, 2, false}, {1e9, 2, false}, {-1, 0, false}, {nan, 0, false}, {inf, 2, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(track.sectionIndex(c.x), c.index) << c.x;
        EXPECT_EQ(track.section(c.x) != nullptr, c.has) << c.x;
    }
    // Severity 0.8 × 0.75 = 0.6, read directly without blending.
    EXPECT_DOUBLE_EQ(track.curve(50), 0.6);
    EXPECT_EQ(track.curve(-1), 0);
    EXPECT_EQ(track.roughness(150), 0.5);
    EXPECT_EQ(track.roughness(300), 0);

    // The half of the window before the start counts as straight.
    EXPECT_DOUBLE_EQ(track.smoothedCurve(0), 0.3);
    // The window reaches 24 to either side, from 26 to 74, and lies wholly inside the turn, so
    // smoothing changes nothing.
    EXPECT_DOUBLE_EQ(track.smoothedCurve(50), 0.6);
    EXPECT_DOUBLE_EQ(track.smoothedCurve(100), 0.3);  // half in the turn, half on the straight
    EXPECT_DOUBLE_EQ(track.smoothedRoughness(100), 0.25);
    EXPECT_DOUBLE_EQ(track.smoothedRoughness(300), 0);
    // Distances that are not finite read as straight, so a bad distance cannot spread NaN into the
    // view.
    EXPECT_EQ(track.smoothedCurve(nan), 0);
    EXPECT_EQ(track.smoothedCurve(inf), 0);
    // Past the end the integral stays at its total, 100 × 0.6 = 60. Before the start, and for NaN,
    // it is 0.
    EXPECT_DOUBLE_EQ(track.integral(track.curveIntegral, 1e6), 60);
    EXPECT_EQ(track.integral(track.curveIntegral, nan), 0);
    EXPECT_EQ(track.integral(track.curveIntegral, -5), 0);
}

TEST(RaceTrack, RoughStretchesJoinNeighbours) {
    const RaceTrack track(course({section("a", 10, 0, 0.2), section("b", 10, 0, 0.6), section("c", 10),
                                  section("d", 10, 0, 0.3)}));
    // Sections a and b touch and become one stretch with the higher roughness of the two, 0.6. The
    // smooth c between 20 and 30 keeps d apart.
    EXPECT_EQ(track.roughStretches(), (std::vector<RoughStretch>{{0, 20, 0.6}, {30, 40, 0.3}}));
    EXPECT_TRUE(RaceTrack(course({section("a", 10)})).roughStretches().empty());
}

TEST(RaceTrack, Prototype) {
    const RaceTrack& track = RaceTrack::prototype();
    EXPECT_EQ(track.courseID, "prototype");
    EXPECT_EQ(track.length, 1300);
    ASSERT_EQ(track.sections.size(), 3u);
    // The rough section runs from 620 to 860 at roughness 1.0, which gives the 240 in the
    // roughness integral.
    EXPECT_EQ(track.sections[1], (RaceTrackSection{"prototype-2", 1, 620, 860, 0, 0, 1.0}));
    EXPECT_EQ(track.blendHalfWidth, 24.0);
    EXPECT_EQ(track.roughIntegral, (std::vector<double>{0, 0, 240, 240}));
    // Each call returns the same object, so keeping a reference to it is fine.
    EXPECT_EQ(&RaceTrack::prototype(), &track);
}

TEST(MotionTrack, StatesBeforeAndAfterTheLine) {
    // Start at 10 units/s, speed up at 2 for 5 s (to 20 over 75), then hold 20 for 5 s.
    const MotionTrack track(timeline({segment(0, 5, 0, 10, 2), segment(5, 5, 75, 20, 0)}));
    EXPECT_EQ(track.finishTime(), 10);
    EXPECT_EQ(track.length(), 175);
    EXPECT_EQ(track.finishSpeed, 20);
    // At 2 s: 10 × 2 + 2 × 2² / 2 = 24 units and 10 + 2 × 2 = 14 units/s. From the finish time on
    // the racer brakes at 6, so at 10 s the acceleration is already -6. It comes to rest 20² / (2
    // × 6) = 33.3 units beyond the line and stays there.
    const struct { double t; MotionState state; } cases[] = {
        {0, {0, 0, 0}},  // at rest at the start whatever the first segment's speed
        {-1, {0, 0, 0}},
        {nan, {0, 0, 0}},
        {2, {24, 14, 2}},
        {5, {75, 20, 0}},
        {7, {115, 20, 0}},
        {10, {175, 20, -6}},
        {11, {175 + 20 - 3, 14, -6}},
        {100, {175 + 400.0 / 12, 0, 0}},
        {inf, {175 + 400.0 / 12, 0, 0}},
    };
    for (const auto& c : cases) {
        const MotionState s = track.state(c.t);
        EXPECT_NEAR(s.distance, c.state.distance, 1e-9) << c.t;
        EXPECT_NEAR(s.speed, c.state.speed, 1e-9) << c.t;
        // The acceleration is taken over from the segment or the braking rule rather than summed
        // up, so it is compared exactly.
        EXPECT_EQ(s.acceleration, c.state.acceleration) << c.t;
    }
    // A track without segments stays at rest at the start for any time asked.
    EXPECT_EQ(MotionTrack().state(3), (MotionState{0, 0, 0}));
}

TEST(MotionTrack, Braking) {
    // From 40 units/s: stopped after 6.67 s, 133.33 beyond the line.
    const MotionState stopped = MotionTrack::braking(40, 40.0 / 6);
    EXPECT_NEAR(stopped.distance, 133.333333, 1e-6);
    EXPECT_EQ(stopped.speed, 0);
    EXPECT_EQ(stopped.acceleration, 0);
    // Later times give exactly the stopped state. Without that limit the braking formula would
    // carry the racer backwards.
    EXPECT_EQ(MotionTrack::braking(40, 100), stopped);
    // Just before the stop, 40 - 6 × 6.6 leaves 0.4 units/s, and the acceleration is still the
    // full -6.
    const MotionState moving = MotionTrack::braking(40, 6.6);
    EXPECT_GT(moving.speed, 0);
    EXPECT_EQ(moving.acceleration, -6);
    EXPECT_EQ(MotionTrack::braking(40, 0), (MotionState{0, 40, -6}));
    // A negative time counts as the moment of crossing the line.
    EXPECT_EQ(MotionTrack::braking(40, -1), (MotionState{0, 40, -6}));
    // A speed below zero or NaN counts as standing still, so there is no braking either.
    EXPECT_EQ(MotionTrack::braking(-5, 1), (MotionState{0, 0, 0}));
    EXPECT_EQ(MotionTrack::braking(nan, 1), (MotionState{0, 0, 0}));
}

}  // namespace
}  // namespace RacerRendering
