#pragma once
// Hand-built race results whose motion can be worked out on paper.

#include <limits>
#include <string>
#include <vector>

#include "RavuzUzov/Race/RaceSimulationResult.h"

namespace RacerRendering::PresentationTests {

using RavuzUzov::RaceMotionSegment;

inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double inf = std::numeric_limits<double>::infinity();

// A segment from its start, duration, start speed and acceleration.
inline RaceMotionSegment segment(double t0, double duration, double x0, double v0, double a) {
    return {t0, t0 + duration, x0, x0 + v0 * duration + 0.5 * a * duration * duration, v0, v0 + a * duration, a, 0};
}

inline RavuzUzov::RaceTimeline timeline(std::vector<RaceMotionSegment> segments) {
    RavuzUzov::RaceTimeline out;
    out.finishTime = segments.back().endTime;
    out.courseLength = segments.back().endDistance;
    out.segments = std::move(segments);
    return out;
}

inline RavuzUzov::CourseSection section(std::string id, double length, double curve = 0, double roughness = 0) {
    return {std::move(id), length, curve, roughness};
}

inline RavuzUzov::RaceSimulationResult result(RavuzUzov::RaceTimeline player, RavuzUzov::RaceTimeline rival,
                                              std::vector<RavuzUzov::CourseSection> sections,
                                              RavuzUzov::RaceOutcome outcome) {
    RavuzUzov::RaceSimulationResult out;
    out.attempt.id = "race-1";
    out.attempt.eventID = "event-1";
    out.attempt.seed = 42;
    out.attempt.course = {"turns-valley", 1, std::move(sections)};
    out.attempt.player.vehicleID = "pro-speed";
    out.attempt.rival.vehicleID = "zero-rugged";
    out.summary.playerFinishTime = player.finishTime;
    out.summary.rivalFinishTime = rival.finishTime;
    out.summary.outcome = outcome;
    out.playerTimeline = std::move(player);
    out.rivalTimeline = std::move(rival);
    return out;
}

// A 1000-unit race, two segments per racer. The player speeds up at 4 units/s² to 40 and
// holds it, finishing at 30 s; the rival leaves faster (8 units/s² to 32) and finishes at
// 33.25 s. Gap (rival − player): 4t² − 2t² early, 32t − 64 − 2t² up to 10 s, then
// 136 − 8t: the rival leads from about 0.87 s, the player from about 17.19 s. Halfway at 17.5 s.
inline RavuzUzov::RaceSimulationResult playerWin() {
    return result(timeline({segment(0, 10, 0, 0, 4), segment(10, 20, 200, 40, 0)}),
                  timeline({segment(0, 4, 0, 0, 8), segment(4, 29.25, 64, 32, 0)}),
                  {section("start", 400), section("bend", 200, 0.5, 0.6), section("home", 400)},
                  RavuzUzov::RaceOutcome::playerWin);
}

// A race with given finish times in the summary (for the playback rules only).
inline RavuzUzov::RaceSimulationResult finishing(double playerFinish, double rivalFinish, RavuzUzov::RaceOutcome outcome) {
    auto race = result(timeline({segment(0, playerFinish, 0, 1000 / playerFinish, 0)}),
                       timeline({segment(0, rivalFinish, 0, 1000 / rivalFinish, 0)}), {section("only", 1000)}, outcome);
    return race;
}

}  // namespace RacerRendering::PresentationTests
