#pragma once
// What a simulated race gives: per-section times, the summary with its outcome, and the
// full result with both racers' timelines for playback.

#include <string>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Race/RaceOutcome.h"
#include "RavuzUzov/Race/RaceRecords.h"
#include "RavuzUzov/Race/RaceTimeline.h"

namespace RavuzUzov {

// How one racer drove one section.
struct RaceSectionTime {
    std::string sectionID;
    double startTime = 0;    // 0 for the first section
    double finishTime = 0;   // when the racer reached the section's end
    double entrySpeed = 0;   // 0 for the first section
    double exitSpeed = 0;
    double targetSpeed = 0;  // the speed steered towards in this section
    double variation = 0;    // the racer's random factor for this section

    friend bool operator==(const RaceSectionTime&, const RaceSectionTime&) = default;
};

// Finish times, section times and outcome of a race, without the motion.
struct RaceSimulationSummary {
    double playerFinishTime = 0;
    double rivalFinishTime = 0;
    std::vector<RaceSectionTime> playerSections;
    std::vector<RaceSectionTime> rivalSections;
    RaceOutcome outcome = RaceOutcome::tie;

    // The later of the two finish times.
    double duration() const;

    friend bool operator==(const RaceSimulationSummary&, const RaceSimulationSummary&) = default;
};

// Both racers at one moment.
struct RaceSimulationFrame {
    double elapsed = 0;
    RacePosition player;
    RacePosition rival;

    friend bool operator==(const RaceSimulationFrame&, const RaceSimulationFrame&) = default;
};

// A simulated race with everything needed to play it back.
struct RaceSimulationResult {
    RaceAttempt attempt;
    RaceSimulationSummary summary;
    RaceTimeline playerTimeline;
    RaceTimeline rivalTimeline;

    // Both racers at race time `time`, clamped to 0 through the later finish time (a NaN
    // is 0). Never fails.
    RaceSimulationFrame frame(double time) const;

    friend bool operator==(const RaceSimulationResult&, const RaceSimulationResult&) = default;
};

// Stored form. Reading a summary does not compare its outcome with its finish times.
// Reading a result decodes attempt, summary and both timelines (each through the
// timeline rule), then simulates the attempt again and accepts the stored result only if
// it is bit for bit the same (else RaceSimulationError::invalidResult).
void fromJson(const Json::Reader& reader, RaceSectionTime& out);
Json::Value toJson(const RaceSectionTime& value);
void fromJson(const Json::Reader& reader, RaceSimulationSummary& out);
Json::Value toJson(const RaceSimulationSummary& value);
void fromJson(const Json::Reader& reader, RaceSimulationFrame& out);
Json::Value toJson(const RaceSimulationFrame& value);
void fromJson(const Json::Reader& reader, RaceSimulationResult& out);
Json::Value toJson(const RaceSimulationResult& value);

}  // namespace RavuzUzov
