#pragma once
// The race's working parts, for the race area and its tests only: the seeded generator,
// the integration of one racer and the race before it is wrapped into a result. Everyone
// else goes through RaceSimulation::run and summarize, which validate the attempt first.

#include <cstdint>
#include <span>
#include <vector>

#include "RavuzUzov/Race/RaceSimulation.h"

namespace RavuzUzov {

// The SplitMix64 source every random number of a race is drawn from; it starts at the
// attempt's seed.
struct SeededGenerator {
    std::uint64_t state = 0;

    std::uint64_t next();
    // A real in [0, 1) from the top 53 bits of one next().
    double nextUnit();
};

// What integrating one racer gives.
struct RacerIntegration {
    std::vector<RaceMotionSegment> segments;  // empty unless asked for
    std::vector<RaceSectionTime> sections;
    double finishTime = 0;
    double courseLength = 0;
};

// The race-item adjustments the integration itself uses (floor only shapes variations).
struct IntegrationModifiers {
    double launch = 0;
    double corner = 0;
    double rough = 0;
    double straight = 0;
};

// What simulateRace gives: the summary and both timelines (segment lists empty when the
// timelines were not asked for).
struct SimulatedRace {
    RaceSimulationSummary summary;
    RaceTimeline playerTimeline;
    RaceTimeline rivalTimeline;
};

// The race: validates, draws every variation, integrates the player then the rival and
// decides the outcome.
SimulatedRace simulateRace(const RaceAttempt& attempt, bool buildTimelines);
// The rules-2 race of an attempt that has already been validated; nothing here checks it.
SimulatedRace simulateRaceVersion2(const RaceAttempt& attempt, bool buildTimelines);

// One racer along the course under rules version 1; throws numericalLimit.
RacerIntegration integrateTimeline(std::span<const CourseSection> sections, std::span<const double> variations,
                                   bool buildSegments, const VehicleStatistics& statistics);
// The same under rules version 2, with the launch, corner, rough and straight modifiers.
RacerIntegration integrateTimelineWithModifiers(std::span<const CourseSection> sections,
                                                std::span<const double> variations, bool buildSegments,
                                                const VehicleStatistics& statistics,
                                                const IntegrationModifiers& modifiers);

}  // namespace RavuzUzov
