// The race presentation as playback uses it: building the timeline of a typical race once
// when the race screen opens, and the queries of one displayed frame (60 a second).
// Allocations inside the timed frame loop are counted: there must be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "RacerRendering/RacePresentation/RacePresentationTimeline.h"
#include "RavuzUzov/Race/RaceSimulation.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace RavuzUzov;
using RacerRendering::RacePresentationTimeline;

RaceSimulationResult typicalRace() {
    RaceCourse course{"valley", 1, {
        {"start", 180, 0, 0},      {"bend", 110, 0.6, 0.1},   {"bridge", 140, 0.1, 0.7},
        {"hairpin", 60, 1, 0.2},   {"long", 200, 0, 0},       {"gravel", 120, 0.3, 0.5},
        {"esses", 100, 0.45, 0.05}, {"dip", 90, 0.2, 0.9},    {"flat", 160, 0.05, 0.1},
        {"kink", 80, 0.29, 0.49},  {"rocks", 130, 0.7, 1},    {"home", 130, 0, 0},
    }};
    RaceParticipant player{"balanced", "s2-a2-h1-r1", 1, {55, 60, 45, 40}, std::nullopt, std::nullopt};
    RaceParticipant rival{"speed", "s0-a0-h0-r0", 1, {60, 50, 50, 50}, std::nullopt, std::nullopt};
    return RaceSimulation::run({"attempt", "event", 7, 1, 1, course, player, rival});
}

void BM_BuildTypicalTimeline(benchmark::State& state) {
    const RaceSimulationResult race = typicalRace();
    state.counters["segments"] = static_cast<double>(race.playerTimeline.segments.size());
    state.counters["finish_s"] = race.summary.playerFinishTime;
    for (auto _ : state) benchmark::DoNotOptimize(RacePresentationTimeline(race));
}
BENCHMARK(BM_BuildTypicalTimeline)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame's queries at a playback time: the next playback time, the frame, the
// countdown number and the lead. The times are prepared outside the loop and walked in
// order, so each iteration is one displayed frame.
void BM_OneFrameQueries(benchmark::State& state) {
    const RacePresentationTimeline timeline(typicalRace());
    std::vector<double> times;
    for (double t = -timeline.countdown; t <= timeline.endTime(); t += 1.0 / 60) times.push_back(t);
    std::size_t i = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        const double t = times[i];
        benchmark::DoNotOptimize(timeline.playbackTime(t, 1.0 / 60));
        benchmark::DoNotOptimize(timeline.frame(t));
        benchmark::DoNotOptimize(timeline.countdownNumber(t));
        benchmark::DoNotOptimize(timeline.lead(t));
        if (++i == times.size()) i = 0;
    }
    state.counters["allocations"] = static_cast<double>(allocations.load() - before);
    state.counters["frames"] = static_cast<double>(times.size());
}
BENCHMARK(BM_OneFrameQueries)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
