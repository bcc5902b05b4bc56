// The simulation against a plain, step-by-step rendering of the race rules that takes
// no shortcut (it always divides for the time to target and grows its lists as it goes).
// Any optimisation of the real integration must leave every bit of every race as this
// one computes it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RavuzUzov/Base/SplitMix64.h"
#include "RavuzUzov/Race/RaceSimulation.h"
#include "RaceTestSupport.h"

namespace RavuzUzov {
namespace {

using namespace RaceTests;

// Result for one vehicle; referenceRun joins two of them into a full race result.
struct Racer {
    std::vector<RaceMotionSegment> segments;
    std::vector<RaceSectionTime> sections;
    double finishTime = 0;
};

// Moves one vehicle through frames of 1/120. A frame is cut short where the speed reaches its
// target or a section ends, so one frame can give several segments. The bracketing and order of
// each formula fix the rounding: an algebraically equal form may change the last bit and break the
// match.
Racer referenceRacer(const RaceCourse& course, const std::vector<double>& variations, const VehicleStatistics& s,
                     const RaceModifiers& m, bool rulesTwo) {
    // A speed rating of 50 gives a base of 50, and an acceleration rating of 50 a rate of 12.
    const double b = (0.6 * s.speed) + 20;
    const double rateA = (s.acceleration * 0.16) + 4;
    const double rateA0 = (!rulesTwo || m.launch == 0) ? rateA : (1 + m.launch) * rateA;
    const double handling = ((s.handling * -0.85) / 100) + 1;
    const double rugged = ((s.ruggedness * -0.9) / 100) + 1;
    // Target speed in section k: the base, cut by curve and roughness, times the section's
    // variation. With speed and handling at 50, curve 1, no roughness and a variation of 1, the
    // curve factor is 1 - 0.65 * 0.575 = 0.62625 and the target 31.3125.
    const auto targetOf = [&](std::size_t k) {
        const auto& sec = course.sections[k];
        double fc;
        double fr;
        if (rulesTwo) {
            fc = (((sec.curve * -0.65) * handling) * (1 - m.corner)) + 1;
            fr = (((sec.roughness * -0.7) * rugged) * (1 - m.rough)) + 1;
        } else {
            fc = ((sec.curve * -0.65) * handling) + 1;
            fr = ((sec.roughness * -0.7) * rugged) + 1;
        }
        double target = ((b * fc) * fr) * variations[k];
        // The straight bonus applies under version 2 in sections that are both gentle and fairly
        // smooth.
        if (rulesTwo && sec.curve < 0.3 && sec.roughness < 0.5) target = target * (m.straight + 1);
        return target;
    };

    Racer out;
    const std::size_t n = course.sections.size();
    double t = 0, v = 0, x = 0, start = 0, entry = 0;
    std::size_t i = 0;
    double target = targetOf(0);
    double tolerance = (std::max(target, 1.0) * 8) * 0x1.0p-52;
    double end = course.sections[0].length;
    for (std::int64_t j = 1; i < n; ++j) {
        // 600000 frames of 1/120 stop the race at a time of 5000.
        if (j > 600000) throw RaceSimulationError::numericalLimit();
        // Multiplied from the frame number rather than summed, so rounding errors do not pile up.
        const double frameEnd = static_cast<double>(j) * 0.008333333333333333;
        while (i < n && frameEnd > t) {
            double h = frameEnd - t;
            double a;
            double tau;
            if (v == target) {
                a = 0;
                tau = std::numeric_limits<double>::infinity();
            } else {
                // The launch modifier acts in the first section alone. Braking is a fixed -30 for
                // any vehicle.
                a = v < target ? (i == 0 ? rateA0 : rateA) : -30.0;
                tau = (target - v) / a;
                if (h > tau) h = tau;
            }
            const double remaining = end - x;
            const double travel = ((h * (a * 0.5)) * h) + (v * h);
            const bool ends = travel >= remaining;
            if (ends) {
                if (a == 0) {
                    // Without acceleration the speed equals the target, which is positive for a
                    // valid attempt, so the division is sound.
                    h = remaining / v;
                } else {
                    // Solves remaining = v*h + a*h*h/2 in a form that does not subtract nearly
                    // equal numbers. With v = 10, a = 12 and remaining = 4, q is 196 and h = 8 /
                    // (14 + 10) = 1/3. Rounding can push q just below zero while braking, hence
                    // the floor at 0.
                    const double q = ((a + a) * remaining) + (v * v);
                    h = (remaining + remaining) / (std::sqrt(0 <= q ? q : 0.0) + v);
                }
            }
            const bool onTheLine = ends && remaining <= 0;
            // The negated comparison catches NaN as well as zero and negative steps.
            if (!(h > 0) && !onTheLine) throw RaceSimulationError::numericalLimit();
            const double t2 = t + h;
            if (onTheLine || (ends && t2 == t)) {
                // Already on the line, or on it but for an ulp: the last segment ends on it.
                if (!out.segments.empty()) out.segments.back().endDistance = end;
                x = end;
            } else {
                if (!(t2 > t) || !std::isfinite(t2)) throw RaceSimulationError::numericalLimit();
                double v2;
                // Takes the target itself instead of a computed speed, so the next step's v ==
                // target test holds. Other steps snap to it within the tolerance and are kept from
                // passing it.
                if (h == tau) {
                    v2 = target;
                } else {
                    const double w = (a * h) + v;
                    if (std::fabs(w - target) <= tolerance) v2 = target;
                    else if (target > v) v2 = w < target ? w : target;
                    else v2 = target <= w ? w : target;
                }
                // A step that ends a section lands on its end exactly, so no positional error is
                // carried into the next one.
                const double x2 = ends ? end : ((((a * 0.5) * h) * h) + ((v * h) + x));
                out.segments.push_back({t, t2, x, x2, v, v2, a, static_cast<std::int64_t>(i)});
                t = t2;
                v = v2;
                x = x2;
            }
            if (ends) {
                // The next section starts with the speed reached here. The vehicle does not brake
                // ahead of a slower section; it slows after entering it.
                out.sections.push_back({course.sections[i].id, start, t, entry, v, target, variations[i]});
                ++i;
                if (i < n) {
                    end = end + course.sections[i].length;
                    target = targetOf(i);
                    tolerance = (std::max(target, 1.0) * 8) * 0x1.0p-52;
                    start = t;
                    entry = v;
                }
            }
        }
    }
    out.finishTime = t;
    return out;
}

RaceSimulationResult referenceRun(const RaceAttempt& a) {
    const bool rulesTwo = a.rulesVersion == 2;
    const auto pm = a.player.effectiveModifiers();
    const auto rm = a.rival.effectiveModifiers();
    // Maps a draw in [0, 1) to 0.97 up to 1.03. A floor raises the lower end and keeps the upper:
    // with w = 0.5 the result is 1.0 without a floor and 1.015 with a floor of 0.03.
    const auto variation = [&](double w, double floor) {
        if (!rulesTwo || floor == 0) return (w * 0.06) + 0.97;
        const double low = floor + 0.97;
        return ((1.03 - low) * w) + low;
    };
    std::vector<double> pv, rv;
    std::uint64_t state = a.seed;
    const auto unit = [&] { return static_cast<double>(splitMix64Next(state) >> 11) * 0x1.0p-53; };
    // Both vehicles draw from one stream, player first in each section. Changing that order would
    // change the races.
    for (std::size_t k = 0; k < a.course.sections.size(); ++k) {
        pv.push_back(variation(unit(), pm.floor));
        rv.push_back(variation(unit(), rm.floor));
    }
    auto p = referenceRacer(a.course, pv, a.player.statistics, pm, rulesTwo);
    auto r = referenceRacer(a.course, rv, a.rival.statistics, rm, rulesTwo);
    const double length = a.course.length();
    RaceSimulationSummary summary{p.finishTime, r.finishTime, p.sections, r.sections,
                                  decideRaceOutcome(p.finishTime, r.finishTime)};
    return {a, summary, {p.segments, p.finishTime, length}, {r.segments, r.finishTime, length}};
}

TEST(RaceReference, RandomRacesMatchBitForBit) {
    // A fixed seed gives the same sequence of draws on each run, and the race number in the trace
    // identifies a failing race.
    std::uint64_t state = 0xC0FFEE;
    const auto unit = [&] { return static_cast<double>(splitMix64Next(state) >> 11) * 0x1.0p-53; };
    const auto stats = [&] {
        // About 15 in 100 ratings are forced to 0 or 100, ends that a uniform draw would hardly
        // hit.
        const auto rating = [&] { return unit() < 0.15 ? (unit() < 0.5 ? 0.0 : 100.0) : unit() * 100; };
        return VehicleStatistics{rating(), rating(), rating(), rating()};
    };
    for (int n = 0; n < 154; ++n) {
        std::vector<CourseSection> sections;
        const int count = 1 + static_cast<int>(unit() * 14);
        for (int k = 0; k < count; ++k) {
            // One length in five is tiny, from 0.001 to about 2, so that several sections can end
            // within a frame.
            const double length = unit() < 0.2 ? 0.001 + unit() * 2 : 1 + unit() * 60;
            sections.push_back(section("s" + std::to_string(k), length, unit() < 0.3 ? 0 : unit(), unit() < 0.3 ? 0 : unit()));
        }
        auto a = attempt(course(sections), splitMix64Next(state));
        a.player.statistics = stats();
        a.rival.statistics = stats();
        // Odd races use version 2 with modifiers drawn inside their limits, and every second one
        // of those puts the rival at the upper limits.
        if (n % 2 == 1) {
            a.rulesVersion = 2;
            a.player.modifiers = RaceModifiers{-0.015 + unit() * 0.18, unit() * 0.5, unit() * 0.5,
                                               unit() < 0.3 ? 0 : unit() * 0.03, unit() * 0.002};
            if (n % 4 == 1) a.rival.modifiers = RaceModifiers{0.165, 0.5, 0.5, 0.03, 0.002};
        }
        // The last four: a step that stops one ulp short of a section end on a frame boundary,
        // and one whose sum lands on the section end its test said it fell short of.
        if (n >= 150 && n < 152) {
            a.course = n == 150 ? course({section("six", 6.0)}) : course({section("a", 0.1), section("b", 5.9)});
            a.rulesVersion = 1;
            a.player = participant({50, 50, 50, 50});
        }
        if (n >= 152) {
            a.course = n == 152 ? course({section("s", 22.5)}) : course({section("s", 56.5)});
            a.rulesVersion = 1;
            a.player = participant(n == 152 ? VehicleStatistics{100, 100, 50, 50} : VehicleStatistics{100, 88, 50, 50});
            // Race 153 gave the rival modifiers above (153 % 4 is 1), which version 1 would
            // refuse. Race 151 needs no such reset.
            a.rival.modifiers.reset();
        }
        SCOPED_TRACE(n);
        const auto expected = referenceRun(a);
        const auto actual = RaceSimulation::run(a);
        // Exact equality, no tolerance. The timelines are compared too, since different steps
        // could still add up to equal summaries.
        ASSERT_EQ(actual.summary, expected.summary);
        ASSERT_EQ(actual.playerTimeline, expected.playerTimeline);
        ASSERT_EQ(actual.rivalTimeline, expected.rivalTimeline);
        ASSERT_EQ(RaceSimulation::summarize(a), expected.summary);
    }
}

}  // namespace
}  // namespace RavuzUzov
