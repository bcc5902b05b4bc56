#pragma once
// The four strengths of a vehicle and the level a racer has bought of each.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

enum class VehicleCharacteristic { speed, acceleration, handling, ruggedness };

// In their fixed order, which screens and the catalogue walk.
inline constexpr std::array<VehicleCharacteristic, 4> allVehicleCharacteristics = {
    VehicleCharacteristic::speed, VehicleCharacteristic::acceleration, VehicleCharacteristic::handling,
    VehicleCharacteristic::ruggedness};

// Texts "speed", "acceleration", "handling", "ruggedness", matched exactly ("Speed" is
// none of them): use Json::rawValue(c) and Json::enumFromRaw<VehicleCharacteristic>(text).
std::span<const Json::EnumEntry<VehicleCharacteristic>> rawValues(VehicleCharacteristic);

struct UpgradeLevels {
    static constexpr std::int64_t maximumLevel = 5;

    std::int64_t speed = 0;
    std::int64_t acceleration = 0;
    std::int64_t handling = 0;
    std::int64_t ruggedness = 0;

    std::int64_t level(VehicleCharacteristic characteristic) const;
    void setLevel(std::int64_t level, VehicleCharacteristic characteristic);

    // Each level 0 through 5, else invalid("Upgrade levels must be 0 through 5.").
    void validate() const;
    // "s<speed>-a<acceleration>-h<handling>-r<ruggedness>", computed without validating.
    std::string configurationID() const;
    std::int64_t highest() const;

    friend bool operator==(const UpgradeLevels&, const UpgradeLevels&) = default;
};

// The message of a level above `limit` (or below 0).
std::string upgradeLevelsMessage(std::int64_t limit);

void fromJson(const Json::Reader& reader, UpgradeLevels& out);
Json::Value toJson(const UpgradeLevels& value);

}  // namespace RavuzUzov
