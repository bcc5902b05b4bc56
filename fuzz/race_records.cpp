// Arbitrary bytes read as a stored race attempt and as a stored race result, the way
// transfer files and other devices hand them over: decode, validate, simulate, and check
// that whatever is accepted writes back to the same value and that every timeline the
// simulation builds passes the rule stored timelines are read through. Every accepted or
// simulated result is also built into a presentation timeline and sampled.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "RacerRendering/RacePresentation/RaceItemEffect.h"
#include "RacerRendering/RacePresentation/RacePlaybackClock.h"
#include "RacerRendering/RacePresentation/RacePresentationTimeline.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Race/RaceSimulation.h"

namespace {

using namespace RavuzUzov;

// The presentation of a checked result: sampling never fails, frames stay inside the
// playback range, and the clock reaches the end through the fast-forward.
void checkPresentation(const RaceSimulationResult& result) {
    const RacerRendering::RacePresentationTimeline timeline(result);
    const std::vector<std::string> items = {"booster", "rocket-start", "grip", "shield", "lucky-charm",
                                            "bubble-blaster", "none"};
    const double times[] = {-timeline.countdown, -1.5, 0, timeline.halfwayTime, timeline.playerFinishTime,
                            timeline.rivalFinishTime, timeline.duration(), timeline.endTime() + 1, NAN};
    for (const double time : times) {
        const auto frame = timeline.frame(time);
        if (!(frame.elapsed >= 0 && frame.elapsed <= timeline.endTime())) __builtin_trap();
        (void)RacerRendering::activeEffects(items, frame, timeline);
        (void)timeline.countdownNumber(time);
        (void)timeline.phase(time);
    }
    if (!(timeline.frame(NAN) == timeline.firstFrame())) __builtin_trap();
    RacerRendering::RacePlaybackClock clock(timeline);
    clock.start();
    for (int frames = 0; clock.isRunning(); ++frames) {
        if (frames > 1'000'000) __builtin_trap();  // a 10,000-unit race ends long before
        clock.advance(timeline.playbackTime(clock.time, 0.25) - clock.time);
    }
}

void checkAttempt(const Json::Value& root) {
    RaceAttempt attempt;
    try {
        attempt = Json::Reader(root).as<RaceAttempt>();
    } catch (const Json::DecodeError&) {
        return;
    }
    if (Json::decodeText<RaceAttempt>(Json::encodeText(attempt)) != attempt) __builtin_trap();
    try {
        attempt.validate();
    } catch (const RaceSimulationError&) {
        return;
    }
    // A valid attempt always simulates, and its timelines pass the stored rule.
    const auto result = RaceSimulation::run(attempt);
    RaceTimeline::validate(result.playerTimeline.segments, result.playerTimeline.finishTime,
                           result.playerTimeline.courseLength);
    RaceTimeline::validate(result.rivalTimeline.segments, result.rivalTimeline.finishTime,
                           result.rivalTimeline.courseLength);
    if (!(RaceSimulation::summarize(attempt) == result.summary)) __builtin_trap();
    checkPresentation(result);
}

void checkResult(const Json::Value& root) {
    RaceSimulationResult result;
    try {
        result = Json::Reader(root).as<RaceSimulationResult>();
    } catch (const Json::DecodeError&) {
        return;
    } catch (const RaceSimulationError&) {
        return;
    }
    if (!(Json::decodeText<RaceSimulationResult>(Json::encodeText(result)) == result)) __builtin_trap();
    (void)result.frame(result.summary.duration() / 2);
    checkPresentation(result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Json::Value root;
    try {
        root = Json::parse(text);
    } catch (const Json::DecodeError&) {
        return 0;
    }
    checkAttempt(root);
    if (root.is_object() && root.contains("attempt")) checkAttempt(root["attempt"]);
    checkResult(root);
    return 0;
}
