#pragma once
// How far the racer has come in their highest open vehicle class: the upgrade levels bought
// and possible over the vehicles of that class, Turbo levels counted in both.

#include <cstdint>

#include "RavuzUzov/Catalogue/GarageVehicle.h"

namespace RacerUI {

struct ClassProgress {
    std::int64_t owned = 0;
    std::int64_t total = 0;
    RavuzUzov::VehicleClass vehicleClass = RavuzUzov::VehicleClass::standard;

    friend bool operator==(const ClassProgress&, const ClassProgress&) = default;
};

}  // namespace RacerUI
