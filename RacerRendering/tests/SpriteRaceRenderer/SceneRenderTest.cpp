#include <memory>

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
    static int argc = 1;
    static char name[] = "scene-render-test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* instance = [] {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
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
    renderer.item()->setClock([&] { return stepped += 1.0 / 60; });
    renderer.onFrame() = [&](double) {
        ++ticks;
        renderer.present(PrototypeTimeline::frame(5), {});
    };
    window.show();
    const QImage shot = window.grabWindow();
    if (window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        GTEST_SKIP() << "no OpenGL here (run under xvfb-run for Mesa's software rasteriser)";
    ASSERT_FALSE(shot.isNull());
    shot.save(QStringLiteral("scene-render-street.png"));
    EXPECT_EQ(renderer.size(), QSizeF(900, 650));
    EXPECT_GT(ticks, 0);

    const double horizon = 0.6 * 650;  // the chase projection of a landscape view
    const QColor sky = shot.pixelColor(450, 10);
    EXPECT_GT(sky.blue(), sky.red()) << "sky at the top";
    const QColor road = shot.pixelColor(450, 640);
    EXPECT_LT(std::abs(road.red() - road.blue()), 40) << "grey tarmac at the bottom centre";
    EXPECT_LT(road.red(), 110);
    const QColor soil = shot.pixelColor(10, int(650 - horizon) + 40);
    EXPECT_GT(soil.red(), soil.blue() + 40) << "warm ground beside the road";
}

}  // namespace
