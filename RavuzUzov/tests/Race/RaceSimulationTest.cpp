// The deterministic race: generator, variations, the integration's shape, the rules-2
// modifiers, and the guarantee that every produced timeline passes the stored-timeline rule.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "RavuzUzov/Base/SplitMix64.h"
#include "RavuzUzov/Race/RaceSimulationInternals.h"
#include "RaceTestSupport.h"

namespace RavuzUzov {
namespace {

using namespace RaceTests;
using Error = RaceSimulationError;

constexpr double kFrame = RaceSimulation::frameDuration;

// The first frame end j × frameDuration (as the integration forms it) after `time`.
double frameEndAfter(double time) {
    // The division rounds, so its truncated result is just a first guess. The loops then correct
    // it using the product itself, which makes the answer strictly later than time: for time 0, j
    // goes from 0 to 1 and the first frame end is returned, and a time exactly on a boundary gives
    // the next one.
    auto j = static_cast<std::int64_t>(time / kFrame);
    while (static_cast<double>(j) * kFrame <= time) ++j;
    while (j > 1 && static_cast<double>(j - 1) * kFrame > time) --j;
    return static_cast<double>(j) * kFrame;
}

// Fatal assertions in a helper end the helper, not the test that called it, so a caller's later
// checks still run after a mismatch here.
void expectIdentical(const RaceSimulationResult& a, const RaceSimulationResult& b) {
    // Field-wise equality compares every real exactly; also compare the bits so a -0/+0
    // swap cannot hide.
    ASSERT_EQ(a, b);
    ASSERT_EQ(a.playerTimeline.segments.size(), b.playerTimeline.segments.size());
    for (std::size_t i = 0; i < a.playerTimeline.segments.size(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(a.playerTimeline.segments[i].endDistance),
                  std::bit_cast<std::uint64_t>(b.playerTimeline.segments[i].endDistance));
    }
}

// Every timeline the simulation produces must pass the rule stored timelines are read
// through, and must show the structure playback relies on.
void expectSoundTimeline(const RaceTimeline& timeline, const std::vector<RaceSectionTime>& sections,
                         const RaceCourse& course) {
    // Run first, because the checks below assume a well-formed list of segments in section order.
    ASSERT_NO_THROW(RaceTimeline::validate(timeline.segments, timeline.finishTime, timeline.courseLength));
    ASSERT_EQ(timeline.courseLength, course.length());
    ASSERT_EQ(sections.size(), course.sections.size());
    // Section lines are a running sum of lengths, added in course order. They are compared with
    // exact equality below, so a sum formed in another order could round differently and fail.
    double sectionEnd = 0;
    std::size_t s = 0;
    for (std::size_t k = 0; k < timeline.segments.size(); ++k) {
        const auto& segment = timeline.segments[k];
        // No segment crosses a frame boundary: it ends no later than the first frame end
        // after its start.
        ASSERT_LE(segment.endTime, frameEndAfter(segment.startTime) + 1e-12) << "segment " << k;
        // A section closes at the last segment or where the next one has another index. The size
        // test must come first, as it keeps the look at segment k + 1 inside the vector.
        if (k + 1 == timeline.segments.size() || timeline.segments[k + 1].sectionIndex != segment.sectionIndex) {
            sectionEnd = sectionEnd + course.sections[s].length;
            // The last segment of each section ends exactly on its line, when its section time says.
            ASSERT_EQ(segment.endDistance, sectionEnd);
            ASSERT_EQ(sections[s].finishTime, segment.endTime);
            ASSERT_EQ(sections[s].exitSpeed, segment.endSpeed);
            ASSERT_EQ(sections[s].sectionID, course.sections[s].id);
            // What one section ends with is exactly what the next begins with; no time or speed is
            // lost or rounded at the line.
            if (s + 1 < sections.size()) {
                ASSERT_EQ(sections[s + 1].startTime, segment.endTime);
                ASSERT_EQ(sections[s + 1].entrySpeed, segment.endSpeed);
            }
            ++s;
        }
    }
    // Without this, a timeline that stopped after an early section would pass the loop.
    ASSERT_EQ(s, course.sections.size());
    EXPECT_EQ(sections.back().finishTime, timeline.finishTime);
}

// Takes the attempt by value, so a shared base stays unmodified. Both racers are overwritten:
// passing nullopt clears modifiers that were set before.
RaceAttempt withModifiers(RaceAttempt a, std::optional<RaceModifiers> player, std::optional<RaceModifiers> rival) {
    a.rulesVersion = 2;
    a.player.modifiers = player;
    a.rival.modifiers = rival;
    return a;
}

TEST(SeededGenerator, SplitMix64OutputsAndUnitDraws) {
    SeededGenerator generator{0};
    // The published outputs of SplitMix64 for seed 0. Stored results are checked by re-simulation,
    // so a generator that drifted from them would invalidate results already saved.
    EXPECT_EQ(generator.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(generator.next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(generator.next(), 0x06C45D188009454Full);

    SeededGenerator unit{0};
    // A unit draw keeps the top 53 bits and divides by 2^53. The largest possible value is (2^53 -
    // 1) / 2^53, which a double holds exactly, so 1.0 is never returned.
    EXPECT_EQ(unit.nextUnit(), static_cast<double>(0xE220A8397B1DCDAFull >> 11) / 9007199254740992.0);
    SeededGenerator top{std::numeric_limits<std::uint64_t>::max()};
    for (int i = 0; i < 1000; ++i) {
        const double w = top.nextUnit();
        ASSERT_GE(w, 0.0);
        ASSERT_LT(w, 1.0);
    }
}

// One generator serves both racers, with two draws per section. Swapping the order, or drawing all
// of one racer's values first, would change every race with more than one section.
TEST(RaceSimulation, VariationsArePlayerThenRivalPerSection) {
    auto a = attempt(typicalCourse(), 0x1234'5678'9ABC'DEF0ull);
    const auto summary = RaceSimulation::summarize(a);
    SeededGenerator generator{a.seed};
    for (std::size_t k = 0; k < a.course.sections.size(); ++k) {
        // Maps a draw to a range from 0.97 up to 1.03: 0 gives 0.97 and 0.5 gives 1.00. The
        // expression is compared exactly, so its grouping matters as well as its value.
        EXPECT_EQ(summary.playerSections[k].variation, (generator.nextUnit() * 0.06) + 0.97);
        EXPECT_EQ(summary.rivalSections[k].variation, (generator.nextUnit() * 0.06) + 0.97);
    }
}

TEST(RaceSimulation, DeterministicAndSummarizeAgreesWithRun) {
    for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{42}, std::numeric_limits<std::uint64_t>::max()}) {
        const auto a = attempt(typicalCourse(), seed);
        const auto first = RaceSimulation::run(a);
        expectIdentical(first, RaceSimulation::run(a));
        // The summary must come out the same whether or not the timelines are kept, so callers can
        // use the cheaper form without a different outcome.
        EXPECT_EQ(first.summary, RaceSimulation::summarize(a));
        EXPECT_EQ(first.attempt, a);
        EXPECT_EQ(first.summary.outcome,
                  decideRaceOutcome(first.summary.playerFinishTime, first.summary.rivalFinishTime));
    }
}

TEST(RaceSimulation, EveryProducedTimelinePassesTheStoredRule) {
    std::vector<RaceAttempt> attempts;
    attempts.push_back(attempt(typicalCourse(), 1));
    attempts.push_back(attempt(course({section("only", 0.001)}), 2));
    attempts.push_back(attempt(course({section("only", 5000, 1, 1)}), 3));
    {
        std::vector<CourseSection> many;
        std::uint64_t state = 99;
        // 128 sections of about 0.001 to 70 units. Curve cycles through 0, 0.5 and 1 and roughness
        // through 0, 0.3, 0.6 and 0.9, so the pairs repeat after 12 sections and all twelve
        // combinations occur.
        for (int i = 0; i < 128; ++i) {
            const double w = static_cast<double>(splitMix64Next(state) >> 11) * 0x1.0p-53;
            many.push_back(section("s" + std::to_string(i), 0.001 + w * 70, (i % 3) * 0.5, (i % 4) * 0.3));
        }
        attempts.push_back(attempt(course(many), 4));
    }
    // The fastest and slowest vehicles, with the modifier extremes.
    auto extremes = attempt(typicalCourse(), 5);
    extremes.player.statistics = {100, 100, 100, 100};
    extremes.rival.statistics = {0, 0, 0, 0};
    attempts.push_back(extremes);
    attempts.push_back(withModifiers(extremes, RaceModifiers{0.165, 0.5, 0.5, 0.03, 0.002},
                                     RaceModifiers{-0.015, 0, 0, 0, 0}));
    // Under rules 2 one racer may have modifiers while the other has none.
    attempts.push_back(withModifiers(attempt(typicalCourse(), 6), RaceModifiers{0.1, 0.25, 0.1, 0.01, 0.001},
                                     std::nullopt));

    for (const auto& a : attempts) {
        // The helper's assertions report their own position, so the section count is added to tell
        // the attempts apart.
        SCOPED_TRACE(a.course.sections.size());
        const auto result = RaceSimulation::run(a);
        expectSoundTimeline(result.playerTimeline, result.summary.playerSections, a.course);
        expectSoundTimeline(result.rivalTimeline, result.summary.rivalSections, a.course);
    }
}

TEST(RaceSimulation, LongestValidRaceStaysWithinTheFrameBudget) {
    // 10000 units at the lowest possible target speed: just under 5000 s.
    std::vector<CourseSection> sections;
    // With all statistics 0 the base speed is 20, a full curve leaves 0.35 of it and full
    // roughness 0.3, which makes 2.1 units per second. Over 10000 units that is about 4762 s; the
    // variation spreads it from roughly 4623 to 4909 s, inside the bounds below.
    for (int i = 0; i < 2; ++i) sections.push_back(section("s" + std::to_string(i), 5000, 1, 1));
    auto a = attempt(course(sections), 11);
    a.player.statistics = {0, 0, 0, 0};
    a.rival.statistics = {0, 0, 0, 0};
    const auto result = RaceSimulation::run(a);
    EXPECT_GT(result.playerTimeline.finishTime, 4500);
    EXPECT_LT(result.playerTimeline.finishTime, 5000);
    expectSoundTimeline(result.playerTimeline, result.summary.playerSections, a.course);
}

TEST(RaceSimulation, NeutralRulesTwoEqualsRulesOneBitForBit) {
    for (const std::uint64_t seed : {std::uint64_t{3}, std::uint64_t{77}}) {
        const auto v1 = attempt(typicalCourse(), seed);
        const auto reference = RaceSimulation::run(v1);
        auto absent = v1;
        absent.rulesVersion = 2;
        // Negative zeros are included because 1 + -0.0 is still exactly 1, so they must not
        // disturb a single bit. The level is changed as well, to show that it has no effect on the
        // motion.
        auto neutral = withModifiers(v1, RaceModifiers{}, RaceModifiers{-0.0, 0, -0.0, 0, 0});
        neutral.player.level = 40;
        for (const auto& v2 : {absent, neutral}) {
            const auto result = RaceSimulation::run(v2);
            // The parts are compared one by one because the attempts themselves differ in rules
            // version, so whole results could not be equal.
            EXPECT_EQ(result.summary, reference.summary);
            EXPECT_EQ(result.playerTimeline, reference.playerTimeline);
            EXPECT_EQ(result.rivalTimeline, reference.rivalTimeline);
        }
    }
}

TEST(RaceSimulation, FloorRaisesOnlyThatRacersVariations) {
    const auto base = attempt(typicalCourse(), 21);
    const auto plain = RaceSimulation::summarize(base);
    const auto floored = RaceSimulation::summarize(withModifiers(base, RaceModifiers{0, 0, 0, 0.01, 0}, std::nullopt));
    SeededGenerator generator{base.seed};
    for (std::size_t k = 0; k < base.course.sections.size(); ++k) {
        const double w = generator.nextUnit();
        // The floor lifts the low end from 0.97 to 0.98 and leaves the top at 1.03, so the range
        // narrows instead of shifting. A draw of 0.5 gives 1.005 where it gave 1.00 before.
        const double low = 0.01 + 0.97;
        EXPECT_EQ(floored.playerSections[k].variation, ((1.03 - low) * w) + low);
        EXPECT_GE(floored.playerSections[k].variation, 0.98);
        EXPECT_LT(floored.playerSections[k].variation, 1.03);
        (void)generator.nextUnit();
        // The rival's draw is skipped above to stay in step with the simulation. A floor for the
        // player must not consume extra draws, or the rival's values would move too.
        EXPECT_EQ(floored.rivalSections[k].variation, plain.rivalSections[k].variation);
    }
}

TEST(RaceSimulation, LaunchChangesTheFirstSectionRateOnly) {
    const auto base = attempt(course({section("a", 300), section("b", 100, 1, 1), section("c", 300)}), 8);
    // With acceleration 50 the rate is 50 * 0.16 + 4 = 12, and a launch of 0.1 raises it to 13.2
    // in the first section.
    const double rate = (base.player.statistics.acceleration * 0.16) + 4;
    const auto launched = RaceSimulation::run(withModifiers(base, RaceModifiers{0.1, 0, 0, 0, 0}, std::nullopt));
    const auto& segments = launched.playerTimeline.segments;
    EXPECT_EQ(segments.front().acceleration, (1 + 0.1) * rate);
    bool sawLaterAcceleration = false;
    for (const auto& segment : segments) {
        // Section b slows the player to about 19, so c has to speed up again; that is where the
        // plain rate of 12 shows.
        if (segment.sectionIndex > 0 && segment.acceleration > 0) {
            EXPECT_EQ(segment.acceleration, rate);
            sawLaterAcceleration = true;
        }
    }
    // Guards the loop against passing because no later acceleration occurred at all.
    EXPECT_TRUE(sawLaterAcceleration);
    // A launch of 0 leaves the rate alone.
    const auto still = RaceSimulation::run(withModifiers(base, RaceModifiers{0, 0.1, 0, 0, 0}, std::nullopt));
    EXPECT_EQ(still.playerTimeline.segments.front().acceleration, rate);
    EXPECT_LT(launched.summary.playerSections[0].finishTime,
              RaceSimulation::summarize(base).playerSections[0].finishTime);
}

TEST(RaceSimulation, StraightBoostNeedsACurveAndRoughnessBelowTheirThresholds) {
    const double straight = 0.002;
    struct Case { double curve; double roughness; bool boosted; };
    // Both limits are strict: a curve of 0.3 or a roughness of 0.5 already loses the boost, even
    // when the other value is well below its own limit.
    for (const auto& c : {Case{0.29, 0.49, true}, Case{0.3, 0.1, false}, Case{0.1, 0.5, false}, Case{0, 0, true}}) {
        const auto base = attempt(course({section("s", 200, c.curve, c.roughness)}), 31);
        const auto plain = RaceSimulation::summarize(base);
        const auto boosted =
            RaceSimulation::summarize(withModifiers(base, RaceModifiers{0, 0, 0, 0, straight}, std::nullopt));
        // The boost multiplies the finished target, variation included. Applying it earlier in the
        // product could round differently and break the exact comparison.
        const double expected = c.boosted ? plain.playerSections[0].targetSpeed * (straight + 1)
                                          : plain.playerSections[0].targetSpeed;
        EXPECT_EQ(boosted.playerSections[0].targetSpeed, expected) << c.curve << " " << c.roughness;
    }
}

TEST(RaceSimulation, CornerAndRoughKeepsFollowTheirFormula) {
    const auto base = attempt(course({section("s", 200, 0.8, 0.6)}), 32);
    const auto& s = base.player.statistics;
    const auto result =
        RaceSimulation::summarize(withModifiers(base, RaceModifiers{0, 0.5, 0.25, 0, 0.002}, std::nullopt));
    // For handling 50, h is 0.575, and for ruggedness 50, r is 0.55. The corner loss of 0.299 is
    // halved by the 0.5 keep, giving 0.8505; the rough loss of 0.231 shrinks by a quarter, giving
    // 0.82675. From a base of 50 the target is about 35.16 before variation. The straight boost of
    // 0.002 stays out, since the curve is far above its limit.
    const double h = ((s.handling * -0.85) / 100) + 1;
    const double r = ((s.ruggedness * -0.9) / 100) + 1;
    const double corner = (((0.8 * -0.65) * h) * (1 - 0.5)) + 1;
    const double rough = (((0.6 * -0.7) * r) * (1 - 0.25)) + 1;
    const double b = (0.6 * s.speed) + 20;
    EXPECT_EQ(result.playerSections[0].targetSpeed, ((b * corner) * rough) * result.playerSections[0].variation);
}

TEST(RaceSimulation, TargetReachedInsideAFrameSplitsIt) {
    const auto result = RaceSimulation::run(attempt(course({section("flat", 400)}), 9));
    const auto& segments = result.playerTimeline.segments;
    const double target = result.summary.playerSections[0].targetSpeed;
    EXPECT_EQ(segments.front().startTime, 0);
    EXPECT_EQ(segments.front().startSpeed, 0);
    EXPECT_EQ(segments.front().startDistance, 0);
    EXPECT_EQ(segments.front().sectionIndex, 0);
    // Exact equality can find the segment because the speed is set to the target on reaching it,
    // not left at a sum close by. At a rate of 12 this takes some 104 of the 400 units, so a
    // holding segment follows.
    std::size_t reach = 0;
    while (reach < segments.size() && segments[reach].endSpeed != target) ++reach;
    ASSERT_LT(reach + 1, segments.size());
    EXPECT_GT(segments[reach].acceleration, 0);
    EXPECT_EQ(segments[reach + 1].acceleration, 0);
    EXPECT_EQ(segments[reach + 1].startTime, segments[reach].endTime);
    // The reaching segment is cut short of its frame end, the holding one finishes the frame.
    EXPECT_LT(segments[reach].endTime, frameEndAfter(segments[reach].startTime));
    EXPECT_EQ(result.summary.playerSections.size(), 1u);
    EXPECT_EQ(result.summary.playerSections[0].startTime, 0);
    EXPECT_EQ(result.summary.playerSections[0].entrySpeed, 0);
}

TEST(RaceSimulation, SlowerSectionBrakesAfterItsLine) {
    const auto result = RaceSimulation::run(attempt(course({section("fast", 400), section("tight", 200, 1, 1)}), 10));
    const auto& tight = result.summary.playerSections[1];
    // Precondition for the rest: the racer arrives at about 50 with a target near 19, so it has to
    // brake.
    EXPECT_GT(tight.entrySpeed, tight.targetSpeed);
    bool braked = false;
    for (const auto& segment : result.playerTimeline.segments) {
        if (segment.sectionIndex == 0) {
            EXPECT_GE(segment.acceleration, 0);  // no braking ahead of the line
        }
        if (segment.acceleration < 0) {
            // Braking has a fixed rate, independent of the racer's statistics.
            EXPECT_EQ(segment.acceleration, -30);
            EXPECT_EQ(segment.sectionIndex, 1);
            // Speed may meet the target but never drop below it, so the last braking segment has
            // to stop at the target instead of running on to its frame end.
            EXPECT_GE(segment.endSpeed, tight.targetSpeed);
            braked = true;
        }
    }
    EXPECT_TRUE(braked);
}

TEST(RaceSimulation, SectionEndInsideAFrameContinuesInTheSameFrame) {
    // At a rate of 12 from rest, 10.123 units take about 1.2989 s, or 155.87 frames, so the line
    // lies inside a frame. The speed is still far below the target then, so the seed has no
    // influence.
    const auto result = RaceSimulation::run(attempt(course({section("a", 10.123), section("b", 20)}), 12));
    const auto& segments = result.playerTimeline.segments;
    for (std::size_t k = 1; k < segments.size(); ++k) {
        if (segments[k].sectionIndex == 1 && segments[k - 1].sectionIndex == 0) {
            EXPECT_EQ(segments[k].startTime, result.summary.playerSections[0].finishTime);
            // The section line fell strictly inside a frame here.
            const double frames = segments[k].startTime / kFrame;
            EXPECT_NE(frames, std::round(frames));
            return;
        }
    }
    // Reached when the loop found no change of section, which would otherwise pass unnoticed.
    FAIL() << "no section change";
}

TEST(RaceSimulation, InvalidAttemptsFailBeforeSimulating) {
    auto a = attempt(typicalCourse());
    a.rulesVersion = 3;
    // The inner catch compares the exact error and throws it on, because EXPECT_THROW checks the
    // type alone and needs the exception to reach it.
    EXPECT_THROW(
        {
            try {
                (void)RaceSimulation::summarize(a);
            } catch (const Error& error) {
                EXPECT_EQ(error, Error::unsupportedRulesVersion(3));
                throw;
            }
        },
        Error);
    // Back to a supported version, so that the course is the one thing left to refuse.
    a.rulesVersion = 1;
    a.course.sections.resize(1000, section("x", 1));
    EXPECT_THROW((void)RaceSimulation::run(a), Error);
}

TEST(RaceSimulation, IntegrationStopsAtTheFrameBudget) {
    // Only reachable past the course rule: 20000 units at the lowest target speed.
    const std::vector<CourseSection> sections{section("far", 20000, 1, 1)};
    const std::vector<double> variations{0.97};
    try {
        (void)integrateTimeline(sections, variations, false, {0, 0, 0, 0});
        FAIL() << "finished beyond the frame budget";
    } catch (const Error& error) {
        EXPECT_EQ(error, Error::numericalLimit());
    }
}

TEST(RaceSimulation, TargetSpeedMatchesTheIntegration) {
    const auto a = attempt(typicalCourse(), 13);
    const auto summary = RaceSimulation::summarize(a);
    for (std::size_t k = 0; k < a.course.sections.size(); ++k) {
        // The public function and the integration must agree to the last bit, so they cannot
        // follow separate formulas.
        EXPECT_EQ(RaceSimulation::targetSpeed(a.player.statistics, a.course.sections[k], summary.playerSections[k].variation),
                  summary.playerSections[k].targetSpeed);
    }
    const auto& s = a.course.sections[0];
    EXPECT_NO_THROW((void)RaceSimulation::targetSpeed(a.player.statistics, s, 0.97));
    // The upper end is accepted here although a drawn variation stays below it.
    EXPECT_NO_THROW((void)RaceSimulation::targetSpeed(a.player.statistics, s, 1.03));
    // NaN compares false with everything, so a range check that merely looks for values too low or
    // too high would let it through. It has to be refused like the others.
    for (const double bad : {1.0300001, 0.9699999, std::nan("")}) {
        try {
            (void)RaceSimulation::targetSpeed(a.player.statistics, s, bad);
            FAIL() << bad;
        } catch (const Error& error) {
            EXPECT_EQ(error, Error::invalidSection(s.id));
        }
    }
    try {
        (void)RaceSimulation::targetSpeed({101, 0, 0, 0}, s, 2);
        // Both the statistic 101 and the variation 2 are out of range; the statistic must be
        // reported, so it is checked first.
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error, Error::invalidStatistic("speed"));
    }
}

// A step that ends one unit in the last place short of a section end on a frame boundary
// leaves a last step too short to move the time. Such a racer is already on the line: the
// section ends at that frame boundary, and the timeline still passes the stored rule.
// A section that ends on a frame boundary while the racer still speeds up from rest: the
// step before may stop one ulp short of the line, or its sum may land on the line where its
// test of reaching it said it fell short. The section ends on that boundary either way.
TEST(RaceSimulation, SectionEndOneUlpAwayEndsTheSectionOnTheFrameBoundary) {
    struct Case {
        const char* name;
        std::vector<CourseSection> sections;
        VehicleStatistics player;
        // Counted in frames of 1/120 s.
        int frames;  // when the player finishes
    };
    // Distance from rest is rate * t * t / 2: 12 gives 6 at 1 s, 20 gives 22.5 at 1.5 s and 18.08
    // gives 56.5 at 2.5 s, hence 120, 180 and 300 frames. The second case splits the same 6 units,
    // so its finish line is a sum of two lengths.
    const std::vector<Case> cases{
        // Rate 12 reaches 6 units at exactly 1 s.
        {"one section of 6", {section("six", 6.0)}, {50, 50, 50, 50}, 120},
        {"0.1 then 5.9", {section("short", 0.1), section("rest", 5.9)}, {50, 50, 50, 50}, 120},
        // Rate 20 reaches 22.5 units at exactly 1.5 s, rate 18.08 reaches 56.5 at 2.5 s.
        {"on the line: one section of 22.5", {section("s", 22.5)}, {100, 100, 50, 50}, 180},
        {"on the line: one section of 56.5", {section("s", 56.5)}, {100, 88, 50, 50}, 300},
    };
    for (const auto& c : cases) {
        // The seed must not matter to the player: the speeds at the line, at most 45.2, stay under
        // the target even at the lowest variation, so the racer is still accelerating.
        for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{7}, std::numeric_limits<std::uint64_t>::max()}) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            auto a = attempt(course(c.sections), seed);
            a.player.statistics = c.player;
            // Acceleration 0 gives the rival a rate of 4, which puts its finish between frame
            // boundaries, for example about 1.732 s over 6 units.
            a.rival.statistics = {50, 0, 50, 50};
            const auto result = RaceSimulation::run(a);
            expectSoundTimeline(result.playerTimeline, result.summary.playerSections, a.course);
            expectSoundTimeline(result.rivalTimeline, result.summary.rivalSections, a.course);
            // The time must equal the product of frame count and duration exactly; adding up the
            // duration frame by frame could drift away from it.
            EXPECT_EQ(result.summary.playerFinishTime, static_cast<double>(c.frames) * kFrame);
            EXPECT_EQ(RaceSimulation::summarize(a), result.summary);
        }
    }
}

}  // namespace
}  // namespace RavuzUzov
