// The race as a child sees it: the whole game window launched as main launches it, a real X
// window (run under xvfb-run; LIBGL_ALWAYS_SOFTWARE=1 for Mesa's software rasteriser, pinned
// to four cores with taskset -c, whose count the rasteriser's threads follow), on the game's
// own render loop and clock, not into a texture. A racer prepared through the real
// profile session with the starter car and a full meter is taken by clicks from practice
// through the preview and the confirmation into the race, and every presented frame of the
// race is timed at the window's size (900 × 650, where the window opens, and full HD).
//
// The figure is the interval between presented frames (its median as the time, p99 beside
// it); beside it, where each frame goes, medians per frame: `sync_ms` (the scene graph taking
// the items' state), `render_ms` (recording the scene's draw calls), `end_ms` (ending the
// frame: Qt's OpenGL backend issues the recorded calls only there, so this is the software
// rasteriser drawing the frame, then the swap copying the whole window to the X server),
// `gui_ms` (the window's thread from a presented frame to the next synchronisation:
// animations, bindings, polish and the race's own step), `cpu_ms` (the CPU time of all the
// process's threads per frame, the rasteriser's among them) and `threaded` (1 when the scene
// graph renders on a thread of its own).
// The targets: at 900 × 650 a median of at most 16.7 ms and a p99 of at most 33 ms; at full
// HD a median of at most 33 ms.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QThread>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "BenchFolder.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/tests/Support/RacerPreparer.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// The application on the X server's platform with OpenGL, the game's folders in a fresh folder.
bool windowApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static bool made = [] {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
        static RacerBench::BenchFolder folder("race-window");
        const std::string root = folder.path().string();
        ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        new QGuiApplication(argc, argv);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        return true;
    }();
    return made;
}

// Runs the event loop until `done` holds or `seconds` pass. The loop sleeps between events,
// as the game's own does (a timer wakes it to check), so this thread takes no core from the
// rasteriser's threads.
template <class F>
bool runUntil(F done, double seconds) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(5);
    while (!done() && clock.elapsed() < seconds * 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return done();
}

// A visible item of that name anywhere in the window (sheets included), else null.
QQuickItem* visibleItem(QQuickWindow* window, const char* name) {
    QQuickItem* root = window->contentItem();
    while (root->parentItem()) root = root->parentItem();
    QList<QQuickItem*> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (item->objectName() == QLatin1String(name) && item->isVisible()) return item;
        pending << item->childItems();
    }
    return nullptr;
}

// Presses the named button as a click would, then lets the window catch up.
bool press(QQuickWindow* window, const char* name) {
    QCoreApplication::processEvents();
    QQuickItem* item = visibleItem(window, name);
    if (!item || !item->isEnabled()) return false;
    QMetaObject::invokeMethod(item, "clicked");
    runUntil([] { return false; }, 0.3);
    return true;
}

// What each frame took, stamped on the thread that draws it.
struct FrameTimes {
    std::mutex lock;
    bool recording = false;
    bool threaded = false;
    Clock::time_point syncStart, renderStart, renderEnd, lastPresented, guiFree;
    std::vector<double> interval, sync, render, endFrame, gui;

    void connect(QQuickWindow* window) {
        const auto direct = Qt::DirectConnection;
        QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [this] {
            const std::lock_guard guard(lock);
            syncStart = Clock::now();
            threaded = QThread::currentThread() != QCoreApplication::instance()->thread();
            if (recording && guiFree != Clock::time_point{}) gui.push_back(milliseconds(syncStart - guiFree));
        }, direct);
        QObject::connect(window, &QQuickWindow::afterSynchronizing, window, [this] {
            const std::lock_guard guard(lock);
            if (recording) sync.push_back(milliseconds(Clock::now() - syncStart));
        }, direct);
        QObject::connect(window, &QQuickWindow::beforeRendering, window, [this] {
            const std::lock_guard guard(lock);
            renderStart = Clock::now();
        }, direct);
        QObject::connect(window, &QQuickWindow::afterRendering, window, [this] {
            const std::lock_guard guard(lock);
            renderEnd = Clock::now();
            if (recording) render.push_back(milliseconds(renderEnd - renderStart));
        }, direct);
        QObject::connect(window, &QQuickWindow::afterFrameEnd, window, [this] {
            const std::lock_guard guard(lock);
            const auto now = Clock::now();
            if (recording) endFrame.push_back(milliseconds(now - renderEnd));
        }, direct);
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] {
            const std::lock_guard guard(lock);
            const auto now = Clock::now();
            if (recording && lastPresented != Clock::time_point{}) interval.push_back(milliseconds(now - lastPresented));
            lastPresented = now;
            guiFree = now;
        }, direct);
    }
    void start() {
        const std::lock_guard guard(lock);
        recording = true;
        lastPresented = guiFree = {};
        interval.clear(), sync.clear(), render.clear(), endFrame.clear(), gui.clear();
    }
    void stop() {
        const std::lock_guard guard(lock);
        recording = false;
    }
};

struct Game {
    GameLaunch launch;
    QQuickWindow* window = nullptr;
    RacerShellModel* model = nullptr;
    FrameTimes frames;
    std::string error;

    Game() {
        window = launch.launch(RavuzUzov::RacerTheme::street);
        if (!window) {
            error = "the window did not load";
            return;
        }
        if (window->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL) {
            error = "no OpenGL here: run under xvfb-run";
            return;
        }
        window->requestActivate();
        model = &launch.root()->model();
        // The store opens away from the main thread: wait for it as the event loop would.
        if (!runUntil([&] { return model->session() && model->content(); }, 30)) {
            error = "the saved data or the game's content did not open";
            return;
        }
        frames.connect(window);
    }

    // A new racer with the starter car and a full meter, taken by clicks into its race.
    bool race(QSize size) {
        window->resize(size);
        if (!runUntil([&] { return window->size() == size; }, 5)) return false;
        TestSupport::RacerPreparer preparer(*model->session(), *model->content());
        TestSupport::RacerPreparation ask;
        ask.fullMeter = true;
        preparer.createPrepared(model->access(), ask);
        model->completeIntro();
        model->loadDurableState();
        runUntil([] { return false; }, 1);
        if (!visibleItem(window, "practice.race") && !press(window, "nav.practice")) return false;
        if (!press(window, "practice.race") || !press(window, "preview.hero") || !press(window, "raceConfirm.start")) {
            return false;
        }
        return runUntil([&] { return model->racePresentationKindText() == "racing"; }, 5);
    }
};

Game* game() {
    static Game* made = windowApplication() ? new Game : nullptr;  // kept to the end of the run
    return made;
}

// The CPU time of every thread of this process (the rasteriser's threads among them).
double processCpuMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double median(const std::vector<double>& values) { return percentile(values, 0.5); }

void BM_RaceWindowFrames(benchmark::State& state) {
    Game* g = game();
    if (!g || !g->error.empty()) {
        state.SkipWithError(g ? g->error.c_str() : "no X server: run under xvfb-run");
        return;
    }
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        if (!g->race(size)) {
            state.SkipWithError("the race did not start from the preview");
            return;
        }
        // The countdown and the first seconds of the race, then up to twenty seconds of it.
        runUntil([] { return false; }, 1);
        g->frames.start();
        const double cpuBefore = processCpuMilliseconds();
        runUntil([&] { return g->model->racePresentationKindText() != "racing"; }, 20);
        const double cpu = processCpuMilliseconds() - cpuBefore;
        g->frames.stop();
        const std::lock_guard guard(g->frames.lock);
        state.SetIterationTime(median(g->frames.interval) / 1e3);
        state.counters["frames"] = static_cast<double>(g->frames.interval.size());
        state.counters["p50_ms"] = median(g->frames.interval);
        state.counters["p99_ms"] = percentile(g->frames.interval, 0.99);
        state.counters["sync_ms"] = median(g->frames.sync);
        state.counters["render_ms"] = median(g->frames.render);
        state.counters["end_ms"] = median(g->frames.endFrame);
        state.counters["gui_ms"] = median(g->frames.gui);
        state.counters["threaded"] = g->frames.threaded ? 1 : 0;
        state.counters["cpu_ms"] = g->frames.interval.empty() ? 0 : cpu / static_cast<double>(g->frames.interval.size());
    }
    // Out of the race, so the next size starts from practice.
    g->model->setRoute(RacerRoute::home);
    runUntil([] { return false; }, 1);
}
BENCHMARK(BM_RaceWindowFrames)
    ->Args({900, 650})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
