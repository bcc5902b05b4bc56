// Recolouring a 1024 × 1024 avatar picture into helmet and outfit gear: what the avatar glyph
// does once per cache key on the main thread (target: at most 20 ms median).

#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>

#include "RacerUI/Kit/RacerAvatarGear.h"

namespace {

// Half the picture in the owl's gear hue (so both shapes are tested per pixel), the rest in
// other hues, greys and transparent pixels that the pass skips early.
QImage owlLikePicture() {
    QImage image(1024, 1024, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QColor colour;
            switch ((x / 64 + y / 64) % 4) {
            case 0:
            case 1: colour = QColor::fromHsvF(0.5f, 0.8f, 0.4f + 0.6f * float(x) / 1024.0f); break;  // gear cyan
            case 2: colour = QColor::fromHsvF(0.08f, 0.7f, 0.9f); break;                            // fur
            default: colour = QColor(0, 0, 0, 0); break;                                             // background
            }
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

void BM_RecolourAvatar1024(benchmark::State& state) {
    const QImage picture = owlLikePicture();
    for (auto _ : state) {
        auto out = RacerUI::RacerAvatarGear::recoloredImage(picture, "avatar-1", RavuzUzov::HelmetStyle::rally,
                                                            RavuzUzov::OutfitStyle::starlight,
                                                            RavuzUzov::RacerTheme::street);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_RecolourAvatar1024)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
