// What a child waits for when a season ends: the shell's settle step for a won showdown 12,
// the command applied and committed by the store, the racer reloaded, the result presented,
// and the season start made by raceEvents with its season memory saved to the store. The racer
// has answered 10,000 problems and won eleven showdowns, and the twelfth is started and known
// to be a win (made once per run in memory, see StoreFixtures.h); each sample settles it in a
// fresh copy of that store, opened outside the clock, in a folder under TMPDIR: the working
// disk by default, memory with TMPDIR=/dev/shm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "LatencySamples.h"
#include "StoreFixtures.h"
#include "RacerUI/tests/Support/RacerPreparer.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Shell/RacerShellModel.h"

namespace {

using namespace RacerStorage;
using RacerBench::LatencySamples;
using RacerUI::RacerShellModel;
using RavuzUzov::Uuid;

constexpr int kAnsweredProblems = 10'000;

// The practised racer with eleven showdowns won and the twelfth started, a win.
struct SeasonEndStore {
    RacerBench::BenchFolder folder{"racer-season-made", RacerBench::buildFolderBase()};
    Uuid racer;
    Uuid race;

    SeasonEndStore() {
        racer = RacerBench::makePracticeStore(folder.path() / "main", kAnsweredProblems);
        RacerUI::QtStoreEnvironment environment;
        auto store = RacerBench::openStore(folder.path() / "main", environment);
        AdultAccessController access;
        RacerProfileSession session(*store, access);
        session.selectProfile(racer);
        RacerUI::TestSupport::RacerPreparer preparer(session, RacerBench::shippedContent());
        preparer.prepare(racer, {.completedWins = 11, .buysToWin = true});
        // Showdowns lost or tied on the way are settled; the first win is left to settle.
        auto& random = OrreryCore::SecureRandomSource::shared();
        for (std::uint64_t seed = 5000; seed < 5200; ++seed) {
            preparer.fillMeter(racer);
            const Uuid next = Uuid::v4(random);
            const auto vehicle = *session.profileState(racer).selectedVehicleID;
            session.performRace(racer, Uuid::v4(random), ProfileCommand::StartRace{next, vehicle, seed});
            if (session.profileState(racer).races.at(next).summary.outcome == RavuzUzov::RaceOutcome::playerWin) {
                race = next;
                break;
            }
            session.performRace(racer, Uuid::v4(random), ProfileCommand::SettleRace{next});
        }
        if (race == Uuid()) std::abort();  // two hundred showdowns without a win
        RacerBench::closeStore(store);
    }
};

// The shell model over a copy of that store, the racer current and the season memory loaded.
struct SeasonFixture {
    RacerBench::BenchFolder folder{"racer-season"};
    RacerUI::QtStoreEnvironment environment;
    std::unique_ptr<RacerStore> store;
    std::shared_ptr<RacerProfileSession> session;
    std::unique_ptr<RacerShellModel> model;

    explicit SeasonFixture(const SeasonEndStore& made) {
        RacerBench::copyStoreFolder(made.folder.path() / "main", folder.path() / "main");
        store = RacerBench::openStore(folder.path() / "main", environment);
        model = std::make_unique<RacerShellModel>(
            RavuzUzov::RacerTheme::street,
            std::make_unique<RacerUI::RacerSoundHost>(RavuzUzov::RacerTheme::street,
                                                      std::make_unique<RacerUI::RecordingAudio>()));
        model->setContent(RacerBench::shippedContent());
        // The result's cues wait for the next turn of the event loop, which no sample reaches.
        model->resultCueSleep = [](double, std::function<void(bool)>) {};
        session = std::make_shared<RacerProfileSession>(*store, model->access());
        session->selectProfile(made.racer);
        model->setStore(std::shared_ptr<RacerStore>(store.get(), [](RacerStore*) {}));
        model->setSession(session);
        model->setLoadState(RacerShellModel::LoadState::ready());
        model->loadDurableState();
        model->reloadSeasonMetadata(std::nullopt);
        RacerStore::backupQueue().sync([] {});
        QCoreApplication::processEvents();
    }
    ~SeasonFixture() {
        model->setSession(nullptr);
        model->setStore(nullptr);
        session.reset();
        RacerBench::closeStore(store);
    }
};

// The prepared store, made once per run for both benchmarks.
const SeasonEndStore* seasonEndStore(benchmark::State& state) {
    RacerBench::application();
    static SeasonEndStore* made = nullptr;
    if (!made) {
        const auto built = std::chrono::steady_clock::now();
        made = new SeasonEndStore();
        std::atexit([] { delete made; });
        state.counters["setupSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count();
    }
    return made;
}

void BM_SeasonEndingWinSettled(benchmark::State& state) {
    const SeasonEndStore* made = seasonEndStore(state);
    LatencySamples samples;
    double openSeconds = 0;
    for (auto _ : state) {
        const auto opening = std::chrono::steady_clock::now();
        SeasonFixture fixture(*made);
        openSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - opening).count();
        auto& model = *fixture.model;
        RacerBench::timeOne(state, samples, [&] { model.settleRace(made->race, made->racer); });
        const auto& start = model.collections().seasonStart();
        if (!start || start->season != 2 || model.collections().seasonMetadata().announcedSeasons.at(made->racer) != 2 ||
            fixture.session->seasonMetadata().announcedSeasons.at(made->racer) != 2) {
            state.SkipWithError("the won showdown did not announce and keep season 2");
            break;
        }
        QCoreApplication::processEvents();
    }
    samples.report(state);
    state.counters["openSeconds"] = openSeconds;
}
BENCHMARK(BM_SeasonEndingWinSettled)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

// The season's share alone: raceEvents and its save, the race settled through the session and
// the racer reloaded outside the clock.
void BM_SeasonEventsAndSave(benchmark::State& state) {
    const SeasonEndStore* made = seasonEndStore(state);
    LatencySamples samples;
    for (auto _ : state) {
        SeasonFixture fixture(*made);
        auto& model = *fixture.model;
        fixture.session->performRace(made->racer, Uuid::v4(OrreryCore::SecureRandomSource::shared()),
                                     ProfileCommand::SettleRace{made->race});
        model.loadDurableState();
        const SavedRace race = model.profile()->races.at(made->race);
        RacerBench::timeOne(state, samples, [&] { model.collections().raceEvents(race, made->racer); });
        if (!model.collections().seasonStart() || fixture.session->seasonMetadata().announcedSeasons.at(made->racer) != 2) {
            state.SkipWithError("the won showdown did not announce and keep season 2");
            break;
        }
        QCoreApplication::processEvents();
    }
    samples.report(state);
}
BENCHMARK(BM_SeasonEventsAndSave)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
