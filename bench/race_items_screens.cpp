// The race items on screen, offscreen on the software renderer with the shipped catalogue:
// opening the pit-stop sheet to its first drawn frame (the sheet built, its presenter reading
// the catalogue and the racer, one grab; at most 100 ms median, a tenth of the cold start), and
// a race frame of the race chrome's item chips, three chips with one spark, the race moving on
// by a display frame between grabs (the race frame budget: at most 8 ms median, 16 ms p99).

#include "RacerUI/Shell/RacerShellModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include "LatencySamples.h"
#include "QuickBench.h"
#include "RacerUI/AppServices/RacerAudioControl.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RavuzUzov/Catalogue/ResourceBundle.h"

// Pulls in the statically linked QML plugin, so that `import RacerUI` in the inline documents
// below resolves at run time.
Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;

void application() { RacerBench::quickApplication(); }

// Mia with her first car, the pit stop open (four showdowns won), coins and items in the pit.
RacerStorage::ProfileState mia() {
    RacerStorage::ProfileState racer(*RavuzUzov::Uuid::parse("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B001"),
                                     RacerStorage::ProfileSettings("Mia", "avatar-3", RavuzUzov::AgeBand::sevenToNine),
                                     42, RavuzUzov::ContentVersions{2, 2, 1, 1, 1, "splitmix64"},
                                     RacerStorage::Timestamp{800'000'000});
    racer.economy.availablePointsUnits = 16 * 240;
    // The upgrade levels start at their defaults. The key must match the selected vehicle's id on
    // the next line, so that the selection names a car the racer holds.
    racer.economy.vehicles["balanced"] = RavuzUzov::UpgradeLevels{};
    racer.selectedVehicleID = "balanced";
    racer.completedWins = 4;
    racer.inventory = {{"booster", 2}, {"grip", 1}};
    return racer;
}

// The shell model and the engine showing one inline QML document over it. The model is declared
// before the engine so that it is destroyed after it: the QML objects keep a plain pointer to the
// model until the engine goes. The window belongs to the engine and is borrowed here.
struct ItemsScreens {
    RacerShellModel model{RavuzUzov::RacerTheme::street,
                          std::make_unique<RacerSoundHost>(RavuzUzov::RacerTheme::street, std::make_unique<RecordingAudio>())};
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;

    // Fills the model before the document loads, so the first bindings already see the catalogue,
    // the ready state and the racer. A document that fails to load leaves `window` null, which
    // each benchmark checks before going on.
    explicit ItemsScreens(const char* qml) {
        model.setContent(RavuzUzov::loadBundledContent(
            2, RavuzUzov::ResourceBundle(std::string(RACER_SOURCE_DIR) + "/RavuzUzov/Resources/VazidUdo_RavuzUzov.bundle")));
        model.setLoadState(RacerShellModel::LoadState::ready());
        model.setIntroCompleted(true);
        // Both calls build the racer with the same fixed id, so the current profile matches the
        // one in the list.
        model.setProfiles({mia()});
        model.setProfile(mia());
        installRacerKit(engine);
        // Initial properties are applied while the root object is created, so this has to precede
        // `loadData`. The root must declare a `shell` property to receive the model.
        engine.setInitialProperties({{"shell", QVariant::fromValue(&model)}});
        engine.loadData(qml);
        window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    }
};

void BM_PitStopSheetFirstFrame(benchmark::State& state) {
    application();
    // The loader starts inactive, so the window comes up without the sheet and building it falls
    // inside the timed step.
    ItemsScreens screens(R"(
        import QtQuick
        import QtQuick.Window
        import RacerUI
        Window {
            property var shell
            width: 620
            height: 640
            visible: true
            color: RacerPalette.night
            Loader {
                objectName: "sheet"
                anchors.fill: parent
                active: false
                sourceComponent: RacerPitStopSheet { model: shell }
            }
        }
    )");
    if (!screens.window) {
        state.SkipWithError("the window did not load");
        return;
    }
    auto* loader = screens.window->findChild<QObject*>(QStringLiteral("sheet"));
    if (!loader) {
        state.SkipWithError("the sheet's loader is missing");
        return;
    }
    // A loader is synchronous by default, so setting `active` has built the sheet by the time the
    // call returns, and the grab then renders it. The clock around this covers both.
    const auto open = [&] {
        loader->setProperty("active", true);
        return screens.window->grabWindow();
    };
    (void)screens.window->grabWindow();
    (void)open();  // warms the art caches and the component
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        state.PauseTiming();
        // Unloads the last sheet and draws the empty window. Without this, setting `active` to
        // true again would change nothing and the sample would time a mere redraw.
        loader->setProperty("active", false);
        (void)screens.window->grabWindow();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const QImage frame = open();
        samples.add(state, std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(frame.constBits());
    }
    samples.report(state);
}
BENCHMARK(BM_PitStopSheetFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_RaceFrameWithThreeChipsAndASpark(benchmark::State& state) {
    application();
    ItemsScreens screens(R"(
        import QtQuick
        import QtQuick.Window
        import RacerUI
        Window {
            property var shell
            width: 900
            height: 650
            visible: true
            color: RacerPalette.night
            // The playback's fields the chips read: three race items, the booster working.
            QtObject {
                id: race
                objectName: "race"
                property var items: ["booster", "grip", "shield"]
                property var activeItemEffects: ["booster"]
                property string state: "running"
                property real progress: 0.2
                property bool isCountingDown: false
            }
            RacerRaceItemChips {
                x: 20
                y: 440
                width: 860
                model: shell ? shell.items : null
                playback: race
            }
        }
    )");
    if (!screens.window) {
        state.SkipWithError("the window did not load");
        return;
    }
    // A QML `id` is not visible from C++, so the object is looked up by its `objectName`.
    auto* race = screens.window->findChild<QObject*>(QStringLiteral("race"));
    if (!race) {
        state.SkipWithError("the race's fields are missing");
        return;
    }
    double progress = 0.2;
    (void)screens.window->grabWindow();
    int chips = 0;
    // Walks the visual tree from the content item through `childItems`, since an item's visual
    // parent can differ from its QObject parent. An item counts when it is effectively visible and
    // its name has the chip prefix; any total but three stops the run, so a frame lacking chips is
    // never timed.
    QList<QQuickItem*> pending{screens.window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        chips += item->isVisible() && item->objectName().startsWith(QStringLiteral("race.item."));
        pending << item->childItems();
    }
    if (chips != 3) {
        state.SkipWithError("the three chips are not drawn");
        return;
    }
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        // Each step is 1/7200, about 0.00014, so the 400 frames move progress from 0.2 to about
        // 0.256. The wrap back to 0.2 would take some 5,040 frames, and keeps progress in range if
        // the iteration count is raised.
        progress = progress >= 0.9 ? 0.2 : progress + 1.0 / 120 / 60;
        const auto start = std::chrono::steady_clock::now();
        race->setProperty("progress", progress);
        // Inside the clock on purpose: work the new progress value queues is run before the grab
        // and counted in the frame.
        QCoreApplication::processEvents();
        const QImage frame = screens.window->grabWindow();
        samples.add(state, std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(frame.constBits());
    }
    samples.report(state);
}
// With 400 samples the 99th percentile rests on about the four slowest frames; fewer iterations
// would make it little more than the maximum.
BENCHMARK(BM_RaceFrameWithThreeChipsAndASpark)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace
