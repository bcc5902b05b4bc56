#pragma once
// A simulated race turned, once, into everything playback needs: the track, both motion
// tracks, the lead changes and the halfway moment, plus the fixed playback rules (the
// countdown, how long playback runs after the finish, the fast-forward through a lost
// race's tail). Every query is a pure function of the timeline and a time in seconds
// (negative during the countdown) and allocates nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RacerRendering/RacePresentation/MotionTrack.h"
#include "RacerRendering/RacePresentation/RaceFrame.h"
#include "RacerRendering/RacePresentation/RaceLead.h"
#include "RacerRendering/RacePresentation/RacePhase.h"
#include "RacerRendering/RacePresentation/RaceTrack.h"
#include "RavuzUzov/Race/RaceOutcome.h"
#include "RavuzUzov/Race/RaceSimulationResult.h"

namespace RacerRendering {

struct FastForwardWindow {
    double start = 0;
    double end = 0;  // exclusive
    friend bool operator==(const FastForwardWindow&, const FastForwardWindow&) = default;
};

struct RacePresentationTimeline {
    std::string raceID;
    std::string eventID;
    std::uint64_t seed = 0;
    std::string playerVehicleID;
    std::string rivalVehicleID;
    RaceTrack track;
    double countdown = defaultCountdown;  // never negative
    RavuzUzov::RaceOutcome outcome = RavuzUzov::RaceOutcome::tie;
    double playerFinishTime = 0;
    double rivalFinishTime = 0;
    std::vector<RaceLeadChange> leadChanges;  // in time order
    double halfwayTime = 0;  // when the player reached half the course
    MotionTrack player;
    MotionTrack rival;

    static constexpr double defaultCountdown = 3.0;
    static constexpr double finishOverrun = 1.2;  // playback shows up to this long after the later finish
    static constexpr double brakingDeceleration = MotionTrack::brakingDeceleration;
    static constexpr double winHold = 1.5;
    static constexpr double lossHold = 1.0;
    static constexpr double fastForwardDelay = 1.2;
    static constexpr double fastForwardRate = 3.0;
    static constexpr double fastForwardMargin = 0.5;
    static constexpr double accelerationWindow = 0.35;
    static constexpr double leadSampleStep = 1.0 / 60.0;

    // Builds the timeline of a simulated race. The course must be a validated record (at
    // most 128 sections and 10,000 units), which bounds the lead sampling; anything else is
    // a programming error and stops the process. A countdown that is not finite is 3 s, a
    // negative one 0.
    explicit RacePresentationTimeline(const RavuzUzov::RaceSimulationResult& result,
                                      double countdown = defaultCountdown);

    double lastFinishTime() const;  // the later finish
    double endTime() const;  // the last time ever sampled: lastFinishTime + 1.2
    double courseLength() const { return track.length; }
    // endTime, lowered to the player's finish + 1.5 after a win and + 1.0 after a loss.
    double duration() const;
    // Only after a loss that leaves enough time: from the rival's finish + 1.2 to the
    // player's finish − 0.5.
    std::optional<FastForwardWindow> fastForwardWindow() const;
    // The scatter seed of the scene: the SplitMix64 finaliser of (fnv1aHash(raceID) xor
    // seed) + the golden gamma, all wrapping.
    std::uint64_t sceneSeed() const;

    RaceFrame frame(double time) const;
    RaceFrame firstFrame() const { return frame(-countdown); }
    RaceFrame lastFrame() const { return frame(endTime()); }
    RaceFrame finalFrame() const { return frame(duration()); }

    // From the earlier finish on the outcome decides; before it, the gap does.
    RaceLead lead(double time) const;
    // The latest lead change at or before the time; none for a NaN.
    std::optional<RaceLeadChange> lastLeadChange(double time) const;
    // The number shown during the countdown (ceil of the time left, at least 1); none from 0 on.
    std::optional<int> countdownNumber(double time) const;
    RacePhase phase(double time) const;

    // 3 inside the fast-forward window, else 1.
    double playbackRate(double time) const;
    // The playback time after a frame step of `step` seconds from `time`, running three
    // times as fast inside the fast-forward window.
    double playbackTime(double time, double step) const;

private:
    double clamped(double time) const;  // into [−countdown, endTime]; a NaN is −countdown
    double earlierFinishTime() const;
    // Distances and speeds of both racers at an elapsed time (≥ 0), with the joint braking
    // after the later finish.
    struct Pair {
        double playerDistance, playerSpeed, rivalDistance, rivalSpeed;
    };
    Pair racersAt(double elapsed) const;
};

}  // namespace RacerRendering
