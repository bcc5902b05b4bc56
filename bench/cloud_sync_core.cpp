// The sync core on the main thread, over a racer with 10,000 answered problems (made once per
// run, see StoreFixtures.h):
// - the next batch at its byte cap: 40 pending revisions of that racer's state grown with
//   folded race tallies to about 8 MiB together, turned into revision records (each read back from the
//   store, then its reader version probed). Counters split one batch's work into the reads and
//   the probes, beside the validation the record writer runs on the same revisions;
// - taking in one new revision and head of that racer made on another computer, the usual
//   delivery after the other computer played;
// - a delivery of 100 new small racers, each a first revision and its head.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <variant>

// The rule headers come before Qt's (StoreFixtures.h).
#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/CloudSync/CloudSyncCore.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "OrreryCore/TestSupport/QtTasks.h"

#include "BenchFolder.h"
#include "LatencySamples.h"
#include "StoreFixtures.h"

namespace {

using namespace RacerStorage;
using RacerBench::LatencySamples;
using RavuzUzov::Uuid;

struct BatchFixture {
    RacerBench::BenchFolder folder{"racer-sync-batch"};
    RacerUI::QtStoreEnvironment environment;
    std::unique_ptr<RacerStore> owned;
    // The core shares the store without owning it.
    std::shared_ptr<RacerStore> store;
    std::vector<CloudPendingChange> changes;
    std::size_t payloadBytes = 0;

    BatchFixture() {
        RacerBench::application();
        const auto racer = RacerBench::makePracticeStore(folder.path() / "main", 10'000);
        auto opened = RacerBench::openStore(folder.path() / "main", environment);
        // The racer's state grown with folded race tallies until 40 of its saves fill the cap.
        ProfileState state = opened->liveState(racer);
        const std::size_t target = CloudSyncCore::maximumBatchBytes / CloudSyncCore::maximumBatchRecords - 1'024;
        for (int course = 0; StorageCodec::encodeValue(state).size() < target;) {
            for (int i = 0; i < 8; ++i) {  // under 1 KiB past the target
                std::string name = "course-" + std::to_string(course++);
                name.resize(80, 'x');  // the longest course name a state takes
                state.history.foldedRaces.emplace(std::move(name), RaceTally{});
            }
        }
        auto& random = OrreryCore::SecureRandomSource::shared();
        auto writing = opened->transaction();
        for (std::size_t i = 0; i < CloudSyncCore::maximumBatchRecords; ++i) {
            const ProfileRevision revision = opened->makeRevision(state, {}, Uuid::v4(random));
            payloadBytes = revision.payload.size();
            opened->insertRevision(revision, true, writing);
            changes.push_back(CloudPendingChange::saveRevision(revision.id));
        }
        opened->commit(writing);
        owned = std::move(opened);
        store = std::shared_ptr<RacerStore>(owned.get(), [](RacerStore*) {});
    }
    ~BatchFixture() {
        store.reset();
        RacerBench::closeStore(owned);
    }
};

template <class Body>
double medianMilliseconds(int runs, Body body) {
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        body();
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void BM_BatchAtTheByteCap(benchmark::State& state) {
    BatchFixture fixture;
    CloudSyncCore core(fixture.store);
    LatencySamples samples;
    std::size_t records = 0;
    for (auto _ : state) {
        CloudBatch batch;
        RacerBench::timeOne(state, samples, [&] { batch = core.batch(fixture.changes); });
        records = batch.saves.size();
        benchmark::DoNotOptimize(batch);
    }
    samples.report(state);
    if (records != fixture.changes.size()) state.SkipWithError("the batch left revisions out");

    // The split of one batch: the store's reads, the reader-version probes, and the record
    // writer's validation of the same revisions (not part of the batch).
    std::vector<ProfileRevision> revisions;
    state.counters["read_ms"] = medianMilliseconds(9, [&] {
        revisions.clear();
        for (const auto& change : fixture.changes) revisions.push_back(*fixture.store->readRevision(change.id));
    });
    state.counters["probe_ms"] = medianMilliseconds(9, [&] {
        for (const auto& revision : revisions) {
            benchmark::DoNotOptimize(CloudFormat::minimumReaderVersion(revision.schemaVersion, revision.payload));
        }
    });
    state.counters["validate_ms"] = medianMilliseconds(9, [&] {
        for (const auto& revision : revisions) revision.validate();
    });
    state.counters["revisions"] = static_cast<double>(records);
    state.counters["batchBytes"] = static_cast<double>(records * fixture.payloadBytes);
}
BENCHMARK(BM_BatchAtTheByteCap)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

// The records of a delivery. (Out of line: GCC 12 takes the other alternative of an inlined
// variant move for uninitialised.)
[[gnu::noinline]] CloudIncoming revisionIncoming(const ProfileRevision& revision) {
    return CloudIncomingCase::Record{CloudRevisionRecord{revision, revision.minimumReaderVersion()}};
}
[[gnu::noinline]] CloudIncoming headIncoming(const Uuid& profileID, const Uuid& revisionID) {
    return CloudIncomingCase::Record{CloudHeadRecord{profileID, revisionID, 2, std::nullopt}};
}

// The delivery's fetches are never needed: every parent is known.
FetchRecord noFetch() {
    return [](std::string) -> QCoro::Task<std::optional<CloudIncoming>> {
        throw std::logic_error("no record should be fetched");
    };
}

void BM_TakeInOneRevisionOfPractisedRacer(benchmark::State& state) {
    RacerBench::BenchFolder folder{"racer-sync-take-in"};
    RacerUI::QtStoreEnvironment environment;
    RacerBench::application();
    const auto racer = RacerBench::makePracticeStore(folder.path() / "main", 10'000);
    auto owned = RacerBench::openStore(folder.path() / "main", environment);
    std::shared_ptr<RacerStore> store(owned.get(), [](RacerStore*) {});
    Uuid head = owned->index().heads.at(racer).revisionID;
    owned->recordSentChanges(owned->pendingRevisionIDs());
    owned->applyFetchedRevisions({}, {CloudHead{racer, head, {}}}, {});
    CloudSyncCore core(store);
    auto& random = OrreryCore::SecureRandomSource::shared();
    ProfileState played = owned->liveState(racer);
    LatencySamples samples;
    std::size_t payloadBytes = 0;
    int changes = 0;
    for (auto _ : state) {
        // The other computer's next save: the racer renamed on top of the server's head.
        played.settings.name = "Racer " + std::to_string(++changes % 2);
        const ProfileRevision revision = owned->makeRevision(played, {head}, Uuid::v4(random));
        payloadBytes = revision.payload.size();
        const std::vector<CloudIncoming> delivery{revisionIncoming(revision), headIncoming(racer, revision.id)};
        CloudFetchOutcome outcome;
        RacerBench::timeOne(state, samples, [&] { outcome = TaskTesting::await(core.apply(delivery, {}, noFetch())); });
        if (outcome.changedProfiles.size() != 1 || owned->storedHead(racer) != revision.id) {
            state.SkipWithError("the revision was not taken in");
            break;
        }
        head = revision.id;
    }
    samples.report(state);
    state.counters["payloadBytes"] = static_cast<double>(payloadBytes);
    store.reset();
    RacerBench::closeStore(owned);
}
BENCHMARK(BM_TakeInOneRevisionOfPractisedRacer)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DeliveryOf100SmallRacers(benchmark::State& state) {
    RacerBench::BenchFolder folder{"racer-sync-delivery"};
    RacerUI::QtStoreEnvironment environment;
    auto& random = OrreryCore::SecureRandomSource::shared();
    ProfileState small;
    {
        auto seed = RacerBench::openStore(folder.path() / "seed", environment);
        small = seed->createProfile(Uuid::v4(random), ProfileSettings("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine), 3);
        RacerBench::closeStore(seed);
    }
    LatencySamples samples;
    int round = 0;
    for (auto _ : state) {
        // Each delivery reaches a store of its own that has none of these racers yet.
        auto owned = RacerBench::openStore(folder.path() / std::to_string(++round), environment);
        std::shared_ptr<RacerStore> store(owned.get(), [](RacerStore*) {});
        CloudSyncCore core(store);
        std::vector<CloudIncoming> delivery;
        for (int i = 0; i < 100; ++i) {
            const Uuid id = Uuid::v4(random);
            const ProfileRevision revision = owned->makeRevision(small.importedCopy(id), {}, Uuid::v4(random));
            delivery.push_back(revisionIncoming(revision));
            delivery.push_back(headIncoming(id, revision.id));
        }
        CloudFetchOutcome outcome;
        RacerBench::timeOne(state, samples, [&] { outcome = TaskTesting::await(core.apply(delivery, {}, noFetch())); });
        store.reset();
        RacerBench::closeStore(owned);
        if (outcome.changedProfiles.size() != 100) {
            state.SkipWithError("not every racer was taken in");
            break;
        }
    }
    samples.report(state);
}
BENCHMARK(BM_DeliveryOf100SmallRacers)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
