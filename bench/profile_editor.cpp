// The racer editor's first frame: the game launched as main launches it, offscreen on the
// software renderer in its 900 × 650 window over a fresh store, the chooser on screen. Each
// iteration asks for "New profile" and, outside the clock, gets the grown-up question; the
// clock runs from the question's answer (the grant issued, the sheet set, the editor's view
// made, bound and prepared) to one grab of the window. Closing the sheet is not timed. The
// target is at most 100 ms median, a tenth of the one-second cold start.

// The profile state's member names clash with Qt's keyword macros: the shell's header comes first.
#include "RacerUI/Shell/RacerShellModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include <QGuiApplication>
#include <QLocale>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include "BenchFolder.h"
#include "LatencySamples.h"
#include "QuickBench.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;

// The application over data folders of its own, made once.
void application() {
    ::setenv("RACER_UNDER_TESTS", "1", 1);
    RacerBench::quickApplication("racer-editor-bench");
}

using RacerBench::settle;

void BM_ProfileEditorFirstFrame(benchmark::State& state) {
    application();
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    if (!window) {
        state.SkipWithError("the window did not load");
        return;
    }
    RootController& root = *game.root();
    root.setScenePhase(ScenePhase::active);
    settle();
    root.model().completeIntro();
    settle();
    (void)window->grabWindow();

    RacerBench::LatencySamples samples;
    bool warm = false;
    for (auto _ : state) {
        state.PauseTiming();
        root.openCreateProfile();
        settle();
        const QString answer = QString::number(root.challenge().number());
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        root.submitChallenge(answer);
        const QImage frame = window->grabWindow();
        const auto elapsed = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(frame.constBits());
        if (root.sheetKindText() != QLatin1String("create")) {
            state.SkipWithError("the editor did not open");
            break;
        }
        // The first opening compiles the editor's view; the figure is of the openings after it.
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
BENCHMARK(BM_ProfileEditorFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(41);

}  // namespace
