// What a grown-up waits for after pressing a save button of the Grown-ups area or the racer
// editor, through the shell model as the buttons call it: the change committed by the store
// and the racers reloaded. "Save preferences" and "Save math limits" over a racer that already
// answered 10,000 problems (made once per run, see StoreFixtures.h); "Create profile" over a
// store that holds 20 racers. In a folder under TMPDIR: the working disk by default, memory
// with TMPDIR=/dev/shm. The targets, in memory: at most 2 ms at the 99th percentile for the
// two saves (a Check press's level) and 5 ms for a new racer.
//
// Each press is timed on its own (manual time), so the counters give the median and the 99th
// percentile of single presses.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "BenchFolder.h"
#include "LatencySamples.h"
#include "StoreFixtures.h"
#include "RacerUI/Shell/RacerShellModel.h"

namespace {

using namespace RacerStorage;
using RacerBench::LatencySamples;
using RacerUI::RacerShellModel;
using RavuzUzov::Uuid;

constexpr int kAnsweredProblems = 10'000;
constexpr int kRacers = 20;

// The shell model over a store folder and its session; the folder goes with it.
struct ShellOverStore {
    RacerBench::BenchFolder folder{"racer-grownups-saves"};
    RacerUI::QtStoreEnvironment environment;
    std::unique_ptr<RacerStore> store;
    std::shared_ptr<RacerProfileSession> session;
    std::unique_ptr<RacerShellModel> model;

    // Opens the store made in folder/main, with `racer` current.
    void open(const Uuid& racer) {
        store = RacerBench::openStore(folder.path() / "main", environment);
        model = std::make_unique<RacerShellModel>(
            RavuzUzov::RacerTheme::street,
            std::make_unique<RacerUI::RacerSoundHost>(RavuzUzov::RacerTheme::street,
                                                      std::make_unique<RacerUI::RecordingAudio>()));
        session = std::make_shared<RacerProfileSession>(*store, model->access());
        session->selectProfile(racer);
        model->setStore(std::shared_ptr<RacerStore>(store.get(), [](RacerStore*) {}));
        model->setSession(session);
        model->setLoadState(RacerShellModel::LoadState::ready());
        model->loadDurableState();
        // An archive pass the opening started ends before anything is timed.
        RacerStore::backupQueue().sync([] {});
        QCoreApplication::processEvents();
    }
    ~ShellOverStore() {
        if (!model) return;
        model->setSession(nullptr);
        model->setStore(nullptr);
        session.reset();
        RacerBench::closeStore(store);
    }
};

ShellOverStore* practised = nullptr;
ShellOverStore* twentyRacers = nullptr;

// Built on first use and destroyed by an exit handler registered once the first is made, while
// the statics they use (the archive queue, the catalogue, the application object) still exist.
template <class Make>
ShellOverStore& shared(ShellOverStore*& slot, benchmark::State& state, Make make) {
    if (!slot) {
        const auto built = std::chrono::steady_clock::now();
        RacerBench::application();
        slot = new ShellOverStore();
        slot->open(make(slot->folder.path() / "main"));
        static const int registered = std::atexit([] {
            delete std::exchange(practised, nullptr);
            delete std::exchange(twentyRacers, nullptr);
        });
        (void)registered;
        state.counters["setupSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count();
    }
    return *slot;
}

ShellOverStore& practisedRacer(benchmark::State& state) {
    return shared(practised, state,
                  [](const std::filesystem::path& where) { return RacerBench::makePracticeStore(where, kAnsweredProblems); });
}

// A store folder with 20 racers; returns the first.
Uuid makeTwentyRacers(const std::filesystem::path& destination) {
    const RacerBench::BenchFolder building("racer-bench-build", RacerBench::buildFolderBase());
    RacerUI::QtStoreEnvironment environment;
    auto store = RacerBench::openStore(building.path() / "main", environment);
    AdultAccessController access;
    RacerProfileSession session(*store, access);
    const auto grant = access.grant(AdultScope::app());
    Uuid first;
    for (int n = 0; n < kRacers; ++n) {
        const auto made = session.createProfile(
            ProfileSettings("Racer " + std::to_string(n + 1), "avatar-2", RavuzUzov::AgeBand::sevenToNine),
            static_cast<std::uint64_t>(n + 1), grant);
        if (n == 0) first = made.id;
    }
    session.selectProfile(first);
    RacerBench::closeStore(store);
    RacerBench::copyStoreFolder(building.path() / "main", destination);
    return first;
}

// The size of the racer's saved state after the presses. Every save keeps its command in the
// state's last 64 receipts, and a settings command carries the racer's whole settings, the
// allowed practice choices among them: twelve in the preferences run, two in the math-limits
// run, which is why the same commit costs more in the first.
void reportPayload(benchmark::State& state, ShellOverStore& fixture, const Uuid& racer) {
    const auto revision = fixture.store->readRevision(fixture.store->index().heads.at(racer).revisionID);
    if (revision) state.counters["payloadBytes"] = static_cast<double>(revision->payload.size());
}

bool failed(benchmark::State& state, const RacerShellModel& model) {
    if (!model.error()) return false;
    state.SkipWithError(model.error()->c_str());
    return true;
}

// "Save preferences" with music switched each time, so every press stores a change.
void BM_SavePreferences(benchmark::State& state) {
    auto& fixture = practisedRacer(state);
    auto& model = *fixture.model;
    const auto racer = model.profile()->id;
    ProfilePreferences preferences(true, true, true, false, false, false);
    LatencySamples samples;
    for (auto _ : state) {
        preferences.musicEnabled = !preferences.musicEnabled;
        RacerBench::timeOne(state, samples, [&] { model.savePreferences(preferences, racer); });
        if (failed(state, model)) break;
        // The app's event loop runs between presses; the store's posted work runs here.
        QCoreApplication::processEvents();
    }
    samples.report(state);
    state.counters["problems"] = static_cast<double>(model.profile()->problems.size());
    reportPayload(state, fixture, racer);
}
BENCHMARK(BM_SavePreferences)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// "Save math limits" with the multiplier moved each time, under the visit's grant.
void BM_SaveMathLimits(benchmark::State& state) {
    auto& fixture = practisedRacer(state);
    auto& model = *fixture.model;
    const auto racer = model.profile()->id;
    const auto grant = model.access().grant(AdultScope::app());
    const std::set<RavuzUzov::PracticeSelection> allowed{
        {RavuzUzov::MathOperation::addition, RavuzUzov::EffortLevel::easy},
        {RavuzUzov::MathOperation::subtraction, RavuzUzov::EffortLevel::medium}};
    std::int64_t effort = 6;
    LatencySamples samples;
    for (auto _ : state) {
        effort = effort == 6 ? 7 : 6;
        RacerBench::timeOne(state, samples,
                            [&] { model.saveMathLimits(RavuzUzov::AgeBand::sevenToNine, effort, allowed, racer, grant); });
        if (failed(state, model)) break;
        QCoreApplication::processEvents();
    }
    samples.report(state);
    reportPayload(state, fixture, racer);
}
BENCHMARK(BM_SaveMathLimits)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// "Create profile" over 20 racers: the racer made, made current and the racers reloaded. Each
// new racer is deleted again outside the clock, so every press finds 20 live racers.
void BM_CreateProfile(benchmark::State& state) {
    auto& fixture = shared(twentyRacers, state, makeTwentyRacers);
    auto& model = *fixture.model;
    LatencySamples samples;
    for (auto _ : state) {
        // "New profile" takes a fresh grant at each press; a new current racer ends the visit's.
        state.PauseTiming();
        const auto grant = model.access().grant(AdultScope::app());
        state.ResumeTiming();
        RacerBench::timeOne(state, samples,
                            [&] { model.createProfile("  Nia \n", "star", RavuzUzov::AgeBand::fourToSix, grant); });
        if (failed(state, model)) break;
        state.PauseTiming();
        fixture.session->deleteProfile(model.profile()->id, model.access().grant(AdultScope::app()));
        model.loadDurableState();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    samples.report(state);
    state.counters["racers"] = static_cast<double>(model.profiles().size());
}
BENCHMARK(BM_CreateProfile)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
