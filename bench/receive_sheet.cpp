// What a grown-up waits for when a racer file is opened in the game: the file of a racer with
// 10,000 answered problems, from RootController::openFile (as the single-instance channel hands
// it over) to the receive sheet's first frame with its preview ready, the game launched as main
// launches it, offscreen on the software renderer (target: at most 100 ms median); and "Add"
// once the grown-up answered the question: the sheet's add through the sync controller, its
// commit and the shell's reload of the racers (target: at most 10 ms at the 99th percentile).
// Run with TMPDIR=/dev/shm for the memory-folder figures.

// The profile state's member names clash with Qt's keyword macros: the shell's header comes first.
#include "RacerUI/Shell/RacerShellModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include "LatencySamples.h"
#include "QuickBench.h"
#include "StoreFixtures.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/AppServices/QtStoreEnvironment.h"
#include "RacerUI/AppServices/RacerAudioControl.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Files/ReceiveSheetPresenter.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using RacerBench::settle;

// The file of a racer with 10,000 answered problems, made once per run.
const std::string& practisedRacerFile() {
    static const std::string bytes = [] {
        const RacerBench::BenchFolder folder("receive-bench-file");
        const auto racer = RacerBench::makePracticeStore(folder.path() / "main", 10'000);
        QtStoreEnvironment environment;
        auto store = RacerBench::openStore(folder.path() / "main", environment);
        const std::string out =
            RacerStorage::encodeProfileFile(RacerStorage::makeProfileFile("street", store->liveState(racer)));
        RacerBench::closeStore(store);
        return out;
    }();
    return bytes;
}

void application() {
    ::setenv("RACER_UNDER_TESTS", "1", 1);
    RacerBench::quickApplication("receive-sheet-bench");
}

QQuickItem* shownItem(QQuickItem* item, const QString& name) {
    if (!item || !item->isVisible()) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = shownItem(child, name)) return found;
    }
    return nullptr;
}

void BM_OpenedFileToTheReadySheetsFirstFrame(benchmark::State& state) {
    application();
    const std::string& bytes = practisedRacerFile();
    const RacerBench::BenchFolder downloads("receive-bench-downloads");
    const std::filesystem::path file = downloads.path() / "Mia.kerbdash";
    std::ofstream(file, std::ios::binary) << bytes;

    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    if (!window) {
        state.SkipWithError("the window did not load");
        return;
    }
    RootController& root = *game.root();
    root.setScenePhase(ScenePhase::active);
    settle();
    (void)window->grabWindow();
    QQuickItem* scene = window->contentItem();
    while (scene->parentItem()) scene = scene->parentItem();

    RacerBench::LatencySamples samples;
    bool warm = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        root.openFile(QString::fromStdString(file.string()));
        settle();
        const QImage frame = window->grabWindow();
        const auto elapsed = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(frame.constBits());
        QQuickItem* title = shownItem(scene, QStringLiteral("receive.title"));
        if (!title || title->property("text").toString() != QStringLiteral("Add Mia to this computer?")) {
            state.SkipWithError("the sheet did not show the file's racer");
            break;
        }
        // The first opening compiles the sheet's view; the figure is of the openings after it.
        if (warm) {
            samples.add(state, elapsed);
        } else {
            state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
            state.counters["firstMs"] = std::chrono::duration<double, std::milli>(elapsed).count();
            warm = true;
        }
        state.PauseTiming();
        root.closeSheet();
        settle();
        (void)window->grabWindow();
        state.ResumeTiming();
    }
    samples.report(state);
    root.model().shutdown();
}
BENCHMARK(BM_OpenedFileToTheReadySheetsFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(41);

void BM_AddThePractisedFileAfterTheAnswer(benchmark::State& state) {
    application();
    const std::string& bytes = practisedRacerFile();
    QtStoreEnvironment environment;
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        // A fresh computer for each add, outside the clock: the racer is new there.
        state.PauseTiming();
        const RacerBench::BenchFolder folder("receive-bench-add");
        RacerShellModel model(RavuzUzov::RacerTheme::street,
                              std::make_unique<RacerSoundHost>(RavuzUzov::RacerTheme::street,
                                                               std::make_unique<RecordingAudio>()));
        auto controller = std::make_shared<RacerStorage::RacerSyncController>(
            RacerStorage::RacerCloudHome{folder.path(), RacerStorage::RacerStore::kerbContainer, "LocalProfiles-v1"},
            RacerStorage::RacerDeviceIdentity(std::nullopt, "Bench"), nullptr, RacerBench::shippedContent(),
            environment.environment(), nullptr, RacerStorage::RacerSyncTiming{}, RacerStorage::RacerStoreOptions{},
            &model.access());
        controller->openCurrentAccount();
        controller->onRemoteChange = [&model] { model.remoteChanged(); };
        model.setStore(controller->store());
        model.setSession(std::make_shared<RacerStorage::RacerProfileSession>(*controller->store(), model.access()));
        model.setSync(controller);
        model.setLoadState(RacerShellModel::LoadState::ready());
        model.loadDurableState();
        ReceiveSheetPresenter sheet;
        std::function<void(const RacerStorage::AdultGrant&)> answered;
        sheet.bind(&model.files(), RacerIncomingFile{RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()),
                                                     std::vector<std::uint8_t>(bytes.begin(), bytes.end())},
                   [] {}, [&](std::function<void(const RacerStorage::AdultGrant&)> granted) { answered = granted; });
        sheet.appeared();
        sheet.act(QStringLiteral("receive.add"));  // the question opens
        const RacerStorage::AdultGrant grant = model.access().grant(RacerStorage::AdultScope::app());
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        answered(grant);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        samples.add(state, elapsed);

        state.PauseTiming();
        if (sheet.phaseText() != QStringLiteral("finished") || model.profiles().size() != 1) {
            state.SkipWithError("the racer was not added");
        }
        controller->onRemoteChange = nullptr;
        model.setSync(nullptr);
        model.setSession(nullptr);
        controller->closeNow();
        controller->store()->close();
        RacerStorage::RacerStore::backupQueue().sync([] {});
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    samples.report(state);
}
BENCHMARK(BM_AddThePractisedFileAfterTheAnswer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
