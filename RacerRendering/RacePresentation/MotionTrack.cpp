/*
 * Gives a racer's motion at a moment by choosing between rest, the simulated timeline and a
 * braking curve after the finish. state makes the choice, and braking supplies the part beyond the
 * line.
 */
#include "RacerRendering/RacePresentation/MotionTrack.h"

#include <algorithm>

namespace RacerRendering {

// The speed is read from the member because source has already been moved from; timeline must stay
// declared before finishSpeed.
MotionTrack::MotionTrack(RavuzUzov::RaceTimeline source)
    : timeline(std::move(source)), finishSpeed(timeline.segments.empty() ? 0 : timeline.segments.back().endSpeed) {}

MotionState MotionTrack::braking(double speed, double elapsed) {
    const double v = speed > 0 ? speed : 0;
    if (v == 0) return {0, 0, 0};
    const double stop = v / brakingDeceleration;
    // At speed 12 the stop takes 2 seconds and 12 units.
    if (elapsed >= 0 && elapsed < stop) {
        return {v * elapsed - 0.5 * brakingDeceleration * elapsed * elapsed, v - brakingDeceleration * elapsed,
                -brakingDeceleration};
    }
    if (elapsed < 0) return {0, v, -brakingDeceleration};
    return {v * v / (2 * brakingDeceleration), 0, 0};
}

MotionState MotionTrack::state(double t) const {
    const auto& segments = timeline.segments;
    if (!(t > 0) || segments.empty()) return {0, 0, 0};
    if (t >= timeline.finishTime) {
        MotionState after = braking(finishSpeed, t - timeline.finishTime);
        after.distance += timeline.courseLength;
        return after;
    }
    // Distance and speed as the simulation reads them; the segment only adds its rate.
    const RavuzUzov::RacePosition position = timeline.position(t);
    // A moment shared by two segments belongs to the later one.
    auto segment = std::upper_bound(segments.begin(), segments.end(), t,
                                    [](double time, const RavuzUzov::RaceMotionSegment& s) { return time < s.endTime; });
    // Past the last segment's end but before the finish time, the last acceleration holds.
    if (segment == segments.end()) --segment;
    return {position.distance, position.speed, segment->acceleration};
}

}  // namespace RacerRendering
