// Painting the title scene's drawn parts at a regular window's size: the 1000 × 290 backdrop
// (street and space) and Zarov Edur's 168-point portrait, with his eyes' glow already blurred
// and cached. A window resize repaints them every frame, so the target is at most 4 ms median
// for the pair (a frame is 16 ms).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "RacerUI/Home/DrawnBackdrop.h"
#include "RacerUI/Kit/AgentZeroDrawing.h"

namespace {

// The portrait sets its "0" in the game's font, which needs the application.
void application() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

void BM_PaintTitleSceneParts(benchmark::State& state) {
    application();
    const auto theme = state.range(0) == 0 ? RavuzUzov::RacerTheme::street : RavuzUzov::RacerTheme::space;
    QImage backdrop(1000, 290, QImage::Format_ARGB32_Premultiplied);
    QImage portrait(168, 168, QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&] {
        backdrop.fill(Qt::transparent);
        portrait.fill(Qt::transparent);
        QPainter back(&backdrop);
        RacerUI::paintDrawnBackdrop(back, QRectF(0, 0, 1000, 290), theme);
        back.end();
        QPainter face(&portrait);
        RacerUI::paintAgentZero(face, QRectF(0, 0, 168, 168), RacerUI::AgentZeroMood::taunt, theme);
        face.end();
    };
    paint();  // the glow is blurred once and cached
    for (auto _ : state) {
        paint();
        benchmark::DoNotOptimize(backdrop.constBits());
        benchmark::DoNotOptimize(portrait.constBits());
    }
}
BENCHMARK(BM_PaintTitleSceneParts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
