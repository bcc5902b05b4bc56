// What a child waits for while looks are on screen. A vehicle in its look at 300 points: one
// frame of its animated layers (trail, sparkles, glint masked by the dressed picture, which
// the renderer has cached), drawn 30 times a second while motion is on. A vehicle chip's
// first thumbnail in a look not seen before: the dressed picture of a new look, painted and
// dressed from the compiled art. And the tiles of one slot: the presenter of 16 cosmetics
// built for the grid, on the shipped catalogue over a scripted racer.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerRendering/VehicleLooks/VehicleLookRenderer.h"
#include "RacerUI/Looks/LookArt.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Looks/RacerCosmeticTilesPresenter.h"
#include "RacerUI/Looks/RacerLookArtItems.h"
#include "RacerUI/tests/Looks/ScriptedLooksHost.h"

namespace {

using RacerRendering::RaceVehicleLook;
using RavuzUzov::CosmeticSlot;

QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "bench_look_art";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

RaceVehicleLook shiningLook() {
    RaceVehicleLook look;
    look.paint = RavuzUzov::CosmeticColour{0.1, 0.3, 0.9};
    look.trail = RavuzUzov::CosmeticColour{1.0, 0.8, 0.2};
    look.trailStyle = RavuzUzov::TrailStyle::rainbowSparkles;
    look.shine = 6;
    look.shineLooks = {RavuzUzov::ShineLook::gloss, RavuzUzov::ShineLook::sparkle, RavuzUzov::ShineLook::glint,
                       RavuzUzov::ShineLook::starTrail};
    return look;
}

// Trail, sparkles and glint of a 480 × 300 picture, one frame each, into one picture.
void BM_LookArtAnimatedFrame(benchmark::State& state) {
    application();
    const QVariant look = QVariant::fromValue(shiningLook());
    RacerUI::RacerLookPicture picture;
    picture.setWidth(480);
    picture.setHeight(300);
    picture.setLook(look);
    picture.setMotion(true);
    RacerUI::RacerLookTrail trail;
    trail.setWidth(picture.pictureRect().width());
    trail.setHeight(picture.pictureRect().height());
    trail.setLook(look);
    trail.setOrigin(picture.trailOrigin());
    trail.setMotion(true);
    RacerUI::RacerShineSparkles sparkles;
    sparkles.setWidth(480);
    sparkles.setHeight(300);
    sparkles.setSize(300);
    sparkles.setMotion(true);
    RacerUI::RacerGlintSweep glint;
    glint.setWidth(480);
    glint.setHeight(300);
    glint.setSize(300);
    glint.setMask(&picture);
    glint.setMotion(true);
    QImage frame(480, 300, QImage::Format_ARGB32_Premultiplied);
    double t = 0.2;
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        t += 1.0 / 30.0;
        for (RacerUI::RacerLookAnimatedItem* item : std::initializer_list<RacerUI::RacerLookAnimatedItem*>{&trail, &sparkles, &glint}) {
            item->setTime(t);
            item->paint(&painter);
        }
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_LookArtAnimatedFrame)->Unit(benchmark::kMillisecond);

// A thumbnail in a look the renderer has not dressed yet: each iteration a new paint colour.
void BM_LookArtFirstThumbnail(benchmark::State& state) {
    application();
    RaceVehicleLook look = shiningLook();
    static int n = 0;  // every look new, across repetitions too
    for (auto _ : state) {
        ++n;
        look.paint = RavuzUzov::CosmeticColour{(n % 97) / 97.0, (n % 89) / 89.0, (n % 83) / 83.0};
        const auto layers = RacerUI::lookArtLayers(RavuzUzov::RacerTheme::street, "speed", look, true, true);
        const auto dressed = RacerUI::lookArtDressedPicture(layers, RavuzUzov::RacerTheme::street, look);
        benchmark::DoNotOptimize(dressed);
    }
}
BENCHMARK(BM_LookArtFirstThumbnail)->Unit(benchmark::kMillisecond);

// The presenter of one slot's grid with 16 choices.
void BM_CosmeticTilesPresenter(benchmark::State& state) {
    application();
    RacerUI::LooksTests::ScriptedLooksHost host;
    host.current = RacerUI::LooksTests::racerWithCar();
    RacerUI::LooksModel looks(host);
    QVariantList items{QVariant()};
    for (const auto& c : host.catalogue->depth->cosmetics) {
        if (items.size() == 16) break;
        if (c.slot == CosmeticSlot::paint || c.slot == CosmeticSlot::stripe) items.append(QVariant::fromValue(c));
    }
    RacerUI::RacerCosmeticTilesPresenter presenter;
    presenter.setModel(&looks);
    presenter.setSlot(QStringLiteral("paint"));
    for (auto _ : state) {
        presenter.setItems(items);
        benchmark::DoNotOptimize(presenter.tiles().size());
    }
    state.counters["tiles"] = double(presenter.tileValues().size());
}
BENCHMARK(BM_CosmeticTilesPresenter)->Unit(benchmark::kMicrosecond);

}  // namespace
