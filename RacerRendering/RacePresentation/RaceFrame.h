#pragma once
// One sampled moment of a race as the scene and the engine sounds read it. Times are
// seconds from the start signal, distances track units, speeds units per second.

#include <limits>
#include <optional>

#include "RacerRendering/RacePresentation/RaceLead.h"

namespace RacerRendering {

struct RaceFrame {
    double elapsed = 0;  // never negative: 0 throughout the countdown
    double playerDistance = 0;
    double rivalDistance = 0;
    double speed = 0;  // the player's
    double courseLength = 1;  // at least 1
    double curve = 0;  // smoothed signed curve at the player's distance
    double roughness = 0;  // smoothed roughness at the player's distance
    double rivalSpeed = 0;
    double acceleration = 0;  // the player's, measured over the last 0.35 s
    RaceLead lead = RaceLead::level;
    double playerFinishTime = std::numeric_limits<double>::infinity();  // infinite outside a race
    std::optional<RaceLeadChange> lastLeadChange;  // the latest at or before `elapsed`

    RaceFrame() = default;
    // Every field; a course length below 1 (or not a number) is raised to 1.
    RaceFrame(double elapsed, double playerDistance, double rivalDistance, double speed, double courseLength,
              double curve, double roughness, double rivalSpeed, double acceleration, RaceLead lead,
              double playerFinishTime, std::optional<RaceLeadChange> lastLeadChange);

    // A frame that does not come from a race: the rival moves at the player's speed, no
    // acceleration, the lead from the gap, an infinite finish time, no lead change.
    static RaceFrame unraced(double elapsed, double playerDistance, double rivalDistance, double speed,
                             double courseLength, double curve, double roughness);

    // playerDistance / courseLength limited to 0…1; 0 when undefined.
    double progress() const;
    // rivalDistance − playerDistance.
    double gap() const { return rivalDistance - playerDistance; }
    // elapsed − playerFinishTime; −infinity when the finish time is infinite or undefined.
    double timeSinceFinish() const;

    friend bool operator==(const RaceFrame&, const RaceFrame&) = default;
};

}  // namespace RacerRendering
