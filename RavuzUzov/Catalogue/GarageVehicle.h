#pragma once
// The garage: every vehicle a racer can own, in three classes, with upgrade stages that
// add levels and raise the statistics towards each stage's maximum.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Economy/GarageOffer.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"
#include "RavuzUzov/Economy/VehicleDefinition.h"
#include "RavuzUzov/Race/RaceRecords.h"

namespace RavuzUzov {

enum class VehicleClass { standard, pro, legend };
std::span<const Json::EnumEntry<VehicleClass>> rawValues(VehicleClass);
inline constexpr std::array<VehicleClass, 3> allVehicleClasses{VehicleClass::standard, VehicleClass::pro,
                                                               VehicleClass::legend};

// "" for standard, "pro-" and "legend-": a garage vehicle's ID is its prefix and body.
std::string_view idPrefix(VehicleClass vehicleClass);
// standard below pro, pro below legend; none below standard.
std::optional<VehicleClass> classBelow(VehicleClass vehicleClass);

// Zero's Gold Cup: won once the completed showdowns reach one full season.
enum class UpgradeUnlock { goldCup };
std::span<const Json::EnumEntry<UpgradeUnlock>> rawValues(UpgradeUnlock);
bool isMet(UpgradeUnlock unlock, std::int64_t completedShowdowns, std::int64_t showdownsPerSeason);

struct UpgradeStage {
    VehicleStatistics maximum;
    std::vector<std::int64_t> upgradePrices;  // one per level of the stage
    std::optional<UpgradeUnlock> unlock;      // present on a Turbo stage

    friend bool operator==(const UpgradeStage&, const UpgradeStage&) = default;
};

struct GarageVehicle {
    struct LevelRange {
        std::int64_t lowest = 0;
        std::int64_t highest = 0;
        friend bool operator==(const LevelRange&, const LevelRange&) = default;
    };

    std::string id;
    VehicleClass vehicleClass = VehicleClass::standard;
    std::string body;
    std::int64_t version = 0;
    std::int64_t pricePoints = 0;
    VehicleStatistics base;
    std::vector<UpgradeStage> stages;

    // Levels are numbered from 1 across the stages in order.
    std::int64_t levelCount() const;
    std::vector<std::int64_t> levelPrices() const;
    std::optional<std::int64_t> price(std::int64_t forLevel) const;
    std::optional<UpgradeStage> stage(std::int64_t forLevel) const;
    bool isTurboLevel(std::int64_t level) const;
    // From the first Turbo level to the last, ordinary levels between them included.
    std::optional<LevelRange> turboLevels() const;
    // The vehicle with every characteristic at its last level (saturating).
    std::int64_t fullPrice() const;
    // The economy's view: a standard vehicle without its Turbo stage, higher classes whole.
    VehicleDefinition vehicleDefinition() const;
    // What the economy sells: that view with the prices of every level.
    GarageOffer offer() const;
    // Throws GameRuleError (invalid, maximumUpgrade) or RaceSimulationError (invalidStatistic).
    VehicleStatistics statistics(const UpgradeLevels& levels) const;
    RaceParticipant participant(const UpgradeLevels& levels) const;

    friend bool operator==(const GarageVehicle&, const GarageVehicle&) = default;
};

void fromJson(const Json::Reader& r, UpgradeStage& out);
Json::Value toJson(const UpgradeStage& v);
void fromJson(const Json::Reader& r, GarageVehicle& out);
Json::Value toJson(const GarageVehicle& v);

}  // namespace RavuzUzov
