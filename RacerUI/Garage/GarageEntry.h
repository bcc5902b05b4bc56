#pragma once
// One card of the garage: a vehicle the child may look at, buy or drive, with what the racer
// has of it; and the focus, the vehicle the garage shows for one racer.

#include <optional>
#include <string>

#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"
#include "RavuzUzov/Economy/VehicleDefinition.h"

namespace RacerUI {

struct GarageEntry {
    std::string id;
    // None for a vehicle the catalogue's list does not offer (owned, selected or the goal).
    std::optional<RavuzUzov::VehicleDefinition> definition;
    // Present exactly when the racer owns the vehicle: ownership is read from this alone.
    std::optional<RavuzUzov::UpgradeLevels> levels;
    // The strengths raised by the owned levels (base strengths when not owned); none without
    // a definition or when the catalogue refuses the vehicle.
    std::optional<RavuzUzov::VehicleStatistics> statistics;
    bool isSelected = false;
    bool isGoal = false;

    bool isOwned() const { return levels.has_value(); }
    // A showable entry has a card; the rest are unavailable.
    bool isShowable() const { return definition && statistics; }

    friend bool operator==(const GarageEntry&, const GarageEntry&) = default;
};

// The vehicle focused in the garage and for whom; a focus of another racer is ignored.
struct GarageFocus {
    RavuzUzov::Uuid profileID;
    std::string vehicle;
    friend bool operator==(const GarageFocus&, const GarageFocus&) = default;
};

}  // namespace RacerUI
