// The racer's style drawn with a painter, as often as the screens draw it: a city backdrop at
// 1280 × 800 (again on every change of size or look), one win-celebration frame at 1280 × 800
// (every display frame for 2.6 s), a meter pattern at 300 × 16 (the zigzag copied from the
// strip its first draw made, as a meter draws it again whenever its fill moves), and the
// result card's fireworks at 380 × 150 (every display frame while the card shows). Each pass
// clears the picture first, as a painted item's texture is.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "RacerUI/Items/ResultItemsCard.h"
#include "RacerUI/Kit/MeterPatternDrawing.h"
#include "RacerUI/Looks/BackdropDrawing.h"
#include "RacerUI/Looks/CelebrationDrawing.h"

namespace {

using RavuzUzov::CelebrationStyle;
using RavuzUzov::CosmeticDefinition;
using RavuzUzov::CosmeticSlot;

// Fonts and symbol pictures need the application object.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "bench_style_drawing";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

QImage canvas(int w, int h) { return QImage(w, h, QImage::Format_ARGB32_Premultiplied); }

void BM_CityBackdrop1280x800(benchmark::State& state) {
    ensureApplication();
    CosmeticDefinition city;
    city.id = "bench-city";
    city.slot = CosmeticSlot::launchBackdrop;
    city.style = "city";
    city.palette = std::vector<std::string>{"#2A3F7A", "#0B1528", "#FFD93B"};
    QImage image = canvas(1280, 800);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        RacerUI::drawPlaceBackdrop(painter, QSizeF(1280, 800), city);
    }
}
BENCHMARK(BM_CityBackdrop1280x800)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The frame moves through the run, so every pass draws another picture.
void celebrationFrames(benchmark::State& state, CelebrationStyle style) {
    ensureApplication();
    QImage image = canvas(1280, 800);
    double progress = 0;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        RacerUI::drawCelebration(painter, 1280, 800, progress, style, RavuzUzov::RacerTheme::street);
        progress = progress >= 0.74 ? 0 : progress + 0.0061;
    }
}
void BM_CelebrationFrameConfetti1280x800(benchmark::State& state) { celebrationFrames(state, CelebrationStyle::confetti); }
void BM_CelebrationFrameFireworks1280x800(benchmark::State& state) { celebrationFrames(state, CelebrationStyle::fireworks); }
BENCHMARK(BM_CelebrationFrameConfetti1280x800)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CelebrationFrameFireworks1280x800)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MeterPattern300x16(benchmark::State& state) {
    ensureApplication();
    const auto pattern = static_cast<RavuzUzov::MeterPattern>(state.range(0));
    QImage image = canvas(300, 16);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        RacerUI::drawMeterPattern(painter, QSizeF(300, 16), pattern);
    }
}
BENCHMARK(BM_MeterPattern300x16)
    ->ArgName("pattern")
    ->DenseRange(int(RavuzUzov::MeterPattern::stripes), int(RavuzUzov::MeterPattern::zigzag))
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ResultFireworks380x150(benchmark::State& state) {
    ensureApplication();
    QImage image = canvas(380, 150);
    double time = 0;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        RacerUI::drawFireworks(painter, QSizeF(380, 150), time, QColor(255, 128, 108));
        time += 1.0 / 120;
    }
}
BENCHMARK(BM_ResultFireworks380x150)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
