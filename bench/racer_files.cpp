// What a grown-up waits for around racer files and saves: reading the file of a racer with
// 10,000 answered problems, previewing that file against a store of 20 racers, and a choice
// between competing saves or a restore of a kept backup through the sync controller (grant,
// store operation and its synced commit, follow-up). Run with TMPDIR=/dev/shm for the
// memory-folder figures.

#include <benchmark/benchmark.h>

#include "StoreFixtures.h"

#include "LatencySamples.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/Sync/RacerSyncController.h"

namespace {

using namespace RacerStorage;

// The logger writes to a SilentSystemLog, so the store's log lines do not reach the system's log
// while a benchmark runs.
RacerStoreOptions quietOptions() {
    RacerStoreOptions options;
    options.logger.emplace(RacerStore::loggerName, "bench", nullptr, std::make_shared<RacerBench::SilentSystemLog>());
    return options;
}

// The controller is given a bare pointer to access, so access has to outlive it. Both callers
// declare access and environment first, and locals are destroyed in reverse order.
std::shared_ptr<RacerSyncController> controllerOver(const std::filesystem::path& root,
                                                    RacerUI::QtStoreEnvironment& environment,
                                                    const AdultAccessController& access) {
    auto controller = std::make_shared<RacerSyncController>(
        RacerCloudHome{root, RacerStore::kerbContainer, "RacerProfiles-v1"}, RacerDeviceIdentity(std::nullopt, "Bench"),
        nullptr, RacerBench::shippedContent(), environment.environment(), nullptr, RacerSyncTiming{}, quietOptions(),
        &access);
    // The account is opened before the controller is handed out, because the callers dereference
    // its store() at once.
    controller->openCurrentAccount();
    return controller;
}

// The racers get fixed ids: n goes into the last byte after a constant 0x7E, so racer 20 ends in
// 7E 14. That byte keeps ids distinct up to a count of 255; 257 would wrap round to the id of
// racer 1. A count of zero adds nobody.
void addRacers(RacerStore& store, int count) {
    for (int n = 1; n <= count; ++n) {
        RavuzUzov::Uuid::Bytes bytes{};
        bytes[14] = 0x7E;
        bytes[15] = static_cast<std::uint8_t>(n);
        store.createProfile(RavuzUzov::Uuid::v4FromBytes(bytes),
                            ProfileSettings("Racer " + std::to_string(n), "avatar-1", RavuzUzov::AgeBand::sevenToNine),
                            static_cast<std::uint64_t>(n));
    }
}

// The file of a racer with 10,000 answered problems, made once per run.
const std::string& practisedRacerFile() {
    // The lambda runs on the first call and later calls return the same string. Benchmarks
    // therefore fetch it before their loop, which keeps the building out of the figures.
    static const std::string bytes = [] {
        const RacerBench::BenchFolder folder("racer-bench-file");
        const auto racer = RacerBench::makePracticeStore(folder.path() / "main", 10'000);
        RacerUI::QtStoreEnvironment environment;
        auto store = RacerBench::openStore(folder.path() / "main", environment);
        // The state is encoded into a string of its own while the store is still open; only that
        // string leaves the lambda.
        const std::string out = encodeProfileFile(makeProfileFile("street", store->liveState(racer)));
        RacerBench::closeStore(store);
        return out;
    }();
    return bytes;
}

void BM_DecodePractisedRacerFile(benchmark::State& state) {
    RacerBench::application();
    const std::string& bytes = practisedRacerFile();
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        // DoNotOptimize makes the decoded result count as used, so the compiler cannot drop the
        // work being timed.
        RacerBench::timeOne(state, samples, [&] { benchmark::DoNotOptimize(decodeProfileFile(bytes)); });
    }
    samples.report(state);
    state.counters["fileBytes"] = static_cast<double>(bytes.size());
}
// With manual time the figure comes from the durations handed to the state, not from the whole
// span of the loop.
BENCHMARK(BM_DecodePractisedRacerFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_PreviewPractisedRacerFileAgainstTwentyRacers(benchmark::State& state) {
    RacerBench::application();
    const std::string& bytes = practisedRacerFile();
    const RacerBench::BenchFolder folder("racer-bench-preview");
    RacerUI::QtStoreEnvironment environment;
    AdultAccessController access;
    const auto controller = controllerOver(folder.path(), environment, access);
    addRacers(*controller->store(), 20);
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        RacerBench::timeOne(state, samples, [&] { benchmark::DoNotOptimize(controller->previewFile(bytes, "street")); });
    }
    samples.report(state);
    // The store closes first, then the empty block waits for its turn on the backup queue, and
    // last the events still pending on this thread are run. All of it happens before the folder
    // goes out of scope.
    controller->store()->close();
    RacerStore::backupQueue().sync([] {});
    QCoreApplication::processEvents();
}
BENCHMARK(BM_PreviewPractisedRacerFileAgainstTwentyRacers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// A racer whose head lists two fresh competing saves, for a choice.
std::pair<RavuzUzov::Uuid, RavuzUzov::Uuid> competingSaves(RacerStore& store, const RavuzUzov::Uuid& racer, int round) {
    // Both saves start from the same live state and differ only in the racer's name.
    ProfileState one = store.liveState(racer), two = one;
    one.settings.name = "One " + std::to_string(round);
    two.settings.name = "Two " + std::to_string(round);
    auto& random = OrreryCore::SecureRandomSource::shared();
    // The head is read before anything is written. Both revisions take it as their only parent, so
    // neither descends from the other.
    const auto head = store.index().heads.at(racer).revisionID;
    const auto a = store.makeRevision(one, {head}, RavuzUzov::Uuid::v4(random));
    const auto b = store.makeRevision(two, {head}, RavuzUzov::Uuid::v4(random));
    // Both revisions and the head that lists them go into one transaction, so no commit leaves a
    // head naming a save that is not there.
    auto transaction = store.transaction();
    store.insertRevision(a, false, transaction);
    store.insertRevision(b, false, transaction);
    // Save a becomes the head's own revision, while the list beside it holds both a and b.
    const std::string text = StorageCodec::encodeValue(StoredHead{a.id, {a.id, b.id}, std::nullopt});
    transaction.write(StoreKeys::key(StoreKeys::head, racer), Bytes(text.begin(), text.end()));
    store.commit(transaction);
    return {a.id, b.id};
}

void BM_ChooseAndRestoreThroughTheController(benchmark::State& state) {
    RacerBench::application();
    const RacerBench::BenchFolder folder("racer-bench-choice");
    RacerUI::QtStoreEnvironment environment;
    AdultAccessController access;
    const auto controller = controllerOver(folder.path(), environment, access);
    addRacers(*controller->store(), 20);
    RacerStore& store = *controller->store();
    // Argument 0 times the choice; argument 1 makes the same choice untimed and times the restore
    // that follows.
    const bool restoring = state.range(0) == 1;
    RacerBench::LatencySamples samples;
    int round = 0;
    auto& random = OrreryCore::SecureRandomSource::shared();
    for (auto _ : state) {
        // Each round a racer of its own, with two competing saves: one choice, one kept save.
        const auto racer = RavuzUzov::Uuid::v4(random);
        // The store grows by one racer a round, from 20 to 220 after 200 rounds.
        store.createProfile(racer, ProfileSettings("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine), 7);
        const auto grant = access.grant(AdultScope::profile(racer));
        const auto [a, b] = competingSaves(store, racer, ++round);
        if (!restoring) {
            RacerBench::timeOne(state, samples, [&] { controller->choose(racer, a, {a, b}, grant); });
        } else {
            controller->choose(racer, a, {a, b}, grant);
            // The head is read again after the choice, so the restore of b names the head as the
            // choice left it.
            const auto head = store.index().heads.at(racer).revisionID;
            RacerBench::timeOne(state, samples, [&] { controller->restoreBackup(racer, b, head, grant); });
        }
        // Pending events run outside the timed call, after rounds 16, 32 and so on up to 192;
        // those of the last eight rounds are left to the call after the loop.
        if (round % 16 == 0) QCoreApplication::processEvents();
    }
    samples.report(state);
    store.close();
    RacerStore::backupQueue().sync([] {});
    QCoreApplication::processEvents();
}
BENCHMARK(BM_ChooseAndRestoreThroughTheController)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("restore")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

}  // namespace
