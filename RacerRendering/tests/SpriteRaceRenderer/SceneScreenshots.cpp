// Draws the race scene on its own, before the race screens exist, so it can be reviewed:
// racer_scene_screenshots <folder> writes one PNG per case. Run it under a virtual X server
// (make screenshots) so the scene is drawn by OpenGL.
#include <cstdio>
#include <functional>

#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>

#include "RacerRendering/RacePresentation/PrototypeTimeline.h"
#include "RacerRendering/SpriteRaceRenderer/SpriteRaceRenderer.h"

using namespace RacerRendering;
using RavuzUzov::RacerTheme;

namespace {

// One picture to draw. The theme, camera and look go into the setup; adjust then changes the
// default frame and options where a case needs it.
struct Shot {
    const char* name;
    RacerTheme theme;
    RaceCameraMode camera;
    RaceLook look;
    std::function<void(RaceFrame&, RacePresentationOptions&, RaceSceneSetup&)> adjust;
};

}  // namespace

int main(int argc, char** argv) {
    // Qt wants the graphics API and the render loop chosen before the first window starts its
    // scene graph, so both come before anything else.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots/scene");
    // Creates missing parent folders as well. The result is not looked at; a folder that cannot be
    // made shows up below as a failed save for each picture.
    QDir().mkpath(folder);
    // For cases that differ only in theme, camera or look and keep the default frame.
    const auto none = [](RaceFrame&, RacePresentationOptions&, RaceSceneSetup&) {};
    const Shot shots[] = {
        {"street-chase", RacerTheme::street, RaceCameraMode::chase, RaceLook::day,
         [](RaceFrame& f, RacePresentationOptions& o, RaceSceneSetup&) {
             f = PrototypeTimeline::frame(13);  // on the rough stretch
             o.activeItems = {RaceItemEffect::shield, RaceItemEffect::luckyCharm, RaceItemEffect::booster};
         }},
        {"street-start", RacerTheme::street, RaceCameraMode::chase, RaceLook::day,
         [](RaceFrame& f, RacePresentationOptions&, RaceSceneSetup&) { f = PrototypeTimeline::frame(0); }},
        {"street-first-person", RacerTheme::street, RaceCameraMode::firstPerson, RaceLook::day,
         [](RaceFrame& f, RacePresentationOptions&, RaceSceneSetup&) { f = PrototypeTimeline::frame(9); }},
        {"street-night", RacerTheme::street, RaceCameraMode::chase, RaceLook::night, none},
        {"street-rain", RacerTheme::street, RaceCameraMode::chase, RaceLook::rain, none},
        {"space-chase", RacerTheme::space, RaceCameraMode::chase, RaceLook::day,
         [](RaceFrame& f, RacePresentationOptions& o, RaceSceneSetup&) {
             f = PrototypeTimeline::frame(13);
             o.activeItems = {RaceItemEffect::grip, RaceItemEffect::bubbleBlaster};
         }},
        {"space-snow", RacerTheme::space, RaceCameraMode::chase, RaceLook::snow, none},
        {"space-first-person", RacerTheme::space, RaceCameraMode::firstPerson, RaceLook::nebula, none},
        {"street-overtake", RacerTheme::street, RaceCameraMode::chase, RaceLook::sunset,
         [](RaceFrame& f, RacePresentationOptions&, RaceSceneSetup&) {
             // The lead change is dated a quarter of a second before the frame's own time, so the
             // still catches the overtake while it is recent.
             f = PrototypeTimeline::frame(11);
             f.lastLeadChange = RaceLeadChange{f.elapsed - 0.25, RaceLead::ahead};
         }},
        {"street-finish", RacerTheme::street, RaceCameraMode::chase, RaceLook::day,
         [](RaceFrame& f, RacePresentationOptions&, RaceSceneSetup&) {
             f = PrototypeTimeline::frame(26);
             // The finish is set relative to the frame's time, half a second earlier, so it stays
             // in the past if another frame is picked.
             f.playerFinishTime = f.elapsed - 0.5;
             f.lead = RaceLead::ahead;
         }},
    };
    // Where the window opens, and full HD (named with its size).
    const QSize sizes[] = {{900, 650}, {1920, 1080}};
    int failures = 0;
    for (const Shot& shot : shots)
        for (const QSize size : sizes) {
            // Setup, frame, renderer and window are made anew for each picture, so nothing carries
            // over from the case before.
            RaceSceneSetup setup = RaceSceneSetup::preview(shot.theme, shot.camera);
            setup.look = shot.look;
            // The default moment; a case that wants another one replaces the whole frame in
            // adjust.
            RaceFrame frame = PrototypeTimeline::frame(6);
            RacePresentationOptions options;
            // Runs before the renderer is built, because the renderer takes the setup in its
            // constructor.
            shot.adjust(frame, options, setup);
            SpriteRaceRenderer renderer(setup);
            QQuickWindow window;
            window.resize(size);
            renderer.view()->setParentItem(window.contentItem());
            renderer.view()->setSize(QSizeF(size));
            // The same frame is presented on every tick, so the picture shows one fixed moment of
            // the race however many frames the window draws.
            renderer.onFrame() = [&](double) { renderer.present(frame, options); };
            window.show();
            const QImage image = window.grabWindow();
            // The first size gets no suffix: street-chase.png is 900 by 650,
            // street-chase-1920x1080.png is full HD.
            const QString suffix = size == sizes[0] ? QString() : QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
            const QString file = folder + QLatin1Char('/') + QLatin1String(shot.name) + suffix + QStringLiteral(".png");
            // A null image means the window could not be drawn. Either failure is counted and the
            // loop goes on, so one bad case does not cost the other pictures.
            if (image.isNull() || !image.save(file)) {
                std::fprintf(stderr, "Could not draw %s\n", shot.name);
                ++failures;
            }
        }
    // Any failure makes the exit code 1, so a calling make target stops.
    return failures == 0 ? 0 : 1;
}
