/*
 * Maps vehicle IDs and cached picture names to the art they share. Everything rests on
 * racerVehicleBody, whose answer is compared with the ID's own text to see whether the ID is
 * exactly a prefix and a body.
 */
#include "RacerRendering/RacePresentation/VehicleArtIdentity.h"

#include <array>

#include "RacerRendering/RacePresentation/RacerVehicleBody.h"

namespace RacerRendering::VehicleArtIdentity {

namespace {
bool hasOwnArtPrefix(std::string_view id) { return id.starts_with("pro-") || id.starts_with("legend-"); }
}  // namespace

std::string artVehicleID(std::string_view vehicleID) {
    const std::string_view body = racerVehicleBodyText(racerVehicleBody(vehicleID));
    // "pro-x-speed" has the body speed, but "x-speed" is not "speed", so it gets the plain "speed"
    // art.
    if (vehicleID.starts_with("pro-") && vehicleID.substr(4) == body) return std::string(vehicleID);
    if (vehicleID.starts_with("legend-") && vehicleID.substr(7) == body) return std::string(vehicleID);
    return std::string(body);
}

std::string artVehicleIDForCacheKey(std::string_view cacheKey) {
    static constexpr std::array<std::string_view, 5> prefixes{"VehicleShowroom-", "VehicleThumb-", "PlayerRear-",
                                                              "ZeroRear-", "ZeroThumb-"};
    for (const auto prefix : prefixes) {
        if (cacheKey.starts_with(prefix)) {
            cacheKey.remove_prefix(prefix.size());
            break;
        }
    }
    return artVehicleID(cacheKey);
}

bool hasOwnArt(std::string_view vehicleID) {
    // The prefix test is needed because a plain "speed" is also its own art ID.
    return hasOwnArtPrefix(vehicleID) && artVehicleID(vehicleID) == vehicleID;
}

}  // namespace RacerRendering::VehicleArtIdentity
