/*
 * Picks the moment of a race to show and converts race results to and from JSON. A frame clamps
 * the asked time to the race and asks both timelines for their position at that same moment. The
 * readers of the smaller records only fill fields, while the reader of a full result simulates its
 * attempt again and compares the summary and both timelines before it writes to the output.
 */
#include "RavuzUzov/Race/RaceSimulationResult.h"

#include <cmath>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Race/RaceSimulationInternals.h"

namespace RavuzUzov {

double RaceSimulationSummary::duration() const {
    return playerFinishTime <= rivalFinishTime ? rivalFinishTime : playerFinishTime;
}

RaceSimulationFrame RaceSimulationResult::frame(double time) const {
    double elapsed = 0;
    // A NaN skips the clamp and keeps 0. With a duration of 63.5, a time of -2 becomes 0, while 70
    // and infinity both become 63.5.
    if (!std::isnan(time)) {
        const double m = 0 <= time ? time : 0;
        const double duration = summary.duration();
        elapsed = duration > m ? m : duration;
    }
    // The racer who finished first is asked for a time at or past its own finish; a timeline with
    // segments then answers with the course end, speed 0 and finished set, while the other racer
    // still moves.
    return {elapsed, playerTimeline.position(elapsed), rivalTimeline.position(elapsed)};
}

// ---- Stored form ----

using RaceCoding::readReal;

// No field is checked against another here; a finish before its start is caught only when a full
// result is read and compared with its simulation.
void fromJson(const Json::Reader& reader, RaceSectionTime& out) {
    out.sectionID = reader.get<std::string>("sectionID");
    out.startTime = readReal(reader, "startTime");
    out.finishTime = readReal(reader, "finishTime");
    out.entrySpeed = readReal(reader, "entrySpeed");
    out.exitSpeed = readReal(reader, "exitSpeed");
    out.targetSpeed = readReal(reader, "targetSpeed");
    out.variation = readReal(reader, "variation");
}

Json::Value toJson(const RaceSectionTime& value) {
    return Json::ObjectWriter()
        .put("sectionID", value.sectionID)
        .put("startTime", value.startTime)
        .put("finishTime", value.finishTime)
        .put("entrySpeed", value.entrySpeed)
        .put("exitSpeed", value.exitSpeed)
        .put("targetSpeed", value.targetSpeed)
        .put("variation", value.variation)
        .take();
}

void fromJson(const Json::Reader& reader, RaceSimulationSummary& out) {
    out.playerFinishTime = readReal(reader, "playerFinishTime");
    out.rivalFinishTime = readReal(reader, "rivalFinishTime");
    out.playerSections = reader.get<std::vector<RaceSectionTime>>("playerSections");
    out.rivalSections = reader.get<std::vector<RaceSectionTime>>("rivalSections");
    out.outcome = reader.get<RaceOutcome>("outcome");
}

Json::Value toJson(const RaceSimulationSummary& value) {
    return Json::ObjectWriter()
        .put("playerFinishTime", value.playerFinishTime)
        .put("rivalFinishTime", value.rivalFinishTime)
        .put("playerSections", value.playerSections)
        .put("rivalSections", value.rivalSections)
        .put("outcome", value.outcome)
        .take();
}

void fromJson(const Json::Reader& reader, RaceSimulationFrame& out) {
    out.elapsed = readReal(reader, "elapsed");
    out.player = reader.get<RacePosition>("player");
    out.rival = reader.get<RacePosition>("rival");
}

Json::Value toJson(const RaceSimulationFrame& value) {
    return Json::ObjectWriter()
        .put("elapsed", value.elapsed)
        .put("player", value.player)
        .put("rival", value.rival)
        .take();
}

namespace {

bool sameTimeline(const RaceTimeline& stored, const RaceTimeline& simulated) {
    return stored.segments == simulated.segments && stored.finishTime == simulated.finishTime &&
           stored.courseLength == simulated.courseLength;
}

}  // namespace

void fromJson(const Json::Reader& reader, RaceSimulationResult& out) {
    // Each timeline is validated by its own reader, so one that breaks the rule throws
    // invalidTimeline here, before the costlier simulation runs.
    auto attempt = reader.get<RaceAttempt>("attempt");
    auto summary = reader.get<RaceSimulationSummary>("summary");
    auto playerTimeline = reader.get<RaceTimeline>("playerTimeline");
    auto rivalTimeline = reader.get<RaceTimeline>("rivalTimeline");

    // A stored result is valid only if it is exactly the result of its own attempt: no
    // tolerance. The simulation validates the attempt before anything else.
    auto simulated = simulateRace(attempt, true);
    if (!(summary == simulated.summary) || !sameTimeline(playerTimeline, simulated.playerTimeline) ||
        !sameTimeline(rivalTimeline, simulated.rivalTimeline)) {
        throw RaceSimulationError::invalidResult();
    }
    // The output is first touched after all comparisons, so a refused result leaves it as it was.
    // The simulated copies are kept rather than the read ones: == takes 0.0 and -0.0 as equal, and
    // this way the simulation's own bits end up in the result.
    out.attempt = std::move(attempt);
    out.summary = std::move(simulated.summary);
    out.playerTimeline = std::move(simulated.playerTimeline);
    out.rivalTimeline = std::move(simulated.rivalTimeline);
}

Json::Value toJson(const RaceSimulationResult& value) {
    return Json::ObjectWriter()
        .put("attempt", value.attempt)
        .put("summary", value.summary)
        .put("playerTimeline", value.playerTimeline)
        .put("rivalTimeline", value.rivalTimeline)
        .take();
}

}  // namespace RavuzUzov
