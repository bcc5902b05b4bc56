// The upgrade reads the garage screen makes on every change, and the race preview's Turbo
// hint, on the shipped catalogue for a racer past the Gold Cup with every vehicle owned.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RavuzUzov/Catalogue/ResourceBundle.h"
#include "RacerUI/Collections/UpgradeRules.h"

namespace {

using namespace RavuzUzov;

const GameContent& shippedContent() {
    static const GameContent content = loadBundledContent(
        2, ResourceBundle(std::string(RACER_SOURCE_DIR) + "/RavuzUzov/Resources/VazidUdo_RavuzUzov.bundle"));
    return content;
}

// Owns the whole garage at mixed levels, standard vehicles part-way into Turbo.
RacerStorage::ProfileState racer() {
    RacerStorage::ProfileState state;
    state.completedWins = 14;
    std::int64_t n = 0;
    for (const auto& vehicle : shippedContent().depth->garage) {
        state.economy.vehicles[vehicle.id] = {n % 6, (n + 1) % 4, (n + 2) % 5, 3};
        ++n;
    }
    state.selectedVehicleID = "speed";
    return state;
}

// One garage screen: for each of the 12 vehicles and each of its 4 strengths, the maximum,
// the open maximum, the next level's price, the level's label and whether it is Turbo.
void BM_GarageScreenUpgradeReads(benchmark::State& state) {
    const auto profile = racer();
    std::vector<std::string> ids;
    for (const auto& vehicle : shippedContent().depth->garage) ids.push_back(vehicle.id);
    for (auto _ : state) {
        const RacerUI::UpgradeRules rules(&shippedContent(), &profile);
        for (const auto& id : ids) {
            const auto& levels = profile.economy.vehicles.at(id);
            for (const auto characteristic : allVehicleCharacteristics) {
                const auto level = levels.level(characteristic);
                benchmark::DoNotOptimize(rules.maximumUpgradeLevel(id));
                benchmark::DoNotOptimize(rules.unlockedMaximumLevel(id));
                benchmark::DoNotOptimize(rules.upgradePrice(id, level + 1));
                benchmark::DoNotOptimize(rules.upgradeLevelLabel(id, level));
                benchmark::DoNotOptimize(rules.levelNeedsGoldCup(id, level + 1));
            }
        }
    }
}
BENCHMARK(BM_GarageScreenUpgradeReads)->Unit(benchmark::kMicrosecond);

// The hint over four strengths where none qualifies until the last, so every strength is
// looked at and the last one builds the vehicle twice.
void BM_TurboHintFourStrengths(benchmark::State& state) {
    auto profile = racer();
    profile.economy.vehicles["speed"] = {5, 5, 5, 3};
    const RacerUI::UpgradeRules rules(&shippedContent(), &profile);
    const std::vector<VehicleCharacteristic> stats = {VehicleCharacteristic::speed, VehicleCharacteristic::acceleration,
                                                      VehicleCharacteristic::handling,
                                                      VehicleCharacteristic::ruggedness};
    const std::optional<std::string> vehicle = "speed";
    if (!rules.turboHint(vehicle, stats)) state.SkipWithError("the hint should name ruggedness");
    for (auto _ : state) benchmark::DoNotOptimize(rules.turboHint(vehicle, stats));
}
BENCHMARK(BM_TurboHintFourStrengths)->Unit(benchmark::kMicrosecond);

}  // namespace
