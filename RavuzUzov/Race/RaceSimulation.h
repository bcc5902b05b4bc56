#pragma once
// The deterministic race: an attempt is computed in full, in one call, and the same
// attempt gives the same result bit for bit on every machine. Every floating-point
// operation happens in a fixed order, each rounded to double, with no fused
// multiply-add (the build uses -ffp-contract=off); stored results are accepted only when
// simulating their attempt again reproduces them exactly.
//
// This is the race as the rest of the program uses it. The generator, the integration of
// one racer and the rules-2 entry that trusts an attempt already validated are in
// RaceSimulationInternals.h, for this area and its tests only.

#include <cstdint>

#include "RavuzUzov/Race/RaceRecords.h"
#include "RavuzUzov/Race/RaceSimulationResult.h"

namespace RavuzUzov {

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

}  // namespace RavuzUzov
