#pragma once
// The four vehicle bodies the scene, the looks and the audio draw and voice, and the rule
// that reads a body out of any vehicle ID (catalogue vehicles, pro and legend machines,
// the rival's machines).

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerRendering {

enum class RacerVehicleBody { balanced, speed, handling, rugged };

inline constexpr std::array<RacerVehicleBody, 4> allRacerVehicleBodies{
    RacerVehicleBody::balanced, RacerVehicleBody::speed, RacerVehicleBody::handling, RacerVehicleBody::rugged};

// Raw values "balanced", "speed", "handling", "rugged": the coded form and the art names.
std::span<const RavuzUzov::Json::EnumEntry<RacerVehicleBody>> rawValues(RacerVehicleBody);

std::string_view racerVehicleBodyText(RacerVehicleBody body);
// The body whose raw value is exactly `raw`, or none.
std::optional<RacerVehicleBody> racerVehicleBodyFromRaw(std::string_view raw);

// The body of a vehicle ID: the ID itself when it is a body name; for an ID beginning
// "pro-" or "legend-", its last "-"-separated piece when that is a body name; otherwise
// balanced. Never fails.
RacerVehicleBody racerVehicleBody(std::string_view vehicleID);

}  // namespace RacerRendering

// A body hashes as its raw value.
template <>
struct std::hash<RacerRendering::RacerVehicleBody> {
    std::size_t operator()(RacerRendering::RacerVehicleBody body) const noexcept {
        return std::hash<std::string_view>{}(RacerRendering::racerVehicleBodyText(body));
    }
};
