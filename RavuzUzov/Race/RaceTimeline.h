#pragma once
// The motion of one racer: a gap-free chain of constant-acceleration segments, and the
// position of the racer at any moment of race time.

#include <cstdint>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

// A stretch of constant acceleration.
struct RaceMotionSegment {
    double startTime = 0;
    double endTime = 0;
    double startDistance = 0;
    double endDistance = 0;
    double startSpeed = 0;
    double endSpeed = 0;
    double acceleration = 0;  // 0, the braking rate -30, or a positive acceleration rate
    std::int64_t sectionIndex = 0;

    friend bool operator==(const RaceMotionSegment&, const RaceMotionSegment&) = default;
};

// Where a racer is at one moment.
struct RacePosition {
    double distance = 0;
    double speed = 0;
    std::int64_t sectionIndex = 0;
    bool finished = false;

    friend bool operator==(const RacePosition&, const RacePosition&) = default;
};

// The complete motion of one racer.
struct RaceTimeline {
    std::vector<RaceMotionSegment> segments;  // in time order
    double finishTime = 0;                    // end time of the last segment
    double courseLength = 0;                  // end distance of the last segment

    static constexpr std::size_t maximumSegmentCount = 600'256;

    // The rule a timeline read from storage must meet; throws invalidTimeline. Every
    // timeline the simulation builds from a valid attempt passes it.
    static void validate(const std::vector<RaceMotionSegment>& segments, double finishTime, double courseLength);

    // The racer at race time `time`: one binary search, no allocation, never fails (a
    // NaN or negative time is the start).
    RacePosition position(double time) const;

    friend bool operator==(const RaceTimeline&, const RaceTimeline&) = default;
};

// Stored form. Reading a timeline applies RaceTimeline::validate to what was read: the
// only place a timeline is validated.
void fromJson(const Json::Reader& reader, RaceMotionSegment& out);
Json::Value toJson(const RaceMotionSegment& value);
void fromJson(const Json::Reader& reader, RacePosition& out);
Json::Value toJson(const RacePosition& value);
void fromJson(const Json::Reader& reader, RaceTimeline& out);
Json::Value toJson(const RaceTimeline& value);

}  // namespace RavuzUzov
