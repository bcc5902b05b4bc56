#pragma once
// Which vehicle art a vehicle ID uses. Only "pro-" or "legend-" followed by a body name
// has art of its own; every other ID (catalogue vehicles, custom pro machines, the rival's
// zero machines) is drawn with its body's plain art.

#include <string>
#include <string_view>

namespace RacerRendering::VehicleArtIdentity {

// The ID itself for "pro-<body>" and "legend-<body>", else the raw name of the ID's body.
std::string artVehicleID(std::string_view vehicleID);
// The art ID of a cached picture's name: the first of the prefixes "VehicleShowroom-",
// "VehicleThumb-", "PlayerRear-", "ZeroRear-", "ZeroThumb-" that the key begins with is
// dropped, then artVehicleID of the rest.
std::string artVehicleIDForCacheKey(std::string_view cacheKey);
// True for an ID that begins "pro-" or "legend-" and is its own art ID.
bool hasOwnArt(std::string_view vehicleID);

}  // namespace RacerRendering::VehicleArtIdentity
