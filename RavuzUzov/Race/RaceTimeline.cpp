/*
 * Answers where a racer is at a given time and checks that a stored motion is physically
 * consistent. Reading a timeline decodes its segments and totals, then runs validate, which tests
 * the ends of the chain, each segment by itself and each joint with the one before. The order and
 * continuity established there are what position relies on when it searches by end time and
 * evaluates the motion inside one segment.
 */
#include "RavuzUzov/Race/RaceTimeline.h"

#include <cmath>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Race/RaceRecords.h"
#include "RavuzUzov/Race/RaceSimulationError.h"

namespace RavuzUzov {

namespace {

// One frame of 1/120 s plus a hair for the rounding of the section-end step.
constexpr double kMaximumSegmentDuration = 0.008333333433333333;
// These limits repeat maximumSpeed, brakingDeceleration (negated here) and accelerationRange of
// RaceSimulation. They have to change together, or reading could refuse timelines that the
// simulation itself builds.
constexpr double kMaximumStoredSpeed = 82.6;
constexpr double kBrakingAcceleration = -30;
constexpr RealRange kAccelerationRange{3.94, 23.3};
// Absolute slack for recomputing a segment's end from its start, where rounding may differ
// slightly from the stored value. It applies to distance and speed, not to the joints between
// segments.
constexpr double kMotionTolerance = 0.0000001;
constexpr std::int64_t kMaximumSectionIndex = 127;

bool allFinite(const RaceMotionSegment& s) {
    return std::isfinite(s.startTime) && std::isfinite(s.endTime) && std::isfinite(s.startDistance) &&
           std::isfinite(s.endDistance) && std::isfinite(s.startSpeed) && std::isfinite(s.endSpeed) &&
           std::isfinite(s.acceleration);
}

// The conditions are written as !(...) so that a NaN would fail them as well. Both time and
// distance must strictly increase, so a segment of zero length is refused and the chain moves
// forward at each step.
bool segmentFits(const RaceMotionSegment& s, double finishTime, double courseLength) {
    if (!allFinite(s)) return false;
    const double d = s.endTime - s.startTime;
    if (!(0 <= s.startTime && s.startTime < s.endTime && s.endTime <= finishTime)) return false;
    if (!(d <= kMaximumSegmentDuration)) return false;
    if (!(0 <= s.startDistance && s.startDistance < s.endDistance && s.endDistance <= courseLength)) return false;
    if (!(0 <= s.startSpeed && s.startSpeed <= kMaximumStoredSpeed)) return false;
    if (!(0 <= s.endSpeed && s.endSpeed <= kMaximumStoredSpeed)) return false;
    if (!(0 <= s.sectionIndex && s.sectionIndex <= kMaximumSectionIndex)) return false;
    const double a = s.acceleration;
    // Zero and the braking rate must match exactly; other values have to lie in the acceleration
    // range, so -12 or 2 is refused.
    if (!(a == 0 || a == kBrakingAcceleration || kAccelerationRange.contains(a))) return false;
    // Recomputes the end from the start with the constant-acceleration formulas. From speed 20 at
    // acceleration 10 for 0.008 s, the distance must grow by 0.00032 + 0.16 = 0.16032 and the
    // speed must reach 20.08.
    const double distanceError = ((((a * 0.5) * d) * d) + ((d * s.startSpeed) + s.startDistance)) - s.endDistance;
    if (!(std::fabs(distanceError) <= kMotionTolerance)) return false;
    const double speedError = ((d * a) + s.startSpeed) - s.endSpeed;
    return std::fabs(speedError) <= kMotionTolerance;
}

}  // namespace

void RaceTimeline::validate(const std::vector<RaceMotionSegment>& segments, double finishTime, double courseLength) {
    const auto fail = [] { throw RaceSimulationError::invalidTimeline(); };
    // The upper bound equals frameBudget times frameDuration: 600'000 frames of 1/120 s last 5000
    // s.
    if (!(std::isfinite(finishTime) && finishTime > 0 && finishTime <= 5000)) fail();
    if (!(std::isfinite(courseLength) && 0.001 <= courseLength && courseLength <= 10000)) fail();
    // Has to come before front() and back(), which are undefined on an empty vector.
    if (segments.empty() || segments.size() > maximumSegmentCount) fail();
    const auto& first = segments.front();
    if (!(first.startTime == 0 && first.startDistance == 0 && first.startSpeed == 0 && first.sectionIndex == 0)) fail();
    const auto& last = segments.back();
    if (!(last.endTime == finishTime && last.endDistance == courseLength)) fail();
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const auto& segment = segments[k];
        if (!segmentFits(segment, finishTime, courseLength)) fail();
        if (k == 0) continue;
        const auto& previous = segments[k - 1];
        // Joints are compared exactly, without tolerance. Together with the rising times inside
        // each segment, this makes the end times strictly increasing, which the binary search in
        // position needs.
        if (!(segment.startTime == previous.endTime && segment.startDistance == previous.endDistance &&
              segment.startSpeed == previous.endSpeed)) {
            fail();
        }
        // A racer stays in a section or enters the next one: 0 to 1 passes, 0 to 2 or 1 to 0 does
        // not. The number of sections is not known here, so the last index is not compared with a
        // course.
        if (segment.sectionIndex != previous.sectionIndex && segment.sectionIndex != previous.sectionIndex + 1) fail();
    }
}

RacePosition RaceTimeline::position(double time) const {
    if (segments.empty()) return {0, 0, 0, false};
    const double q = time;
    // Tested before the finite check, so infinity counts as finished. A NaN fails this comparison
    // and falls through to the start.
    if (q >= finishTime) return {courseLength, 0, segments.back().sectionIndex, true};
    if (!(std::isfinite(q) && q > 0)) return {0, 0, segments.front().sectionIndex, false};

    // Finds the first segment that ends after q. One exists in a valid timeline, because q is
    // below finishTime, the last end. A time on a joint belongs to the later segment: with ends
    // 0.008, 0.016 and 0.024 and q = 0.016, mid is 1, lo becomes 2 and the search stops there.
    std::size_t lo = 0;
    std::size_t hi = segments.size() - 1;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (q >= segments[mid].endTime) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    const auto& s = segments[lo];
    const double d = s.endTime - s.startTime;
    double tau = q - s.startTime;
    if (tau >= 0) {
        tau = tau < d ? tau : d;
    } else {
        // Only reachable through a timeline whose segments are out of order.
        tau = 0 < d ? 0 : d;
    }
    // Rounding may push the result slightly past a stored end, so it is held within the segment
    // and playback does not jump back at a joint. From distance 100 at speed 20 and acceleration
    // 10, 0.004 s in gives 100.08008.
    double distance = (((0.5 * s.acceleration) * tau) * tau) + ((s.startSpeed * tau) + s.startDistance);
    if (distance < s.startDistance) distance = s.startDistance;
    if (!(distance < s.endDistance)) distance = s.endDistance;
    double speed = (s.acceleration * tau) + s.startSpeed;
    // Braking to a standstill can round to just below zero.
    if (speed < 0) speed = 0;
    return {distance, speed, s.sectionIndex, false};
}

// ---- Stored form ----

namespace {

// Timeline reals go through RaceTimeline::validate, which refuses a non-finite one with
// invalidTimeline; so they are read as they come.
double readTimelineReal(const Json::Reader& reader, std::string_view key) { return reader.field(key).real(); }

}  // namespace

// A segment read alone is not checked; its rules need the finish time and its neighbours, so they
// run once for the whole timeline.
void fromJson(const Json::Reader& reader, RaceMotionSegment& out) {
    out.startTime = readTimelineReal(reader, "startTime");
    out.endTime = readTimelineReal(reader, "endTime");
    out.startDistance = readTimelineReal(reader, "startDistance");
    out.endDistance = readTimelineReal(reader, "endDistance");
    out.startSpeed = readTimelineReal(reader, "startSpeed");
    out.endSpeed = readTimelineReal(reader, "endSpeed");
    out.acceleration = readTimelineReal(reader, "acceleration");
    out.sectionIndex = reader.get<std::int64_t>("sectionIndex");
}

Json::Value toJson(const RaceMotionSegment& value) {
    return Json::ObjectWriter()
        .put("startTime", value.startTime)
        .put("endTime", value.endTime)
        .put("startDistance", value.startDistance)
        .put("endDistance", value.endDistance)
        .put("startSpeed", value.startSpeed)
        .put("endSpeed", value.endSpeed)
        .put("acceleration", value.acceleration)
        .put("sectionIndex", value.sectionIndex)
        .take();
}

// No validate step follows for a position, so its reals go through RaceCoding::readReal instead of
// the plain read.
void fromJson(const Json::Reader& reader, RacePosition& out) {
    out.distance = RaceCoding::readReal(reader, "distance");
    out.speed = RaceCoding::readReal(reader, "speed");
    out.sectionIndex = reader.get<std::int64_t>("sectionIndex");
    out.finished = reader.get<bool>("finished");
}

Json::Value toJson(const RacePosition& value) {
    return Json::ObjectWriter()
        .put("distance", value.distance)
        .put("speed", value.speed)
        .put("sectionIndex", value.sectionIndex)
        .put("finished", value.finished)
        .take();
}

void fromJson(const Json::Reader& reader, RaceTimeline& out) {
    auto segments = reader.get<std::vector<RaceMotionSegment>>("segments");
    const double finishTime = readTimelineReal(reader, "finishTime");
    const double courseLength = readTimelineReal(reader, "courseLength");
    // Checks the local values first, so a throw leaves the output unchanged.
    RaceTimeline::validate(segments, finishTime, courseLength);
    out.segments = std::move(segments);
    out.finishTime = finishTime;
    out.courseLength = courseLength;
}

Json::Value toJson(const RaceTimeline& value) {
    return Json::ObjectWriter()
        .put("segments", value.segments)
        .put("finishTime", value.finishTime)
        .put("courseLength", value.courseLength)
        .take();
}

}  // namespace RavuzUzov
