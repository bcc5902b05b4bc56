// The look renderer as the garage and the race wait for it: one rear picture painted and
// dressed (its cubes already cached), one thumbnail, a request the cache answers, and one
// colour cube built. The pictures are synthetic street art of the right sizes. A new look
// on a vehicle already shown reuses the masks of its base picture; the "FirstOfItsArt"
// cases paint base pictures the renderer has not seen (copies, which have their own keys).
#include <benchmark/benchmark.h>

#include <vector>

#include <QGuiApplication>

#include "RacerRendering/VehicleLooks/VehicleLookRenderer.h"
#include "RacerRendering/VehicleLooks/VehicleLookRules.h"

namespace {

using namespace RacerRendering;
using RavuzUzov::CosmeticColour;
using RavuzUzov::RacerTheme;

QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "bench_vehicle_looks";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

// A red body with a warm stripe and tail lights, in the middle of a clear picture.
QImage streetArt(int width, int height) {
    FloatImage art(width, height);
    for (int y = height / 5; y < height * 9 / 10; ++y) {
        for (int x = width / 10; x < width * 9 / 10; ++x) {
            const bool stripe = y > height * 3 / 10 && y < height * 7 / 20;
            art.at(x, y) = stripe ? Rgba{0.9f, 0.6f, 0.342f, 1} : Rgba{0.84f, 0.1176f, 0.1512f, 1};
        }
    }
    return VehicleLookRenderer::toQImage(art);
}

RaceVehicleLook fullLook(double blue) {
    RaceVehicleLook look;
    look.paint = CosmeticColour{0.1, 0.3, blue};
    look.stripe = CosmeticColour{1, 1, 1};
    look.finish = RavuzUzov::FinishStyle::metallic;
    look.decal = "star.fill";
    look.number = 7;
    look.plateName = "ZOOM";
    look.rims = RavuzUzov::RimStyle::spoke;
    return look;
}

void BM_RearPaintedAndDressed(benchmark::State& state) {
    application();
    const QImage base = streetArt(768, 768);
    // Warm the cube cache with the look's rule lists, then time fresh pictures only.
    VehicleLookRenderer::image(base, "PlayerRear-balanced", RacerTheme::street, RacerVehicleBody::balanced,
                               VehicleArtKind::rear, fullLook(0.9));
    for (auto _ : state) {
        VehicleLookRenderer::clearPictureCache();
        benchmark::DoNotOptimize(VehicleLookRenderer::image(base, "PlayerRear-balanced", RacerTheme::street,
                                                            RacerVehicleBody::balanced, VehicleArtKind::rear, fullLook(0.9)));
    }
}
BENCHMARK(BM_RearPaintedAndDressed)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Copies of one picture that the renderer takes for pictures it has not seen: more of them
// than it keeps masks for, used in turn.
std::vector<QImage> unseenCopies(const QImage& base) {
    std::vector<QImage> copies;
    for (int i = 0; i < 16; ++i) copies.push_back(base.copy());
    return copies;
}

void BM_RearFirstOfItsArt(benchmark::State& state) {
    application();
    const std::vector<QImage> bases = unseenCopies(streetArt(768, 768));
    VehicleLookRenderer::image(bases[0], "PlayerRear-balanced", RacerTheme::street, RacerVehicleBody::balanced,
                               VehicleArtKind::rear, fullLook(0.9));
    std::size_t next = 1;
    for (auto _ : state) {
        VehicleLookRenderer::clearPictureCache();
        benchmark::DoNotOptimize(VehicleLookRenderer::image(bases[next++ % bases.size()], "PlayerRear-balanced", RacerTheme::street,
                                                            RacerVehicleBody::balanced, VehicleArtKind::rear, fullLook(0.9)));
    }
}
BENCHMARK(BM_RearFirstOfItsArt)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Thumbnail(benchmark::State& state) {
    application();
    const QImage base = streetArt(512, 320);
    VehicleLookRenderer::image(base, "VehicleThumb-speed", RacerTheme::street, RacerVehicleBody::speed,
                               VehicleArtKind::thumbnail, fullLook(0.9));
    for (auto _ : state) {
        VehicleLookRenderer::clearPictureCache();
        benchmark::DoNotOptimize(VehicleLookRenderer::image(base, "VehicleThumb-speed", RacerTheme::street,
                                                            RacerVehicleBody::speed, VehicleArtKind::thumbnail, fullLook(0.9)));
    }
}
BENCHMARK(BM_Thumbnail)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ThumbnailFirstOfItsArt(benchmark::State& state) {
    application();
    const std::vector<QImage> bases = unseenCopies(streetArt(512, 320));
    VehicleLookRenderer::image(bases[0], "VehicleThumb-speed", RacerTheme::street, RacerVehicleBody::speed,
                               VehicleArtKind::thumbnail, fullLook(0.9));
    std::size_t next = 1;
    for (auto _ : state) {
        VehicleLookRenderer::clearPictureCache();
        benchmark::DoNotOptimize(VehicleLookRenderer::image(bases[next++ % bases.size()], "VehicleThumb-speed", RacerTheme::street,
                                                            RacerVehicleBody::speed, VehicleArtKind::thumbnail, fullLook(0.9)));
    }
}
BENCHMARK(BM_ThumbnailFirstOfItsArt)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CachedRequest(benchmark::State& state) {
    application();
    const QImage base = streetArt(512, 320);
    const RaceVehicleLook look = fullLook(0.9);
    VehicleLookRenderer::image(base, "VehicleThumb-speed", RacerTheme::street, RacerVehicleBody::speed,
                               VehicleArtKind::thumbnail, look);
    for (auto _ : state) {
        benchmark::DoNotOptimize(VehicleLookRenderer::image(base, "VehicleThumb-speed", RacerTheme::street,
                                                            RacerVehicleBody::speed, VehicleArtKind::thumbnail, look));
    }
}
BENCHMARK(BM_CachedRequest)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BuildColourCube(benchmark::State& state) {
    const auto rules = VehicleLookRenderer::rules(RacerTheme::street, {CosmeticColour{0.1, 0.3, 0.9}, CosmeticColour{1, 1, 1}, std::nullopt});
    for (auto _ : state) benchmark::DoNotOptimize(VehicleLookRenderer::buildCube(rules, false));
}
BENCHMARK(BM_BuildColourCube)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
