// The economy operations that sell vehicles and upgrade levels: shared vehicles by their
// definition, garage vehicles by the offer the catalogue makes for them.
#include <algorithm>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Economy/EconomyPricing.h"
#include "RavuzUzov/Economy/EconomyState.h"
#include "RavuzUzov/Economy/GarageOffer.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Economy/VehicleDefinition.h"

namespace RavuzUzov {

namespace {

using Kind = EconomyReceipt::Kind;

// Shared vehicles are sold while the racer owns fewer than this many vehicles.
constexpr std::size_t sharedGarageSize = 4;

// This error and the next share the kind invalid and differ only in their text, so comparing
// against them depends on the exact wording.
GameRuleError garageFull() { return GameRuleError::invalid("The garage is full."); }
GameRuleError outOfOrder() { return GameRuleError::invalid("Upgrade levels must be bought in order."); }

// Level 2 of speed on "balanced" gives "balanced:speed:2". With the level in the ID, the receipts
// for successive levels of one characteristic stay distinct.
std::string upgradeRelatedID(const std::string& vehicleID, VehicleCharacteristic characteristic, std::int64_t level) {
    return vehicleID + ":" + std::string(Json::rawValue(characteristic)) + ":" + std::to_string(level);
}

// A validated definition's price is in range, so its cost fits 64 bits; a failure here
// would be a broken check, reported rather than wrapped.
std::int64_t costOf(std::int64_t pricePoints) {
    const auto cost = EconomyPricing::costUnits(pricePoints);
    if (!cost) throw GameRuleError::overflow();
    return *cost;
}

}  // namespace

// Sells a shared vehicle in a fixed order: validate, price, look for an earlier record, test the
// refusals, then commit. Returns true for a new purchase and false for one already recorded.
bool EconomyState::buyVehicle(const VehicleDefinition& vehicle, const Uuid& transactionID) {
    validate();
    vehicle.validate();
    // A valid definition such as "pro-speed" passes validate() and is turned away here, since this
    // method sells the bare body names only.
    if (!garageBodyNames().contains(vehicle.id)) throw GameRuleError::unknownVehicle(vehicle.id);
    const auto cost = costOf(vehicle.pricePoints);
    EconomyReceipt receipt{Kind::vehicle, vehicle.id, cost, 0, std::nullopt};
    // Must come before the ownership, room and points checks: repeating a completed purchase would
    // otherwise throw alreadyOwned instead of returning false.
    if (isRecorded(receipt, transactionID)) return false;

    if (!vehicles.empty()) {
        if (ownsVehicle(vehicle.id)) throw GameRuleError::alreadyOwned();
        // The limit counts everything in vehicles: with three owned a fourth can be bought, with
        // four the sale is refused.
        if (vehicles.size() >= sharedGarageSize) throw garageFull();
    }
    // Both sides are in units, not points. A balance equal to the cost is enough and leaves zero.
    if (availablePointsUnits < cost) throw GameRuleError::insufficientPoints();
    // The new balance and the vehicle entry are gathered in a separate change and handed to
    // commit() with the receipt, so this method alters no balance or vehicle itself before that
    // call.
    auto change = unchanged();
    change.availablePointsUnits -= cost;
    change.vehicle.emplace(vehicle.id, UpgradeLevels{});
    commit(change, transactionID, std::move(receipt));
    return true;
}

// Follows the same order as buyVehicle(), but accepts any valid garage ID and takes the class lock
// and the capacity from the caller. The offer's levelPrices play no part in this sale.
bool EconomyState::buyGarageVehicle(const GarageOffer& offer, bool classOpen, std::int64_t capacity,
                                    const Uuid& transactionID) {
    validate();
    const VehicleDefinition& vehicle = offer.definition;
    vehicle.validate();
    const auto cost = costOf(vehicle.pricePoints);
    EconomyReceipt receipt{Kind::vehicle, vehicle.id, cost, 0, std::nullopt};
    if (isRecorded(receipt, transactionID)) return false;

    // The order of these tests decides which error is reported: a locked class is named before
    // ownership, room or points.
    if (!classOpen) throw GameRuleError::locked();
    if (ownsVehicle(vehicle.id)) throw GameRuleError::alreadyOwned();
    const auto limit = std::min<std::int64_t>(capacity, static_cast<std::int64_t>(maximumOwnedVehicles));
    // The size is cast to signed so that a capacity of zero or below counts as full; compared as
    // unsigned, -1 would become a huge limit.
    if (static_cast<std::int64_t>(vehicles.size()) >= limit) throw garageFull();
    if (availablePointsUnits < cost) throw GameRuleError::insufficientPoints();
    auto change = unchanged();
    change.availablePointsUnits -= cost;
    change.vehicle.emplace(vehicle.id, UpgradeLevels{});
    commit(change, transactionID, std::move(receipt));
    return true;
}

bool EconomyState::buyUpgrade(VehicleCharacteristic characteristic, const VehicleDefinition& vehicle,
                              std::int64_t level, const Uuid& transactionID) {
    validate();
    vehicle.validate();
    constexpr auto levelCount = static_cast<std::int64_t>(VehicleDefinition::sharedLevelCount);
    // The limit is 3 even when the definition holds five prices, so levels 4 and 5 are refused. It
    // also keeps the index level - 1 below within the list.
    if (level < 1 || level > levelCount) throw GameRuleError::maximumUpgrade();
    const auto cost = costOf(vehicle.upgradePrices.at(static_cast<std::size_t>(level - 1)));
    EconomyReceipt receipt{Kind::upgrade, upgradeRelatedID(vehicle.id, characteristic, level), cost, 0,
                           std::nullopt};
    // After a completed purchase the current level equals the requested one, so a repeat that got
    // past this line would throw maximumUpgrade or outOfOrder.
    if (isRecorded(receipt, transactionID)) return false;

    const auto owned = vehicles.find(vehicle.id);
    if (owned == vehicles.end()) throw GameRuleError::notOwned();
    const auto current = owned->second.level(characteristic);
    if (current >= levelCount) throw GameRuleError::maximumUpgrade();
    // From level 1 only level 2 can be bought; asking for 1 or 3 throws.
    if (level != current + 1) throw outOfOrder();
    if (availablePointsUnits < cost) throw GameRuleError::insufficientPoints();
    auto change = unchanged();
    change.availablePointsUnits -= cost;
    // Works on a copy, which carries the other three characteristics over unchanged.
    UpgradeLevels levels = owned->second;
    levels.setLevel(level, characteristic);
    change.vehicle.emplace(vehicle.id, levels);
    commit(change, transactionID, std::move(receipt));
    return true;
}

// Differs from buyUpgrade() in taking prices and level count from offer.levelPrices, and in the
// extra limit openLevels. The definition supplies just the vehicle's ID and is not validated here.
bool EconomyState::buyGarageUpgrade(VehicleCharacteristic characteristic, const GarageOffer& offer,
                                    std::int64_t level, std::int64_t openLevels, const Uuid& transactionID) {
    validate();
    const VehicleDefinition& vehicle = offer.definition;
    // A vehicle without levels (the catalogue never offers one) refuses every level here.
    const auto& prices = offer.levelPrices;
    const auto levelCount = static_cast<std::int64_t>(prices.size());
    if (level < 1 || level > levelCount) throw GameRuleError::maximumUpgrade();
    const auto price = prices[static_cast<std::size_t>(level - 1)];
    // Each price is checked on its own because no validate() call covers levelPrices, and costOf()
    // expects a price in range.
    if (!EconomyPricing::isAcceptedPrice(price)) throw GameRuleError::maximumUpgrade();
    const auto cost = costOf(price);
    EconomyReceipt receipt{Kind::upgrade, upgradeRelatedID(vehicle.id, characteristic, level), cost, 0,
                           std::nullopt};
    if (isRecorded(receipt, transactionID)) return false;

    const auto owned = vehicles.find(vehicle.id);
    if (owned == vehicles.end()) throw GameRuleError::notOwned();
    const auto current = owned->second.level(characteristic);
    if (current >= levelCount) throw GameRuleError::maximumUpgrade();
    // With 5 levels, 3 of them open and 3 bought, asking for level 4 throws locked here, while
    // asking for level 2 gets past this line and throws maximumUpgrade on the next.
    if (openLevels < level) throw GameRuleError::locked();
    if (current >= openLevels) throw GameRuleError::maximumUpgrade();
    if (level != current + 1) throw outOfOrder();
    if (availablePointsUnits < cost) throw GameRuleError::insufficientPoints();
    auto change = unchanged();
    change.availablePointsUnits -= cost;
    UpgradeLevels levels = owned->second;
    levels.setLevel(level, characteristic);
    change.vehicle.emplace(vehicle.id, levels);
    commit(change, transactionID, std::move(receipt));
    return true;
}

}  // namespace RavuzUzov
