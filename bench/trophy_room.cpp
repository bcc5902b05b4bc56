// The trophy room. Its reads: the shelves, the six newest races and the cup cabinet of a racer
// with 1,000 settled races, read together as the room reads them on every profile change
// (target at most 0.1 ms median, a reload's level). Its first frame: a racer on the launch pad
// opens the room, which is built and drawn once, offscreen on the software renderer, in a
// 1280 × 800 window with every slot won; the art caches are warm. Each iteration times the
// route change and one grab; going back home is not timed (target at most 100 ms median, a
// tenth of the cold start).

#include "RacerUI/Shell/RacerShellModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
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
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Kit/TrophyRoomRows.h"
#include "RacerUI/Shell/RacerShellScreens.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RavuzUzov/Catalogue/ResourceBundle.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

// The shelves' member `slots` is read without Qt's keyword macro.
#pragma push_macro("slots")
#undef slots

namespace {

using namespace RacerUI;

void application() { RacerBench::quickApplication(); }

RavuzUzov::GameContent content() {
    return RavuzUzov::loadBundledContent(
        2, RavuzUzov::ResourceBundle(std::string(RACER_SOURCE_DIR) + "/RavuzUzov/Resources/VazidUdo_RavuzUzov.bundle"));
}

// Mia far along: `races` settled races spread over the slots' courses (wins, losses and ties
// in turn), 40 showdowns completed and every slot won.
RacerStorage::ProfileState mia(RacerShellModel& model, int races) {
    RacerStorage::ProfileState racer(*RavuzUzov::Uuid::parse("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B001"),
                                     RacerStorage::ProfileSettings("Mia", "avatar-3", RavuzUzov::AgeBand::sevenToNine),
                                     42, RavuzUzov::ContentVersions{2, 2, 1, 1, 1, "splitmix64"},
                                     RacerStorage::Timestamp{800'000'000});
    racer.completedWins = 40;
    std::vector<std::string> courses;
    for (const auto& shelf : model.trophyShelves()) {
        for (const auto& slot : shelf.slots) {
            courses.push_back(slot.courseID);
            racer.history.foldedRaces[slot.courseID] = RacerStorage::RaceTally{3, 1, 0};
        }
    }
    const RavuzUzov::RaceOutcome outcomes[] = {RavuzUzov::RaceOutcome::playerWin, RavuzUzov::RaceOutcome::rivalWin,
                                               RavuzUzov::RaceOutcome::tie};
    for (int i = 0; i < races; ++i) {
        RacerStorage::SavedRace race;
        char id[40];
        std::snprintf(id, sizeof id, "6A1D52C2-0F8E-4C55-9E3B-%012d", i);
        race.id = *RavuzUzov::Uuid::parse(id);
        race.attempt.course.id = courses[static_cast<std::size_t>(i) % courses.size()];
        race.summary.outcome = outcomes[i % 3];
        race.startedAt = RavuzUzov::Timestamp{800'000'000.0 + 600.0 * i};
        race.settledAt = race.startedAt.advanced(60);
        racer.races[race.id] = race;
        racer.history.raceOrder.push_back(race.id);
    }
    return racer;
}

void BM_TrophyRoomReads(benchmark::State& state) {
    const auto edition = RavuzUzov::RacerTheme::street;
    RacerShellModel model(edition, std::make_unique<RacerSoundHost>(edition, std::make_unique<RecordingAudio>()));
    model.setContent(content());
    model.setProfile(mia(model, 1000));
    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto shelves = model.trophyShelves();
        auto races = model.recentRaces(6);
        auto cups = model.collections().cupCabinet();
        samples.add(state, std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(shelves.data());
        benchmark::DoNotOptimize(races.data());
        benchmark::DoNotOptimize(cups.seasonCups.data());
    }
    samples.report(state);
}
BENCHMARK(BM_TrophyRoomReads)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_TrophyRoomFirstFrame(benchmark::State& state) {
    application();
    const auto edition = RavuzUzov::RacerTheme::street;
    RacerShellModel model(edition, std::make_unique<RacerSoundHost>(edition, std::make_unique<RecordingAudio>()));
    model.setContent(content());
    model.setLoadState(RacerShellModel::LoadState::ready());
    model.setIntroCompleted(true);
    const auto racer = mia(model, 12);
    model.setProfiles({racer});
    model.setProfile(racer);
    model.setRoute(RacerRoute::home);
    RacerShellScreens screens;
    screens.setModel(&model);
    screens.setWidth(1280);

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
            width: 1280
            height: 800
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
    const auto showRoom = [&] {
        model.setRoute(RacerRoute::trophies);
        return window->grabWindow();
    };
    (void)window->grabWindow();
    (void)showRoom();  // warms the art caches
    model.setRoute(RacerRoute::home);
    (void)window->grabWindow();

    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QImage frame = showRoom();
        samples.add(state, std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        model.setRoute(RacerRoute::home);
        (void)window->grabWindow();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    samples.report(state);
}
BENCHMARK(BM_TrophyRoomFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

#pragma pop_macro("slots")
