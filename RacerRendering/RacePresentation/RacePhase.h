#pragma once
// The phase of a race at a playback time.

namespace RacerRendering {

struct RacePhase {
    enum class Kind { countdown, racing, playerFinished, complete };

    Kind kind = Kind::countdown;
    double remaining = 0;  // seconds left before the start; only in the countdown

    static RacePhase countdown(double remaining) { return {Kind::countdown, remaining}; }
    static RacePhase racing() { return {Kind::racing, 0}; }
    static RacePhase playerFinished() { return {Kind::playerFinished, 0}; }
    static RacePhase complete() { return {Kind::complete, 0}; }

    friend bool operator==(const RacePhase&, const RacePhase&) = default;
};

}  // namespace RacerRendering
