#pragma once
// A vehicle's strength by its characteristic, as every garage view reads it.

#include "RavuzUzov/Economy/UpgradeLevels.h"
#include "RavuzUzov/Race/RaceRecords.h"

namespace RacerUI {

inline double strengthValue(const RavuzUzov::VehicleStatistics& statistics,
                            RavuzUzov::VehicleCharacteristic characteristic) {
    switch (characteristic) {
    case RavuzUzov::VehicleCharacteristic::speed: return statistics.speed;
    case RavuzUzov::VehicleCharacteristic::acceleration: return statistics.acceleration;
    case RavuzUzov::VehicleCharacteristic::handling: return statistics.handling;
    case RavuzUzov::VehicleCharacteristic::ruggedness: return statistics.ruggedness;
    }
    return 0;
}

}  // namespace RacerUI
