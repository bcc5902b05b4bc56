// What a child waits for in the garage. A purchase: the coin-shop sheet's confirm through the
// shell's garage model, the command applied and committed by the store, the racers reloaded
// and the event set; over a real store whose racer already answered 10,000 problems (made
// once per run, see StoreFixtures.h), in a folder under TMPDIR: the working disk by default,
// memory with TMPDIR=/dev/shm. A racer has some fifty purchases before the Gold Cup, so a
// fresh copy of the store is opened (outside the clock) whenever they run out.
//
// The same purchase once more through the coin-shop sheet's presenter, as its confirm button
// makes it: the sheet re-reads its rows at each change of the confirmation and adds no store
// work.
//
// And the reads one rebuild of the garage screen makes (the cards, the focused card, the hero
// button and the comparison with Zarov Edur's machine) on the shipped catalogue for a racer
// who owns every vehicle: they are worked out afresh on every view change.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "BenchFolder.h"
#include "LatencySamples.h"
#include "StoreFixtures.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Garage/RacerPurchaseSheetPresenter.h"
#include "RacerUI/Shell/RacerShellModel.h"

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

// The store with the practised racer, made once; each copy of it is a garage to spend in.
struct PracticedStore {
    RacerBench::BenchFolder folder{"racer-garage-made"};
    Uuid racer;
    PracticedStore() { racer = RacerBench::makePracticeStore(folder.path() / "main", kAnsweredProblems); }
};

// The shell model over a copy of the practised store and its session.
struct GarageFixture {
    RacerBench::BenchFolder folder{"racer-garage"};
    RacerUI::QtStoreEnvironment environment;
    std::unique_ptr<RacerStore> store;
    std::shared_ptr<RacerProfileSession> session;
    std::unique_ptr<RacerShellModel> model;

    GarageFixture(const PracticedStore& made) {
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
        // An archive pass the opening started ends before anything is timed.
        RacerStore::backupQueue().sync([] {});
        QCoreApplication::processEvents();
    }
    ~GarageFixture() {
        model->setSession(nullptr);
        model->setStore(nullptr);
        session.reset();
        RacerBench::closeStore(store);
    }

    // Opens the next purchase the racer can make: a vehicle it lacks, else the next level of
    // the first strength that has one. False when nothing is left.
    bool offerNext() {
        auto& garage = model->garage();
        const auto racer = model->profile()->id;
        for (const auto& entry : garage.ownedVehicleEntries()) {
            if (!entry.isOwned() && garage.offerVehicle(entry.id, racer)) return true;
        }
        for (const auto& entry : garage.ownedVehicleEntries()) {
            for (const auto characteristic : RavuzUzov::allVehicleCharacteristics) {
                if (garage.offerUpgrade(entry.id, characteristic, racer)) return true;
            }
        }
        return false;
    }
};

void BM_GaragePurchase(benchmark::State& state) {
    RacerBench::application();
    static PracticedStore* made = nullptr;
    if (!made) {
        const auto built = std::chrono::steady_clock::now();
        made = new PracticedStore();
        std::atexit([] { delete made; });
        state.counters["setupSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count();
    }
    auto fixture = std::make_unique<GarageFixture>(*made);
    LatencySamples samples;
    int copies = 1;
    for (auto _ : state) {
        if (!fixture->offerNext()) {
            fixture.reset();
            fixture = std::make_unique<GarageFixture>(*made);
            ++copies;
            if (!fixture->offerNext()) {
                state.SkipWithError("a fresh racer has nothing to buy");
                break;
            }
        }
        auto& garage = fixture->model->garage();
        const auto offer = garage.garageConfirmation()->offer;
        RacerBench::timeOne(state, samples, [&] { garage.confirmGarageOffer(offer.id, offer.profileID); });
        if (!garage.garageEvent() || garage.garageEvent()->id != offer.id) {
            state.SkipWithError("the purchase was not confirmed");
            break;
        }
        // The app's event loop runs between presses; the store's posted work runs here.
        QCoreApplication::processEvents();
    }
    samples.report(state);
    state.counters["storeCopies"] = copies;
}
BENCHMARK(BM_GaragePurchase)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GaragePurchaseThroughTheSheet(benchmark::State& state) {
    RacerBench::application();
    static PracticedStore* made = nullptr;
    if (!made) {
        made = new PracticedStore();
        std::atexit([] { delete made; });
    }
    auto fixture = std::make_unique<GarageFixture>(*made);
    auto sheet = std::make_unique<RacerUI::RacerPurchaseSheetPresenter>();
    sheet->setSheetWidth(620);
    sheet->setModel(&fixture->model->garage());
    LatencySamples samples;
    for (auto _ : state) {
        if (!fixture->offerNext()) {
            sheet->setModel(nullptr);
            fixture.reset();
            fixture = std::make_unique<GarageFixture>(*made);
            sheet->setModel(&fixture->model->garage());
            if (!fixture->offerNext()) {
                state.SkipWithError("a fresh racer has nothing to buy");
                break;
            }
        }
        auto& garage = fixture->model->garage();
        const auto offer = garage.garageConfirmation()->offer;
        if (sheet->button()["identifier"].toString() != "purchase.confirm") {
            state.SkipWithError("the racer cannot pay for the offer");
            break;
        }
        RacerBench::timeOne(state, samples, [&] { sheet->pressButton(); });
        if (!garage.garageEvent() || garage.garageEvent()->id != offer.id) {
            state.SkipWithError("the purchase was not confirmed");
            break;
        }
        QCoreApplication::processEvents();
    }
    samples.report(state);
    sheet->setModel(nullptr);
}
BENCHMARK(BM_GaragePurchaseThroughTheSheet)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

// A racer past the Gold Cup who owns every vehicle of the shipped garage at mixed levels.
RacerStorage::ProfileState everyVehicleOwned() {
    RacerStorage::ProfileState racer;
    racer.completedWins = 14;
    std::int64_t n = 0;
    for (const auto& vehicle : RacerBench::shippedContent().depth->garage) {
        racer.economy.vehicles[vehicle.id] = {n % 6, (n + 1) % 4, (n + 2) % 5, 3};
        ++n;
    }
    racer.selectedVehicleID = "speed";
    racer.savingsGoalVehicleID = "legend-rugged";
    racer.economy.availablePointsUnits = 5000;
    return racer;
}

void BM_GarageRebuildReads(benchmark::State& state) {
    RacerBench::application();
    auto model = silentModel();
    model->setContent(RacerBench::shippedContent());
    model->setProfile(everyVehicleOwned());
    const auto& garage = model->garage();
    for (auto _ : state) {
        const auto cards = garage.ownedVehicleEntries();
        const auto focused = garage.focusedGarageEntry();
        benchmark::DoNotOptimize(garage.heroAction(focused->id));
        const auto tape = garage.taleOfTheTape(focused->id);
        benchmark::DoNotOptimize(cards.data());
        benchmark::DoNotOptimize(tape);
    }
    state.counters["cards"] = static_cast<double>(garage.ownedVehicleEntries().size());
    state.counters["tape"] = garage.taleOfTheTape(garage.focusedVehicleID()).has_value() ? 1 : 0;
}
// Nine runs, reported as their mean, median and spread.
BENCHMARK(BM_GarageRebuildReads)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
