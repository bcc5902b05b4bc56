// The sync status card's re-evaluation, as its 30-second tick or a change of the controller
// makes it: the overall line, "Sync now", the rows of 20 racers in mixed sync states and the
// update line, then the rows as the view reads them. The shell's reads behind the card are
// lookups in the controller's published values; a scripted host stands for them here. The
// target is at most 1 ms median.
#include <benchmark/benchmark.h>

#include "RacerUI/RacerSyncViews/SyncStatusCardPresenter.h"
#include "RacerUI/tests/RacerSyncViews/FakeSyncViewsHost.h"

#include "StoreFixtures.h"

namespace {

using namespace RacerUI::RacerSyncViews;

void BM_StatusCardReevaluationWith20Racers(benchmark::State& state) {
    RacerBench::application();
    Testing::FakeSyncViewsHost host;
    const auto now = RavuzUzov::Timestamp::fromUnixSeconds(1'800'000'000);
    host.statusValue = RacerStorage::RacerSyncStatusCase::Waiting{RacerStorage::RacerSyncWaitReason::network,
                                                                  now.advanced(-600), now.advanced(-7200)};
    host.waitingForUpdate = 2;
    const RacerStorage::RacerProfileSyncStatus kinds[] = {
        RacerStorage::RacerProfileSyncStatus::localOnly, RacerStorage::RacerProfileSyncStatus::waitingToSend,
        RacerStorage::RacerProfileSyncStatus::upToDate, RacerStorage::RacerProfileSyncStatus::needsUpdate,
        RacerStorage::RacerProfileSyncStatus::waitingForHistory};
    for (std::uint8_t i = 0; i < 20; ++i) {
        host.profileList.push_back({Testing::numberedID(i), QStringLiteral("Racer %1").arg(i)});
        host.statuses[Testing::numberedID(i)] = kinds[i % 5];
    }
    SyncViewsModel model(host);
    SyncStatusCardPresenter card;
    card.bind(&model);
    double tick = now.unixSeconds() * 1000;
    for (auto _ : state) {
        tick += 30'000;
        card.tick(tick);
        benchmark::DoNotOptimize(card.statusLine());
        benchmark::DoNotOptimize(card.rows());
        benchmark::DoNotOptimize(card.updateLine());
    }
    state.counters["rows"] = static_cast<double>(card.view().rows.size());
}
BENCHMARK(BM_StatusCardReevaluationWith20Racers)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
