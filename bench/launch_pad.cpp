// The launch pad's first frame after the route change: a racer on the practice screen goes back
// to the launch pad, which is built (its presenters read the racer, the garage, the seasons and
// the rival) and drawn once, offscreen on the software renderer, in a regular 900 × 650 window.
// The art caches are warm: the launch pad was shown once before the timing. Each iteration
// times the route change and one grab of the window; going back to practice is not timed.
// The target is at most 100 ms median, a tenth of the one-second cold start.

#include "RacerUI/Shell/RacerShellModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include "LatencySamples.h"
#include "QuickBench.h"
#include "RacerUI/AppServices/RacerAudioControl.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Shell/RacerShellScreens.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RavuzUzov/Catalogue/ResourceBundle.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;

void application() { RacerBench::quickApplication(); }

// Mia with her first car, a full meter, a savings goal and two races behind her.
RacerStorage::ProfileState mia() {
    RacerStorage::ProfileState racer(*RavuzUzov::Uuid::parse("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B001"),
                                     RacerStorage::ProfileSettings("Mia", "avatar-3", RavuzUzov::AgeBand::sevenToNine),
                                     42, RavuzUzov::ContentVersions{2, 2, 1, 1, 1, "splitmix64"},
                                     RacerStorage::Timestamp{800'000'000});
    racer.economy.availablePointsUnits = 16 * 240;
    racer.economy.chargeUnits = 1600;
    racer.economy.vehicles["balanced"] = RavuzUzov::UpgradeLevels{};
    racer.selectedVehicleID = "balanced";
    racer.savingsGoalVehicleID = "speed";
    racer.history.foldedRaces["harbour-1"] = RacerStorage::RaceTally{1, 1, 0};
    return racer;
}

void BM_LaunchPadFirstFrame(benchmark::State& state) {
    application();
    const auto edition = RavuzUzov::RacerTheme::street;
    RacerShellModel model(edition, std::make_unique<RacerSoundHost>(edition, std::make_unique<RecordingAudio>()));
    model.setContent(RavuzUzov::loadBundledContent(
        2, RavuzUzov::ResourceBundle(std::string(RACER_SOURCE_DIR) + "/RavuzUzov/Resources/VazidUdo_RavuzUzov.bundle")));
    model.setLoadState(RacerShellModel::LoadState::ready());
    model.setIntroCompleted(true);
    model.setProfiles({mia()});
    model.setProfile(mia());
    model.setRoute(RacerRoute::practice);
    RacerShellScreens screens;
    screens.setModel(&model);
    screens.setWidth(900);

    QQmlApplicationEngine engine;
    installRacerKit(engine);
    engine.setInitialProperties({{"screens", QVariant::fromValue(&screens)}});
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Window
        import RacerUI
        Window {
            id: shown
            required property RacerShellScreens screens
            width: 900
            height: 650
            visible: true
            color: RacerPalette.night
            RacerShellFrame { anchors.fill: parent; screens: shown.screens }
        }
    )");
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) {
        state.SkipWithError("the window did not load");
        return;
    }
    // The window takes its size from the platform's first events; until then the frame is
    // laid out at its implicit size.
    QCoreApplication::processEvents();
    const auto showHome = [&] {
        model.setRoute(RacerRoute::home);
        return window->grabWindow();
    };
    (void)window->grabWindow();
    (void)showHome();  // warms the art caches
    model.setRoute(RacerRoute::practice);
    (void)window->grabWindow();

    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QImage frame = showHome();
        samples.add(state, std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        model.setRoute(RacerRoute::practice);
        (void)window->grabWindow();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    samples.report(state);
}
BENCHMARK(BM_LaunchPadFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
