#pragma once
// The playback state machine kept beside a race's timeline: ready, counting down, racing,
// paused or finished, and the current playback time (negative during the countdown).
// Mutated in place by its owner on the main thread.

#include <span>
#include <string_view>

#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerRendering {

struct RacePresentationTimeline;

struct RacePlaybackClock {
    enum class State { ready, countdown, racing, paused, finished };

    double countdown = 3.0;  // never negative
    double duration = 0;  // never negative
    State state = State::ready;
    double time = -3.0;  // within [−countdown, duration]

    // A countdown that is not finite is 3 s, a negative one 0; a duration that is not a
    // finite non-negative number is 0. Starts ready at −countdown.
    RacePlaybackClock(double countdown, double duration);
    explicit RacePlaybackClock(const RacePresentationTimeline& timeline);

    bool isRunning() const { return state == State::countdown || state == State::racing; }
    double countdownRemaining() const { return time <= 0 ? -time : 0; }

    void start();
    // Only while running; a NaN step is ignored, a negative one counts as 0.
    void advance(double step);
    void pause();
    void resume();
    void finish();
    // A NaN is ignored; otherwise the time is limited to [−countdown, duration].
    void seek(double to);

    friend bool operator==(const RacePlaybackClock&, const RacePlaybackClock&) = default;

private:
    State stateFollowing(double t) const;
};

// Raw values "ready", "countdown", "racing", "paused", "finished".
std::span<const RavuzUzov::Json::EnumEntry<RacePlaybackClock::State>> rawValues(RacePlaybackClock::State);

}  // namespace RacerRendering
