/*
 * Moves a playback time from −countdown up to the duration and keeps the state in agreement with
 * it. advance() acts only in the two running states, so start() has to come before it; pause()
 * holds the time until resume(). Steps and most seeks take the new state from stateFollowing().
 */
#include "RacerRendering/RacePresentation/RacePlaybackClock.h"

#include <algorithm>
#include <cmath>

#include "RacerRendering/RacePresentation/RacePresentationTimeline.h"

namespace RacerRendering {

namespace {
constexpr RavuzUzov::Json::EnumEntry<RacePlaybackClock::State> kStateNames[] = {
    {RacePlaybackClock::State::ready, "ready"},
    {RacePlaybackClock::State::countdown, "countdown"},
    {RacePlaybackClock::State::racing, "racing"},
    {RacePlaybackClock::State::paused, "paused"},
    {RacePlaybackClock::State::finished, "finished"},
};
}  // namespace

std::span<const RavuzUzov::Json::EnumEntry<RacePlaybackClock::State>> rawValues(RacePlaybackClock::State) {
    return kStateNames;
}

// The time is initialised from the countdown field, not the raw argument, so countdown must stay
// declared before time.
RacePlaybackClock::RacePlaybackClock(double requestedCountdown, double requestedDuration)
    : countdown(std::isfinite(requestedCountdown) ? std::max(requestedCountdown, 0.0)
                                                  : RacePresentationTimeline::defaultCountdown),
      duration(std::isfinite(requestedDuration) && requestedDuration >= 0 ? requestedDuration : 0),
      state(State::ready),
      time(-countdown) {}

RacePlaybackClock::RacePlaybackClock(const RacePresentationTimeline& timeline)
    : RacePlaybackClock(timeline.countdown, timeline.duration()) {}

RacePlaybackClock::State RacePlaybackClock::stateFollowing(double t) const {
    // The end is tested first, so a race of duration 0 is finished at time 0 rather than racing.
    if (t >= duration) return State::finished;
    return t < 0 ? State::countdown : State::racing;
}

void RacePlaybackClock::start() {
    time = -countdown;
    // As neither value is negative, this holds only when both are 0: there is nothing to play.
    if (-countdown >= duration) {
        state = State::finished;
    } else {
        state = countdown > 0 ? State::countdown : State::racing;
    }
}

void RacePlaybackClock::advance(double step) {
    if (!isRunning() || std::isnan(step)) return;
    // A step may cross the start: from −0.5 a step of 1 leads to 0.5 and the state turns to
    // racing. An infinite step ends at the duration.
    time = std::min(time + std::max(step, 0.0), duration);
    state = stateFollowing(time);
}

void RacePlaybackClock::pause() {
    if (isRunning()) state = State::paused;
}

void RacePlaybackClock::resume() {
    // The state before the pause is not stored; the sign of the time tells which it was.
    if (state == State::paused) state = time < 0 ? State::countdown : State::racing;
}

void RacePlaybackClock::finish() {
    time = duration;
    state = State::finished;
}

void RacePlaybackClock::seek(double to) {
    if (std::isnan(to)) return;
    time = std::min(std::max(to, -countdown), duration);
    switch (state) {
        // Still waits for start(), which sets the time back to −countdown.
        case State::ready: break;
        case State::paused:
            // A paused clock stays paused wherever it is moved, except to the end.
            if (time >= duration) state = State::finished;
            break;
        // This also revives a finished clock when the new time lies before the end.
        default: state = stateFollowing(time);
    }
}

}  // namespace RacerRendering
