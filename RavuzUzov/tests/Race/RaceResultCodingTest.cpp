// Stored results: the round trip, the timeline check on read and the result check that
// re-simulates the attempt.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Race/RaceSimulation.h"
#include "RaceTestSupport.h"

namespace RavuzUzov {
namespace {

using namespace RaceTests;
using Error = RaceSimulationError;

double flipLastBit(double value) { return std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) ^ 1u); }

// Goes through text, as a stored result would, and gives nullopt when the read is accepted.
// Json::DecodeError is not caught here, so a malformed document fails the calling test instead of
// looking like a refusal by the race rules.
std::optional<Error> readError(const Json::Value& stored) {
    try {
        (void)Json::decodeText<RaceSimulationResult>(Json::dump(stored));
    } catch (const Error& error) {
        return error;
    }
    return std::nullopt;
}

// Members initialise in declaration order and each is built from the one before, so raceAttempt,
// result and stored must keep this order. GoogleTest makes a new fixture per test, so a test may
// edit stored in place.
class StoredResult : public ::testing::Test {
protected:
    // The seed has all 64 bits set. A double holds integers exactly only up to 2^53, so a seed
    // that passed through one would come back changed.
    RaceAttempt raceAttempt = [] {
        // Short, so the many re-reads stay quick under the sanitizers; it still brakes.
        auto a = attempt(course({section("a", 60), section("b", 30, 0.9, 0.4), section("c", 40, 0.1, 0.2),
                                 section("d", 50, 0.5, 0.9), section("e", 30)}),
                         0xFFFF'FFFF'FFFF'FFFFull);
        a.rulesVersion = 2;
        a.player = a.player.replacingModifiers(RaceModifiers{0.05, 0.2, 0.1, 0.01, 0.001}, 17);
        return a;
    }();
    RaceSimulationResult result = RaceSimulation::run(raceAttempt);
    Json::Value stored = Json::encode(result);
};

TEST_F(StoredResult, RoundTripIsAcceptedAndEqual) {
    const auto text = Json::dump(stored);
    const auto back = Json::decodeText<RaceSimulationResult>(text);
    EXPECT_EQ(back, result);
    EXPECT_EQ(Json::encodeText(back), text);
}

TEST_F(StoredResult, OneBitAnywhereIsRefused) {
    struct Case { const char* where; std::function<void(Json::Value&)> mutate; Error error; };
    // Reads the number as a double and writes it back one bit off; the value keeps its type, so
    // decoding still succeeds and the refusal has to come from a later check.
    const auto flip = [](Json::Value& v) { v = flipLastBit(v.get<double>()); };
    const Case cases[] = {
        {"player finish time", [&](auto& s) { flip(s["summary"]["playerFinishTime"]); }, Error::invalidResult()},
        {"rival section variation", [&](auto& s) { flip(s["summary"]["rivalSections"][4]["variation"]); },
         Error::invalidResult()},
        {"outcome", [](auto& s) { s["summary"]["outcome"] = "tie"; }, Error::invalidResult()},
        // Still a well-formed motion, but not this race's.
        {"segment acceleration", [&](auto& s) { flip(s["playerTimeline"]["segments"][0]["acceleration"]); },
         Error::invalidResult()},
        {"seed", [](auto& s) { s["attempt"]["seed"] = 1; }, Error::invalidResult()},
        {"rules version", [](auto& s) { s["attempt"]["rulesVersion"] = 3; }, Error::unsupportedRulesVersion(3)},
        {"rival finish", [&](auto& s) { flip(s["rivalTimeline"]["finishTime"]); }, Error::invalidTimeline()},
    };
    for (const auto& c : cases) {
        // Each case damages its own copy, so the expected error belongs to one change alone.
        auto broken = stored;
        c.mutate(broken);
        EXPECT_EQ(readError(broken), c.error) << c.where;
    }
}

TEST_F(StoredResult, TimelineCheckRunsBeforeTheResultCheck) {
    // A broken attempt would fail the re-simulation, but the player's timeline is read first.
    stored["attempt"]["rulesVersion"] = 3;
    // The added 1 breaks the join between segments 0 and 1, whose speeds must meet.
    auto& segments = stored["playerTimeline"]["segments"];
    segments[1]["startSpeed"] = segments[1]["startSpeed"].get<double>() + 1;
    EXPECT_EQ(readError(stored), Error::invalidTimeline());
}

// An outcome spelled "Tie" is a decoding failure, and it must win over the empty segment list.
TEST_F(StoredResult, DecodeErrorsComeInKeyOrder) {
    auto broken = stored;
    broken["summary"]["outcome"] = "Tie";
    broken["playerTimeline"]["segments"] = Json::Value::array();
    EXPECT_THROW((void)Json::decodeText<RaceSimulationResult>(Json::dump(broken)), Json::DecodeError);
    // The empty segment list stays in place, yet the missing key is what must be reported. A
    // RaceSimulationError would pass the catch below and fail the test.
    broken.erase("summary");
    try {
        (void)Json::decodeText<RaceSimulationResult>(Json::dump(broken));
        FAIL();
    } catch (const Json::DecodeError& error) {
        EXPECT_EQ(error.kind, Json::DecodeError::Kind::missingKey);
        EXPECT_EQ(error.path, "/summary");
    }
}

TEST_F(StoredResult, SummaryReadsWithoutCheckingItsOutcome) {
    auto summary = result.summary;
    // Picks an outcome that differs from the simulated one in either case. A summary on its own
    // has no attempt to re-simulate, so the contradiction is accepted.
    summary.outcome = summary.outcome == RaceOutcome::tie ? RaceOutcome::playerWin : RaceOutcome::tie;
    EXPECT_EQ(Json::decodeText<RaceSimulationSummary>(Json::encodeText(summary)), summary);
}

TEST(StoredFrame, PositionsAndFramesRoundTrip) {
    const RaceSimulationFrame frame{1.25, {10.5, 3.25, 2, false}, {100, 0, 7, true}};
    // Pins the exact text: keys in alphabetical order, 100 written without a fraction and a zero
    // speed as 0.0.
    EXPECT_EQ(Json::encodeText(frame),
              R"({"elapsed":1.25,"player":{"distance":10.5,"finished":false,"sectionIndex":2,"speed":3.25},)"
              R"("rival":{"distance":100,"finished":true,"sectionIndex":7,"speed":0.0}})");
    EXPECT_EQ(Json::decodeText<RaceSimulationFrame>(Json::encodeText(frame)), frame);
}

}  // namespace
}  // namespace RavuzUzov
