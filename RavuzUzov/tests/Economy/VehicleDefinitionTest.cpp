/*
 * Exercises the definition that purchases and races both draw on, from its validity rule to the
 * statistics, race participant and total price worked out for given levels. The number of upgrade
 * prices sets how many levels a vehicle has: three for a shared ID, five for a pro one. Two valid
 * sample vehicles serve as starting points, and the tests change copies of them. Equality and JSON
 * come last, where decoding accepts values that validate would refuse.
 */
#include "RavuzUzov/Economy/VehicleDefinition.h"

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "EconomyTestSupport.h"

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {
namespace {

using EconomyTest::errorOf;
using EconomyTest::maxPrice;

TEST(VehicleIDSets, HoldTheFourBodiesAndTheTwelveGarageIDs) {
    EXPECT_EQ(garageBodyNames(), (std::set<std::string>{"balanced", "speed", "handling", "rugged"}));
    // Four bodies times three forms (plain, pro- and legend-) make 12. With the size fixed,
    // finding these twelve distinct IDs proves the set holds nothing else.
    EXPECT_EQ(garageVehicleIDs().size(), 12u);
    for (const auto& body : garageBodyNames()) {
        EXPECT_TRUE(garageVehicleIDs().count(body));
        EXPECT_TRUE(garageVehicleIDs().count("pro-" + body));
        EXPECT_TRUE(garageVehicleIDs().count("legend-" + body));
    }
}

// Each maximum lies 30 above its base and there are three prices, so a level is worth exactly 10
// in any statistic.
VehicleDefinition sharedVehicle() {
    return {"speed", 1, 100, {40, 30, 50, 20}, {70, 60, 80, 50}, {10, 20, 30}};
}

// Here the gap is 40 over five levels, 8 a level.
VehicleDefinition proVehicle() {
    return {"pro-speed", 2, 500, {50, 40, 60, 30}, {90, 80, 100, 70}, {10, 20, 30, 40, 50}};
}

TEST(VehicleDefinition, VehicleRule) {
    // ID, version, price and upgrade price faults share this one message, so a row's name, not its
    // error, tells which rule it probes.
    const auto identity = [](const std::string& id) {
        return GameRuleError::invalid("Invalid vehicle identity or price: " + id + ".");
    };
    const auto belowBase = GameRuleError::invalid("A vehicle maximum must not be below its base statistic.");
    using Change = std::function<void(VehicleDefinition&)>;
    // A row starts from a valid vehicle and breaks it in one place, so the error can have one
    // cause. The exception is "identity before statistics", which breaks two things: price 0 must
    // win over speed 101, whose error would be of another type.
    const struct {
        const char* name;
        VehicleDefinition start;
        Change change;
        std::optional<GameRuleError> error;
    } cases[] = {
        {"shared with three prices", sharedVehicle(), [](auto&) {}, std::nullopt},
        {"pro with five prices", proVehicle(), [](auto&) {}, std::nullopt},
        {"largest prices", sharedVehicle(),
         [](auto& v) { v.pricePoints = maxPrice, v.upgradePrices = {maxPrice - 2, maxPrice - 1, maxPrice}; },
         std::nullopt},
        {"unknown ID", sharedVehicle(), [](auto& v) { v.id = "turbo"; }, identity("turbo")},
        {"shared ID with five prices", sharedVehicle(), [](auto& v) { v.upgradePrices = {1, 2, 3, 4, 5}; },
         identity("speed")},
        {"legend ID with three prices", sharedVehicle(), [](auto& v) { v.id = "legend-rugged"; },
         identity("legend-rugged")},
        {"version 0", sharedVehicle(), [](auto& v) { v.version = 0; }, identity("speed")},
        {"price 0", sharedVehicle(), [](auto& v) { v.pricePoints = 0; }, identity("speed")},
        {"price past 2^59 - 1", sharedVehicle(), [](auto& v) { v.pricePoints = maxPrice + 1; }, identity("speed")},
        {"upgrade price 0", sharedVehicle(), [](auto& v) { v.upgradePrices = {0, 1, 2}; }, identity("speed")},
        {"upgrade price past 2^59 - 1", sharedVehicle(),
         [](auto& v) { v.upgradePrices = {1, 2, maxPrice + 1}; }, identity("speed")},
        {"prices not strictly rising", sharedVehicle(), [](auto& v) { v.upgradePrices = {10, 10, 20}; },
         identity("speed")},
        {"identity before statistics", sharedVehicle(),
         [](auto& v) { v.pricePoints = 0, v.base.speed = 101; }, identity("speed")},
        {"maximum handling below base", sharedVehicle(),
         [](auto& v) { v.base.handling = 60, v.maximum.handling = 50; }, belowBase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VehicleDefinition vehicle = c.start;
        c.change(vehicle);
        // errorOf catches GameRuleError alone. A RaceSimulationError would escape from here, which
        // is why the statistics case below has its own try block.
        EXPECT_EQ(errorOf([&] { vehicle.validate(); }), c.error);
    }

    // The statistics check's own error passes through, base before maximum.
    VehicleDefinition badStatistics = sharedVehicle();
    badStatistics.base.speed = 101;
    // Both sets are broken on purpose: an error naming speed shows that the base was checked
    // before the maximum's handling.
    badStatistics.maximum.handling = -1;
    try {
        badStatistics.validate();
        ADD_FAILURE() << "no error";
    } catch (const RaceSimulationError& error) {
        EXPECT_EQ(error, RaceSimulationError::invalidStatistic("speed"));
    }
}

TEST(VehicleDefinition, LevelsForAVehicle) {
    EXPECT_NO_THROW(sharedVehicle().validateLevels({3, 3, 0, 1}));
    EXPECT_EQ(errorOf([] { sharedVehicle().validateLevels({0, 4, 0, 0}); }),
              GameRuleError::invalid("Upgrade levels must be 0 through 3."));
    // Level 4 is refused for the shared vehicle and fine here, because the limit follows the
    // number of prices.
    EXPECT_NO_THROW(proVehicle().validateLevels({0, 4, 5, 0}));
    // Levels 0 through 5 are checked first, so a 6 reports the general limit.
    EXPECT_EQ(errorOf([] { sharedVehicle().validateLevels({6, 0, 0, 0}); }),
              GameRuleError::invalid("Upgrade levels must be 0 through 5."));
}

TEST(VehicleDefinition, StatisticsAtLevels) {
    const auto vehicle = sharedVehicle();
    EXPECT_EQ(vehicle.statistics({}), vehicle.base);
    EXPECT_EQ(vehicle.statistics({3, 3, 3, 3}), vehicle.maximum);
    // Speed is 1 × 30 / 3 + 40 = 50 and handling 2 × 30 / 3 + 50 = 70. Characteristics at level 0
    // keep their base.
    EXPECT_EQ(vehicle.statistics({1, 0, 2, 0}), (VehicleStatistics{50, 30, 70, 20}));

    // The order of operations decides the last bit: (level × difference) / n + base.
    VehicleDefinition fractional = proVehicle();
    fractional.base = {0.1, 0, 0, 0};
    fractional.maximum = {0.7, 0, 0, 0};
    const double difference = 0.7 - 0.1;
    const double scaled = 3.0 * difference;
    const double share = scaled / 5.0;
    // Compares exactly, without a tolerance. Dividing before multiplying could round differently,
    // so each step is held in its own double in the order the result depends on.
    EXPECT_EQ(fractional.statistics({3, 0, 0, 0}).speed, share + 0.1);

    EXPECT_EQ(errorOf([&] { (void)vehicle.statistics({0, 0, 0, 4}); }),
              GameRuleError::invalid("Upgrade levels must be 0 through 3."));
    VehicleDefinition broken = vehicle;
    broken.pricePoints = 0;
    // Levels of 0 need no upgrade price, yet the definition is still validated as a whole.
    EXPECT_EQ(errorOf([&] { (void)broken.statistics({}); }),
              GameRuleError::invalid("Invalid vehicle identity or price: speed."));
}

TEST(VehicleDefinition, Participant) {
    const auto participant = proVehicle().participant({1, 2, 3, 4});
    EXPECT_EQ(participant.vehicleID, "pro-speed");
    EXPECT_EQ(participant.configurationID, "s1-a2-h3-r4");
    EXPECT_EQ(participant.version, 2);
    EXPECT_EQ(participant.statistics, proVehicle().statistics({1, 2, 3, 4}));
    // A definition supplies neither modifiers nor a level, so both stay empty, and the participant
    // must pass its own validation without them.
    EXPECT_EQ(participant.modifiers, std::nullopt);
    EXPECT_EQ(participant.level, std::nullopt);
    EXPECT_NO_THROW(participant.validate());
}

TEST(VehicleDefinition, TotalPrice) {
    // A level costs the sum of the prices up to it: 10 + 20 for speed 2, nothing for acceleration
    // 0, 10 for handling 1 and 10 + 20 + 30 for ruggedness 3, on top of the vehicle's 100.
    EXPECT_EQ(sharedVehicle().totalPrice({2, 0, 1, 3}), 100 + 30 + 10 + 60);
    EXPECT_EQ(sharedVehicle().totalPrice({}), 100);
    // 150 is the sum of the five prices 10 through 50, paid once for each characteristic.
    EXPECT_EQ(proVehicle().totalPrice({5, 5, 5, 5}), 500 + 4 * 150);

    // At the largest accepted prices the sum leaves 64 bits: overflow, not a wrapped total.
    VehicleDefinition dear = proVehicle();
    dear.pricePoints = maxPrice;
    dear.upgradePrices = {maxPrice - 4, maxPrice - 3, maxPrice - 2, maxPrice - 1, maxPrice};
    // Five prices just under 2^59 still fit in 64 bits. The full upgrade below adds 21 of them,
    // while 16 times 2^59 already reaches 2^63.
    EXPECT_EQ(dear.totalPrice({1, 1, 1, 1}), maxPrice + 4 * (maxPrice - 4));
    EXPECT_EQ(errorOf([&] { (void)dear.totalPrice({5, 5, 5, 5}); }), GameRuleError::overflow());
    EXPECT_EQ(errorOf([&] { (void)dear.totalPrice({0, 0, 0, 6}); }),
              GameRuleError::invalid("Upgrade levels must be 0 through 5."));
}

TEST(VehicleDefinition, EqualityAndCodedForm) {
    const auto vehicle = sharedVehicle();
    const auto text = Json::encodeText(vehicle);
    EXPECT_EQ(text,
              R"({"base":{"acceleration":30,"handling":50,"ruggedness":20,"speed":40},"id":"speed",)"
              R"("maximum":{"acceleration":60,"handling":80,"ruggedness":50,"speed":70},"pricePoints":100,)"
              R"("upgradePrices":[10,20,30],"version":1})");
    EXPECT_EQ(Json::decodeText<VehicleDefinition>(text), vehicle);
    // Decoding does not validate.
    EXPECT_EQ(Json::decodeText<VehicleDefinition>(
                  R"({"id":"x","version":0,"pricePoints":-1,"base":{"speed":0,"acceleration":0,"handling":0,)"
                  R"("ruggedness":0},"maximum":{"speed":0,"acceleration":0,"handling":0,"ruggedness":0},)"
                  R"("upgradePrices":[]})")
                  .pricePoints,
              -1);
    EXPECT_THROW(Json::decodeText<VehicleDefinition>(R"({"id":"x"})"), Json::DecodeError);

    VehicleDefinition nan = vehicle;
    nan.base.speed = std::numeric_limits<double>::quiet_NaN();
    // NaN differs from itself, so a definition holding one is unequal even to its own copy.
    // Equality therefore cannot be used to find such a vehicle again.
    EXPECT_NE(nan, nan);
    VehicleDefinition other = vehicle;
    // Changes just the last price, to prove that the contents of the price list count and not
    // merely its length.
    other.upgradePrices.back() = 31;
    EXPECT_NE(other, vehicle);
}

}  // namespace
}  // namespace RavuzUzov
