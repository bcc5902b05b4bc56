#pragma once
// A priced garage purchase: a vehicle or one upgrade level, for one racer. Its ID becomes the
// store command's ID, so a purchase sent again is recognised by the store. Not the economy's
// offer of the same name: this one is what the coin-shop sheet confirms.

#include <cstdint>
#include <string>

#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"
#include "RacerStorage/Profile/ProfileCommand.h"

namespace RacerUI {

struct GarageOffer {
    struct Item {
        enum class Kind { vehicle, upgrade };

        Kind kind = Kind::vehicle;
        RavuzUzov::VehicleCharacteristic characteristic = RavuzUzov::VehicleCharacteristic::speed;  // upgrade only
        std::int64_t level = 0;  // upgrade only: the level the purchase reaches, from 1

        static Item vehicle() { return {}; }
        static Item upgrade(RavuzUzov::VehicleCharacteristic characteristic, std::int64_t level) {
            return {Kind::upgrade, characteristic, level};
        }
        bool isVehicle() const { return kind == Kind::vehicle; }

        friend bool operator==(const Item&, const Item&) = default;
    };

    RavuzUzov::Uuid id;
    RavuzUzov::Uuid profileID;
    std::string vehicleID;
    Item item;
    std::int64_t priceUnits = 0;  // points units, 16 to a coin

    friend bool operator==(const GarageOffer&, const GarageOffer&) = default;
};

// The store command that buys the offer: buyVehicle, or buyUpgrade to the offer's level.
RacerStorage::ProfileCommand storeCommand(const GarageOffer& offer);

}  // namespace RacerUI
