#pragma once
// What the garage's big button offers for a vehicle, and the rule that picks it.

#include <cstdint>
#include <optional>

#include "RacerUI/Garage/GarageEntry.h"

namespace RacerUI {

struct GarageHeroAction {
    enum class Kind { buy, saveFor, earnCoins, select, race };

    Kind kind = Kind::race;
    std::int64_t priceUnits = 0;  // buy only

    static GarageHeroAction buy(std::int64_t priceUnits) { return {Kind::buy, priceUnits}; }
    static GarageHeroAction of(Kind kind) { return {kind, 0}; }

    friend bool operator==(const GarageHeroAction&, const GarageHeroAction&) = default;
};

// For a showable entry: race or select an owned vehicle; buy one the racer can pay for, or
// save for it (earn coins when it is the goal already). None for an entry without a
// definition or whose price has no points units.
std::optional<GarageHeroAction> heroAction(const GarageEntry& entry, std::int64_t availableUnits);

// Points units of a catalogue vehicle's price; none for a price the economy does not accept.
std::optional<std::int64_t> vehiclePriceUnits(const RavuzUzov::VehicleDefinition& definition);

}  // namespace RacerUI
