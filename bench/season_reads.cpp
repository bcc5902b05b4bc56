// The season reads the showdown preview and the launch pad make on every change: where the
// racer stands, the showdown's title and the cup cabinet, each with the edition's names as
// the collections model fetches them, on the shipped catalogue for a racer in season 9.
#include <benchmark/benchmark.h>

#include <string>

#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RavuzUzov/Catalogue/ResourceBundle.h"
#include "RacerUI/Collections/Seasons.h"

namespace {

using namespace RavuzUzov;

const GameContent& shippedContent() {
    static const GameContent content = loadBundledContent(
        2, ResourceBundle(std::string(RACER_SOURCE_DIR) + "/RavuzUzov/Resources/VazidUdo_RavuzUzov.bundle"));
    return content;
}

void BM_SeasonPositionTitleAndCabinet(benchmark::State& state) {
    RacerStorage::ProfileState racer;
    racer.completedWins = 100;
    const auto& content = shippedContent();
    for (auto _ : state) {
        const auto presentation = content.depth->themePresentation(RacerTheme::street);
        const auto* names = presentation ? &*presentation : nullptr;
        const auto spot = RacerUI::seasonPosition(content.depth->seasons, racer.completedWins);
        benchmark::DoNotOptimize(RacerUI::showdownTitle(names, spot.season, spot.showdown, "Dune Loop"));
        benchmark::DoNotOptimize(RacerUI::cupCabinet(names, racer.cupCounts(), spot.season));
    }
}
BENCHMARK(BM_SeasonPositionTitleAndCabinet)->Unit(benchmark::kMicrosecond);

}  // namespace
