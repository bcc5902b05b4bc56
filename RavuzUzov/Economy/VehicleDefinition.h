#pragma once
// A buyable vehicle in the terms of the economy and the race: its price, the prices of its
// upgrade levels, and its statistics with no upgrades (base) and fully upgraded (maximum).
// Also brings in the characteristics, the upgrade levels, the identifier characters and
// the fixed sets of vehicle IDs.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Base/IdentifierCharacters.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"
#include "RavuzUzov/Race/RaceRecords.h"

namespace RavuzUzov {

// "balanced", "speed", "handling", "rugged": the four garage bodies, which are also the
// IDs of the four shared vehicles.
const std::set<std::string>& garageBodyNames();
// The twelve garage vehicle IDs: each body name bare, with "pro-" and with "legend-".
const std::set<std::string>& garageVehicleIDs();

// A vehicle's participant at the given levels with the statistics those levels give,
// without modifiers or level: the one form both vehicle kinds race with.
RaceParticipant vehicleParticipant(const std::string& vehicleID, std::int64_t version, const UpgradeLevels& levels,
                                   const VehicleStatistics& statistics);

struct VehicleDefinition {
    std::string id;
    std::int64_t version = 1;
    std::int64_t pricePoints = 0;
    VehicleStatistics base;
    VehicleStatistics maximum;
    // Price in points of level 1, 2, ... of any one characteristic; its length is the
    // number of levels per characteristic (3 for a shared vehicle, 5 otherwise).
    std::vector<std::int64_t> upgradePrices;

    static constexpr std::size_t sharedLevelCount = 3;
    static constexpr std::size_t garageLevelCount = 5;

    // Throws GameRuleError::invalid for a bad identity or price and for a maximum below
    // its base; the statistics check's RaceSimulationError passes through.
    void validate() const;
    // Each level 0 through 5 (UpgradeLevels::validate), then no level above the number of
    // upgrade prices.
    void validateLevels(const UpgradeLevels& levels) const;
    // base + level × (maximum − base) / levels, per characteristic; validates first.
    VehicleStatistics statistics(const UpgradeLevels& levels) const;
    // The racer's participant at those levels, without modifiers or level.
    RaceParticipant participant(const UpgradeLevels& levels) const;
    // The vehicle's price plus every bought level, in points; throws overflow.
    std::int64_t totalPrice(const UpgradeLevels& levels) const;

    // Reals compare as IEEE values: a NaN equals nothing.
    friend bool operator==(const VehicleDefinition&, const VehicleDefinition&) = default;
};

void fromJson(const Json::Reader& reader, VehicleDefinition& out);
Json::Value toJson(const VehicleDefinition& value);

}  // namespace RavuzUzov
