// What a child waits for on the Customize tab. A purchase: the main action on a cosmetic
// tried on, through the shell's looks model: the cosmetic bought and then worn, two commands
// each committed by the store with the racers reloaded; over a real store whose racer
// answered 10,000 problems and won the showdowns that open Customize (made once per run), in
// a folder under TMPDIR: the working disk by default, memory with TMPDIR=/dev/shm. A fresh
// copy of the store is opened (outside the clock) when the racer has bought every cosmetic
// it can.
//
// And the look a vehicle is drawn in, on the shipped catalogue with something in every
// vehicle slot and Shine: every redraw of a vehicle picture asks for it.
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
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/tests/Support/RacerPreparer.h"

namespace {

using namespace RacerStorage;
using RacerBench::LatencySamples;
using RacerUI::RacerShellModel;
using RavuzUzov::CosmeticSlot;
using RavuzUzov::Uuid;

constexpr int kAnsweredProblems = 10'000;

std::unique_ptr<RacerShellModel> silentModel() {
    return std::make_unique<RacerShellModel>(
        RavuzUzov::RacerTheme::street,
        std::make_unique<RacerUI::RacerSoundHost>(RavuzUzov::RacerTheme::street,
                                                  std::make_unique<RacerUI::RecordingAudio>()));
}

struct LooksStore {
    RacerBench::BenchFolder folder{"racer-looks-made"};
    Uuid racer;
    LooksStore() {
        const RacerBench::BenchFolder practised("racer-looks-practised");
        racer = RacerBench::makePracticeStore(practised.path() / "main", kAnsweredProblems);
        RacerUI::QtStoreEnvironment environment;
        auto store = RacerBench::openStore(practised.path() / "main", environment);
        {
            AdultAccessController access;
            RacerProfileSession session(*store, access);
            RacerUI::TestSupport::RacerPreparer(session, RacerBench::shippedContent()).prepare(racer, {});
        }
        RacerBench::closeStore(store);
        RacerBench::copyStoreFolder(practised.path() / "main", folder.path() / "main");
    }
};

struct LooksFixture {
    RacerBench::BenchFolder folder{"racer-looks"};
    RacerUI::QtStoreEnvironment environment;
    std::unique_ptr<RacerStore> store;
    std::shared_ptr<RacerProfileSession> session;
    std::unique_ptr<RacerShellModel> model;

    explicit LooksFixture(const LooksStore& made) {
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
        model->setRoute(RacerUI::RacerRoute::garage);
        model->selectGarageTab("customize");
        RacerStore::backupQueue().sync([] {});
        QCoreApplication::processEvents();
    }
    ~LooksFixture() {
        model->setSession(nullptr);
        model->setStore(nullptr);
        session.reset();
        RacerBench::closeStore(store);
    }

    // Tries on the first vehicle cosmetic the racer can buy; false when none is left.
    bool tryOnNext() {
        auto& looks = model->looks();
        for (const auto slot : RavuzUzov::CosmeticSlots::vehicleSlots) {
            for (const auto& choice : looks.customizeChoices(slot)) {
                if (!choice || model->profile()->ownedCosmetics.contains(choice->id)) continue;
                looks.tryOnCosmetic(choice->id, slot);
                const auto offer = looks.tryOnOffer();
                if (offer && offer->kind == RacerUI::CustomizeOffer::Kind::canBuy) return true;
            }
        }
        return false;
    }
};

void BM_CosmeticBuyAndEquip(benchmark::State& state) {
    RacerBench::application();
    static LooksStore* made = nullptr;
    if (!made) {
        const auto built = std::chrono::steady_clock::now();
        made = new LooksStore();
        std::atexit([] { delete made; });
        state.counters["setupSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count();
    }
    auto fixture = std::make_unique<LooksFixture>(*made);
    LatencySamples samples;
    int copies = 1;
    for (auto _ : state) {
        if (!fixture->tryOnNext()) {
            fixture.reset();
            fixture = std::make_unique<LooksFixture>(*made);
            ++copies;
            if (!fixture->tryOnNext()) {
                state.SkipWithError("a fresh racer has nothing to buy");
                break;
            }
        }
        auto& looks = fixture->model->looks();
        const auto racer = fixture->model->profile()->id;
        bool kept = false;
        RacerBench::timeOne(state, samples, [&] { kept = looks.keepTryOn(racer); });
        if (!kept) {
            state.SkipWithError("the cosmetic was not bought and worn");
            break;
        }
        QCoreApplication::processEvents();
    }
    samples.report(state);
    state.counters["storeCopies"] = copies;
}
BENCHMARK(BM_CosmeticBuyAndEquip)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

// A racer whose starter car wears a cosmetic in every vehicle slot, a number and Shine 6.
ProfileState fullyDressed() {
    ProfileState racer;
    racer.completedWins = 4;
    racer.economy.vehicles["balanced"] = {};
    racer.selectedVehicleID = "balanced";
    CosmeticLook look;
    for (const auto slot : RavuzUzov::CosmeticSlots::vehicleSlots) {
        const auto priced = RacerBench::shippedContent().depth->cosmeticsIn(slot);
        if (!priced.empty()) look.equipped[std::string(RavuzUzov::CosmeticSlots::rawValue(slot))] = priced.front().id;
    }
    look.number = 42;
    racer.vehicleLooks["balanced"] = look;
    racer.shine["balanced"] = 6;
    return racer;
}

void BM_VehicleLook(benchmark::State& state) {
    RacerBench::application();
    auto model = silentModel();
    model->setContent(RacerBench::shippedContent());
    model->setProfile(fullyDressed());
    const auto& looks = model->looks();
    for (auto _ : state) {
        auto look = looks.vehicleLook("balanced");
        benchmark::DoNotOptimize(look);
    }
    state.counters["standard"] = looks.vehicleLook("balanced").isStandard() ? 1 : 0;
}
BENCHMARK(BM_VehicleLook)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
