#include "RavuzUzov/Race/RaceSimulation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "RavuzUzov/Base/SplitMix64.h"
#include "RavuzUzov/Race/RaceSimulationInternals.h"

namespace RavuzUzov {

// SplitMix64 step; the race replays stored seeds, so it must never change.
std::uint64_t SeededGenerator::next() { return splitMix64Next(state); }

double SeededGenerator::nextUnit() {
    // The top 53 bits convert to a double exactly; 2^-53 scales them into [0, 1).
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

namespace {

constexpr double kSnapScale = 0x1.0p-52;  // snap tolerance: (max(T, 1) * 8) * 2^-52
// h * rate <= gap * (1 - 2^-40) in doubles implies h < fl(gap / rate): the two roundings
// on the left and the one of the quotient are each below 2^-53 relative.
constexpr double kFarFromTarget = 1 - 0x1.0p-40;

// The quantities of one racer that stay fixed for the whole race.
struct RacerConstants {
    double baseSpeed;         // B
    double accelerationRate;  // A
    double firstSectionRate;  // A0
    double handlingFactor;    // H
    double ruggednessFactor;  // R
    double cornerKeep;        // rules 2 only
    double roughKeep;         // rules 2 only
    double straight;          // rules 2 only
};

RacerConstants racerConstants(const VehicleStatistics& s) {
    RacerConstants c{};
    c.baseSpeed = (0.6 * s.speed) + 20;
    c.accelerationRate = (s.acceleration * 0.16) + 4;
    c.firstSectionRate = c.accelerationRate;
    c.handlingFactor = ((s.handling * -0.85) / 100) + 1;
    c.ruggednessFactor = ((s.ruggedness * -0.9) / 100) + 1;
    c.cornerKeep = 1;
    c.roughKeep = 1;
    c.straight = 0;
    return c;
}

// The target speed of a section for one racer. Under rules version 1 the keeps and the
// straight boost are not applied at all (not merely applied as 1).
template <bool kWithModifiers>
double sectionTarget(const RacerConstants& c, double curve, double roughness, double variation) {
    double cornerFactor;
    double roughFactor;
    if constexpr (kWithModifiers) {
        cornerFactor = (((curve * -0.65) * c.handlingFactor) * c.cornerKeep) + 1;
        roughFactor = (((roughness * -0.7) * c.ruggednessFactor) * c.roughKeep) + 1;
    } else {
        cornerFactor = ((curve * -0.65) * c.handlingFactor) + 1;
        roughFactor = ((roughness * -0.7) * c.ruggednessFactor) + 1;
    }
    double target = ((c.baseSpeed * cornerFactor) * roughFactor) * variation;
    if constexpr (kWithModifiers) {
        if (curve < 0.3 && roughness < 0.5) target = target * (c.straight + 1);
    }
    return target;
}

double snapTolerance(double target) { return (std::max(target, 1.0) * 8) * kSnapScale; }

// About one segment per frame, plus the cuts at section ends and target speeds: the
// time at each section's target speed, with a margin for the speed changes. Reserving it
// once spares a timeline of thousands of segments its chain of reallocations.
template <bool kWithModifiers>
std::size_t estimatedSegmentCount(std::span<const CourseSection> sections, std::span<const double> variations,
                                  const RacerConstants& c) {
    double seconds = 0;
    for (std::size_t k = 0; k < sections.size(); ++k) {
        seconds += sections[k].length / sectionTarget<kWithModifiers>(c, sections[k].curve, sections[k].roughness, variations[k]);
    }
    const double frames = seconds * 120 * 1.25 + 3 * static_cast<double>(sections.size()) + 64;
    constexpr double cap = static_cast<double>(RaceTimeline::maximumSegmentCount);
    return static_cast<std::size_t>(frames < cap ? frames : cap);
}

// What the step loop records at a section end; the section's id is added afterwards so
// the loop itself makes no call that could force its state out of registers.
struct SectionRecord {
    double startTime;
    double finishTime;
    double entrySpeed;
    double exitSpeed;
    double targetSpeed;
};

template <bool kWithModifiers, bool kBuildSegments>
RacerIntegration integrate(std::span<const CourseSection> sections, std::span<const double> variations,
                           const RacerConstants& c) {
    RacerIntegration out;
    const std::size_t n = sections.size();
    if (n == 0 || variations.size() < n) throw RaceSimulationError::numericalLimit();
    std::vector<SectionRecord> records(n);
    if constexpr (kBuildSegments) {
        out.segments.reserve(estimatedSegmentCount<kWithModifiers>(sections, variations, c));
    }

    double t = 0;
    double v = 0;
    double x = 0;
    std::size_t i = 0;
    double sectionStart = 0;
    double entrySpeed = 0;
    double target = sectionTarget<kWithModifiers>(c, sections[0].curve, sections[0].roughness, variations[0]);
    double tolerance = snapTolerance(target);
    double sectionEnd = sections[0].length;
    double rate = kWithModifiers ? c.firstSectionRate : c.accelerationRate;
    std::int64_t j = 1;
    bool failed = false;

    for (;;) {
        const double frameEnd = static_cast<double>(j) * RaceSimulation::frameDuration;
        while (frameEnd > t) {
            double h = frameEnd - t;
            double a = 0;
            // The time to target is +infinity while holding the target. While accelerating
            // or braking it is (target - v) / a, but most steps end at the frame boundary
            // far short of it; the division is the slowest link of the step, so it is
            // skipped when a product already proves h < (target - v) / a (by a relative
            // margin of 2^-41, far above the rounding of either side). The value is then
            // never compared, except after a section-end cut, where it is computed as is.
            double timeToTarget = std::numeric_limits<double>::infinity();
            bool timeToTargetKnown = true;
            if (v != target) {
                double gap;  // |target - v|
                double magnitude;
                if (v < target) {
                    a = rate;
                    magnitude = rate;
                    gap = target - v;
                } else {
                    a = -RaceSimulation::brakingDeceleration;
                    magnitude = RaceSimulation::brakingDeceleration;
                    gap = v - target;
                }
                if (h * magnitude <= gap * kFarFromTarget) {
                    timeToTargetKnown = false;
                } else {
                    timeToTarget = (target - v) / a;
                    if (h > timeToTarget) h = timeToTarget;
                }
            }
            const double remaining = sectionEnd - x;
            const double travel = ((h * (a * 0.5)) * h) + (v * h);
            const bool reachesSectionEnd = travel >= remaining;
            if (reachesSectionEnd) [[unlikely]] {
                if (a == 0) {
                    h = remaining / v;
                } else {
                    const double q = ((a + a) * remaining) + (v * v);
                    const double root = std::sqrt(0 <= q ? q : 0.0);
                    h = (remaining + remaining) / (root + v);
                    if (!timeToTargetKnown) timeToTarget = (target - v) / a;
                }
            }
            const double nextTime = t + h;
            if (!(h > 0) || !(nextTime > t) || !std::isfinite(nextTime)) [[unlikely]] {
                // The previous step may have stopped one unit in the last place short of the
                // section end, leaving a step to the line that is too short to move t, or
                // (its sum rounded onto the line, where its test of reaching it did not) on
                // the line itself, leaving no step at all. Either way the racer is on the line
                // already: the last segment ends there (a change of at most one ulp, far inside
                // the timeline rule's tolerance) and the section ends at t. Only these cases
                // are mended; every other stalled step is a numerical limit.
                const bool onTheLine = reachesSectionEnd && (remaining <= 0 || (h > 0 && nextTime == t));
                if (!onTheLine) {
                    failed = true;
                    break;
                }
                if constexpr (kBuildSegments) {
                    if (!out.segments.empty()) out.segments.back().endDistance = sectionEnd;
                }
                x = sectionEnd;
            } else {
                double nextSpeed;
                if (h == timeToTarget) {
                    nextSpeed = target;
                } else {
                    const double w = (a * h) + v;
                    if (std::fabs(w - target) <= tolerance) {
                        nextSpeed = target;
                    } else if (target > v) {
                        nextSpeed = w < target ? w : target;
                    } else {
                        nextSpeed = target <= w ? w : target;
                    }
                }
                const double nextDistance = reachesSectionEnd ? sectionEnd : ((((a * 0.5) * h) * h) + ((v * h) + x));

                if constexpr (kBuildSegments) {
                    out.segments.push_back({t, nextTime, x, nextDistance, v, nextSpeed, a, static_cast<std::int64_t>(i)});
                }
                t = nextTime;
                v = nextSpeed;
                x = nextDistance;
            }

            if (reachesSectionEnd) [[unlikely]] {
                records[i] = {sectionStart, t, entrySpeed, v, target};
                ++i;
                if (i == n) break;
                sectionEnd = sectionEnd + sections[i].length;
                target = sectionTarget<kWithModifiers>(c, sections[i].curve, sections[i].roughness, variations[i]);
                tolerance = snapTolerance(target);
                rate = c.accelerationRate;  // the launch applies to the first section only
                sectionStart = t;
                entrySpeed = v;
            }
        }
        if (failed || i == n) break;
        if (j == RaceSimulation::frameBudget) {
            failed = true;
            break;
        }
        ++j;
    }
    if (failed) throw RaceSimulationError::numericalLimit();

    out.sections.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const auto& r = records[k];
        out.sections.push_back(
            {sections[k].id, r.startTime, r.finishTime, r.entrySpeed, r.exitSpeed, r.targetSpeed, variations[k]});
    }
    out.finishTime = t;
    double length = 0;
    for (const auto& section : sections) length = length + section.length;
    out.courseLength = length;
    return out;
}

template <bool kWithModifiers>
RacerIntegration integrate(std::span<const CourseSection> sections, std::span<const double> variations,
                           bool buildSegments, const RacerConstants& c) {
    return buildSegments ? integrate<kWithModifiers, true>(sections, variations, c)
                         : integrate<kWithModifiers, false>(sections, variations, c);
}

double variationFromDraw(double w) { return (w * 0.06) + 0.97; }

double variationFromDrawWithFloor(double w, double floor) {
    if (floor == 0) return variationFromDraw(w);
    const double low = floor + 0.97;
    const double span = 1.03 - low;
    return (span * w) + low;
}

SimulatedRace assemble(RacerIntegration player, RacerIntegration rival) {
    SimulatedRace race;
    race.summary.outcome = decideRaceOutcome(player.finishTime, rival.finishTime);
    race.summary.playerFinishTime = player.finishTime;
    race.summary.rivalFinishTime = rival.finishTime;
    race.summary.playerSections = std::move(player.sections);
    race.summary.rivalSections = std::move(rival.sections);
    race.playerTimeline = {std::move(player.segments), player.finishTime, player.courseLength};
    race.rivalTimeline = {std::move(rival.segments), rival.finishTime, rival.courseLength};
    return race;
}

}  // namespace

RacerIntegration integrateTimeline(std::span<const CourseSection> sections, std::span<const double> variations,
                                   bool buildSegments, const VehicleStatistics& statistics) {
    return integrate<false>(sections, variations, buildSegments, racerConstants(statistics));
}

RacerIntegration integrateTimelineWithModifiers(std::span<const CourseSection> sections,
                                                std::span<const double> variations, bool buildSegments,
                                                const VehicleStatistics& statistics,
                                                const IntegrationModifiers& modifiers) {
    RacerConstants c = racerConstants(statistics);
    if (modifiers.launch != 0) c.firstSectionRate = (1 + modifiers.launch) * c.accelerationRate;
    c.cornerKeep = 1 - modifiers.corner;
    c.roughKeep = 1 - modifiers.rough;
    c.straight = modifiers.straight;
    return integrate<true>(sections, variations, buildSegments, c);
}

SimulatedRace simulateRace(const RaceAttempt& attempt, bool buildTimelines) {
    attempt.validate();
    if (attempt.rulesVersion == 2) return simulateRaceVersion2(attempt, buildTimelines);

    const auto& sections = attempt.course.sections;
    std::vector<double> playerVariations(sections.size());
    std::vector<double> rivalVariations(sections.size());
    SeededGenerator generator{attempt.seed};
    for (std::size_t k = 0; k < sections.size(); ++k) {
        playerVariations[k] = variationFromDraw(generator.nextUnit());
        rivalVariations[k] = variationFromDraw(generator.nextUnit());
    }
    auto player = integrateTimeline(sections, playerVariations, buildTimelines, attempt.player.statistics);
    auto rival = integrateTimeline(sections, rivalVariations, buildTimelines, attempt.rival.statistics);
    return assemble(std::move(player), std::move(rival));
}

SimulatedRace simulateRaceVersion2(const RaceAttempt& attempt, bool buildTimelines) {
    const auto& sections = attempt.course.sections;
    const RaceModifiers playerModifiers = attempt.player.effectiveModifiers();
    const RaceModifiers rivalModifiers = attempt.rival.effectiveModifiers();
    std::vector<double> playerVariations(sections.size());
    std::vector<double> rivalVariations(sections.size());
    SeededGenerator generator{attempt.seed};
    for (std::size_t k = 0; k < sections.size(); ++k) {
        playerVariations[k] = variationFromDrawWithFloor(generator.nextUnit(), playerModifiers.floor);
        rivalVariations[k] = variationFromDrawWithFloor(generator.nextUnit(), rivalModifiers.floor);
    }
    const auto integrationModifiers = [](const RaceModifiers& m) {
        return IntegrationModifiers{m.launch, m.corner, m.rough, m.straight};
    };
    auto player = integrateTimelineWithModifiers(sections, playerVariations, buildTimelines,
                                                 attempt.player.statistics, integrationModifiers(playerModifiers));
    auto rival = integrateTimelineWithModifiers(sections, rivalVariations, buildTimelines, attempt.rival.statistics,
                                                integrationModifiers(rivalModifiers));
    return assemble(std::move(player), std::move(rival));
}

namespace RaceSimulation {

RaceSimulationResult run(const RaceAttempt& attempt) {
    auto race = simulateRace(attempt, true);
    return {attempt, std::move(race.summary), std::move(race.playerTimeline), std::move(race.rivalTimeline)};
}

RaceSimulationSummary summarize(const RaceAttempt& attempt) { return simulateRace(attempt, false).summary; }

double targetSpeed(const VehicleStatistics& statistics, const CourseSection& section, double variation) {
    statistics.validate();
    section.validate();
    if (!(std::isfinite(variation) && variationRange.contains(variation))) {
        throw RaceSimulationError::invalidSection(section.id);
    }
    return sectionTarget<false>(racerConstants(statistics), section.curve, section.roughness, variation);
}

}  // namespace RaceSimulation

}  // namespace RavuzUzov
