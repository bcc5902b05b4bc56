// What a child waits for when a race starts: building the race scene — every node, the drawn
// textures, the setup uniforms and the player picture in the child's look (from a warm
// cache). Street and space.
#include <benchmark/benchmark.h>
#include <QImage>

#include "RacerRendering/SpriteRaceRenderer/PerspectiveRaceScene.h"

namespace {

using namespace RacerRendering;

// Named art with only the player's rear view, kept in memory like a warm cache.
RaceArtwork warmPlayerArt() {
    static const QImage rear = [] {
        QImage image(512, 512, QImage::Format_RGBA8888_Premultiplied);
        image.fill(Qt::red);
        return image;
    }();
    return {[](std::string_view name) -> std::optional<QImage> {
        if (name.starts_with("PlayerRear-")) return rear;
        return std::nullopt;
    }};
}

void BM_BuildRaceScene(benchmark::State& state) {
    const auto theme = state.range(0) == 0 ? RavuzUzov::RacerTheme::street : RavuzUzov::RacerTheme::space;
    RaceSceneSetup setup = RaceSceneSetup::preview(theme, RaceCameraMode::chase);
    setup.look = RaceLook::rain;
    setup.playerLook.paint = RavuzUzov::CosmeticColour{0.2, 0.4, 0.9};
    setup.playerLook.trailStyle = RavuzUzov::TrailStyle::stars;
    const RaceArtwork artwork = warmPlayerArt();
    for (auto _ : state) {
        PerspectiveRaceScene scene(setup, artwork);
        benchmark::DoNotOptimize(scene.nodes().data());
    }
}
BENCHMARK(BM_BuildRaceScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
