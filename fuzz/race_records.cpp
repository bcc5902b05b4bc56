// Arbitrary bytes read as a stored race attempt and as a stored race result, the way
// transfer files and other devices hand them over: decode, validate, simulate, and check
// that whatever is accepted writes back to the same value and that every timeline the
// simulation builds passes the rule stored timelines are read through.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RavuzUzov/Race/RaceSimulation.h"

namespace {

using namespace RavuzUzov;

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
