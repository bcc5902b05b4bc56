#pragma once
// A garage vehicle as the economy sells it: what the catalogue offers for one vehicle.
// The catalogue builds it (GarageVehicle::offer); the economy never reads the catalogue.

#include <cstdint>
#include <vector>

#include "RavuzUzov/Economy/VehicleDefinition.h"

namespace RavuzUzov {

struct GarageOffer {
    // The vehicle with its price; a standard vehicle without its Turbo stage, the higher
    // classes whole. Validated before the vehicle is sold.
    VehicleDefinition definition;
    // The price in points of each upgrade level of any one characteristic, every stage
    // included, in level order; its length is the number of levels.
    std::vector<std::int64_t> levelPrices;

    friend bool operator==(const GarageOffer&, const GarageOffer&) = default;
};

}  // namespace RavuzUzov
