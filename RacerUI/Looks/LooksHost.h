#pragma once
// What the looks need of the shell that holds them: the catalogue, the edition and the current
// racer, the profile session's garage path with the reload and error wording (the purchase
// runner's host), whether the garage's Customize tab is on screen, the garage's focused
// vehicle (and a way to move it) and the racer's vehicles in garage order, the sound host and the announcer, the
// names of vehicles, and this device's customize record through the session. The shell model
// implements it; tests implement it with a fake.

#include <optional>
#include <string>
#include <vector>

#include "RacerRendering/RacerAudio/RacerCue.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Store/LocalCustomizeMetadata.h"
#include "RacerUI/Kit/PendingCommandRunner.h"
#include "RavuzUzov/Catalogue/CosmeticStyles.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

class LooksHost : public PendingCommandHost {
public:
    // None until the catalogue is loaded.
    virtual const RavuzUzov::GameContent* content() const = 0;
    virtual RavuzUzov::RacerTheme theme() const = 0;
    // The route is the garage and its tab is Customize.
    virtual bool isCustomizeTabShown() const = 0;
    // The vehicle the garage shows for the current racer; none without one.
    virtual std::optional<std::string> focusedVehicleID() const = 0;
    // The racer's own vehicles (those with upgrade levels), in garage order.
    virtual std::vector<std::string> ownedVehicleIDs() const = 0;
    virtual std::string vehicleName(const std::string& vehicleID) const = 0;
    // Moves the garage's focus to a vehicle of the racer (with the garage's cue when asked).
    virtual void setGarageFocus(const std::string& vehicleID, const std::optional<RavuzUzov::Uuid>& profileID,
                                bool playSound) = 0;
    virtual const std::vector<RacerStorage::ProfileState>& listedProfiles() const = 0;

    virtual void playCue(RacerRendering::RacerCue cue) = 0;
    virtual void playHorn(RavuzUzov::HornSound horn) = 0;
    virtual void playEngineSample(RavuzUzov::EngineSound sound) = 0;
    virtual void announce(const std::string& text) = 0;

    // Whether a profile session is open; the two record calls below need one.
    virtual bool hasSession() const = 0;
    // The stored record (empty when none is stored); throws when it cannot be read.
    virtual RacerStorage::LocalCustomizeMetadata storedCustomizeMetadata() = 0;
    // Checks and writes the record in one committed change; throws on failure.
    virtual void storeCustomizeMetadata(const RacerStorage::LocalCustomizeMetadata& record) = 0;
};

}  // namespace RacerUI
