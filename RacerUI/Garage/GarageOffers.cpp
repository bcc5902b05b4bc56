// The plain rules of garage offers: the store command of an offer and the hero button's choice.
#include "RacerUI/Garage/GarageHeroAction.h"
#include "RacerUI/Garage/GarageOffer.h"

#include "RavuzUzov/Economy/EconomyPricing.h"

namespace RacerUI {

RacerStorage::ProfileCommand storeCommand(const GarageOffer& offer) {
    using RacerStorage::ProfileCommand;
    if (offer.item.isVehicle()) return ProfileCommand::BuyVehicle{offer.vehicleID};
    // The item's characteristic and level are read only for an upgrade, where the level is the one
    // to reach, not a number of steps to add.
    return ProfileCommand::BuyUpgrade{offer.vehicleID, offer.item.characteristic, offer.item.level};
}

std::optional<std::int64_t> vehiclePriceUnits(const RavuzUzov::VehicleDefinition& definition) {
    return RavuzUzov::EconomyPricing::costUnits(definition.pricePoints);
}

// Tests ownership before the price, so an owned vehicle needs no valid price. At a price of 1600
// units, 1600 available gives buy at 1600, while 1599 gives saveFor, or earnCoins when the vehicle
// is already the goal.
std::optional<GarageHeroAction> heroAction(const GarageEntry& entry, std::int64_t availableUnits) {
    using Kind = GarageHeroAction::Kind;
    if (!entry.definition) return std::nullopt;
    if (entry.isOwned()) return GarageHeroAction::of(entry.isSelected ? Kind::race : Kind::select);
    const auto price = vehiclePriceUnits(*entry.definition);
    if (!price) return std::nullopt;
    if (*price <= availableUnits) return GarageHeroAction::buy(*price);
    return GarageHeroAction::of(entry.isGoal ? Kind::earnCoins : Kind::saveFor);
}

}  // namespace RacerUI
