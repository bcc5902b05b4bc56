// The garage's frames as a child waits for them, in the whole game window launched as main
// launches it, offscreen on the software renderer at 1280 × 800, over a store in a folder under
// TMPDIR (memory with TMPDIR=/dev/shm). The racer is prepared through the real profile session:
// the starter bought, the opening wins raced and coins to spare, so every shipped vehicle has its
// card and the hero offers a purchase.
//
// - The garage's first frame: the route turns from home to the garage, and the window is drawn
//   once (the screen is built, its presenters bound, every card laid out and drawn).
// - A focus change: the focus moves one card on, as the arrows and swipes move it (the
//   presenters, bindings and one drawn frame).
// - The coin-shop sheet: a click on the hero button, and the sheet's first frame.
//
// Each case is warmed once first, so the vehicle pictures are already in the art cache. Going
// back (home, or Escape to close the sheet) is not timed. The target of the first and the last
// is at most 100 ms median, a tenth of the one-second cold start; of a focus change, one frame
// (16 ms).

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include "LatencySamples.h"
#include "QuickBench.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/tests/Support/RacerPreparer.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;

void application() { RacerBench::quickApplication("garage-frames"); }

using RacerBench::settle;

QQuickItem* findVisible(QQuickItem* item, const QString& name) {
    if (!item) return nullptr;
    if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findVisible(child, name)) return found;
    }
    return nullptr;
}

// A press of a button, as the window tests make it, and the events it posts.
void click(QQuickItem* item) {
    QMetaObject::invokeMethod(item, "clicked");
    QCoreApplication::processEvents();
}

// The game, launched and showing a prepared racer's home.
struct Game {
    GameLaunch launch;
    QQuickWindow* window = nullptr;
    RacerShellModel* model = nullptr;
    RootController* root = nullptr;
    std::string error;

    Game() {
        window = launch.launch(RavuzUzov::RacerTheme::street);
        if (!window) {
            error = "the window did not load";
            return;
        }
        window->resize(1280, 800);
        root = launch.root();
        model = &root->model();
        // The store opens away from the main thread: wait for it as the event loop would.
        QElapsedTimer waited;
        waited.start();
        while (!(model->session() && model->content()) && waited.elapsed() < 30'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (!model->session()) {
            error = "the profile session did not open";
            return;
        }
        if (!model->content()) {
            error = "the game's content did not load";
            return;
        }
        TestSupport::RacerPreparer preparer(*model->session(), *model->content());
        TestSupport::RacerPreparation ask;
        ask.pointsUnits = 16 * 3000;
        preparer.createPrepared(model->access(), ask);
        model->completeIntro();
        model->loadDurableState();
        model->setRoute(RacerRoute::home);
        settle();
        (void)window->grabWindow();
    }

    QImage showGarage() {
        model->setRoute(RacerRoute::garage);
        return window->grabWindow();
    }
    void goHome() {
        model->setRoute(RacerRoute::home);
        settle();
        (void)window->grabWindow();
    }
};

Game& game() {
    application();
    static Game* made = new Game;  // kept to the end of the run, as the game's window is
    return *made;
}

void BM_GarageFirstFrame(benchmark::State& state) {
    Game& g = game();
    if (!g.error.empty()) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    (void)g.showGarage();  // the art cache warm
    g.goHome();

    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QImage frame = g.showGarage();
        samples.add(state, std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        g.goHome();
        state.ResumeTiming();
    }
    samples.report(state);
}
BENCHMARK(BM_GarageFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_GarageFocusChange(benchmark::State& state) {
    Game& g = game();
    if (!g.error.empty()) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    (void)g.showGarage();
    settle();
    const auto racer = g.model->profile() ? std::optional(g.model->profile()->id) : std::nullopt;
    // Once round every card, so each vehicle's pictures are in the cache.
    const auto cards = static_cast<int>(g.model->garage().garageEntries().size());
    for (int i = 0; i < cards; ++i) {
        g.model->garage().moveGarageFocus(1, racer);
        (void)g.window->grabWindow();
    }

    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        g.model->garage().moveGarageFocus(1, racer);
        const QImage frame = g.window->grabWindow();
        samples.add(state, std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(frame.constBits());
    }
    samples.report(state);
    state.counters["cards"] = cards;
    g.goHome();
}
BENCHMARK(BM_GarageFocusChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_PurchaseSheetOpens(benchmark::State& state) {
    Game& g = game();
    if (!g.error.empty()) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    (void)g.showGarage();
    settle();
    const auto close = [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(g.window, &escape);
        settle();
        (void)g.window->grabWindow();
    };
    // The focus on a vehicle for sale, whose hero button offers it.
    const auto racer = g.model->profile() ? std::optional(g.model->profile()->id) : std::nullopt;
    QQuickItem* hero = nullptr;
    for (std::size_t i = 0; i <= g.model->garage().garageEntries().size(); ++i) {
        settle();
        hero = findVisible(g.window->contentItem(), QStringLiteral("garage.hero"));
        if (hero && hero->property("text").toString().startsWith(QStringLiteral("Buy"))) break;
        hero = nullptr;
        g.model->garage().moveGarageFocus(1, racer);
    }
    if (!hero) {
        state.SkipWithError("no vehicle in the garage is for sale");
        return;
    }
    click(hero);  // the sheet's pictures warm
    (void)g.window->grabWindow();
    if (g.root->sheetKindText() != QStringLiteral("purchase")) {
        state.SkipWithError("the hero did not open the coin-shop sheet");
        return;
    }
    close();

    RacerBench::LatencySamples samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        click(hero);
        const QImage frame = g.window->grabWindow();
        samples.add(state, std::chrono::steady_clock::now() - start);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        if (g.root->sheetKindText() != QStringLiteral("purchase")) {
            state.SkipWithError("the hero did not open the coin-shop sheet");
            break;
        }
        close();
        state.ResumeTiming();
    }
    samples.report(state);
    g.goHome();
}
BENCHMARK(BM_PurchaseSheetOpens)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
