/*
 * Builds frame values and derives progress and the time since the finish from their fields,
 * keeping a NaN quotient and a non-finite finish time out of the answers.
 */
#include "RacerRendering/RacePresentation/RaceFrame.h"

#include <cmath>

namespace RacerRendering {

// A NaN fails the length comparison too and becomes 1, so progress() never divides by zero or by a
// negative length.
RaceFrame::RaceFrame(double elapsed, double playerDistance, double rivalDistance, double speed, double courseLength,
                     double curve, double roughness, double rivalSpeed, double acceleration, RaceLead lead,
                     double playerFinishTime, std::optional<RaceLeadChange> lastLeadChange)
    : elapsed(elapsed),
      playerDistance(playerDistance),
      rivalDistance(rivalDistance),
      speed(speed),
      courseLength(courseLength >= 1 ? courseLength : 1),
      curve(curve),
      roughness(roughness),
      rivalSpeed(rivalSpeed),
      acceleration(acceleration),
      lead(lead),
      playerFinishTime(playerFinishTime),
      lastLeadChange(lastLeadChange) {}

RaceFrame RaceFrame::unraced(double elapsed, double playerDistance, double rivalDistance, double speed,
                             double courseLength, double curve, double roughness) {
    // With the player at 130 and the rival at 153 the gap is 23, beyond the 1.5 tolerance, so the
    // lead is behind.
    return RaceFrame(elapsed, playerDistance, rivalDistance, speed, courseLength, curve, roughness, speed, 0,
                     raceLeadForGap(rivalDistance - playerDistance), std::numeric_limits<double>::infinity(),
                     std::nullopt);
}

double RaceFrame::progress() const {
    const double p = playerDistance / courseLength;
    // Tested first because a NaN fails both limits below and would be returned as it is.
    if (std::isnan(p)) return 0;
    return p < 0 ? 0 : (p > 1 ? 1 : p);
}

double RaceFrame::timeSinceFinish() const {
    if (!std::isfinite(playerFinishTime)) return -std::numeric_limits<double>::infinity();
    return elapsed - playerFinishTime;
}

}  // namespace RacerRendering
