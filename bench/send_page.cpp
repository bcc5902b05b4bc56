// What a grown-up waits for on the send page: the rows made again for 20 racers of 10,000
// answered problems each, as the page does on every change of the racers (a racer unchanged
// since the last build keeps its file; target: at most 10 ms median), the rows of a page just
// opened, where every racer's file is made under the visit's grant (no target: once per
// visit), and "Save as a file…" of such a racer: encoding its file and writing it atomically
// (target: at most 20 ms median). Run with TMPDIR=/dev/shm for the memory-folder figures.

// The profile state's member names clash with Qt's keyword macros: the shell's header comes first.
#include "RacerUI/Shell/RacerShellModel.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include "LatencySamples.h"
#include "StoreFixtures.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/AppServices/QtStoreEnvironment.h"
#include "RacerUI/AppServices/RacerAudioControl.h"
#include "RacerUI/Files/RacerProfileDocument.h"
#include "RacerUI/Files/SendPagePresenter.h"

namespace {

using namespace RacerUI;

// A computer with 20 racers of 10,000 answers each: one racer practised, then its file added
// beside it 19 times.
struct TwentyRacers {
    RacerBench::BenchFolder folder{"send-bench"};
    QtStoreEnvironment environment;
    RacerShellModel model{RavuzUzov::RacerTheme::street,
                          std::make_unique<RacerSoundHost>(RavuzUzov::RacerTheme::street, std::make_unique<RecordingAudio>())};
    std::shared_ptr<RacerStorage::RacerSyncController> controller;

    TwentyRacers() {
        RacerBench::makePracticeStore(folder.path() / "LocalProfiles" / "main", 10'000);
        controller = std::make_shared<RacerStorage::RacerSyncController>(
            RacerStorage::RacerCloudHome{folder.path() / "LocalProfiles", RacerStorage::RacerStore::kerbContainer,
                                         "LocalProfiles-v1"},
            RacerStorage::RacerDeviceIdentity(std::nullopt, "Bench"), nullptr, RacerBench::shippedContent(),
            environment.environment(), nullptr, RacerStorage::RacerSyncTiming{}, RacerStorage::RacerStoreOptions{},
            &model.access());
        controller->openCurrentAccount();
        const auto grant = model.access().grant(RacerStorage::AdultScope::app());
        const auto first = controller->store()->profileIDs().front();
        const std::string bytes = RacerStorage::encodeProfileFile(controller->racerFile(first, "street", grant));
        for (int n = 1; n < 20; ++n) controller->addFromFile(controller->previewFile(bytes, "street"), true, grant);
        model.setStore(controller->store());
        model.setSession(std::make_shared<RacerStorage::RacerProfileSession>(*controller->store(), model.access()));
        model.setSync(controller);
        model.setLoadState(RacerShellModel::LoadState::ready());
        model.loadDurableState();
    }
    ~TwentyRacers() {
        model.setSync(nullptr);
        model.setSession(nullptr);
        controller->closeNow();
        controller->store()->close();
        RacerStorage::RacerStore::backupQueue().sync([] {});
        QCoreApplication::processEvents();
    }
};

void BM_SendRowsForTwentyPractisedRacers(benchmark::State& state) {
    RacerBench::application();
    TwentyRacers computer;
    SendPagePresenter page;
    page.bind(&computer.model.files(), computer.model.access().grant(RacerStorage::AdultScope::app()), {},
              QDBusConnection(QStringLiteral("no bus")));
    if (page.rows().size() != 20 || !page.rows().back().file) {
        state.SkipWithError("the rows were not made");
        return;
    }
    RacerBench::LatencySamples samples;
    for (auto _ : state) RacerBench::timeOne(state, samples, [&] { page.rebuild(); });
    samples.report(state);
}
BENCHMARK(BM_SendRowsForTwentyPractisedRacers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_SendRowsOfAPageJustOpened(benchmark::State& state) {
    RacerBench::application();
    TwentyRacers computer;
    const auto grant = computer.model.access().grant(RacerStorage::AdultScope::app());
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        SendPagePresenter page;
        RacerBench::timeOne(state, samples, [&] {
            page.bind(&computer.model.files(), grant, {}, QDBusConnection(QStringLiteral("no bus")));
        });
        if (page.rows().size() != 20 || !page.rows().back().file) {
            state.SkipWithError("the rows were not made");
            return;
        }
    }
    samples.report(state);
}
BENCHMARK(BM_SendRowsOfAPageJustOpened)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SaveThePractisedRacerAsAFile(benchmark::State& state) {
    RacerBench::application();
    TwentyRacers computer;
    const auto grant = computer.model.access().grant(RacerStorage::AdultScope::app());
    const RacerProfileDocument document{
        computer.controller->racerFile(computer.model.profiles().front().id, "street", grant)};
    const RacerBench::BenchFolder saves("send-bench-saves");
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        RacerBench::timeOne(state, samples, [&] { document.write(saves.path() / "Mia.kerbdash"); });
    }
    samples.report(state);
}
BENCHMARK(BM_SaveThePractisedRacerAsAFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
