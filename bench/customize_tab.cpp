// The garage's Customize tab as a child meets it, offscreen on the software renderer in a
// 1280 × 800 window, a racer past the wins that open Customize with her first car:
// - a tile tapped to the redrawn stage: the try-on set, the presenters refreshed and the
//   window drawn once, the dressed picture from a warm cache (target at most 16 ms median,
//   one frame at 60 Hz);
// - a category chip tapped to the new panel's first frame (target at most 16 ms median);
// - the Customize tab opened from the vehicles tab to its first frame (target at most 100 ms
//   median).
// Each press goes to the button QML draws, as a click does; each iteration times the press
// and one grab. Going back (the other tile, chip or tab) is not timed. Every picture involved
// was drawn once before the timing.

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
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Shell/RacerShellScreens.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RavuzUzov/Catalogue/ResourceBundle.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;

void application() { RacerBench::quickApplication(); }

// Mia with her first car, past the showdowns that open Customize, with coins to spend.
RacerStorage::ProfileState mia() {
    RacerStorage::ProfileState racer(*RavuzUzov::Uuid::parse("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B001"),
                                     RacerStorage::ProfileSettings("Mia", "avatar-3", RavuzUzov::AgeBand::sevenToNine),
                                     42, RavuzUzov::ContentVersions{2, 2, 1, 1, 1, "splitmix64"},
                                     RacerStorage::Timestamp{800'000'000});
    racer.economy.availablePointsUnits = 16 * 3000;
    racer.economy.vehicles["balanced"] = RavuzUzov::UpgradeLevels{};
    racer.selectedVehicleID = "balanced";
    racer.completedWins = 6;
    return racer;
}

QQuickItem* find(QQuickItem* item, const QString& name) {
    if (!item) return nullptr;
    if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = find(child, name)) return found;
    }
    return nullptr;
}

struct Garage {
    // The application comes before every member that needs it.
    struct Application {
        Application() { application(); }
    } app;
    // The game's own model, which the garage's tabs read as the window's does; its sounds are
    // written down instead of played.
    RacerShellModel& model = [] () -> RacerShellModel& {
        RacerSoundHost::setAudioMaker([](RavuzUzov::RacerTheme) { return std::make_unique<RecordingAudio>(); });
        return RacerShellModel::forTheme(RavuzUzov::RacerTheme::street);
    }();
    RacerShellScreens screens;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;

    Garage() {
        model.setContent(RavuzUzov::loadBundledContent(
            2, RavuzUzov::ResourceBundle(std::string(RACER_SOURCE_DIR) + "/RavuzUzov/Resources/VazidUdo_RavuzUzov.bundle")));
        model.setLoadState(RacerShellModel::LoadState::ready());
        model.setIntroCompleted(true);
        model.setProfiles({mia()});
        model.setProfile(mia());
        RacerShellModel::setQmlEdition(RavuzUzov::RacerTheme::street);
        model.setRoute(RacerRoute::garage);
        screens.setModel(&model);
        screens.setWidth(1280);
        installRacerKit(engine);
        engine.setInitialProperties({{"screens", QVariant::fromValue(&screens)}});
        engine.loadData(R"(
            import QtQuick
            import QtQuick.Window
            import RacerUI
            Window {
                id: shown
                required property RacerShellScreens screens
                width: 1280
                height: 800
                visible: true
                color: RacerPalette.night
                RacerShellFrame { anchors.fill: parent; screens: shown.screens }
            }
        )");
        window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        // The window takes its size from the platform's first events.
        QCoreApplication::processEvents();
        if (window) (void)window->grabWindow();
    }

    // The named button on screen, else null.
    QQuickItem* button(const char* name) const { return find(window->contentItem(), QString::fromUtf8(name)); }
    // Clicks the named button on screen; false when it is not there.
    bool press(const char* name) {
        QQuickItem* found = button(name);
        if (!found) return false;
        QMetaObject::invokeMethod(found, "clicked");
        return true;
    }
    // Clicks the button and draws the window once.
    void pressAndDraw(QQuickItem* found) {
        QMetaObject::invokeMethod(found, "clicked");
        const QImage frame = window->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    // Draws the window and lets the queued work and deletions run, as the event loop would
    // between frames.
    void settle() {
        (void)window->grabWindow();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Times `there` (a press and one frame) after `back` (a press and a frame, not timed) each
// iteration.
void alternate(benchmark::State& state, Garage& garage, const char* there, const char* back) {
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        if (!garage.press(back)) {
            state.SkipWithError((std::string(back) + " is not on screen").c_str());
            return;
        }
        garage.settle();
        QQuickItem* button = garage.button(there);
        if (!button) {
            state.SkipWithError((std::string(there) + " is not on screen").c_str());
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        garage.pressAndDraw(button);
        samples.add(state, std::chrono::steady_clock::now() - start);
        garage.settle();
    }
    samples.report(state);
}

// Opens the Customize tab on a category and checks the tab is open.
bool openCustomize(benchmark::State& state, Garage& garage, const char* category) {
    if (!garage.window) {
        state.SkipWithError("the window did not load");
        return false;
    }
    if (!garage.press("garage.tab.customize")) {
        state.SkipWithError("the garage's tabs are not on screen");
        return false;
    }
    garage.settle();
    if (!garage.press(category)) {
        state.SkipWithError("Customize is locked");
        return false;
    }
    garage.settle();
    return true;
}

void BM_CustomizeTileToStage(benchmark::State& state) {
    Garage garage;
    if (!openCustomize(state, garage, "customize.chip.paint")) return;
    // Both looks drawn once: their dressed pictures are cached.
    for (const char* tile : {"customize.item.paint-cherry", "customize.item.paint-mint"}) {
        garage.press(tile);
        garage.settle();
    }
    alternate(state, garage, "customize.item.paint-cherry", "customize.item.paint-mint");
    state.counters["tryingOn"] = garage.model.looks().activeLookPreview().has_value() ? 1 : 0;
}
BENCHMARK(BM_CustomizeTileToStage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_CustomizeCategorySwitch(benchmark::State& state) {
    Garage garage;
    if (!openCustomize(state, garage, "customize.chip.horn")) return;
    alternate(state, garage, "customize.chip.paint", "customize.chip.horn");
}
BENCHMARK(BM_CustomizeCategorySwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_CustomizeTabFirstFrame(benchmark::State& state) {
    Garage garage;
    if (!openCustomize(state, garage, "customize.chip.paint")) return;
    alternate(state, garage, "garage.tab.customize", "garage.tab.vehicles");
}
BENCHMARK(BM_CustomizeTabFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
