#pragma once
// The economy of one racer: spendable and lifetime points, the race meter, the owned
// vehicles with their upgrade levels, and the ledger of receipts that makes every
// economy command idempotent. Amounts are whole sub-units in signed 64-bit integers.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Economy/EconomyLedger.h"
#include "RavuzUzov/Economy/EconomyReceipt.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"

namespace RavuzUzov {

struct GarageOffer;
struct VehicleDefinition;

struct EconomyState {
    static constexpr std::int64_t pointsUnitsPerPoint = 16;
    static constexpr std::int64_t starterMeterUnits = 1600;
    static constexpr std::int64_t fullMeterUnits = 6400;
    static constexpr std::size_t maximumOwnedVehicles = 12;
    // 16 times the largest price still fits a signed 64-bit integer.
    static constexpr std::int64_t maximumPricePoints = (std::int64_t{1} << 59) - 1;

    using Items = EconomyReceipt::Items;

    std::int64_t availablePointsUnits = 0;
    std::int64_t lifetimePointsUnits = 0;
    std::int64_t chargeUnits = 0;
    std::map<std::string, UpgradeLevels> vehicles;
    // Ordered so that the coded form and the order of validation are the same for equal
    // states, whatever history built them.
    EconomyLedger receipts;

    EconomyState() = default;
    // A new racer's economy with no receipts; validated, throws the first failure.
    EconomyState(std::int64_t availablePointsUnits, std::int64_t lifetimePointsUnits, std::int64_t chargeUnits,
                 std::map<std::string, UpgradeLevels> vehicles);

    // Throws GameRuleError::invalid at the first failure: the balances (available points
    // 0 up to the lifetime points, charge 0 up to the full meter, at most
    // maximumOwnedVehicles owned), then each owned vehicle (a garage vehicle ID, levels 0
    // through 5), then every receipt in key order (EconomyReceipt::validate).
    void validate() const;

    // Replay rule for a receipt about to be stored under `key`: false when the key is
    // free, true when the same transaction is stored already (a race payment or tie
    // refund also under the other meter size); throws reusedTransactionID otherwise.
    bool isRecorded(const EconomyReceipt& receipt, const Uuid& key) const;

    // Keeps only the receipts stored under the given IDs; balances and vehicles stay.
    void pruneReceipts(const std::set<Uuid>& keeping);
    std::set<Uuid> receiptIDs() const;

    // 1600 charge units until the first completed win, 6400 from then on.
    static std::int64_t meterUnits(std::int64_t completedWins);

    // The operations. Each validates the state first, checks its inputs, applies the
    // replay rule, then ownership, progress and balance, and only then changes anything.
    // None reads the whole ledger: the ledger knows which receipts are broken and what each
    // is about, so an operation costs the same after ten receipts as after thousands.
    // Each answers whether it applied (false: recorded already) or throws GameRuleError
    // and leaves the state as it was.
    bool applyReward(const Uuid& problemID, std::int64_t pointsUnits, std::int64_t chargeUnits, std::int64_t meterSize);
    bool buyVehicle(const VehicleDefinition& vehicle, const Uuid& transactionID);
    bool buyGarageVehicle(const GarageOffer& vehicle, bool classOpen, std::int64_t capacity,
                          const Uuid& transactionID);
    bool buyUpgrade(VehicleCharacteristic characteristic, const VehicleDefinition& vehicle, std::int64_t level,
                    const Uuid& transactionID);
    bool buyGarageUpgrade(VehicleCharacteristic characteristic, const GarageOffer& vehicle, std::int64_t level,
                          std::int64_t openLevels, const Uuid& transactionID);
    bool buyItems(const Items& basket, std::int64_t pricePoints, const Uuid& transactionID);
    bool buyCosmetic(const std::string& id, std::int64_t pricePoints, const Uuid& transactionID);
    bool buyShine(const std::string& vehicleID, std::int64_t level, std::int64_t pricePoints,
                  const Uuid& transactionID);
    bool payForRace(const Uuid& raceID, const std::string& vehicleID, std::int64_t meterSize,
                    const std::optional<Items>& items);
    bool refundTie(const Uuid& raceID, const Uuid& transactionID, std::int64_t meterSize,
                   const std::optional<Items>& items);
    bool returnItems(const Uuid& raceID, const Items& items, const Uuid& transactionID);

    friend bool operator==(const EconomyState&, const EconomyState&) = default;

private:
    struct Change {
        std::int64_t availablePointsUnits;
        std::int64_t lifetimePointsUnits;
        std::int64_t chargeUnits;
        std::optional<std::pair<std::string, UpgradeLevels>> vehicle;  // added or re-levelled
    };
    Change unchanged() const { return {availablePointsUnits, lifetimePointsUnits, chargeUnits, std::nullopt}; }
    // The last step of every operation: checks that the state it would leave is valid,
    // then stores the balances, the vehicle and the receipt.
    void commit(const Change& change, const Uuid& key, EconomyReceipt receipt);
    bool ownsVehicle(const std::string& id) const { return vehicles.contains(id); }
};

void fromJson(const Json::Reader& reader, EconomyState& out);
Json::Value toJson(const EconomyState& value);

}  // namespace RavuzUzov
