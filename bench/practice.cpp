// The practice rules on the path of one answer: issuing the next problem, and settling a
// submitted answer with its reward, the statistics and the review scheduling.
#include <benchmark/benchmark.h>

#include <set>

#include "RavuzUzov/Practice/PracticeGenerator.h"
#include "RavuzUzov/Practice/PracticeStatistics.h"

namespace {

using namespace RavuzUzov;

const EffortMultiplier kMultiplier = EffortMultiplier::create(6);

// Keeps a long run looking like a profile: the history folding keeps only recent problems.
void foldLikeAProfile(PracticeGenerator& generator, PracticeStatistics& statistics) {
    if (statistics.observations().size() < 256) return;
    statistics.foldObservations({});
    generator.pruneScheduledProblemIDs({});
}

void BM_IssueNextProblem(benchmark::State& state) {
    PracticeGenerator generator(0x243F6A8885A308D3ull);
    PracticeStatistics statistics;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& selection = PracticeSelection::allCases()[i % 12];
        auto attempt = generator.issue(selection.operation, selection.level, kMultiplier);
        benchmark::DoNotOptimize(attempt);
        // Every third problem is missed so reviews are pending and come due, as in play.
        state.PauseTiming();
        if (i % 3 == 0) attempt.submit(attempt.fact().answer() + 1);
        attempt.submit(attempt.fact().answer());
        attempt.takeReward();
        statistics.record(attempt);
        generator.scheduleReview(attempt);
        foldLikeAProfile(generator, statistics);
        state.ResumeTiming();
        ++i;
    }
}
BENCHMARK(BM_IssueNextProblem)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_SettleAnswer(benchmark::State& state) {
    PracticeGenerator generator(0x13198A2E03707344ull);
    PracticeStatistics statistics;
    std::size_t i = 0;
    std::int64_t points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto& selection = PracticeSelection::allCases()[i % 12];
        auto attempt = generator.issue(selection.operation, selection.level, kMultiplier);
        if (i % 3 == 0) {
            attempt.submit(attempt.fact().answer() + 1);
            statistics.record(attempt);
        }
        foldLikeAProfile(generator, statistics);
        state.ResumeTiming();

        // One submitted right answer, in the order the profile rules apply it.
        const auto result = attempt.submit(attempt.fact().answer());
        if (const auto reward = attempt.takeReward()) points += reward->reward.pointsUnits();
        statistics.record(attempt);
        if (attempt.isCompleted()) generator.scheduleReview(attempt);
        benchmark::DoNotOptimize(result);
        ++i;
    }
    benchmark::DoNotOptimize(points);
}
BENCHMARK(BM_SettleAnswer)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
