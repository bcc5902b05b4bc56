// The cup art's recolour: a 512 × 512 gold cup turned into a season's look (the cube built and
// applied), which runs once per look on the main thread during a draw; and a cup the cache
// already holds, which every later draw of that look asks for.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerUI/Collections/CupArt.h"

namespace {

using RacerUI::RacerCupLook;

// A gold disc with a darker rim on a clear square, shaped like the cup's colours.
QImage goldCup() {
    QImage cup(512, 512, QImage::Format_ARGB32_Premultiplied);
    cup.fill(Qt::transparent);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            const double dx = (x - 256) / 220.0, dy = (y - 256) / 220.0;
            const double r = dx * dx + dy * dy;
            if (r > 1) continue;
            cup.setPixelColor(x, y, QColor::fromHsvF(float(40 + 10 * dy) / 360, 0.75f, float(0.55 + 0.45 * (1 - r))));
        }
    }
    return cup;
}

void BM_CupRecolouredToANewLook(benchmark::State& state) {
    const QImage cup = goldCup();
    int season = 2;
    for (auto _ : state) {
        // Each pass another look, so nothing is reused between passes.
        const auto look = RacerCupLook::forSeason(season, 10, RavuzUzov::RacerTheme::street);
        benchmark::DoNotOptimize(RacerUI::recolourCup(cup, look));
        season = season == 10 ? 2 : season + 1;
    }
}
BENCHMARK(BM_CupRecolouredToANewLook)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CachedCup(benchmark::State& state) {
    QTemporaryDir art;
    goldCup().save(art.filePath(QStringLiteral("ZeroCup-3.png")));
    RacerRendering::setBundleArtFolder(art.path());
    const auto look = RacerCupLook::forSeason(4, 10, RavuzUzov::RacerTheme::street);
    if (!RacerUI::recolouredCupImage(look)) state.SkipWithError("the test cup was not found");
    for (auto _ : state) benchmark::DoNotOptimize(RacerUI::recolouredCupImage(look));
}
BENCHMARK(BM_CachedCup)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
