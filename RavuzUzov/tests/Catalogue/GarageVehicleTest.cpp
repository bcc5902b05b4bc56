/*
 * Checks how a GarageVehicle turns base statistics and an ordered list of stages into level
 * prices, Turbo ranges, race statistics, a race participant, an economy definition and JSON.
 * Levels are numbered from 1 straight across the stages, and 0 means no upgrade, so the sample's
 * first stage holds levels 1 and 2 and its second holds 3 to 5. Most tests start from twoStages(),
 * which returns a fresh value, so changing a copy affects no other test. Changing a number in that
 * sample shifts expectations in several tests.
 */
#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/GarageVehicle.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Race/RaceSimulationError.h"

using namespace RavuzUzov;

namespace {

VehicleStatistics all(double v) { return {v, v, v, v}; }

// Base speed 40; a first stage of 2 levels up to 60, a Turbo stage of 3 levels up to 90.
GarageVehicle twoStages() {
    GarageVehicle v;
    v.id = "speed";
    v.body = "speed";
    v.version = 3;
    v.pricePoints = 1000;
    v.base = {40, 10, 20, 30};
    // A stage has as many levels as it has prices, and its maximum is reached at its last price.
    v.stages = {{{60, 10, 50, 30}, {100, 200}, std::nullopt}, {{90, 40, 80, 31}, {300, 400, 500}, UpgradeUnlock::goldCup}};
    return v;
}

}  // namespace

TEST(GarageVehicle, LevelsPricesAndTurbo) {
    const auto v = twoStages();
    EXPECT_EQ(v.levelCount(), 5);
    EXPECT_EQ(v.levelPrices(), (std::vector<std::int64_t>{100, 200, 300, 400, 500}));
    // Level 0 is the unbought state, so it has no price, just like negative levels and those above
    // 5.
    const std::pair<std::int64_t, std::optional<std::int64_t>> prices[] = {
        {0, std::nullopt}, {1, 100}, {3, 300}, {5, 500}, {6, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [level, price] : prices) EXPECT_EQ(v.price(level), price) << level;
    EXPECT_EQ(v.stage(2), v.stages[0]);
    EXPECT_EQ(v.stage(3), v.stages[1]);
    EXPECT_EQ(v.stage(0), std::nullopt);
    EXPECT_EQ(v.stage(6), std::nullopt);
    EXPECT_FALSE(v.isTurboLevel(2));
    EXPECT_TRUE(v.isTurboLevel(3));
    EXPECT_FALSE(v.isTurboLevel(6));
    EXPECT_EQ(v.turboLevels(), (GarageVehicle::LevelRange{3, 5}));
    // The five prices add up to 1500 and are paid once for each of the four characteristics: 1000
    // + 6000 = 7000.
    EXPECT_EQ(v.fullPrice(), 1000 + 4 * 1500);

    // Turbo stages around an ordinary one make one range over all of them.
    auto split = v;
    split.stages.push_back({all(95), {600}, UpgradeUnlock::goldCup});
    // Levels 3 to 5 are now the ordinary middle, with Turbo at 1 to 2 and at 6, yet the range
    // still reports 1 to 6.
    split.stages[1].unlock.reset();
    split.stages[0].unlock = UpgradeUnlock::goldCup;
    EXPECT_EQ(split.turboLevels(), (GarageVehicle::LevelRange{1, 6}));

    GarageVehicle bare;
    bare.base = all(50);
    EXPECT_EQ(bare.levelCount(), 0);
    EXPECT_EQ(bare.turboLevels(), std::nullopt);
    EXPECT_EQ(bare.statistics({}), all(50));
    // With a level count of 0, a single level in one characteristic is already too high.
    EXPECT_THROW(bare.statistics({0, 1, 0, 0}), GameRuleError);
    try {
        (void)bare.statistics({0, 0, 0, 1});
    } catch (const GameRuleError& e) {
        EXPECT_EQ(e, GameRuleError::maximumUpgrade());
    }
    // The threshold is inclusive: 12 against 12 meets it, 11 does not.
    EXPECT_TRUE(isMet(UpgradeUnlock::goldCup, 12, 12));
    EXPECT_FALSE(isMet(UpgradeUnlock::goldCup, 11, 12));
}

TEST(GarageVehicle, StatisticsFollowTheStagesInOrder) {
    const auto v = twoStages();
    struct Case {
        std::int64_t level;
        double speed;
    };
    // Each level adds an equal share of its stage's gain: level 1 is 40 + 20 / 2 = 50, level 3 is
    // 60 + 30 / 3 = 70.
    const Case cases[] = {{0, 40}, {1, 50}, {2, 60}, {3, 70}, {4, 80}, {5, 90}};
    for (const auto& c : cases) {
        EXPECT_EQ(v.statistics({c.level, 0, 0, 0}).speed, c.speed) << c.level;
    }
    // Each characteristic walks on its own; the last level of a stage is its maximum exactly.
    EXPECT_EQ(v.statistics({1, 2, 3, 4}), (VehicleStatistics{50, 10, 60, 30.0 + 2.0 * (31.0 - 30.0) / 3.0}));
    // The product comes before the division: 1 × (0.3 − 0.1) ÷ 3, then plus 0.1.
    GarageVehicle odd;
    odd.base = {0.1, 0, 0, 0};
    odd.stages = {{{0.3, 0, 0, 0}, {1, 2, 3}, std::nullopt}};
    // EXPECT_EQ compares doubles exactly, so a formula that rounds in another order can fail here.
    EXPECT_EQ(odd.statistics({1, 0, 0, 0}).speed, 0.1 + (1.0 * (0.3 - 0.1)) / 3.0);
}

TEST(GarageVehicle, StatisticsErrors) {
    auto six = twoStages();
    // The sixth price makes level 6 exist in the stages, yet the fixed limit of 5 still refuses
    // it, with its own error.
    six.stages[1].upgradePrices.push_back(600);
    try {
        (void)six.statistics({6, 0, 0, 0});
        ADD_FAILURE() << "a count of 6 passed";
    } catch (const GameRuleError& e) {
        EXPECT_EQ(e, GameRuleError::invalid("Upgrade levels must be 0 through 5."));
    }
    auto three = twoStages();
    // One stage leaves two levels, so 4 passes the 0 to 5 limit but exceeds this vehicle's count.
    // participant() reports it just as statistics() does.
    three.stages.pop_back();
    try {
        (void)three.participant({0, 0, 0, 4});
        ADD_FAILURE() << "a count above the level count passed";
    } catch (const GameRuleError& e) {
        EXPECT_EQ(e, GameRuleError::maximumUpgrade());
    }
    auto tooFast = twoStages();
    // The limit applies to the computed statistic: level 4 gives 50 + 2 × 51 / 3 = 84 and passes,
    // while level 5 reaches 101.
    tooFast.stages[1].maximum.handling = 101;
    EXPECT_NO_THROW((void)tooFast.statistics({5, 5, 4, 5}));
    try {
        (void)tooFast.statistics({5, 5, 5, 5});
        ADD_FAILURE() << "a statistic above 100 passed";
    } catch (const RaceSimulationError& e) {
        EXPECT_EQ(e, RaceSimulationError::invalidStatistic("handling"));
    }
}

TEST(GarageVehicle, ParticipantAndEconomyView) {
    const auto v = twoStages();
    const auto racer = v.participant({1, 2, 3, 4});
    EXPECT_EQ(racer.vehicleID, "speed");
    EXPECT_EQ(racer.configurationID, "s1-a2-h3-r4");
    EXPECT_EQ(racer.version, 3);
    EXPECT_EQ(racer.statistics, v.statistics({1, 2, 3, 4}));
    EXPECT_FALSE(racer.modifiers || racer.level);

    const auto standard = v.vehicleDefinition();
    EXPECT_EQ(standard.id, "speed");
    EXPECT_EQ(standard.version, 3);
    EXPECT_EQ(standard.pricePoints, 1000);
    EXPECT_EQ(standard.base, v.base);
    // For this class the economy view stops at the first stage; the Pro copy below takes the last
    // stage's maximum and all five prices.
    EXPECT_EQ(standard.maximum, v.stages[0].maximum);
    EXPECT_EQ(standard.upgradePrices, (std::vector<std::int64_t>{100, 200}));

    auto pro = v;
    pro.vehicleClass = VehicleClass::pro;
    EXPECT_EQ(pro.vehicleDefinition().maximum, v.stages[1].maximum);
    EXPECT_EQ(pro.vehicleDefinition().upgradePrices, v.levelPrices());

    auto bare = v;
    bare.vehicleClass = VehicleClass::legend;
    bare.stages.clear();
    // Without stages the maximum falls back to the base.
    EXPECT_EQ(bare.vehicleDefinition().maximum, v.base);
    EXPECT_TRUE(bare.vehicleDefinition().upgradePrices.empty());
}

TEST(GarageVehicle, CodedForm) {
    const auto v = twoStages();
    const auto text = Json::encodeText(v);
    EXPECT_EQ(Json::decodeText<GarageVehicle>(text), v);
    EXPECT_NE(text.find(R"("unlock":"goldCup")"), std::string::npos);
    // The first stage has no unlock, and its key is left out instead of being written as null.
    EXPECT_EQ(text.find("null"), std::string::npos);
    auto wrongClass = Json::parse(text);
    // Class names are matched with their case, so "Pro" does not decode.
    wrongClass["vehicleClass"] = "Pro";
    EXPECT_THROW((void)Json::Reader(wrongClass).as<GarageVehicle>(), Json::DecodeError);
    auto missing = Json::parse(text);
    missing.erase("stages");
    EXPECT_THROW((void)Json::Reader(missing).as<GarageVehicle>(), Json::DecodeError);
    EXPECT_EQ(idPrefix(VehicleClass::legend), "legend-");
    EXPECT_EQ(classBelow(VehicleClass::pro), VehicleClass::standard);
    EXPECT_EQ(classBelow(VehicleClass::standard), std::nullopt);
}
