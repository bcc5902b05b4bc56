// The season look over a course banner: the rain look (56 streaks) painted into a 900 × 220
// banner, which the showdown preview redraws on every resize.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "RacerUI/Kit/SeasonLookDrawing.h"

namespace {

void BM_SeasonLookRainBanner(benchmark::State& state) {
    QImage banner(900, 220, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        banner.fill(Qt::transparent);
        QPainter painter(&banner);
        RacerUI::drawSeasonLook(painter, QSizeF(900, 220), RacerRendering::RaceLook::rain);
        painter.end();
        benchmark::DoNotOptimize(banner.constBits());
    }
}
BENCHMARK(BM_SeasonLookRainBanner)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SeasonLookSnowBanner(benchmark::State& state) {
    QImage banner(900, 220, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        banner.fill(Qt::transparent);
        QPainter painter(&banner);
        RacerUI::drawSeasonLook(painter, QSizeF(900, 220), RacerRendering::RaceLook::snow);
        painter.end();
        benchmark::DoNotOptimize(banner.constBits());
    }
}
BENCHMARK(BM_SeasonLookSnowBanner)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
