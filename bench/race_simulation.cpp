// The race as a child waits for it: one simulation of a typical twelve-section course of
// 1,500 units (summary only, and with both timelines for playback), and reading a stored
// result back, which decodes it and re-simulates its attempt.
#include <benchmark/benchmark.h>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Race/RaceSimulation.h"

namespace {

using namespace RavuzUzov;

RaceAttempt typicalAttempt(std::uint64_t seed) {
    RaceCourse course{"valley", 1, {
        {"start", 180, 0, 0},      {"bend", 110, 0.6, 0.1},   {"bridge", 140, 0.1, 0.7},
        {"hairpin", 60, 1, 0.2},   {"long", 200, 0, 0},       {"gravel", 120, 0.3, 0.5},
        {"esses", 100, 0.45, 0.05}, {"dip", 90, 0.2, 0.9},    {"flat", 160, 0.05, 0.1},
        {"kink", 80, 0.29, 0.49},  {"rocks", 130, 0.7, 1},    {"home", 130, 0, 0},
    }};
    RaceParticipant player{"balanced", "s2-a2-h1-r1", 1, {55, 60, 45, 40}, RaceModifiers{0.05, 0.1, 0.1, 0.01, 0.001}, 12};
    RaceParticipant rival{"speed", "s0-a0-h0-r0", 1, {60, 50, 50, 50}, std::nullopt, std::nullopt};
    return {"attempt", "event", seed, 1, 2, course, player, rival};
}

void BM_SummarizeTypicalRace(benchmark::State& state) {
    std::uint64_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(RaceSimulation::summarize(typicalAttempt(seed++)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SummarizeTypicalRace)->Unit(benchmark::kMicrosecond);

void BM_RunTypicalRace(benchmark::State& state) {
    std::uint64_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(RaceSimulation::run(typicalAttempt(seed++)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunTypicalRace)->Unit(benchmark::kMicrosecond);

// Reading a stored result: JSON text to checked result (parse, decode, timeline rule,
// re-simulation, exact comparison).
void BM_ReadStoredResultText(benchmark::State& state) {
    const auto text = Json::encodeText(RaceSimulation::run(typicalAttempt(7)));
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) benchmark::DoNotOptimize(Json::decodeText<RaceSimulationResult>(text));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadStoredResultText)->Unit(benchmark::kMicrosecond);

// The same from an already parsed document, as a container that hands over its tree.
void BM_ReadStoredResultTree(benchmark::State& state) {
    const auto tree = Json::encode(RaceSimulation::run(typicalAttempt(7)));
    for (auto _ : state) benchmark::DoNotOptimize(Json::Reader(tree).as<RaceSimulationResult>());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadStoredResultTree)->Unit(benchmark::kMicrosecond);

// A saved race as a profile keeps it (attempt and summary, no timelines), read from text
// and checked by simulating its attempt again.
void BM_ReadAndRecheckSavedRace(benchmark::State& state) {
    const auto attempt = typicalAttempt(7);
    const auto text = Json::dump(Json::ObjectWriter()
                                     .put("attempt", attempt)
                                     .put("summary", RaceSimulation::summarize(attempt))
                                     .take());
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        const auto root = Json::parse(text);
        const Json::Reader reader(root);
        const auto storedAttempt = reader.get<RaceAttempt>("attempt");
        const auto storedSummary = reader.get<RaceSimulationSummary>("summary");
        if (!(RaceSimulation::summarize(storedAttempt) == storedSummary)) state.SkipWithError("mismatch");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadAndRecheckSavedRace)->Unit(benchmark::kMicrosecond);

}  // namespace
