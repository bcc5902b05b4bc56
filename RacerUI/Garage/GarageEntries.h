#pragma once
// The garage's list of vehicles and its focus, worked out afresh from the catalogue and the
// current racer: the catalogue's vehicles the racer may see (every class open to it, and
// whatever it owns), then the vehicles the racer owns, drives or saves for that the list
// does not cover, without a definition. Nothing here fails: a vehicle the catalogue refuses
// only loses its strengths.

#include <optional>
#include <string>
#include <vector>

#include "RavuzUzov/Catalogue/GameContent.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/Garage/GarageEntry.h"

namespace RacerUI {

// Every entry in garage order; empty without a catalogue. Without a racer nothing is owned,
// selected or saved for.
std::vector<GarageEntry> garageEntries(const RavuzUzov::GameContent* content, const RacerStorage::ProfileState* racer);
// The entries with a definition and strengths, owned or not, in garage order.
std::vector<GarageEntry> showableEntries(std::vector<GarageEntry> entries);
// The others, in garage order.
std::vector<GarageEntry> unavailableEntries(std::vector<GarageEntry> entries);

// The vehicle the garage shows: the racer's own focus when it is showable, else its
// selected vehicle, else its goal, else the first showable entry, else "balanced".
std::string focusedVehicleID(const std::vector<GarageEntry>& showable, const std::optional<GarageFocus>& focus,
                             const RacerStorage::ProfileState* racer);

// The vehicle `step` entries away from the focused one, wrapping both ways; none when the
// focused vehicle is not showable.
std::optional<std::string> steppedVehicleID(const std::vector<GarageEntry>& showable, const std::string& focused,
                                            std::int64_t step);

}  // namespace RacerUI
