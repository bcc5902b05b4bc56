// Buying shared and garage vehicles and their upgrade levels: one table per operation,
// each refusal in the order the operation checks.
#include <gtest/gtest.h>

#include "EconomyTestSupport.h"
#include "RavuzUzov/Catalogue/GarageVehicle.h"
#include "RavuzUzov/Economy/EconomyState.h"
#include "RavuzUzov/Economy/VehicleDefinition.h"

namespace RavuzUzov {
namespace {

using namespace EconomyTest;
using Kind = EconomyReceipt::Kind;
using C = VehicleCharacteristic;

// Prices are in points but balances in units, 16 to a point, so the default price of 100 takes
// 1600 units from the state.
VehicleDefinition shared(const std::string& id, std::int64_t price = 100) {
    return {id, 1, price, {40, 30, 50, 20}, {70, 60, 80, 50}, {10, 20, 30}};
}

// A garage vehicle of two stages (three levels, then two Turbo levels).
GarageVehicle garage(const std::string& id, VehicleClass vehicleClass, std::vector<std::int64_t> first = {10, 20, 30},
                     std::vector<std::int64_t> turbo = {40, 50}) {
    GarageVehicle vehicle;
    vehicle.id = id;
    vehicle.vehicleClass = vehicleClass;
    vehicle.body = "speed";
    vehicle.version = 1;
    vehicle.pricePoints = 500;
    vehicle.base = {40, 30, 50, 20};
    // The second stage starts where the first ends: its prices are for levels 4 and 5, and its
    // statistics are the vehicle's final maximum.
    vehicle.stages = {{{60, 50, 70, 40}, std::move(first), std::nullopt},
                      {{70, 60, 80, 50}, std::move(turbo), UpgradeUnlock::goldCup}};
    return vehicle;
}

const auto garageFull = GameRuleError::invalid("The garage is full.");
const auto outOfOrder = GameRuleError::invalid("Upgrade levels must be bought in order.");
// "turbo" is no accepted vehicle ID, so this state fails its own validation. The rows using it
// pair it with a second fault in the call, which shows that the state is checked before the
// arguments.
EconomyState brokenVehicles() { return state(0, 0, 0, {{"turbo", {}}}); }
const auto brokenVehicleError = GameRuleError::invalid("Invalid owned vehicle ID.");

// Checks the points left, the owned levels of one vehicle and the stored receipt.
auto expect(std::int64_t available, const std::string& vehicle, UpgradeLevels levels, EconomyReceipt receipt) {
    // Captures by value, because runCases calls the check long after the arguments of expect are
    // gone.
    return [=](const EconomyState& before, const EconomyState& after) {
        EXPECT_EQ(after.availablePointsUnits, available);
        // A purchase takes from the available points alone; lifetime points and charge must come
        // out as they went in.
        EXPECT_EQ(after.lifetimePointsUnits, before.lifetimePointsUnits);
        EXPECT_EQ(after.chargeUnits, before.chargeUnits);
        // ASSERT leaves the lambda on a missing key, so the lookup with at on the next line is not
        // reached.
        ASSERT_TRUE(after.vehicles.contains(vehicle));
        EXPECT_EQ(after.vehicles.at(vehicle), levels);
        ASSERT_TRUE(after.receipts.contains(tx));
        EXPECT_EQ(after.receipts.at(tx), receipt);
    };
}

TEST(VehiclePurchases, BuyVehicle) {
    // The cost is stored in units: 100 points × 16 = 1600. The replay rows preload this same
    // receipt, so it has to equal what the operation would write.
    const EconomyReceipt receipt{Kind::vehicle, "speed", 1600, 0, std::nullopt};
    auto buy = [](VehicleDefinition vehicle, Uuid key = tx) {
        return [=](EconomyState& s) { return s.buyVehicle(vehicle, key); };
    };
    VehicleDefinition badPrice = shared("speed", 0);
    // A stored receipt is looked up before ownership and balance: the same purchase again answers
    // false even with the vehicle owned and no points, and another vehicle under that ID is
    // refused. The limit of four counts garage vehicles too, so three shared ones plus pro-speed
    // leave no room. The largest price costs (2^59 - 1) × 16 = 2^63 - 16 units, which leaves 15 of
    // INT64_MAX without overflow. 1599 units is one short of the price.
    runCases({
        {"first vehicle", state(2000, 2000, 0), buy(shared("speed")), applied, expect(400, "speed", {}, receipt)},
        {"fourth shared vehicle", state(2000, 2000, 0, {{"balanced", {}}, {"handling", {}}, {"rugged", {}}}),
         buy(shared("speed")), applied, expect(400, "speed", {}, receipt)},
        {"largest price", state(INT64_MAX, INT64_MAX, 0), buy(shared("speed", maxPrice)), applied,
         expect(15, "speed", {}, {Kind::vehicle, "speed", maxPrice * 16, 0, std::nullopt})},
        {"invalid state first", brokenVehicles(), buy(badPrice), brokenVehicleError},
        {"invalid definition", state(2000, 2000, 0), buy(badPrice),
         GameRuleError::invalid("Invalid vehicle identity or price: speed.")},
        {"a garage vehicle's definition", state(2000, 2000, 0),
         buy(garage("pro-speed", VehicleClass::pro).vehicleDefinition()), GameRuleError::unknownVehicle("pro-speed")},
        {"replay though owned and poor", with(state(0, 1600, 0, {{"speed", {}}}), tx, receipt), buy(shared("speed")),
         notApplied},
        {"same ID, another vehicle", with(state(2000, 2000, 0), tx, receipt), buy(shared("rugged")),
         GameRuleError::reusedTransactionID()},
        {"owned already", state(2000, 2000, 0, {{"speed", {}}}), buy(shared("speed")), GameRuleError::alreadyOwned()},
        {"four vehicles owned",
         state(2000, 2000, 0, {{"balanced", {}}, {"handling", {}}, {"rugged", {}}, {"pro-speed", {}}}),
         buy(shared("speed")), garageFull},
        {"ownership before balance", state(0, 0, 0, {{"speed", {}}}), buy(shared("speed")),
         GameRuleError::alreadyOwned()},
        {"insufficient points", state(1599, 1599, 0), buy(shared("speed")), GameRuleError::insufficientPoints()},
    });

    // The statistics check's own error passes through unchanged.
    VehicleDefinition badStatistic = shared("speed");
    badStatistic.base.speed = 101;
    EconomyState s = state(2000, 2000, 0);
    // Kept out of the table because runCases expects a GameRuleError and errorOf lets other types
    // through. The state must still be unchanged after the throw.
    EXPECT_THROW(s.buyVehicle(badStatistic, tx), RaceSimulationError);
    EXPECT_EQ(s, state(2000, 2000, 0));
}

TEST(VehiclePurchases, BuyGarageVehicle) {
    const auto pro = garage("pro-speed", VehicleClass::pro);
    const EconomyReceipt receipt{Kind::vehicle, "pro-speed", 8000, 0, std::nullopt};
    auto buy = [](GarageVehicle vehicle, bool open, std::int64_t capacity, Uuid key = tx) {
        // The caller says whether the class is open and how many vehicles the garage holds; this
        // operation has no fixed limit of four as buyVehicle has.
        return [=](EconomyState& s) { return s.buyGarageVehicle(vehicle.offer(), open, capacity, key); };
    };
    auto badPrice = pro;
    badPrice.pricePoints = 0;
    // Fills a garage of capacity 3 exactly, without containing the vehicle being bought.
    const std::map<std::string, UpgradeLevels> three{{"speed", {}}, {"rugged", {}}, {"handling", {}}};
    // The receipt comes first among the purchase checks, so a replay succeeds quietly even after
    // the class has closed. A closed class is then reported before ownership, and ownership before
    // capacity and points. Capacity 0 and -1 both count as full with nothing owned; the size must
    // not be compared as unsigned, since -1 would turn into a huge limit. The price is 500 × 16 =
    // 8000 units, so 7999 is one short.
    runCases({
        {"applied", state(9000, 9000, 0), buy(pro, true, 12), applied, expect(1000, "pro-speed", {}, receipt)},
        {"a fifth vehicle within capacity",
         state(9000, 9000, 0, {{"speed", {}}, {"rugged", {}}, {"handling", {}}, {"balanced", {}}}), buy(pro, true, 12),
         applied, expect(1000, "pro-speed", {}, receipt)},
        {"invalid state first", brokenVehicles(), buy(badPrice, false, 0), brokenVehicleError},
        {"invalid definition", state(9000, 9000, 0), buy(badPrice, true, 12),
         GameRuleError::invalid("Invalid vehicle identity or price: pro-speed.")},
        {"replay though the class closed since", with(state(1000, 9000, 0, {{"pro-speed", {}}}), tx, receipt),
         buy(pro, false, 12), notApplied},
        {"same ID, another vehicle", with(state(9000, 9000, 0), tx, receipt),
         buy(garage("pro-rugged", VehicleClass::pro), true, 12), GameRuleError::reusedTransactionID()},
        {"class closed, even when owned", state(9000, 9000, 0, {{"pro-speed", {}}}), buy(pro, false, 12),
         GameRuleError::locked()},
        {"owned already", state(9000, 9000, 0, {{"pro-speed", {}}}), buy(pro, true, 12), GameRuleError::alreadyOwned()},
        {"capacity reached", state(9000, 9000, 0, three), buy(pro, true, 3), garageFull},
        {"capacity 0 with nothing owned", state(9000, 9000, 0), buy(pro, true, 0), garageFull},
        {"negative capacity", state(9000, 9000, 0), buy(pro, true, -1), garageFull},
        {"insufficient points", state(7999, 7999, 0), buy(pro, true, 12), GameRuleError::insufficientPoints()},
    });
}

TEST(VehiclePurchases, BuyUpgrade) {
    // The receipt names vehicle, characteristic and level, here speed of the vehicle "speed" to
    // level 2. A level costs its own price and not the sum up to it: 20 × 16 = 320.
    const EconomyReceipt receipt{Kind::upgrade, "speed:speed:2", 320, 0, std::nullopt};
    const auto owned = [](UpgradeLevels levels, std::int64_t points = 1000) {
        return state(points, points, 0, {{"speed", levels}});
    };
    auto buy = [](C characteristic, std::int64_t level, VehicleDefinition vehicle = shared("speed"), Uuid key = tx) {
        return [=](EconomyState& s) { return s.buyUpgrade(characteristic, vehicle, level, key); };
    };
    // From 1000 units, level 2 leaves 680 and a first level, at 10 × 16 = 160, leaves 840. The
    // receipt is checked before the level order: handling 2 under a used ID reports the reused ID,
    // although handling 1 is not owned either. With three levels owned, asking for level 3 again
    // answers maximumUpgrade, while asking for level 2 again with two owned is out of order.
    runCases({
        {"next level", owned({1, 0, 0, 0}), buy(C::speed, 2), applied, expect(680, "speed", {2, 0, 0, 0}, receipt)},
        {"first level of another characteristic", owned({1, 0, 0, 0}), buy(C::ruggedness, 1), applied,
         expect(840, "speed", {1, 0, 0, 1}, {Kind::upgrade, "speed:ruggedness:1", 160, 0, std::nullopt})},
        {"invalid state first", brokenVehicles(), buy(C::speed, 9), brokenVehicleError},
        {"invalid definition", owned({}), buy(C::speed, 1, shared("speed", 0)),
         GameRuleError::invalid("Invalid vehicle identity or price: speed.")},
        {"level 4", owned({}), buy(C::speed, 4), GameRuleError::maximumUpgrade()},
        {"level 0", owned({}), buy(C::speed, 0), GameRuleError::maximumUpgrade()},
        {"replay though the level is owned", with(owned({2, 0, 0, 0}, 0), tx, receipt), buy(C::speed, 2),
         notApplied},
        {"same ID, another characteristic", with(owned({1, 0, 0, 0}), tx, receipt), buy(C::handling, 2),
         GameRuleError::reusedTransactionID()},
        {"vehicle not owned", owned({}), buy(C::speed, 1, shared("rugged")), GameRuleError::notOwned()},
        {"all three levels owned", owned({3, 0, 0, 0}), buy(C::speed, 3), GameRuleError::maximumUpgrade()},
        {"level 2 while none owned", owned({}), buy(C::speed, 2), outOfOrder},
        {"an owned level again", owned({2, 0, 0, 0}), buy(C::speed, 2), outOfOrder},
        {"insufficient points", owned({1, 0, 0, 0}, 319), buy(C::speed, 2), GameRuleError::insufficientPoints()},
    });
}

TEST(VehiclePurchases, BuyGarageUpgrade) {
    const auto pro = garage("pro-speed", VehicleClass::pro);
    // Level 4 is the first Turbo level, priced 40, so it costs 40 × 16 = 640 units.
    const EconomyReceipt receipt{Kind::upgrade, "pro-speed:handling:4", 640, 0, std::nullopt};
    const auto owned = [](UpgradeLevels levels, std::int64_t points = 1000) {
        return state(points, points, 0, {{"pro-speed", levels}});
    };
    // The open count runs across both stages: 3 leaves the Turbo levels shut and 5 opens them.
    auto buy = [](C characteristic, std::int64_t level, std::int64_t open, GarageVehicle vehicle, Uuid key = tx) {
        return [=](EconomyState& s) { return s.buyGarageUpgrade(characteristic, vehicle.offer(), level, open, key); };
    };
    auto noLevels = pro;
    noLevels.stages.clear();
    // This price and the next one are broken at level 3 alone. Unlike buyUpgrade, which reports an
    // invalid definition, this operation answers maximumUpgrade when the level asked for has a
    // price outside the accepted range.
    const auto badPrice = garage("pro-speed", VehicleClass::pro, {10, 20, 0});
    const auto dear = garage("pro-speed", VehicleClass::pro, {10, 20, maxPrice + 1});
    // Six levels: more than an owned vehicle may hold.
    const auto sixLevels = garage("pro-speed", VehicleClass::pro, {10, 20, 30}, {40, 50, 60});
    // A level beyond the open count is locked, whether or not the levels below it are owned. Once
    // the open levels are owned, asking for one of them again answers maximumUpgrade: with three
    // owned and three open, level 4 is locked and level 3 is the maximum. A replay answers false
    // even with nothing open and no points. In the last row the sixth level is open and 2000 units
    // cover its 60 × 16 = 960, so nothing but the level rule can refuse it.
    runCases({
        {"a Turbo level once open", owned({0, 0, 3, 0}), buy(C::handling, 4, 5, pro), applied,
         expect(360, "pro-speed", {0, 0, 4, 0}, receipt)},
        {"a standard vehicle's Turbo level", state(1000, 1000, 0, {{"speed", {0, 0, 3, 0}}}),
         buy(C::handling, 4, 5, garage("speed", VehicleClass::standard)), applied,
         [](const EconomyState&, const EconomyState& after) {
             // buyUpgrade refuses level 4 for this same ID, so a shared vehicle gets past level 3
             // through the garage operation.
             EXPECT_EQ(after.vehicles.at("speed"), (UpgradeLevels{0, 0, 4, 0}));
         }},
        {"invalid state first", brokenVehicles(), buy(C::speed, 0, 0, pro), brokenVehicleError},
        {"level 0", owned({}), buy(C::speed, 0, 5, pro), GameRuleError::maximumUpgrade()},
        {"above the level count", owned({}), buy(C::speed, 6, 6, pro), GameRuleError::maximumUpgrade()},
        {"a vehicle without levels", owned({}), buy(C::speed, 1, 1, noLevels), GameRuleError::maximumUpgrade()},
        {"a level priced 0", owned({0, 0, 0, 2}), buy(C::ruggedness, 3, 5, badPrice), GameRuleError::maximumUpgrade()},
        {"a level priced past 2^59 - 1", owned({0, 0, 0, 2}), buy(C::ruggedness, 3, 5, dear),
         GameRuleError::maximumUpgrade()},
        {"replay though poor and locked", with(owned({0, 0, 4, 0}, 0), tx, receipt), buy(C::handling, 4, 0, pro),
         notApplied},
        {"same ID, another level", with(owned({0, 0, 4, 0}), tx, receipt), buy(C::handling, 5, 5, pro),
         GameRuleError::reusedTransactionID()},
        {"vehicle not owned", state(1000, 1000, 0), buy(C::speed, 1, 5, pro), GameRuleError::notOwned()},
        {"every level owned", owned({5, 0, 0, 0}), buy(C::speed, 5, 5, pro), GameRuleError::maximumUpgrade()},
        {"level 4 with three open", owned({}), buy(C::speed, 4, 3, pro), GameRuleError::locked()},
        {"level 4 with three open and owned", owned({3, 0, 0, 0}), buy(C::speed, 4, 3, pro), GameRuleError::locked()},
        {"level 3 with three open and owned", owned({3, 0, 0, 0}), buy(C::speed, 3, 3, pro),
         GameRuleError::maximumUpgrade()},
        {"out of order", owned({1, 0, 0, 0}), buy(C::speed, 3, 5, pro), outOfOrder},
        {"insufficient points", owned({0, 0, 3, 0}, 639), buy(C::handling, 4, 5, pro),
         GameRuleError::insufficientPoints()},
        // A sixth level would leave a vehicle EconomyState::validate refuses; it is never stored.
        {"a sixth level", owned({5, 0, 0, 0}, 2000), buy(C::speed, 6, 6, sixLevels),
         GameRuleError::invalid("Upgrade levels must be 0 through 5.")},
    });
}

TEST(VehiclePurchases, AGarageFromNothingToFullyUpgraded) {
    EconomyState s = state(1'000'000, 1'000'000, 0);
    const auto pro = garage("pro-speed", VehicleClass::pro);
    // Starts clear of the IDs 1 and 2 used above. The 2 vehicles and 4 × 8 levels take 34 IDs, 10
    // through 43, well within a byte. They must differ, since a repeated ID is answered as a
    // replay or refused as reused.
    std::uint8_t next = 10;
    ASSERT_TRUE(s.buyVehicle(shared("speed"), uuid(next++)));
    ASSERT_TRUE(s.buyGarageVehicle(pro.offer(), true, 12, uuid(next++)));
    for (const auto characteristic : allVehicleCharacteristics) {
        // Levels have to be bought one by one from 1; starting higher would be out of order.
        for (std::int64_t level = 1; level <= 3; ++level) {
            ASSERT_TRUE(s.buyUpgrade(characteristic, shared("speed"), level, uuid(next++)));
        }
        for (std::int64_t level = 1; level <= 5; ++level) {
            ASSERT_TRUE(s.buyGarageUpgrade(characteristic, pro.offer(), level, 5, uuid(next++)));
        }
    }
    EXPECT_EQ(s.vehicles.at("speed"), (UpgradeLevels{3, 3, 3, 3}));
    EXPECT_EQ(s.vehicles.at("pro-speed"), (UpgradeLevels{5, 5, 5, 5}));
    const std::int64_t spent =
        shared("speed").totalPrice({3, 3, 3, 3}) + pro.vehicleDefinition().totalPrice({5, 5, 5, 5});
    // Ties the single purchases to totalPrice: 100 + 4 × 60 = 340 and 500 + 4 × 150 = 1100 make
    // 1440 points, or 23,040 units, leaving 976,960.
    EXPECT_EQ(s.availablePointsUnits, 1'000'000 - 16 * spent);
    EXPECT_NO_THROW(s.validate());
}

}  // namespace
}  // namespace RavuzUzov
