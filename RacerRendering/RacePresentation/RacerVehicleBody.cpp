/*
 * Converts between vehicle bodies and their names through one table, and finds a body for any
 * vehicle ID. An ID is tried whole as a body name first; only an ID with one of two prefixes is
 * then judged by its last piece, and whatever stays unmatched becomes balanced.
 */
#include "RacerRendering/RacePresentation/RacerVehicleBody.h"

namespace RacerRendering {

namespace {

constexpr RavuzUzov::Json::EnumEntry<RacerVehicleBody> kBodyNames[] = {
    {RacerVehicleBody::balanced, "balanced"},
    {RacerVehicleBody::speed, "speed"},
    {RacerVehicleBody::handling, "handling"},
    {RacerVehicleBody::rugged, "rugged"},
};

// The last non-empty "-"-separated piece of the text (empty when there is none).
std::string_view lastPiece(std::string_view text) {
    while (!text.empty() && text.back() == '-') text.remove_suffix(1);
    const auto dash = text.rfind('-');
    return dash == std::string_view::npos ? text : text.substr(dash + 1);
}

}  // namespace

std::span<const RavuzUzov::Json::EnumEntry<RacerVehicleBody>> rawValues(RacerVehicleBody) { return kBodyNames; }

std::string_view racerVehicleBodyText(RacerVehicleBody body) {
    for (const auto& entry : kBodyNames) {
        if (entry.value == body) return entry.raw;
    }
    // Reached only for a value outside the enumeration.
    return "balanced";
}

std::optional<RacerVehicleBody> racerVehicleBodyFromRaw(std::string_view raw) {
    return RavuzUzov::Json::enumFromRaw<RacerVehicleBody>(raw);
}

RacerVehicleBody racerVehicleBody(std::string_view vehicleID) {
    if (const auto body = racerVehicleBodyFromRaw(vehicleID)) return *body;
    // "pro-x-rugged" gives rugged, and so does "pro-rugged-", since trailing dashes are dropped
    // first. "x-rugged" lacks the prefix and gives balanced.
    if (vehicleID.starts_with("pro-") || vehicleID.starts_with("legend-")) {
        return racerVehicleBodyFromRaw(lastPiece(vehicleID)).value_or(RacerVehicleBody::balanced);
    }
    return RacerVehicleBody::balanced;
}

}  // namespace RacerRendering
