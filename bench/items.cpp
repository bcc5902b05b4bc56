// What a child waits for at the pit stop. A purchase: the pit-stop sheet's Buy with three
// items in the basket, through the shell's items model: the command applied and committed
// by the store, the racers reloaded and the purchase moment set; over a real store whose
// racer answered 10,000 problems and then won the showdowns that open the pit stop (made
// once per run), in a folder under TMPDIR: the working disk by default, memory with
// TMPDIR=/dev/shm. A racer holds at most nine of each item, so a fresh copy of the store is
// opened (outside the clock) whenever the room runs out.
//
// And the reads of the showdown preview's item slots on the shipped catalogue: the numbered
// slots and what the race takes along, worked out afresh on every view change.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "BenchFolder.h"
#include "LatencySamples.h"
#include "StoreFixtures.h"
#include "RacerUI/Items/ItemsModel.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/tests/Support/RacerPreparer.h"

namespace {

using namespace RacerStorage;
using RacerBench::LatencySamples;
using RacerUI::RacerShellModel;
using RavuzUzov::Uuid;

constexpr int kAnsweredProblems = 10'000;

std::unique_ptr<RacerShellModel> silentModel() {
    return std::make_unique<RacerShellModel>(
        RavuzUzov::RacerTheme::street,
        std::make_unique<RacerUI::RacerSoundHost>(RavuzUzov::RacerTheme::street,
                                                  std::make_unique<RacerUI::RecordingAudio>()));
}

// The practised racer, past the showdowns that open the pit stop, with coins for every
// item it may hold.
struct PitStore {
    RacerBench::BenchFolder folder{"racer-items-made"};
    Uuid racer;
    PitStore() {
        const RacerBench::BenchFolder practised("racer-items-practised");
        racer = RacerBench::makePracticeStore(practised.path() / "main", kAnsweredProblems);
        RacerUI::QtStoreEnvironment environment;
        auto store = RacerBench::openStore(practised.path() / "main", environment);
        {
            AdultAccessController access;
            RacerProfileSession session(*store, access);
            RacerUI::TestSupport::RacerPreparer(session, RacerBench::shippedContent())
                .prepare(racer, {std::nullopt, 6000 * 16, false});
        }
        RacerBench::closeStore(store);
        RacerBench::copyStoreFolder(practised.path() / "main", folder.path() / "main");
    }
};

struct PitFixture {
    RacerBench::BenchFolder folder{"racer-items"};
    RacerUI::QtStoreEnvironment environment;
    std::unique_ptr<RacerStore> store;
    std::shared_ptr<RacerProfileSession> session;
    std::unique_ptr<RacerShellModel> model;

    explicit PitFixture(const PitStore& made) {
        RacerBench::copyStoreFolder(made.folder.path() / "main", folder.path() / "main");
        store = RacerBench::openStore(folder.path() / "main", environment);
        model = silentModel();
        model->setContent(RacerBench::shippedContent());
        session = std::make_shared<RacerProfileSession>(*store, model->access());
        session->selectProfile(made.racer);
        model->setStore(std::shared_ptr<RacerStore>(store.get(), [](RacerStore*) {}));
        model->setSession(session);
        model->setLoadState(RacerShellModel::LoadState::ready());
        model->loadDurableState();
        RacerStore::backupQueue().sync([] {});
        QCoreApplication::processEvents();
    }
    ~PitFixture() {
        model->setSession(nullptr);
        model->setStore(nullptr);
        session.reset();
        RacerBench::closeStore(store);
    }

    // Fills the basket with one each of the first three items with room; false when fewer
    // than three have room.
    bool fillBasket() {
        auto& items = model->items();
        for (const auto& item : items.catalogueItems()) {
            if (items.pitBasketCount() == 3) break;
            items.addToPitBasket(item.id);
        }
        return items.pitBasketCount() == 3;
    }
};

void BM_PitBasketPurchase(benchmark::State& state) {
    RacerBench::application();
    static PitStore* made = nullptr;
    if (!made) {
        const auto built = std::chrono::steady_clock::now();
        made = new PitStore();
        std::atexit([] { delete made; });
        state.counters["setupSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count();
    }
    auto fixture = std::make_unique<PitFixture>(*made);
    LatencySamples samples;
    int copies = 1;
    for (auto _ : state) {
        if (!fixture->fillBasket()) {
            fixture.reset();
            fixture = std::make_unique<PitFixture>(*made);
            ++copies;
            if (!fixture->fillBasket()) {
                state.SkipWithError("a fresh racer has no room for three items");
                break;
            }
        }
        auto& items = fixture->model->items();
        const auto racer = fixture->model->profile()->id;
        bool bought = false;
        RacerBench::timeOne(state, samples, [&] { bought = items.buyPitBasket(racer); });
        if (!bought) {
            state.SkipWithError("the basket was not bought");
            break;
        }
        QCoreApplication::processEvents();
    }
    samples.report(state);
    state.counters["storeCopies"] = copies;
}
BENCHMARK(BM_PitBasketPurchase)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

// A racer at level 12 or more (three open slots) holding every item, who chose five.
ProfileState packedRacer() {
    ProfileState racer;
    racer.completedWins = 30;
    racer.history.foldedRaces["harbour-1"] = {60, 0, 0};
    for (const auto& item : RacerBench::shippedContent().depth->items) racer.inventory[item.id] = 3;
    return racer;
}

void BM_PreviewItemSlots(benchmark::State& state) {
    RacerBench::application();
    auto model = silentModel();
    model->setContent(RacerBench::shippedContent());
    model->setProfile(packedRacer());
    auto& items = model->items();
    items.setRaceItemChoices({{model->profile()->id, {"grip", "booster", "fireworks", "shield", "race-camera"}}});
    for (auto _ : state) {
        const auto entries = items.previewItemSlots();
        const auto taken = items.raceItemSlots();
        benchmark::DoNotOptimize(entries.data());
        benchmark::DoNotOptimize(taken.data());
    }
    state.counters["slots"] = static_cast<double>(items.previewItemSlots().size());
    state.counters["taken"] = static_cast<double>(items.raceItemSlots().size());
}
BENCHMARK(BM_PreviewItemSlots)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
