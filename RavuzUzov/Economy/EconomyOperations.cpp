// The economy operations that do not sell vehicles or upgrades: rewards, items,
// cosmetics, Shine levels, race payments, tie refunds and item returns.
#include <algorithm>

#include "RavuzUzov/Economy/EconomyPricing.h"
#include "RavuzUzov/Economy/EconomyState.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RavuzUzov {

using Kind = EconomyReceipt::Kind;

namespace {

void requireMeterSize(std::int64_t meterSize) {
    if (!EconomyPricing::isMeterSize(meterSize)) throw GameRuleError::invalid("Invalid meter size.");
}

// An empty items map counts as no items.
std::optional<EconomyReceipt::Items> itemsOrNone(const std::optional<EconomyReceipt::Items>& items) {
    // Receipt validation refuses an empty basket, and the replay rule compares items exactly.
    // Treating empty as none lets a race without items be stored, and lets a repeat match
    // whichever way the caller wrote it.
    if (items && items->empty()) return std::nullopt;
    return items;
}

}  // namespace

// The problem ID is both the ledger key and the related ID. Repeating the same reward therefore
// answers false, while a different amount for the same problem throws reusedTransactionID.
bool EconomyState::applyReward(const Uuid& problemID, std::int64_t pointsUnits, std::int64_t rewardChargeUnits,
                               std::int64_t meterSize) {
    validate();
    requireMeterSize(meterSize);
    // A reward of 32 points units needs a charge of exactly 16. EconomyReceipt::validate holds the
    // same limits, so the two must change together or commit refuses what passed here.
    if (pointsUnits < 1 || pointsUnits > 1920 || rewardChargeUnits < 1 || rewardChargeUnits > 960 ||
        pointsUnits != 2 * rewardChargeUnits) {
        throw GameRuleError::invalid("Reward is outside the version 1 reward range.");
    }
    EconomyReceipt receipt{Kind::reward, problemID.text(), pointsUnits, rewardChargeUnits, std::nullopt};
    if (isRecorded(receipt, problemID)) return false;

    const auto available = checkedAdd(availablePointsUnits, pointsUnits);
    const auto lifetime = checkedAdd(lifetimePointsUnits, pointsUnits);
    if (!available || !lifetime) throw GameRuleError::overflow();
    // The meter fills up to its size and never beyond; a charge already above the size
    // (left from before a smaller meter applied) stays as it is.
    const auto charge = std::max(chargeUnits, std::min(chargeUnits + rewardChargeUnits, meterSize));
    // With a meter of 1600, a charge of 1500 and a reward of 200, the charge becomes 1600. With a
    // charge of 3000 it stays 3000, since the larger of 3000 and 1600 wins.
    commit({*available, *lifetime, charge, std::nullopt}, problemID, std::move(receipt));
    return true;
}

bool EconomyState::buyItems(const Items& basket, std::int64_t pricePoints, const Uuid& transactionID) {
    validate();
    const auto cost = EconomyPricing::costUnits(pricePoints);
    // This is true for an empty basket too, hence the separate test below. The upper limits on
    // counts and entries are left to the receipt's validation in commit.
    const bool countsPositive = std::all_of(basket.begin(), basket.end(), [](const auto& e) { return e.second > 0; });
    if (basket.empty() || !countsPositive || !cost) throw GameRuleError::invalid("Invalid basket.");
    // The basket text becomes the related ID, so a basket whose text exceeds 200 characters is
    // refused in commit.
    EconomyReceipt receipt{Kind::item, EconomyReceipt::itemsText(basket), *cost, 0, basket};
    if (isRecorded(receipt, transactionID)) return false;

    // Comes after the replay check, so repeating a purchase that used up the balance still answers
    // false instead of reporting too few points.
    if (availablePointsUnits < *cost) throw GameRuleError::insufficientPoints();
    auto change = unchanged();
    // Spending lowers only the available points; the lifetime points keep their value. A price of
    // 10 points takes 160 units.
    change.availablePointsUnits -= *cost;
    commit(change, transactionID, std::move(receipt));
    return true;
}

bool EconomyState::buyCosmetic(const std::string& id, std::int64_t pricePoints, const Uuid& transactionID) {
    validate();
    const auto cost = EconomyPricing::costUnits(pricePoints);
    if (id.empty() || !cost) throw GameRuleError::invalid("Invalid cosmetic.");
    // The price is part of the receipt, so a repeat under the same transaction ID but at another
    // price is a reused ID, not a replay.
    EconomyReceipt receipt{Kind::cosmetic, id, *cost, 0, std::nullopt};
    if (isRecorded(receipt, transactionID)) return false;

    // Owned cosmetics are known here only through their receipts.
    if (receipts.holds(Kind::cosmetic, id)) throw GameRuleError::alreadyOwned();
    if (availablePointsUnits < *cost) throw GameRuleError::insufficientPoints();
    auto change = unchanged();
    change.availablePointsUnits -= *cost;
    commit(change, transactionID, std::move(receipt));
    return true;
}

bool EconomyState::buyShine(const std::string& vehicleID, std::int64_t level, std::int64_t pricePoints,
                            const Uuid& transactionID) {
    validate();
    const auto cost = EconomyPricing::costUnits(pricePoints);
    if (level < 1 || !cost) throw GameRuleError::invalid("Invalid Shine level.");
    // Each level has its own related ID: level 2 of a vehicle is recorded as the vehicle ID
    // followed by ":2". Buying one level therefore does not make another count as owned.
    const std::string relatedID = vehicleID + ":" + std::to_string(level);
    EconomyReceipt receipt{Kind::shine, relatedID, *cost, 0, std::nullopt};
    if (isRecorded(receipt, transactionID)) return false;

    if (!ownsVehicle(vehicleID)) throw GameRuleError::notOwned();
    if (receipts.holds(Kind::shine, relatedID)) throw GameRuleError::alreadyOwned();
    if (availablePointsUnits < *cost) throw GameRuleError::insufficientPoints();
    auto change = unchanged();
    change.availablePointsUnits -= *cost;
    commit(change, transactionID, std::move(receipt));
    return true;
}

// The receipt is stored under the race ID itself, which is how refundTie and returnItems later
// find the payment.
bool EconomyState::payForRace(const Uuid& raceID, const std::string& vehicleID, std::int64_t meterSize,
                              const std::optional<Items>& items) {
    validate();
    requireMeterSize(meterSize);
    EconomyReceipt receipt{Kind::race, vehicleID, 0, meterSize, itemsOrNone(items)};
    if (isRecorded(receipt, raceID)) return false;

    if (!ownsVehicle(vehicleID)) throw GameRuleError::notOwned();
    // A race costs one whole meter of the given size. A charge of 1600 pays for a 1600 race and
    // leaves 0, while 1599 is refused.
    if (chargeUnits < meterSize) throw GameRuleError::insufficientCharge();
    auto change = unchanged();
    change.chargeUnits -= meterSize;
    commit(change, raceID, std::move(receipt));
    return true;
}

bool EconomyState::refundTie(const Uuid& raceID, const Uuid& transactionID, std::int64_t meterSize,
                             const std::optional<Items>& items) {
    validate();
    requireMeterSize(meterSize);
    const std::string raceText = raceID.text();
    // Unlike the payment, the refund has its own transaction ID as key and names the race as its
    // related ID. That lets the ledger find an earlier refund of the race under any key.
    EconomyReceipt receipt{Kind::tieRefund, raceText, 0, meterSize, itemsOrNone(items)};
    if (isRecorded(receipt, transactionID)) return false;

    const auto race = receipts.find(raceID);
    // The ID could also be the key of another kind of receipt, so finding one is not enough.
    if (race == receipts.end() || race->second.kind != Kind::race) {
        throw GameRuleError::invalid("The race did not consume charge.");
    }
    if (receipts.holds(Kind::tieRefund, raceText)) return false;  // refunded under another transaction
    // A tie refills the meter to full rather than adding the race's cost back.
    auto change = unchanged();
    // If 300 units were gained since the race and the meter is 1600, the charge becomes 1600, not
    // 1900. A charge already above the meter is not lowered.
    change.chargeUnits = std::max(chargeUnits, meterSize);
    commit(change, transactionID, std::move(receipt));
    return true;
}

bool EconomyState::returnItems(const Uuid& raceID, const Items& items, const Uuid& transactionID) {
    validate();
    const std::string raceText = raceID.text();
    // The basket is stored as given, without itemsOrNone, because a return must have one; an empty
    // basket fails validation in commit.
    EconomyReceipt receipt{Kind::itemReturn, raceText, 0, 0, items};
    if (isRecorded(receipt, transactionID)) return false;

    const auto race = receipts.find(raceID);
    if (race == receipts.end() || race->second.kind != Kind::race) {
        throw GameRuleError::invalid("The race did not take items.");
    }
    if (receipts.holds(Kind::itemReturn, raceText)) return false;  // returned under another transaction
    // No balance moves: the receipt is the whole effect here, and the true answer marks the first
    // return for this race.
    commit(unchanged(), transactionID, std::move(receipt));
    return true;
}

}  // namespace RavuzUzov
