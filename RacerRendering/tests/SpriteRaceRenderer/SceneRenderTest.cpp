/*
 * Draws the race scene through the real render loop of a QQuickWindow and checks both the pixels
 * and the frame callback. A renderer's view is hung under a window's content item, its clock is
 * replaced by one that adds 1/60 s per reading, and grabWindow() then drives a frame on the test's
 * own thread, which calls onFrame. The callback presents a timeline frame, records the tick or
 * releases the renderer. The application object has to exist before a window is made, so the tests
 * start with app().
 */
#include <memory>

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "RacerRendering/RacePresentation/PrototypeTimeline.h"
#include "RacerRendering/SpriteRaceRenderer/SpriteRaceRenderer.h"

namespace {

using namespace RacerRendering;
using RavuzUzov::RacerTheme;

QGuiApplication& app() {
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static like the instance itself.
    static int argc = 1;
    static char name[] = "scene-render-test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* instance = [] {
        // The platform plugin is chosen while the application is constructed, so the environment
        // must be set before that.
        if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Each grab renders one frame on this thread, so every frame tick is deterministic.
        qputenv("QSG_RENDER_LOOP", "basic");
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        return new QGuiApplication(argc, argv);
    }();
    return *instance;
}

// The scene drawn by the GPU path (Mesa's software rasteriser here) in a real window.
TEST(SceneRender, SkyRoadAndBackdropLandWhereTheyBelong) {
    app();
    auto setup = RaceSceneSetup::preview(RacerTheme::street, RaceCameraMode::chase);
    SpriteRaceRenderer renderer(setup, RaceArtwork::none());
    QQuickWindow window;
    window.resize(900, 650);
    renderer.view()->setParentItem(window.contentItem());
    renderer.view()->setSize(QSizeF(900, 650));
    double ticks = 0;
    double stepped = 0;
    // The clock moves by a fixed step per reading, so animation does not depend on how fast the
    // machine draws.
    renderer.item()->setClock([&] { return stepped += 1.0 / 60; });
    renderer.onFrame() = [&](double) {
        ++ticks;
        renderer.present(PrototypeTimeline::frame(5), {});
    };
    window.show();
    // Grabbing the window renders a frame at once, without an event loop; the callback has run by
    // the time it returns.
    const QImage shot = window.grabWindow();
    if (window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        GTEST_SKIP() << "no OpenGL here (run under xvfb-run for Mesa's software rasteriser)";
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(renderer.size(), QSizeF(900, 650));
    EXPECT_GT(ticks, 0);

    const double horizon = 0.6 * 650;  // the chase projection of a landscape view
    const QColor sky = shot.pixelColor(450, 10);
    EXPECT_GT(sky.blue(), sky.red()) << "sky at the top";
    const QColor road = shot.pixelColor(450, 640);
    EXPECT_LT(std::abs(road.red() - road.blue()), 40) << "grey tarmac at the bottom centre";
    EXPECT_LT(road.red(), 110);
    // Image rows count downwards: the horizon lies at row 650 - 390 = 260, so this samples row
    // 300, 40 pixels below it and near the left edge.
    const QColor soil = shot.pixelColor(10, int(650 - horizon) + 40);
    EXPECT_GT(soil.red(), soil.blue() + 40) << "warm ground beside the road";
}

// A window showing a renderer's view whose frame clock steps 1/60 s per frame.
struct ShownRenderer {
    explicit ShownRenderer(std::unique_ptr<SpriteRaceRenderer> r) : renderer(std::move(r)) {
        app();
        window.resize(320, 240);
        renderer->view()->setParentItem(window.contentItem());
        renderer->view()->setSize(QSizeF(320, 240));
        // The clock captures this, so the struct must stay where it was built; its window member
        // already rules out copying and moving.
        renderer->item()->setClock([this] { return stepped += 1.0 / 60; });
    }
    QQuickWindow window;
    // Declared after the window, so it is destroyed first, while the window still exists.
    std::unique_ptr<SpriteRaceRenderer> renderer;
    double stepped = 0;
};

TEST(SceneRender, FramesTickFromTheRenderLoopAndStopWhenInactive) {
    // Needed here although ShownRenderer calls it too: its window member is built before its
    // constructor body runs.
    app();
    auto renderer = std::make_unique<SpriteRaceRenderer>(RaceSceneSetup::preview(RacerTheme::space),
                                                         RaceArtwork::none());
    EXPECT_EQ(renderer->size(), QSizeF(1024, 768));  // before it is shown
    std::vector<double> times;
    renderer->onFrame() = [&](double t) { times.push_back(t); };
    ShownRenderer shown(std::move(renderer));
    shown.window.show();
    shown.window.grabWindow();
    shown.window.grabWindow();
    ASSERT_GE(times.size(), 2u);
    EXPECT_EQ(shown.renderer->size(), QSizeF(320, 240));
    EXPECT_GT(times.back(), times.front());  // the injected clock, stepped per frame

    // Pausing twice and resuming once below shows that the calls are a plain switch, not a nesting
    // count.
    shown.renderer->setActive(false);
    shown.renderer->setActive(false);
    const std::size_t paused = times.size();
    shown.window.grabWindow();
    EXPECT_EQ(times.size(), paused);
    shown.renderer->setActive(true);
    shown.window.grabWindow();
    // Exactly one more tick: frames missed while inactive are not made up.
    EXPECT_EQ(times.size(), paused + 1);

    // Without a callback frames are still drawn, nothing fails.
    shown.renderer->onFrame() = nullptr;
    EXPECT_FALSE(shown.window.grabWindow().isNull());
}

TEST(SceneRender, TheOwnerMayReleaseTheRendererInsideItsFrame) {
    app();
    ShownRenderer shown(std::make_unique<SpriteRaceRenderer>(RaceSceneSetup::preview(RacerTheme::street),
                                                             RaceArtwork::none()));
    // A QPointer turns null when the item is deleted, which lets the test watch the view after its
    // renderer has gone.
    const QPointer<QQuickItem> view = shown.renderer->view();
    int calls = 0;
    shown.renderer->onFrame() = [&](double) {
        ++calls;
        // As the playback does when it stops: inactive, no callback, then release.
        shown.renderer->setActive(false);
        shown.renderer->onFrame() = nullptr;
        shown.renderer.reset();
    };
    shown.window.show();
    shown.window.grabWindow();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shown.renderer);
    // No event loop runs in this test, so deferred deletions are delivered by hand before the view
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view.isNull());
    // The window outlives the renderer and must still draw without its view.
    EXPECT_FALSE(shown.window.grabWindow().isNull());
}

}  // namespace
