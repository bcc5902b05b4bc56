// A screen change as a family meets it: the whole game window launched as main launches it,
// offscreen on the software renderer at 900 × 650, over a store in a folder under TMPDIR
// (memory with TMPDIR=/dev/shm), a racer prepared through the real profile session with the
// starter vehicle, its opening wins and coins to spare. Each screen of the journeys is reached
// from the launch pad (the launch pad itself from practice): the route turns and the window is
// drawn once (the screen built, its presenters bound, laid out and drawn). Going back is not
// timed; each screen is shown once first, so its pictures are in the art cache. The target is
// at most 100 ms median for every screen.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include "LatencySamples.h"
#include "QuickBench.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/tests/Support/RacerPreparer.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using RacerBench::settle;

// The game, launched and showing a prepared racer's launch pad.
struct Game {
    GameLaunch launch;
    QQuickWindow* window = nullptr;
    RacerShellModel* model = nullptr;
    std::string error;

    Game() {
        window = launch.launch(RavuzUzov::RacerTheme::street);
        if (!window) {
            error = "the window did not load";
            return;
        }
        window->resize(900, 650);
        model = &launch.root()->model();
        // The store opens away from the main thread: wait for it as the event loop would.
        QElapsedTimer waited;
        waited.start();
        while (!(model->session() && model->content()) && waited.elapsed() < 30'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (!model->session() || !model->content()) {
            error = "the saved data or the game's content did not open";
            return;
        }
        TestSupport::RacerPreparer preparer(*model->session(), *model->content());
        TestSupport::RacerPreparation ask;
        ask.pointsUnits = 16 * 400;
        preparer.createPrepared(model->access(), ask);
        model->completeIntro();
        model->loadDurableState();
        show(RacerRoute::home);
    }

    QImage show(RacerRoute route) {
        model->setRoute(route);
        return window->grabWindow();
    }
    void leave(RacerRoute route) {
        (void)show(route);
        settle();
        (void)window->grabWindow();
    }
};

Game& game() {
    RacerBench::quickApplication("journey-screens");
    static Game* made = new Game;  // kept to the end of the run, as the game's window is
    return *made;
}

void BM_ScreenChange(benchmark::State& state, RacerRoute route) {
    Game& g = game();
    if (!g.error.empty()) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    // The launch pad is reached from practice, every other screen from the launch pad.
    const RacerRoute from = route == RacerRoute::home ? RacerRoute::practice : RacerRoute::home;
    g.leave(from);
    (void)g.show(route);
    g.leave(from);

    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QImage frame = g.show(route);
        samples.add(state, std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        g.leave(from);
        state.ResumeTiming();
    }
    samples.report(state);
}
BENCHMARK_CAPTURE(BM_ScreenChange, home, RacerRoute::home)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_ScreenChange, practice, RacerRoute::practice)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_ScreenChange, garage, RacerRoute::garage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_ScreenChange, preview, RacerRoute::preview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_ScreenChange, trophies, RacerRoute::trophies)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_ScreenChange, stickers, RacerRoute::stickers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
