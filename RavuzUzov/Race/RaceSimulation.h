#pragma once
// The deterministic race: an attempt is computed in full, in one call, and the same
// attempt gives the same result bit for bit on every machine. Every floating-point
// operation happens in a fixed order, each rounded to double, with no fused
// multiply-add (the build uses -ffp-contract=off); stored results are accepted only when
// simulating their attempt again reproduces them exactly.

#include <cstdint>
#include <span>
#include <vector>

#include "RavuzUzov/Race/RaceRecords.h"
#include "RavuzUzov/Race/RaceSimulationResult.h"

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

namespace RaceSimulation {

inline constexpr std::int64_t minimumRulesVersion = 1;
inline constexpr std::int64_t maximumRulesVersion = 2;
inline constexpr double frameDuration = 0.008333333333333333;
inline constexpr std::int64_t frameBudget = 600'000;
inline constexpr double brakingDeceleration = 30;
inline constexpr double maximumSpeed = 82.6;
inline constexpr RealRange accelerationRange{3.94, 23.3};
inline constexpr RealRange variationRange{0.97, 1.03};

// The attempt with its summary and both timelines. Validates the attempt first.
RaceSimulationResult run(const RaceAttempt& attempt);
// The summary alone, identical to run's, without building any motion segment.
RaceSimulationSummary summarize(const RaceAttempt& attempt);

// The rules-1 target speed of one section for a variation in 0.97 to 1.03; bit for bit
// the target the integration uses.
double targetSpeed(const VehicleStatistics& statistics, const CourseSection& section, double variation);

}  // namespace RaceSimulation

// The race: validates, draws every variation, integrates the player then the rival and
// decides the outcome.
SimulatedRace simulateRace(const RaceAttempt& attempt, bool buildTimelines);
// The rules-2 race of an attempt that has already been validated.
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
