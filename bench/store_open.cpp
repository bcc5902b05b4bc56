// Opening a store of 20 racers, each with a long folded history and a full postcard album:
// the writer lock, every row checked against its checksum, the load that decodes and
// validates every racer and the ledger, the pass that brings the store to the current
// form, and the markers. Timed per opening; the store is closed outside the clock.
//
// The store is made once per run (in memory, see StoreFixtures.h): one racer is played
// through the profile session (it buys a vehicle, answers problems until its meter is
// full, races, and once items open takes a race camera along, until 240 postcards fill its
// album; its history folds on the way and the ledger holds every command it sent), and the
// other 19 arrive as fetched revisions holding copies of its state under their own ids,
// as racers synced from another device do. The store is then copied to a folder under
// TMPDIR (the working disk by default, memory with TMPDIR=/dev/shm) and opened there once
// before the timed openings. The same store's entries are also seeded into a store for a
// cloud account, as an account move does; the sync core lists what the same store owes
// the server when every racer's head is still to be sent (it runs before every send); and the
// transport uploads the seeded store to an empty account of the sync test server.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BenchFolder.h"
#include "CloudTransportBench.h"
#include "LatencySamples.h"
#include "StoreFixtures.h"
#include "RacerStorage/CloudSync/CloudSyncCore.h"
#include "RacerStorage/Profile/Postcard.h"
#include "RacerStorage/Session/SessionError.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace {

using namespace RacerStorage;
using RacerBench::LatencySamples;
using RavuzUzov::Uuid;

constexpr int kRacers = 20;
const std::string kCamera(Postcard::cameraItemID);

struct PlayCounts {
    std::int64_t commands = 0;
    std::int64_t answers = 0;
    std::int64_t races = 0;
};

// Plays one racer until its album is full.
void playToFullAlbum(RacerProfileSession& session, const Uuid& racer, PlayCounts& counts) {
    auto& random = OrreryCore::SecureRandomSource::shared();
    const auto& depth = *RacerBench::shippedContent().depth;
    const auto selection = RavuzUzov::PracticeSelection{RavuzUzov::MathOperation::addition,
                                                        RavuzUzov::EffortLevel::difficult};
    const auto fresh = [&] { return Uuid::v4(random); };
    bool mustEarn = false;
    for (;;) {
        const ProfileState state = session.profileState(racer);
        if (state.album.size() >= Postcard::albumCapacity) return;
        const bool full = state.economy.chargeUnits >= RavuzUzov::EconomyState::meterUnits(state.completedWins);
        if (!full || mustEarn) {
            session.performPractice(racer, fresh(), ProfileCommand::NextProblem{selection});
            const ProfileState asked = session.profileState(racer);
            const auto& problem = asked.problems.at(*asked.currentProblemID);
            session.performPractice(racer, fresh(), ProfileCommand::SubmitAnswer{problem.id(), problem.fact().answer()});
            counts.commands += 2;
            ++counts.answers;
            mustEarn = false;
            if (counts.answers % 256 == 0) QCoreApplication::processEvents();
            continue;
        }
        // A purchase the racer cannot afford yet sends it back to practice.
        const auto buy = [&](const ProfileCommand& command) {
            try {
                session.performGarage(racer, fresh(), command);
                ++counts.commands;
            } catch (const RacerStorage::SessionError& error) {
                if (!error.causeAs<RavuzUzov::GameRuleError>()) throw;
                mustEarn = true;
            }
        };
        if (state.economy.vehicles.empty()) {
            buy(ProfileCommand::BuyVehicle{"balanced"});
            continue;
        }
        const bool camera = state.completedWins >= depth.itemRules.opensAtCompletedWins;
        if (camera && !state.ownsItem(kCamera)) {
            buy(ProfileCommand::BuyItems{{{kCamera, 1}}});
            continue;
        }
        const Uuid raceID = fresh();
        const std::string vehicle = state.selectedVehicleID.value_or(state.economy.vehicles.begin()->first);
        std::uint64_t seed = 0;
        random.fill(std::span(reinterpret_cast<std::uint8_t*>(&seed), sizeof seed));
        if (camera) {
            session.performRace(racer, fresh(), ProfileCommand::StartRaceWithItems{raceID, vehicle, seed, {kCamera}});
        } else {
            session.performRace(racer, fresh(), ProfileCommand::StartRace{raceID, vehicle, seed});
        }
        session.performRace(racer, fresh(), ProfileCommand::SettleRace{raceID});
        counts.commands += 2;
        ++counts.races;
    }
}

struct OpenFixture {
    RacerBench::BenchFolder folder{"racer-open"};
    RacerUI::QtStoreEnvironment environment;
    PlayCounts counts;
    std::int64_t storeBytes = 0;
    bool albumsFull = true;

    OpenFixture() {
        RacerBench::application();
        const RacerBench::BenchFolder building("racer-bench-build", RacerBench::buildFolderBase());
        auto store = RacerBench::openStore(building.path() / "main", environment);
        AdultAccessController access;
        RacerProfileSession session(*store, access);
        const auto grant = access.grant(AdultScope::app());
        const ProfileSettings settings("Racer 1", "avatar-1", RavuzUzov::AgeBand::sevenToNine);
        const auto first = session.createProfile(settings, 1, grant).id;
        playToFullAlbum(session, first, counts);
        // The other racers arrive from the cloud as copies of the first, each under its own
        // id and with its own receipt ids, the way a racer received from elsewhere is kept.
        const ProfileState played = session.profileState(first);
        auto& random = OrreryCore::SecureRandomSource::shared();
        for (int i = 1; i < kRacers; ++i) {
            const Uuid id = Uuid::v4(random);
            const ProfileRevision revision = store->makeRevision(played.importedCopy(id), {}, Uuid::v4(random));
            store->applyFetchedRevisions({revision}, {CloudHead{id, revision.id, {}}}, {});
        }
        RacerBench::closeStore(store);
        RacerBench::copyStoreFolder(building.path() / "main", folder.path() / "main");
        // The first opening of the copy brings its archive up to date.
        auto opened = RacerBench::openStore(folder.path() / "main", environment);
        storeBytes = opened->index().bytes;
        for (const auto& id : opened->profileIDs()) {
            albumsFull = albumsFull && opened->liveState(id).album.size() == Postcard::albumCapacity;
        }
        RacerBench::closeStore(opened);
    }
};

// Made once per run and shared by the benchmarks below.
OpenFixture& sharedFixture(double* setupSeconds) {
    const auto built = std::chrono::steady_clock::now();
    static OpenFixture fixture;
    if (setupSeconds) *setupSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count();
    return fixture;
}

void BM_OpenStoreOf20FullRacers(benchmark::State& state) {
    double setupSeconds = 0;
    OpenFixture& fixture = sharedFixture(&setupSeconds);
    state.counters["setupSeconds"] = setupSeconds;

    if (!fixture.albumsFull) return state.SkipWithError("a racer's album is not full");
    LatencySamples samples;
    for (auto _ : state) {
        std::unique_ptr<RacerStore> store;
        RacerBench::timeOne(state, samples,
                            [&] { store = RacerBench::openStore(fixture.folder.path() / "main", fixture.environment); });
        if (store->profileIDs().size() != kRacers || store->backupSchedule().dirtyCommits() != 0) {
            state.SkipWithError("the store did not open as it was made");
            break;
        }
        RacerBench::closeStore(store);
    }
    samples.report(state);
    state.counters["storeBytes"] = static_cast<double>(fixture.storeBytes);
    state.counters["playedCommands"] = static_cast<double>(fixture.counts.commands);
    state.counters["playedAnswers"] = static_cast<double>(fixture.counts.answers);
    state.counters["playedRaces"] = static_cast<double>(fixture.counts.races);
}
BENCHMARK(BM_OpenStoreOf20FullRacers)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same store's entries seeded into a new folder for a cloud account, as an account move
// does: the entries checked by the loader, the store made, filled, closed and opened again.
// Each seed goes to a folder of its own under TMPDIR, removed outside the clock.
void BM_SeedStoreOf20FullRacers(benchmark::State& state) {
    OpenFixture& fixture = sharedFixture(nullptr);
    auto source = RacerBench::openStore(fixture.folder.path() / "main", fixture.environment);
    const StoreLoader::EntryMap entries = source->allEntries();
    RacerBench::closeStore(source);
    const CloudScope account{RacerStore::kerbContainer, std::string(64, 'c'), "RacerProfiles-v1"};
    RacerStoreOptions options;
    options.logger.emplace(RacerStore::loggerName, "bench", nullptr, std::make_shared<RacerBench::SilentSystemLog>());
    LatencySamples samples;
    int seeded = 0;
    for (auto _ : state) {
        const auto folder = fixture.folder.path() / ("seed-" + std::to_string(seeded++));
        std::unique_ptr<RacerStore> store;
        RacerBench::timeOne(state, samples, [&] {
            store = RacerStore::seededStore(entries, folder, account, "device-1", RacerBench::shippedContent(),
                                            fixture.environment.environment(), options);
        });
        if (store->profileIDs().size() != kRacers || store->index().pending.size() < kRacers) {
            state.SkipWithError("the seeded store does not hold every racer queued for upload");
            break;
        }
        RacerBench::closeStore(store);
        std::filesystem::remove_all(folder);
    }
    samples.report(state);
    state.counters["entries"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_SeedStoreOf20FullRacers)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The sync core's pending changes of the same store, every racer's revisions sent and no
// server head known, so every head is listed; the first listing (which hands the lineages
// over) is outside the clock.
void BM_PendingChangesOf20FullRacers(benchmark::State& state) {
    OpenFixture& fixture = sharedFixture(nullptr);
    const RacerBench::BenchFolder folder("racer-pending");
    RacerBench::copyStoreFolder(fixture.folder.path() / "main", folder.path() / "main");
    auto store = RacerBench::openStore(folder.path() / "main", fixture.environment);
    store->recordSentChanges(store->pendingRevisionIDs());
    const auto ids = store->profileIDs();
    store->forgetServerHeads(std::set<Uuid>(ids.begin(), ids.end()));
    CloudSyncCore core(std::shared_ptr<RacerStore>(store.get(), [](RacerStore*) {}));
    core.pendingChanges();
    LatencySamples samples;
    std::size_t listed = 0;
    for (auto _ : state) {
        std::vector<CloudPendingChange> changes;
        RacerBench::timeOne(state, samples, [&] { changes = core.pendingChanges(); });
        listed = changes.size();
    }
    samples.report(state);
    if (listed != kRacers) state.SkipWithError("not every head is listed");
    state.counters["changes"] = static_cast<double>(listed);
    RacerBench::closeStore(store);
}
BENCHMARK(BM_PendingChangesOf20FullRacers)->Iterations(500)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The seeded store's first upload to an empty account of the sync test server over
// loopback, by the transport: from its start to the end of its first send pass (the zone,
// every racer's revisions, then every head). The main thread's longest stall over all
// uploads is reported too.
void BM_FirstUploadOf20FullRacers(benchmark::State& state) {
    OpenFixture& fixture = sharedFixture(nullptr);
    auto source = RacerBench::openStore(fixture.folder.path() / "main", fixture.environment);
    const StoreLoader::EntryMap entries = source->allEntries();
    RacerBench::closeStore(source);
    Testing::CloudTestServer server;
    RacerStoreOptions options;
    options.logger.emplace(RacerStore::loggerName, "bench", nullptr, std::make_shared<RacerBench::SilentSystemLog>());
    LatencySamples samples;
    RacerBench::StallMonitor stalls;
    double worstStall = 0;
    std::size_t revisions = 0;
    int member = 0;
    for (auto _ : state) {
        const RacerBench::CloudMember family(server, QStringLiteral("upload%1").arg(++member));
        const auto folder = fixture.folder.path() / ("upload-" + std::to_string(member));
        std::shared_ptr<RacerStore> store = RacerStore::seededStore(entries, folder, family.scope(), "device-1",
                                                                    RacerBench::shippedContent(),
                                                                    fixture.environment.environment(), options);
        revisions = store->index().pending.size();
        const auto transport = family.transport(store, false);
        stalls.start();
        const auto began = std::chrono::steady_clock::now();
        Testing::await(transport->start());
        Testing::await(transport->sendChanges());
        samples.add(state, std::chrono::steady_clock::now() - began);
        worstStall = std::max(worstStall, stalls.stop());
        const bool whole = store->index().pending.empty() && store->index().servers.size() == kRacers;
        Testing::await(transport->stop());
        store->close();
        std::filesystem::remove_all(folder);
        if (!whole) {
            state.SkipWithError("the upload left work pending");
            break;
        }
    }
    samples.report(state);
    state.counters["revisions"] = static_cast<double>(revisions);
    state.counters["worstStall_ms"] = worstStall;
}
BENCHMARK(BM_FirstUploadOf20FullRacers)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
