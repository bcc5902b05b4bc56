/*
 * Turns a simulation result into a timeline that can be asked for the picture at a playback time,
 * which is negative during the countdown. The constructor checks the course, builds the track and
 * works out the lead changes and the halfway time once; the const queries then read these fields.
 * frame() joins the pieces: it limits the time, reads both vehicles through racersAt() and adds
 * track shape and lead. The outcome and the finish times decide how long playback lasts and which
 * stretch runs fast.
 */
#include "RacerRendering/RacePresentation/RacePresentationTimeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "RacerRendering/RacePresentation/Fnv1aHash.h"
#include "RavuzUzov/Base/SplitMix64.h"

namespace RacerRendering {

namespace {

using RavuzUzov::RaceOutcome;

// The timeline samples the lead every 1/60 s up to the earlier finish and the scene
// scatters scenery along the course, so both are only bounded for a validated course.
void requireValidatedCourse(const RavuzUzov::RaceCourse& course) {
    const double length = course.length();
    // The length test is negated so that a NaN length is refused as well.
    if (course.sections.size() > RavuzUzov::RaceCourse::maximumSectionCount ||
        !(length <= RavuzUzov::RaceCourse::maximumLength)) {
        std::fprintf(stderr, "A race presentation needs a validated course: %zu sections, length %g\n",
                     course.sections.size(), length);
        std::abort();
    }
}

// Records a sample only when somebody leads and it is not the one recorded last. Level samples do
// not clear the record: ahead, level, ahead gives one entry, while ahead, level, behind gives two.
// The first lead of the race counts as a change, since the record starts at level.
std::vector<RaceLeadChange> findLeadChanges(const MotionTrack& player, const MotionTrack& rival, double earlierFinish) {
    std::vector<RaceLeadChange> changes;
    const double step = RacePresentationTimeline::leadSampleStep;
    // An infinite finish would keep the loop from ending, and a finish within the first step
    // leaves no sample to take.
    if (!(std::isfinite(earlierFinish) && earlierFinish > step)) return changes;
    RaceLead recorded = RaceLead::level;
    // Stepped by adding, never by multiplying, so every machine visits the same times.
    for (double t = step; t < earlierFinish; t += step) {
        const RaceLead state = raceLeadForGap(rival.state(t).distance - player.state(t).distance);
        if (state == RaceLead::level || state == recorded) continue;
        changes.push_back({t, state});
        recorded = state;
    }
    return changes;
}

// Finds the time by bisection, which relies on the distance never falling as time passes. For a
// finish at 40 s it looks at 20 s first, then at 10 or 30 s. Fifty halvings shrink the interval
// far below a frame.
double findHalfwayTime(const MotionTrack& player, double playerFinishTime, double halfLength) {
    if (!(std::isfinite(playerFinishTime) && playerFinishTime > 0)) return 0;
    double lower = 0;
    double upper = playerFinishTime;
    for (int i = 0; i < 50; ++i) {
        const double middle = (lower + upper) * 0.5;
        const double distance = middle <= 0 ? 0 : player.state(middle).distance;
        if (distance < halfLength) {
            lower = middle;
        } else {
            upper = middle;
        }
    }
    // The upper bound is the side that has reached half the length; if no sample reached it, this
    // is still the finish time.
    return upper;
}

}  // namespace

RacePresentationTimeline::RacePresentationTimeline(const RavuzUzov::RaceSimulationResult& result, double requested)
    : raceID(result.attempt.id),
      eventID(result.attempt.eventID),
      seed(result.attempt.seed),
      playerVehicleID(result.attempt.player.vehicleID),
      rivalVehicleID(result.attempt.rival.vehicleID),
      countdown(std::isfinite(requested) ? std::max(requested, 0.0) : defaultCountdown),
      outcome(result.summary.outcome),
      playerFinishTime(result.summary.playerFinishTime),
      rivalFinishTime(result.summary.rivalFinishTime),
      player(result.playerTimeline),
      rival(result.rivalTimeline) {
    requireValidatedCourse(result.attempt.course);
    track = RaceTrack(result.attempt.course);
    // Both searches read the motion tracks and finish times, which the initialisers above have
    // already set.
    leadChanges = findLeadChanges(player, rival, earlierFinishTime());
    halfwayTime = findHalfwayTime(player, playerFinishTime, result.attempt.course.length() * 0.5);
}

double RacePresentationTimeline::lastFinishTime() const { return std::max(playerFinishTime, rivalFinishTime); }
double RacePresentationTimeline::earlierFinishTime() const { return std::min(playerFinishTime, rivalFinishTime); }
double RacePresentationTimeline::endTime() const { return lastFinishTime() + finishOverrun; }

// Win and loss holds are both counted from the player's own finish, whoever came first, and are
// cut off at endTime(). A tie plays to endTime().
double RacePresentationTimeline::duration() const {
    const double end = endTime();
    switch (outcome) {
        case RaceOutcome::playerWin: return std::min(end, playerFinishTime + winHold);
        case RaceOutcome::rivalWin: return std::min(end, playerFinishTime + lossHold);
        case RaceOutcome::tie: break;
    }
    return end;
}

std::optional<FastForwardWindow> RacePresentationTimeline::fastForwardWindow() const {
    if (outcome != RaceOutcome::rivalWin) return std::nullopt;
    const double start = rivalFinishTime + fastForwardDelay;
    const double end = playerFinishTime - fastForwardMargin;
    // When the player finishes soon after the rival, delay and margin use up the gap and no window
    // is left.
    if (!(end > start)) return std::nullopt;
    return FastForwardWindow{start, end};
}

std::uint64_t RacePresentationTimeline::sceneSeed() const {
    // The generator works on this local value, so the stored seed stays as it is and repeated
    // calls give the same scene.
    std::uint64_t state = fnv1aHash(raceID) ^ seed;
    return RavuzUzov::splitMix64Next(state);
}

double RacePresentationTimeline::clamped(double time) const {
    // In this argument order std::max and std::min would hand a NaN through, so it is caught first
    // and becomes the start of the countdown.
    if (std::isnan(time)) return -countdown;
    return std::min(std::max(time, -countdown), endTime());
}

RacePresentationTimeline::Pair RacePresentationTimeline::racersAt(double elapsed) const {
    const double last = lastFinishTime();
    // Up to the later finish each vehicle follows its own track; a NaN also takes this branch.
    if (!(elapsed > last)) {
        const MotionState p = player.state(elapsed);
        const MotionState r = rival.state(elapsed);
        return {p.distance, p.speed, r.distance, r.speed};
    }
    // After the later finish both vehicles move together, so the gap stays as it was.
    const MotionState p = player.state(last);
    const MotionState r = rival.state(last);
    // The player's speed at that moment drives the braking of both. With distances 1000 and 990
    // and 12 units of braking they reach 1012 and 1002, so the gap stays −10.
    const MotionState b = MotionTrack::braking(p.speed, elapsed - last);
    return {p.distance + b.distance, b.speed, r.distance + b.distance, b.speed};
}

RaceFrame RacePresentationTimeline::frame(double time) const {
    // The whole countdown maps to elapsed 0, so the vehicles stand at their start positions.
    const double elapsed = std::max(clamped(time), 0.0);
    const Pair now = racersAt(elapsed);

    double acceleration = 0;
    if (elapsed > 0) {
        // Early in the race the window shrinks to the time elapsed, with a starting speed of 0.
        // With a window of 0.35 s, a speed of 8 at 0.2 s gives 8 / 0.2 = 40.
        const double width = elapsed > accelerationWindow ? accelerationWindow : elapsed;
        const double windowStart = elapsed > accelerationWindow ? elapsed - accelerationWindow : 0.0;
        const double earlierSpeed = windowStart > 0 ? racersAt(windowStart).playerSpeed : 0.0;
        acceleration = (now.playerSpeed - earlierSpeed) / width;
    }

    // The lead at this time, from the distances already read (lead() reads the same ones).
    const RaceLead leadNow = elapsed >= earlierFinishTime() ? lead(elapsed)
                                                            : raceLeadForGap(now.rivalDistance - now.playerDistance);
    // Keeps an infinite or NaN distance away from the track's smoothing; such a frame gets curve
    // and roughness 0.
    const bool finiteDistance = std::isfinite(now.playerDistance);
    return RaceFrame(elapsed, now.playerDistance, now.rivalDistance, now.playerSpeed, track.length,
                     finiteDistance ? track.smoothedCurve(now.playerDistance) : 0.0,
                     finiteDistance ? track.smoothedRoughness(now.playerDistance) : 0.0, now.rivalSpeed, acceleration,
                     leadNow, playerFinishTime, lastLeadChange(elapsed));
}

RaceLead RacePresentationTimeline::lead(double time) const {
    const double t = std::max(clamped(time), 0.0);
    // From the first finish on, the recorded outcome decides instead of the gap. A player who wins
    // by 1 unit is shown ahead, although a gap of −1 alone would count as level.
    if (t >= earlierFinishTime()) {
        switch (outcome) {
            case RaceOutcome::playerWin: return RaceLead::ahead;
            case RaceOutcome::rivalWin: return RaceLead::behind;
            case RaceOutcome::tie: return RaceLead::level;
        }
    }
    return raceLeadForGap(rival.state(t).distance - player.state(t).distance);
}

std::optional<RaceLeadChange> RacePresentationTimeline::lastLeadChange(double time) const {
    // Comparisons with NaN are false, so the search would run to the end and return the last
    // change.
    if (std::isnan(time)) return std::nullopt;
    // The changes are in time order: the last one at or before the time, by binary search.
    const auto after = std::upper_bound(leadChanges.begin(), leadChanges.end(), time,
                                        [](double t, const RaceLeadChange& change) { return t < change.time; });
    // No change has happened yet at this time, and there is no element before the first to step
    // back to.
    if (after == leadChanges.begin()) return std::nullopt;
    return *(after - 1);
}

// Rounds up, so 2.4 s before the start shows 3 and 0.2 s before it shows 1. From time 0 on there
// is no number.
std::optional<int> RacePresentationTimeline::countdownNumber(double time) const {
    const double t = clamped(time);
    if (!(t < 0)) return std::nullopt;
    // −t is at most the countdown, which is finite, so the conversion is safe for any
    // countdown a race is built with; a huge one is held at the largest int.
    const double remaining = std::ceil(-t);
    if (remaining >= 2147483647.0) return 2147483647;
    return std::max(static_cast<int>(remaining), 1);
}

RacePhase RacePresentationTimeline::phase(double time) const {
    const double t = clamped(time);
    if (t < 0) return RacePhase::countdown(-t);
    // Must come before the finish test: at the end of a race the player has usually finished as
    // well, and both conditions hold.
    if (t >= duration()) return RacePhase::complete();
    if (t >= playerFinishTime) return RacePhase::playerFinished();
    return RacePhase::racing();
}

double RacePresentationTimeline::playbackRate(double time) const {
    const auto window = fastForwardWindow();
    // The window includes its start but not its end, so at the end the rate is 1 again.
    return window && window->start <= time && time < window->end ? fastForwardRate : 1.0;
}

// Splits the step into a part before the window, a part inside it and a rest after it, so one long
// step lands where several short ones would, apart from rounding. For a window from 10 to 30 and a
// rate of 4, time 9 and step 3 give 1 s at normal speed and 2 s at fourfold speed, ending at 18.
double RacePresentationTimeline::playbackTime(double time, double step) const {
    if (!std::isfinite(time) || !(std::isfinite(step) && step > 0)) return time;
    const auto window = fastForwardWindow();
    if (!window || !(time < window->end)) return time + step;
    double t = time;
    double left = step;
    if (t < window->start) {
        const double normal = std::min(window->start - t, left);
        t += normal;
        left -= normal;
    }
    const double fast = std::min(window->end - t, fastForwardRate * left);
    t += fast;
    // Converts the stretch covered back into step time: at a rate of 4, going from 29 to 30 uses
    // 0.25 of a step of 1, and the other 0.75 runs at normal speed to 30.75.
    left -= fast / fastForwardRate;
    // Rounding in the division may leave a tiny negative rest, which must not move the time back.
    return t + std::max(left, 0.0);
}

}  // namespace RacerRendering
