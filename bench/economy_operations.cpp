// One economy command on a racer with a ledger of N receipts. Every operation checks the
// state and looks up what it touches in the ledger; the cost should not grow with N.
#include <benchmark/benchmark.h>

#include "RavuzUzov/Economy/EconomyState.h"

namespace {

using namespace RavuzUzov;

Uuid uuidOf(std::uint32_t n) {
    Uuid::Bytes bytes{};
    bytes[0] = 0x5A;
    for (int i = 0; i < 4; ++i) bytes[12 + i] = static_cast<std::uint8_t>(n >> (8 * i));
    return Uuid(bytes);
}

// A racer who has solved N problems, raced and bought a few items.
EconomyState ledger(std::int64_t receipts) {
    EconomyState state;
    state.vehicles["speed"] = {};
    for (std::int64_t i = 0; i < receipts; ++i) {
        const auto id = uuidOf(static_cast<std::uint32_t>(i));
        if (i % 10 == 9 && state.chargeUnits >= 1600) {
            state.payForRace(id, "speed", 1600, EconomyReceipt::Items{{"booster", 1}});
        } else if (i % 10 == 5 && state.availablePointsUnits >= 80) {
            state.buyItems({{"grip", 1}, {"booster", 2}}, 5, id);
        } else {
            state.applyReward(id, 80, 40, 1600);
        }
    }
    return state;
}

// A repeated command: the whole validation and the replay lookup, nothing stored.
void BM_ReplayedReward(benchmark::State& state) {
    EconomyState economy = ledger(state.range(0));
    const auto id = uuidOf(0);
    for (auto _ : state) benchmark::DoNotOptimize(economy.applyReward(id, 80, 40, 1600));
}
BENCHMARK(BM_ReplayedReward)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

// One new command applied to the state in place, as the reducer applies it to its own
// value, and its receipt taken out again so that every run sees a ledger of N receipts
// (the erase is one more logarithmic step in the timed part).
void BM_AppliedReward(benchmark::State& state) {
    EconomyState economy = ledger(state.range(0));
    const auto id = uuidOf(0xFFFFFFFF);
    for (auto _ : state) {
        benchmark::DoNotOptimize(economy.applyReward(id, 80, 40, 1600));
        economy.receipts.erase(id);
    }
}
BENCHMARK(BM_AppliedReward)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

// A cosmetic bought: ownership is known only from the receipts, looked up by what they are
// about. Its price goes back to the balance with the receipt.
void BM_BoughtCosmetic(benchmark::State& state) {
    EconomyState economy = ledger(state.range(0));
    const auto id = uuidOf(0xFFFFFFFE);
    for (auto _ : state) {
        benchmark::DoNotOptimize(economy.buyCosmetic("paint-cherry", 1, id));
        economy.receipts.erase(id);
        economy.availablePointsUnits += EconomyState::pointsUnitsPerPoint;
    }
}
BENCHMARK(BM_BoughtCosmetic)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
