// The upgrade, Turbo and class rules over small catalogues and the shipped one: levels open
// and closed around the Gold Cup, prices in points units, the words of a level, the Turbo
// hint, class progress and the grown-ups totals, with every fallback.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RacerUI/Collections/UpgradeRules.h"

namespace RacerUI {
namespace {

using RacerStorage::ProfileState;
using RavuzUzov::GameContent;
using RavuzUzov::GarageVehicle;
using RavuzUzov::UpgradeLevels;
using RavuzUzov::UpgradeStage;
using RavuzUzov::VehicleCharacteristic;
using RavuzUzov::VehicleClass;
using RavuzUzov::VehicleStatistics;
using Strengths = std::vector<VehicleCharacteristic>;

const GameContent& shippedContent() {
    static const auto content = RavuzUzov::loadCurrentContent();
    return content;
}

VehicleStatistics stats(double speed, double acceleration, double handling, double ruggedness) {
    return {speed, acceleration, handling, ruggedness};
}

UpgradeStage stage(std::vector<std::int64_t> prices, VehicleStatistics maximum, bool turbo = false) {
    UpgradeStage out;
    out.maximum = maximum;
    out.upgradePrices = std::move(prices);
    if (turbo) out.unlock = RavuzUzov::UpgradeUnlock::goldCup;
    return out;
}

GarageVehicle vehicle(std::string id, VehicleClass vehicleClass, std::vector<UpgradeStage> stages) {
    GarageVehicle out;
    out.id = std::move(id);
    out.vehicleClass = vehicleClass;
    out.body = "balanced";
    out.version = 1;
    out.pricePoints = 100;
    out.base = stats(50, 50, 50, 50);
    out.stages = std::move(stages);
    return out;
}

// "kart": three ordinary levels, then two Turbo levels that raise everything but handling.
// "zigzag": ordinary, Turbo, ordinary. "pro-kart": a Turbo stage in a class that is not sold,
// so the race cannot field it. "basic-only" lives in the shared list alone.
GameContent smallContent() {
    GameContent content;
    RavuzUzov::VehicleDefinition basic;
    basic.id = "basic-only";
    basic.upgradePrices = {11, 12};
    content.vehicles = {basic};
    RavuzUzov::DepthContent depth;
    depth.buyableClasses = {VehicleClass::standard};
    depth.seasons.showdownsPerSeason = 12;
    depth.garage = {
        vehicle("kart", VehicleClass::standard,
                {stage({10, 20, 30}, stats(60, 60, 60, 60)), stage({40, 50}, stats(80, 70, 60, 70), true)}),
        vehicle("zigzag", VehicleClass::standard,
                {stage({5}, stats(55, 55, 55, 55)), stage({6}, stats(60, 60, 60, 60), true),
                 stage({7}, stats(65, 65, 65, 65))}),
        vehicle("pro-kart", VehicleClass::pro,
                {stage({10}, stats(60, 60, 60, 60)), stage({40}, stats(80, 80, 80, 80), true)}),
    };
    content.depth = depth;
    return content;
}

const GameContent& small() {
    static const auto content = smallContent();
    return content;
}

ProfileState racer(std::int64_t wins, std::map<std::string, UpgradeLevels> owned = {}) {
    ProfileState state;
    state.completedWins = wins;
    state.economy.vehicles = std::move(owned);
    return state;
}

UpgradeLevels levels(std::int64_t speed, std::int64_t acceleration, std::int64_t handling, std::int64_t ruggedness) {
    return {speed, acceleration, handling, ruggedness};
}

TEST(UpgradeRules, LevelsPricesAndTurboAroundTheGoldCup) {
    struct Case {
        const GameContent* content;
        std::optional<std::int64_t> wins;  // none: no racer
        std::string vehicle;
        std::int64_t maximum;
        std::int64_t unlocked;
        // Level → points units, none where nothing can be bought.
        std::vector<std::pair<std::int64_t, std::optional<std::int64_t>>> prices;
        std::vector<std::int64_t> turboLevels;  // among 1 … maximum
    };
    const std::vector<Case> cases = {
        {&small(), 0, "kart", 5, 3, {{-1, {}}, {0, {}}, {1, 160}, {3, 480}, {4, {}}}, {4, 5}},
        {&small(), 11, "kart", 5, 3, {{3, 480}, {4, {}}}, {4, 5}},
        {&small(), 12, "kart", 5, 5, {{4, 640}, {5, 800}, {6, {}}}, {4, 5}},
        // Before the cup the ordinary stage after the Turbo stage stays closed as well.
        {&small(), 0, "zigzag", 3, 1, {{1, 80}, {2, {}}, {3, {}}}, {2}},
        {&small(), 12, "zigzag", 3, 3, {{2, 96}, {3, 112}}, {2}},
        // The shared list: its own prices, never a Turbo level, whatever the season.
        {&small(), 12, "basic-only", 2, 2, {{1, 176}, {2, 192}, {3, {}}}, {}},
        {&small(), 12, "nowhere", 3, 3, {{1, {}}}, {}},
        {nullptr, 12, "kart", 3, 3, {{1, {}}}, {}},
        // Without a racer no showdown is won.
        {&small(), std::nullopt, "kart", 5, 3, {{3, 480}, {4, {}}}, {4, 5}},
        {&shippedContent(), 0, "speed", 5, 3, {{1, 960}, {3, 2880}, {4, {}}}, {4, 5}},
        {&shippedContent(), 12, "speed", 5, 5, {{4, 5600}, {5, 8320}}, {4, 5}},
        {&shippedContent(), 0, "pro-speed", 5, 5, {{5, 19200}}, {}},
    };
    for (const auto& c : cases) {
        const auto state = racer(c.wins.value_or(0));
        const UpgradeRules rules(c.content, c.wins ? &state : nullptr);
        const std::string where = c.vehicle + " at " + std::to_string(c.wins.value_or(-1)) + " wins";
        EXPECT_EQ(rules.maximumUpgradeLevel(c.vehicle), c.maximum) << where;
        EXPECT_EQ(rules.unlockedMaximumLevel(c.vehicle), c.unlocked) << where;
        for (const auto& [level, price] : c.prices) {
            EXPECT_EQ(rules.upgradePrice(c.vehicle, level), price) << where << ", level " << level;
        }
        for (std::int64_t level = -1; level <= c.maximum + 1; ++level) {
            const bool turbo = std::find(c.turboLevels.begin(), c.turboLevels.end(), level) != c.turboLevels.end();
            EXPECT_EQ(rules.levelNeedsGoldCup(c.vehicle, level), turbo) << where << ", level " << level;
        }
    }
}

TEST(UpgradeRules, LabelsAndTitlesBeforeAndAfterTheCup) {
    struct Case {
        std::int64_t wins;
        std::int64_t level;
        const char* label;
        const char* title;
    };
    const Case cases[] = {
        {0, 2, "level 2 of 5", "Handling upgraded!"},
        {0, 3, "level 3 of 5, Turbo locked", "Handling maxed!"},
        {0, 4, "level 4 of 5, Turbo", "Turbo Handling!"},
        {0, 5, "level 5 of 5, Turbo", "Handling maxed!"},
        {12, 2, "level 2 of 5", "Handling upgraded!"},
        {12, 3, "level 3 of 5", "Handling upgraded!"},
        {12, 4, "level 4 of 5, Turbo", "Turbo Handling!"},
        {12, 5, "level 5 of 5, Turbo", "Handling maxed!"},
    };
    for (const auto& c : cases) {
        const auto state = racer(c.wins);
        const UpgradeRules rules(&small(), &state);
        EXPECT_EQ(rules.upgradeLevelLabel("kart", c.level), c.label) << c.wins << " wins, level " << c.level;
        EXPECT_EQ(rules.upgradeTitle(VehicleCharacteristic::handling, "kart", c.level), c.title)
            << c.wins << " wins, level " << c.level;
    }
    const auto state = racer(0);
    const UpgradeRules rules(&small(), &state);
    EXPECT_EQ(rules.upgradeLevelLabel("basic-only", 2), "level 2 of 2");
    EXPECT_EQ(rules.upgradeTitle(VehicleCharacteristic::speed, "basic-only", 1), "Top speed upgraded!");
    EXPECT_EQ(rules.upgradeTitle(VehicleCharacteristic::ruggedness, "basic-only", 2), "Ruggedness maxed!");
}

TEST(UpgradeRules, FallbacksWithoutCatalogueOrRacer) {
    const UpgradeRules bare(nullptr, nullptr);
    EXPECT_FALSE(bare.hasGoldCup());
    for (const auto vehicleClass : RavuzUzov::allVehicleClasses) EXPECT_FALSE(bare.isClassOpen(vehicleClass));
    EXPECT_EQ(bare.upgradeLevelTotals(), 48);
    EXPECT_EQ(bare.turboLevelTotals(), std::nullopt);
    EXPECT_EQ(bare.classProgress(), std::nullopt);
    EXPECT_EQ(bare.garageVehicle("kart"), nullptr);

    // A catalogue without its depth tables counts as none for everything but the shared list.
    GameContent shallow = small();
    shallow.depth.reset();
    const UpgradeRules basicOnly(&shallow, nullptr);
    EXPECT_EQ(basicOnly.upgradeLevelTotals(), 48);
    EXPECT_EQ(basicOnly.maximumUpgradeLevel("basic-only"), 2);

    const UpgradeRules nobody(&shippedContent(), nullptr);
    EXPECT_FALSE(nobody.hasGoldCup());
    EXPECT_TRUE(nobody.isClassOpen(VehicleClass::standard));
    EXPECT_FALSE(nobody.isProOpen());
    EXPECT_EQ(nobody.upgradeLevelTotals(), 80);
    EXPECT_EQ(nobody.classProgress(), std::nullopt);
    EXPECT_EQ(nobody.turboLevelTotals(), std::nullopt);
    EXPECT_EQ(nobody.goalTurboPrice(), std::nullopt);
    EXPECT_EQ(nobody.turboHint("speed", Strengths{VehicleCharacteristic::speed}), std::nullopt);
}

TEST(UpgradeRules, TurboHintNamesTheFirstListedStrengthThatGains) {
    // Handling's Turbo level keeps it at 60, so it is passed over; acceleration gains less than
    // speed but is listed first.
    auto state = racer(12, {{"kart", levels(3, 3, 3, 1)}, {"pro-kart", levels(1, 1, 1, 1)}});
    const UpgradeRules rules(&small(), &state);
    const std::optional<std::string> kart = "kart";
    EXPECT_EQ(rules.turboHint(kart, Strengths{VehicleCharacteristic::handling, VehicleCharacteristic::speed}),
              "Turbo can make Top speed even better!");
    EXPECT_EQ(rules.turboHint(kart, Strengths{VehicleCharacteristic::acceleration, VehicleCharacteristic::speed}),
              "Turbo can make Acceleration even better!");
    // Ruggedness's next level is an ordinary one; handling alone gains nothing.
    EXPECT_EQ(rules.turboHint(kart, Strengths{VehicleCharacteristic::ruggedness, VehicleCharacteristic::handling}),
              std::nullopt);
    EXPECT_EQ(rules.turboHint(kart, Strengths{}), std::nullopt);
    EXPECT_EQ(rules.turboHint(std::nullopt, Strengths{VehicleCharacteristic::speed}), std::nullopt);
    // A vehicle the race cannot field gives no advice, though its next level is an open Turbo one.
    EXPECT_EQ(rules.turboHint("pro-kart", Strengths{VehicleCharacteristic::speed}), std::nullopt);
    // Not owned, and before the Gold Cup.
    EXPECT_EQ(rules.turboHint("zigzag", Strengths{VehicleCharacteristic::speed}), std::nullopt);
    state.completedWins = 11;
    EXPECT_EQ(rules.turboHint(kart, Strengths{VehicleCharacteristic::speed}), std::nullopt);
    // A fully upgraded strength has nothing left to advise.
    state = racer(12, {{"kart", levels(5, 5, 5, 5)}});
    EXPECT_EQ(rules.turboHint(kart, Strengths{VehicleCharacteristic::speed}), std::nullopt);
}

TEST(UpgradeRules, GoalTurboPriceIsTheCheapestNextTurboLevel) {
    auto state = racer(12, {{"kart", levels(3, 3, 4, 1)}, {"zigzag", levels(0, 0, 0, 0)}});
    state.savingsGoalVehicleID = "kart";
    const UpgradeRules rules(&small(), &state);
    // Speed and acceleration both cost 40 coins next; handling's next costs 50.
    EXPECT_EQ(rules.goalTurboPrice(), 640);
    state.economy.vehicles["kart"] = levels(5, 1, 4, 5);
    EXPECT_EQ(rules.goalTurboPrice(), 800);
    state.economy.vehicles["kart"] = levels(5, 5, 5, 2);
    EXPECT_EQ(rules.goalTurboPrice(), std::nullopt);
    state.savingsGoalVehicleID = "basic-only";
    EXPECT_EQ(rules.goalTurboPrice(), std::nullopt);
    state.savingsGoalVehicleID = "nowhere";
    EXPECT_EQ(rules.goalTurboPrice(), std::nullopt);
    state.savingsGoalVehicleID.reset();
    EXPECT_EQ(rules.goalTurboPrice(), std::nullopt);
    state.savingsGoalVehicleID = "kart";
    state.economy.vehicles["kart"] = levels(3, 3, 3, 3);
    state.completedWins = 11;
    EXPECT_EQ(rules.goalTurboPrice(), std::nullopt);
}

TEST(UpgradeRules, ClassProgressClimbsAsEveryVehicleIsMaxed) {
    const auto maxed = levels(5, 5, 5, 5);
    auto state = racer(12);
    const UpgradeRules rules(&shippedContent(), &state);
    EXPECT_EQ(rules.classProgress(), (ClassProgress{0, 80, VehicleClass::standard}));
    // Turbo levels count as owned levels: 3 + 5 + 0 + 1.
    state.economy.vehicles["speed"] = levels(3, 5, 0, 1);
    EXPECT_EQ(rules.classProgress(), (ClassProgress{9, 80, VehicleClass::standard}));
    EXPECT_EQ(rules.upgradeLevelTotals(), 80);

    for (const char* id : {"balanced", "speed", "handling", "rugged"}) state.economy.vehicles[id] = maxed;
    EXPECT_TRUE(rules.isProOpen());
    EXPECT_FALSE(rules.isLegendOpen());
    EXPECT_EQ(rules.classProgress(), (ClassProgress{0, 80, VehicleClass::pro}));
    EXPECT_EQ(rules.upgradeLevelTotals(), 160);

    for (const char* id : {"pro-balanced", "pro-speed", "pro-handling", "pro-rugged"}) state.economy.vehicles[id] = maxed;
    state.economy.vehicles["legend-speed"] = levels(1, 0, 0, 0);
    EXPECT_TRUE(rules.isLegendOpen());
    EXPECT_EQ(rules.classProgress(), (ClassProgress{1, 80, VehicleClass::legend}));
    EXPECT_EQ(rules.upgradeLevelTotals(), 240);

    // Before the Gold Cup there is no card, however far the racer has come.
    state.completedWins = 11;
    EXPECT_EQ(rules.classProgress(), std::nullopt);
}

TEST(UpgradeRules, TurboTotalsOnTheShippedCatalogue) {
    auto state = racer(12, {{"speed", levels(5, 4, 3, 0)}, {"balanced", levels(1, 1, 1, 1)}});
    const UpgradeRules rules(&shippedContent(), &state);
    const auto totals = rules.turboLevelTotals();
    ASSERT_TRUE(totals);
    // Speed's levels 4 and 5 and acceleration's level 4, in coins.
    EXPECT_EQ(totals->bought, 3);
    EXPECT_EQ(totals->coinsSpent, 350 + 520 + 350);
    // "Possible" counts the standard garage only; the shipped catalogue puts every Turbo stage
    // there, so it is every Turbo level of the garage.
    std::int64_t everyTurboLevel = 0;
    for (const auto& vehicle : shippedContent().depth->garage) {
        for (std::int64_t level = 1; level <= vehicle.levelCount(); ++level) {
            if (vehicle.isTurboLevel(level)) everyTurboLevel += 4;
        }
    }
    EXPECT_EQ(totals->possible, everyTurboLevel);
    EXPECT_EQ(totals->possible, 32);
    EXPECT_LE(totals->bought, totals->possible);
}

}  // namespace
}  // namespace RacerUI
