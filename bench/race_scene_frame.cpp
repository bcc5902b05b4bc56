// What a child sees every frame of a race: laying the scene out for a frame (CPU) and
// drawing it (OpenGL; Mesa's software rasteriser under a virtual X server). A mid-race
// street frame on a rough section, in the rain, with three items, in both cameras.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickGraphicsDevice>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>

#include "RacerRendering/SpriteRaceRenderer/SpriteRaceRenderer.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// Counts every allocation of this binary, so a benchmark can report how many a call makes.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace RacerRendering;

RaceSceneSetup midRaceSetup(RaceCameraMode camera) {
    RaceSceneSetup setup = RaceSceneSetup::preview(RavuzUzov::RacerTheme::street, camera);
    setup.look = RaceLook::rain;
    return setup;
}

RaceFrame midRaceFrame(double t) {
    // On the rough stretch of the demonstration course (620 to 860), the rival just behind.
    RaceFrame frame = RaceFrame::unraced(t, 700 + 20 * t, 696 + 20 * t, 20, 1300, 0.4, 1.0);
    frame.acceleration = 4;
    frame.lead = RaceLead::ahead;
    return frame;
}

RacePresentationOptions threeItems() {
    RacePresentationOptions options;
    options.activeItems = {RaceItemEffect::shield, RaceItemEffect::booster, RaceItemEffect::luckyCharm};
    return options;
}

void BM_LayoutScene(benchmark::State& state) {
    const auto camera = state.range(0) == 0 ? RaceCameraMode::chase : RaceCameraMode::firstPerson;
    PerspectiveRaceScene scene(midRaceSetup(camera), RaceArtwork::none());
    scene.setSize(QSizeF(900, 650));
    const RacePresentationOptions options = threeItems();
    // A batch of frames prepared outside the loop; the first layouts size every buffer.
    std::vector<RaceFrame> frames;
    for (int i = 0; i < 64; ++i) frames.push_back(midRaceFrame(5 + i / 60.0));
    for (const RaceFrame& frame : frames) scene.present(frame, options);
    std::size_t i = 0;
    long long allocated = 0, calls = 0;
    for (auto _ : state) {
        const long long before = allocations.load(std::memory_order_relaxed);
        scene.present(frames[i++ % frames.size()], options);
        allocated += allocations.load(std::memory_order_relaxed) - before;
        ++calls;
    }
    state.counters["allocations_per_call"] = double(allocated) / double(calls);
}
BENCHMARK(BM_LayoutScene)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// One drawn frame: the layout, the scene graph synchronising the records and OpenGL drawing
// them, timed from the request to the finished swap by grabbing the window (which includes
// reading 900 × 650 pixels back). Skipped where there is no OpenGL.
void openGLApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QSG_RENDER_LOOP", "basic");
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

void BM_RenderFrame(benchmark::State& state) {
    openGLApplication();
    const auto camera = state.range(0) == 0 ? RaceCameraMode::chase : RaceCameraMode::firstPerson;
    SpriteRaceRenderer renderer(midRaceSetup(camera), RaceArtwork::none());
    QQuickWindow window;
    window.resize(900, 650);
    renderer.view()->setParentItem(window.contentItem());
    renderer.view()->setSize(QSizeF(900, 650));
    const RacePresentationOptions options = threeItems();
    double t = 5;
    renderer.onFrame() = [&](double) { renderer.present(midRaceFrame(t += 1.0 / 60), options); };
    window.show();
    window.grabWindow();
    if (window.rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL) {
        state.SkipWithError("no OpenGL here: run under xvfb-run");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(window.grabWindow());
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The frame alone, as the game's window renders it before the swap: layout, synchronising
// the scene graph and OpenGL drawing into a 900 × 650 texture, finished with glFinish, with
// no read-back and no copy to the X server. Each frame is timed on its own, so the report
// carries the median and the 99th percentile over all of them.
void BM_RenderFrameWithoutReadBack(benchmark::State& state) {
    openGLApplication();
    QOpenGLContext context;
    QOffscreenSurface surface;
    if (!context.create()) {
        state.SkipWithError("no OpenGL here: run under xvfb-run");
        return;
    }
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface)) {
        state.SkipWithError("no OpenGL surface here: run under xvfb-run");
        return;
    }
    QOpenGLFunctions* gl = context.functions();
    const QSize size(900, 650);
    GLuint texture = 0;
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl->glBindTexture(GL_TEXTURE_2D, 0);

    QQuickRenderControl control;
    QQuickWindow window(&control);
    window.setGraphicsDevice(QQuickGraphicsDevice::fromOpenGLContext(&context));
    window.resize(size);
    if (!control.initialize()) {
        state.SkipWithError("the scene graph could not start on this OpenGL context");
        return;
    }
    window.setRenderTarget(QQuickRenderTarget::fromOpenGLTexture(texture, size));

    const auto camera = state.range(0) == 0 ? RaceCameraMode::chase : RaceCameraMode::firstPerson;
    SpriteRaceRenderer renderer(midRaceSetup(camera), RaceArtwork::none());
    renderer.view()->setParentItem(window.contentItem());
    renderer.view()->setSize(QSizeF(size));
    const RacePresentationOptions options = threeItems();
    double t = 5;
    renderer.onFrame() = [&](double) { renderer.present(midRaceFrame(t += 1.0 / 60), options); };

    const auto frame = [&] {
        control.polishItems();
        control.beginFrame();
        control.sync();
        control.render();
        control.endFrame();
        gl->glFinish();
    };
    for (int i = 0; i < 10; ++i) frame();  // textures uploaded, pipelines built

    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto at = [&](double q) {
        return milliseconds[std::min(milliseconds.size() - 1, static_cast<std::size_t>(q * double(milliseconds.size())))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    renderer.view()->setParentItem(nullptr);
    gl->glDeleteTextures(1, &texture);
}
BENCHMARK(BM_RenderFrameWithoutReadBack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
