#pragma once
// One purchase the store confirmed, for the garage's celebration.

#include <cstdint>
#include <string>

#include "RavuzUzov/Base/Uuid.h"
#include "RacerUI/Garage/GarageOffer.h"

namespace RacerUI {

struct GaragePurchaseEvent {
    RavuzUzov::Uuid id;  // the receipt's command ID, which is the offer's ID
    RavuzUzov::Uuid profileID;
    std::string vehicleID;
    GarageOffer::Item item;
    std::int64_t pointsDelta = 0;  // the change of the racer's coins in points units; negative

    friend bool operator==(const GaragePurchaseEvent&, const GaragePurchaseEvent&) = default;
};

}  // namespace RacerUI
