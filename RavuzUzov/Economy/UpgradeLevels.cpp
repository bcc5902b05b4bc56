/*
 * Maps each characteristic to its own level field and checks, names and stores the four levels as
 * one value. level() and setLevel() are the bridge between the enum and the fields, and validate()
 * walks the enum through level(). Setting a level and reading one from JSON do no range check, so
 * validate() has to be called separately.
 */
#include "RavuzUzov/Economy/UpgradeLevels.h"

#include <algorithm>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RavuzUzov {

namespace {
constexpr Json::EnumEntry<VehicleCharacteristic> characteristicTable[] = {
    {VehicleCharacteristic::speed, "speed"},
    {VehicleCharacteristic::acceleration, "acceleration"},
    {VehicleCharacteristic::handling, "handling"},
    {VehicleCharacteristic::ruggedness, "ruggedness"},
};
}  // namespace

std::span<const Json::EnumEntry<VehicleCharacteristic>> rawValues(VehicleCharacteristic) {
    return characteristicTable;
}

std::int64_t UpgradeLevels::level(VehicleCharacteristic characteristic) const {
    switch (characteristic) {
        case VehicleCharacteristic::speed: return speed;
        case VehicleCharacteristic::acceleration: return acceleration;
        case VehicleCharacteristic::handling: return handling;
        case VehicleCharacteristic::ruggedness: return ruggedness;
    }
    // Reached only by a value outside the four enumerators; setLevel() ignores such a value.
    return 0;
}

void UpgradeLevels::setLevel(std::int64_t value, VehicleCharacteristic characteristic) {
    switch (characteristic) {
        case VehicleCharacteristic::speed: speed = value; break;
        case VehicleCharacteristic::acceleration: acceleration = value; break;
        case VehicleCharacteristic::handling: handling = value; break;
        case VehicleCharacteristic::ruggedness: ruggedness = value; break;
    }
}

std::string upgradeLevelsMessage(std::int64_t limit) {
    return "Upgrade levels must be 0 through " + std::to_string(limit) + ".";
}

void UpgradeLevels::validate() const {
    // The first level out of range throws, and the message is the same whichever characteristic
    // failed: speed 6 and handling -1 both give the text for 0 through 5.
    for (const auto characteristic : allVehicleCharacteristics) {
        const auto value = level(characteristic);
        if (value < 0 || value > maximumLevel) throw GameRuleError::invalid(upgradeLevelsMessage(maximumLevel));
    }
}

// Levels 2, 0, 1 and 3 give "s2-a0-h1-r3"; the letters and dashes keep different level sets from
// sharing an ID.
std::string UpgradeLevels::configurationID() const {
    return "s" + std::to_string(speed) + "-a" + std::to_string(acceleration) + "-h" + std::to_string(handling) +
           "-r" + std::to_string(ruggedness);
}

// VehicleDefinition::validateLevels compares this one number with a vehicle's level count, after
// validate() has ruled out negative levels.
std::int64_t UpgradeLevels::highest() const {
    return std::max({speed, acceleration, handling, ruggedness});
}

void fromJson(const Json::Reader& reader, UpgradeLevels& out) {
    out.speed = reader.get<std::int64_t>("speed");
    out.acceleration = reader.get<std::int64_t>("acceleration");
    out.handling = reader.get<std::int64_t>("handling");
    out.ruggedness = reader.get<std::int64_t>("ruggedness");
}

Json::Value toJson(const UpgradeLevels& value) {
    return Json::ObjectWriter()
        .put("speed", value.speed)
        .put("acceleration", value.acceleration)
        .put("handling", value.handling)
        .put("ruggedness", value.ruggedness)
        .take();
}

}  // namespace RavuzUzov
