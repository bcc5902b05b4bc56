/*
 * Holds the steps every operation is built from. An operation first calls validate on the whole
 * state, then isRecorded to recognise a repeat, and ends in commit, the one place where it changes
 * balances, vehicles and receipts. Commit checks the outcome before it stores anything, so a
 * refused operation leaves the state untouched.
 */
#include "RavuzUzov/Economy/EconomyState.h"

#include <utility>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/TextKeyedMap.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Economy/VehicleDefinition.h"

namespace RavuzUzov {

namespace {

void checkBalances(std::int64_t available, std::int64_t lifetime, std::int64_t charge, std::size_t vehicleCount) {
    // Lifetime points need no sign test of their own: they may not be below the available points,
    // which may not be below 0.
    if (available < 0 || lifetime < available || charge < 0 || charge > EconomyState::fullMeterUnits ||
        vehicleCount > EconomyState::maximumOwnedVehicles) {
        throw GameRuleError::invalid("Invalid economy balances or ownership count.");
    }
}

void checkOwnedVehicle(const std::string& id, const UpgradeLevels& levels) {
    if (!garageVehicleIDs().contains(id)) throw GameRuleError::invalid("Invalid owned vehicle ID.");
    levels.validate();
}

}  // namespace

EconomyState::EconomyState(std::int64_t available, std::int64_t lifetime, std::int64_t charge,
                           std::map<std::string, UpgradeLevels> owned)
    : availablePointsUnits(available), lifetimePointsUnits(lifetime), chargeUnits(charge), vehicles(std::move(owned)) {
    // Throwing here means no object comes into being from invalid starting values.
    validate();
}

// The count of vehicles is checked before they are walked, so the loop covers at most 12.
void EconomyState::validate() const {
    checkBalances(availablePointsUnits, lifetimePointsUnits, chargeUnits, vehicles.size());
    for (const auto& [id, levels] : vehicles) checkOwnedVehicle(id, levels);
    receipts.validate();
}

bool EconomyState::isRecorded(const EconomyReceipt& receipt, const Uuid& key) const {
    const auto stored = receipts.find(key);
    if (stored == receipts.end()) return false;
    if (stored->second == receipt || stored->second.isEquivalentRaceReceipt(receipt)) return true;
    // The key holds a different transaction. Answering true would hide that the new one was never
    // applied.
    throw GameRuleError::reusedTransactionID();
}

// A pruned receipt no longer protects against a repeat: its key is free again, and holds stops
// reporting what it was about.
void EconomyState::pruneReceipts(const std::set<Uuid>& keeping) { receipts.keepOnly(keeping); }

std::set<Uuid> EconomyState::receiptIDs() const {
    std::set<Uuid> ids;
    // Receipts come in key order, so the end is the right hint and each insertion takes constant
    // time.
    for (const auto& entry : receipts) ids.insert(ids.end(), entry.first);
    return ids;
}

std::int64_t EconomyState::meterUnits(std::int64_t completedWins) {
    return completedWins <= 0 ? starterMeterUnits : fullMeterUnits;
}

void EconomyState::commit(const Change& change, const Uuid& key, EconomyReceipt receipt) {
    // The state was valid before; the balances, the one vehicle touched and the new
    // receipt are all an operation can break. Storing a state that fails the rule would
    // leave the racer with an economy no later operation may change.
    const bool addsVehicle = change.vehicle && !vehicles.contains(change.vehicle->first);
    // With 12 vehicles owned, re-levelling one keeps the count at 12 and passes; adding another
    // makes 13 and is refused.
    checkBalances(change.availablePointsUnits, change.lifetimePointsUnits, change.chargeUnits,
                  vehicles.size() + (addsVehicle ? 1 : 0));
    if (change.vehicle) checkOwnedVehicle(change.vehicle->first, change.vehicle->second);
    // Needed before the insert, because the ledger would store a broken receipt without complaint.
    receipt.validate();

    if (!receipts.insert(key, std::move(receipt))) throw GameRuleError::reusedTransactionID();  // isRecorded ran before
    if (change.vehicle) {
        // Storing the vehicle can run out of memory. Were the receipt left behind, a retry would
        // count as already recorded and the racer would never get the vehicle.
        try {
            vehicles.insert_or_assign(change.vehicle->first, change.vehicle->second);
        } catch (...) {
            receipts.erase(key);
            throw;
        }
    }
    // Plain integer assignments cannot throw, so they come last and need no undoing.
    availablePointsUnits = change.availablePointsUnits;
    lifetimePointsUnits = change.lifetimePointsUnits;
    chargeUnits = change.chargeUnits;
}

// Fills the fields as read, without applying the economy rules; the validate call that opens an
// operation catches a bad state. Building the ledger from the map recreates its index.
void fromJson(const Json::Reader& reader, EconomyState& out) {
    out.availablePointsUnits = reader.get<std::int64_t>("availablePointsUnits");
    out.lifetimePointsUnits = reader.get<std::int64_t>("lifetimePointsUnits");
    out.chargeUnits = reader.get<std::int64_t>("chargeUnits");
    out.vehicles = Json::decodeTextKeyedMap<UpgradeLevels>(reader.field("vehicles"));
    // Keyed by UUID: one array alternating the UUID text and its receipt.
    out.receipts = EconomyLedger(reader.field("receipts").alternatingMap<EconomyLedger::Map>());
}

// Only the receipts themselves are written; the ledger's counts and its note of broken receipts
// are left out.
Json::Value toJson(const EconomyState& value) {
    return Json::ObjectWriter()
        .put("availablePointsUnits", value.availablePointsUnits)
        .put("lifetimePointsUnits", value.lifetimePointsUnits)
        .put("chargeUnits", value.chargeUnits)
        .putValue("vehicles", Json::encodeTextKeyedMap(value.vehicles))
        .putValue("receipts", Json::alternatingArray(value.receipts))
        .take();
}

}  // namespace RavuzUzov
