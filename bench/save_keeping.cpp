// The grown-up's save actions as the store runs them on the main thread, over a racer with
// 10,000 answered problems (made once per run, see StoreFixtures.h), each committed with full
// synchronisation in a folder under TMPDIR (the working disk by default, memory with
// TMPDIR=/dev/shm): a kept backup restored (the previous head, so restores swap two saves),
// the racer added again as a copy, and the racer updated from a file of its own state. Every
// call is timed on its own. And the deletion list of the cloud's pruning over 20 racers with
// 1,000 cloud-present ancestors each, from the index alone: worked out afresh (the first pass
// after a change of the index), afresh after the index took in one new revision (the change
// included), and from the plan the store keeps while the index stays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

// The rule headers come before Qt's (StoreFixtures.h).
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/CloudPruning.h"
#include "RacerStorage/Store/StoreKeys.h"

#include "BenchFolder.h"
#include "LatencySamples.h"
#include "StoreFixtures.h"

namespace {

using namespace RacerStorage;
using RacerBench::LatencySamples;
using RavuzUzov::Uuid;

constexpr int kAnsweredProblems = 10'000;

struct PractisedStore {
    RacerBench::BenchFolder folder{"racer-save-keeping"};
    RacerUI::QtStoreEnvironment environment;
    std::unique_ptr<RacerStore> store;
    Uuid racer;

    PractisedStore() {
        RacerBench::application();
        racer = RacerBench::makePracticeStore(folder.path() / "main", kAnsweredProblems);
        store = RacerBench::openStore(folder.path() / "main", environment);
        store->assignLineages();
        // The archive passes the opening started (and the one its lineages asked for) end
        // before anything is timed: the figures are the operation's, on an idle store.
        while (store->backupSchedule().backupPass() != StoreBackupSchedule::Pass::idle) {
            RacerStore::backupQueue().sync([] {});
            QCoreApplication::processEvents();
        }
    }
    ~PractisedStore() { RacerBench::closeStore(store); }
    Uuid head() const { return store->index().heads.at(racer).revisionID; }
};

void BM_RestoreKeptBackup(benchmark::State& state) {
    PractisedStore fixture;
    // An update from the racer's own state sets the first save aside.
    Uuid kept = fixture.head();
    fixture.store->replaceWithImported(fixture.racer, fixture.store->liveState(fixture.racer), kept);
    LatencySamples samples;
    for (auto _ : state) {
        const Uuid current = fixture.head();
        RacerBench::timeOne(state, samples, [&] { fixture.store->restoreBackup(fixture.racer, kept, current); });
        kept = current;
        QCoreApplication::processEvents();
    }
    samples.report(state);
}
BENCHMARK(BM_RestoreKeptBackup)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AddRacerCopy(benchmark::State& state) {
    PractisedStore fixture;
    const ProfileState played = fixture.store->liveState(fixture.racer);
    LatencySamples samples;
    for (auto _ : state) {
        RacerBench::timeOne(state, samples, [&] { fixture.store->addProfileCopy(played); });
        QCoreApplication::processEvents();
    }
    samples.report(state);
    state.counters["payloadBytes"] =
        static_cast<double>(fixture.store->readRevision(fixture.head())->payload.size());
}
BENCHMARK(BM_AddRacerCopy)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UpdateRacerFromFile(benchmark::State& state) {
    PractisedStore fixture;
    const ProfileState played = fixture.store->liveState(fixture.racer);
    LatencySamples samples;
    for (auto _ : state) {
        const Uuid current = fixture.head();
        RacerBench::timeOne(state, samples,
                            [&] { fixture.store->replaceWithImported(fixture.racer, played, current); });
        QCoreApplication::processEvents();
    }
    samples.report(state);
}
BENCHMARK(BM_UpdateRacerFromFile)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

// 20 racers whose heads the server shows, each on a chain of 1,000 ancestors in the cloud
// made a quarter of an hour apart (so all but the newest 64 of each go).
StoreIndex prunableIndex(Timestamp now) {
    auto& random = OrreryCore::SecureRandomSource::shared();
    StoreIndex index;
    for (int r = 0; r < 20; ++r) {
        const Uuid racer = Uuid::v4(random);
        std::vector<Uuid> parents;
        for (int i = 0; i < 1'000; ++i) {
            const Uuid id = Uuid::v4(random);
            index.ancestry[id] = AncestryRecord{racer, parents, "device-1", now.advanced(-900.0 * (1'000 - i)), 4, ""};
            index.cloudPresent.insert(id);
            parents = {id};
        }
        const Uuid head = Uuid::v4(random);
        index.ancestry[head] = AncestryRecord{racer, parents, "device-1", now, 4, ""};
        index.heads[racer] = StoredHead{head, {}, std::nullopt};
        index.servers[racer] = CloudHead{racer, head, {}};
    }
    index.history.build(index.ancestry, index.cloudPresent);  // as the loader does
    return index;
}

void BM_PendingCloudChangesOf20Racers(benchmark::State& state) {
    const Timestamp now{900'000'000};
    const StoreIndex index = prunableIndex(now);
    std::size_t proposed = 0;
    for (auto _ : state) proposed = pendingCloudChanges(index, now).size();
    state.counters["proposed"] = static_cast<double>(proposed);
}
BENCHMARK(BM_PendingCloudChangesOf20Racers)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PendingCloudChangesAfterANewRevisionOf20Racers(benchmark::State& state) {
    const Timestamp now{900'000'000};
    StoreIndex index = prunableIndex(now);
    auto& random = OrreryCore::SecureRandomSource::shared();
    const Uuid racer = index.heads.begin()->first;
    std::size_t proposed = 0;
    for (auto _ : state) {
        // A save of the first racer that is not its head: the index changes, the answer not.
        const Uuid id = Uuid::v4(random);
        const AncestryRecord record{racer, {index.heads.begin()->second.revisionID}, "device-1", now, 4, ""};
        const std::string bytes = StorageCodec::encodeValue(record);
        index.apply(std::string(StoreKeys::ancestry) + id.text(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        proposed = pendingCloudChanges(index, now).size();
    }
    state.counters["proposed"] = static_cast<double>(proposed);
}
BENCHMARK(BM_PendingCloudChangesAfterANewRevisionOf20Racers)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_PendingCloudChangesAgainOf20Racers(benchmark::State& state) {
    const Timestamp now{900'000'000};
    const CloudPruningPlan plan = planCloudPruning(prunableIndex(now));
    std::size_t proposed = 0;
    for (auto _ : state) proposed = pendingCloudChanges(plan, now).size();
    state.counters["proposed"] = static_cast<double>(proposed);
}
BENCHMARK(BM_PendingCloudChangesAgainOf20Racers)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
