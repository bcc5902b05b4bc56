// What the game waits for at start: reading, decoding and fully validating the shipped
// catalogue from its resource bundle.
#include <benchmark/benchmark.h>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RavuzUzov/Catalogue/GameContentValidation.h"

namespace {

using namespace RavuzUzov;

// The bundle is built on the first call and then shared by both benchmarks. Its path starts at
// RACER_SOURCE_DIR, which is fixed at compile time, so the binary needs that source tree still in
// place when it runs, whatever the working directory.
const ResourceBundle& shippedBundle() {
    static const ResourceBundle bundle(std::string(RACER_SOURCE_DIR) +
                                       "/RavuzUzov/Resources/VazidUdo_RavuzUzov.bundle");
    return bundle;
}

void BM_LoadAndValidateShippedCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        GameContent content = loadBundledContent(2, shippedBundle());
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(BM_LoadAndValidateShippedCatalogue)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Reading, decoding and the asset inventory are done once before the loop, so the timed part is
// the validation by itself. Set beside the load benchmark above, it shows how much of the start-up
// wait the rules take.
void BM_ValidateShippedCatalogue(benchmark::State& state) {
    const GameContent content =
        Json::decodeText<GameContent>(readWholeFile(*shippedBundle().resource("game-content-v2", "json")));
    const AssetInventory inventory = bundledAssetInventory(shippedBundle());
    for (auto _ : state) {
        auto issues = validateGameContent(content, inventory.version, inventory.assets,
                                          AssetValidationPolicy::allowPlanned, {}, {});
        benchmark::DoNotOptimize(issues);
    }
}
BENCHMARK(BM_ValidateShippedCatalogue)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
