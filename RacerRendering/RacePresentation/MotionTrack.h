#pragma once
// One racer's motion readable at any moment: before the finish line straight from the
// simulated timeline, afterwards braking to a stop beyond the line, which the simulation
// does not model.

#include <vector>

#include "RavuzUzov/Race/RaceTimeline.h"

namespace RacerRendering {

struct MotionState {
    double distance = 0;
    double speed = 0;
    double acceleration = 0;

    friend bool operator==(const MotionState&, const MotionState&) = default;
};

struct MotionTrack {
    RavuzUzov::RaceTimeline timeline;  // segments in time order, finish time, course length
    double finishSpeed = 0;  // the last segment's end speed; 0 without segments

    // How hard a racer brakes after the line (units/s²): the presentation's own value,
    // independent of the simulation's braking.
    static constexpr double brakingDeceleration = 6.0;

    MotionTrack() = default;
    explicit MotionTrack(RavuzUzov::RaceTimeline timeline);

    const std::vector<RavuzUzov::RaceMotionSegment>& segments() const { return timeline.segments; }
    double finishTime() const { return timeline.finishTime; }
    double length() const { return timeline.courseLength; }

    // The racer at time t: at rest at the start up to t = 0 (and for a NaN); from the finish
    // time on, braking from the finish speed beyond the course length; otherwise the
    // simulated position and the acceleration of the segment at t. No allocation.
    MotionState state(double t) const;

    // The braking motion relative to the finish line, `elapsed` seconds after crossing it
    // at `speed`: (v·e − 3e², v − 6e, −6) until the racer stops v²/12 beyond the line. A
    // negative or undefined speed counts as 0; a negative time is the moment of crossing.
    static MotionState braking(double speed, double elapsed);

    friend bool operator==(const MotionTrack&, const MotionTrack&) = default;
};

}  // namespace RacerRendering
