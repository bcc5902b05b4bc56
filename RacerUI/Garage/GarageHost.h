#pragma once
// What the garage needs of the shell that holds it: the catalogue and the current racer, the
// upgrade rules over them, the profile session's garage path, the reload, the error wording,
// the savings goal, the sound host, the route to the garage, and the next showdown with
// Zarov Edur's machine and both racers' levels, the edition's names, and the routes a garage
// button leads to. The shell model implements it; tests implement it with a scripted fake.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "RacerRendering/RacePresentation/RaceVehicleLook.h"
#include "RacerRendering/RacerAudio/RacerCue.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/Garage/GarageCommandSession.h"
#include "RacerUI/Kit/AgentZeroMachine.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/ExperienceRules.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/GarageVehicle.h"

namespace RacerUI {

class GarageHost {
public:
    virtual ~GarageHost() = default;

    // --- The shell model -------------------------------------------------------------------
    // None until the catalogue is loaded.
    virtual const RavuzUzov::GameContent* content() const = 0;
    // None while no racer is chosen.
    virtual const RacerStorage::ProfileState* currentProfile() const = 0;
    // Shows the garage screen unless it shows already.
    virtual void showGarage() = 0;
    // A fresh random operation ID for a new offer.
    virtual RavuzUzov::Uuid newOperationID() = 0;
    // The edition the shell was made for.
    virtual RavuzUzov::RacerTheme theme() const = 0;
    // A vehicle's name in the edition, else its ID capitalised.
    virtual std::string vehicleName(const std::string& vehicleID) const = 0;
    // The look the racer's vehicle is drawn in wherever it is pictured (the standard look for a
    // vehicle the racer has not dressed).
    virtual RacerRendering::RaceVehicleLook vehicleLook(const std::string& vehicleID) const = 0;
    // The routes a garage button leads to; each is set only when it is not shown already.
    virtual bool showsPractice() const = 0;
    virtual void showPractice() = 0;
    virtual void showPreview() = 0;
    // Ends the looks' try-ons of a vehicle and of the racer's profile (the garage was left).
    virtual void endTryOns() = 0;
    // Makes the vehicle the racer's selected one and reloads, with the select cue when it is.
    virtual void selectVehicle(const std::string& vehicleID, const RavuzUzov::Uuid& profileID) = 0;

    // --- The upgrade rules over the catalogue and the current racer ---------------------------
    // The highest level of a strength that can be bought now (Turbo levels once the Gold Cup
    // is won).
    virtual std::int64_t unlockedMaximumLevel(const std::string& vehicleID) const = 0;
    // Points units of a level that can be bought now; none otherwise.
    virtual std::optional<std::int64_t> upgradePrice(const std::string& vehicleID, std::int64_t level) const = 0;
    // Whether the level is a Turbo level.
    virtual bool levelNeedsGoldCup(const std::string& vehicleID, std::int64_t level) const = 0;
    // Whether the racer may buy vehicles of the class; false without the depth catalogue.
    virtual bool isClassOpen(RavuzUzov::VehicleClass vehicleClass) const = 0;
    // The depth catalogue's vehicle of that ID; none without one.
    virtual const RavuzUzov::GarageVehicle* garageVehicle(const std::string& vehicleID) const = 0;
    // All levels of a strength, Turbo levels included.
    virtual std::int64_t maximumUpgradeLevel(const std::string& vehicleID) const = 0;
    // Whether the racer has won Zarov Edur's Gold Cup.
    virtual bool hasGoldCup() const = 0;
    // "level 2 of 5", "level 3 of 5, Turbo locked", "level 4 of 5, Turbo".
    virtual std::string upgradeLevelLabel(const std::string& vehicleID, std::int64_t level) const = 0;
    // The celebration's title of a level bought: "Handling upgraded!", "Turbo Handling!" or
    // "Handling maxed!".
    virtual std::string upgradeTitle(RavuzUzov::VehicleCharacteristic characteristic, const std::string& vehicleID,
                                     std::int64_t level) const = 0;
    // The Turbo hint for the strengths that help; none when there is nothing to say.
    virtual std::optional<std::string> turboHint(const std::string& vehicleID,
                                                 const std::vector<RavuzUzov::VehicleCharacteristic>& stats) const = 0;

    // --- The profile session ----------------------------------------------------------------
    // None without a profile session.
    virtual GarageCommandSession* garageSession() = 0;
    // Reloads the racers from the session; false (with the reload's own report) on failure.
    virtual bool reloadDurableState() = 0;
    // The sentence of an error: a session error's by its kind, any other the general one.
    virtual std::string errorMessage(const std::exception& error) const = 0;
    // The error sentence on screen; none without one.
    virtual std::optional<std::string> currentError() const = 0;
    virtual void setError(std::optional<std::string> message) = 0;
    // Saves the racer's savings goal and reloads; a failure leaves its sentence in the error.
    virtual void setSavingsGoal(const std::string& vehicleID, const RavuzUzov::Uuid& profileID) = 0;

    // --- The sound host -----------------------------------------------------------------------
    virtual void playCue(RacerRendering::RacerCue cue) = 0;

    // --- The next showdown --------------------------------------------------------------------
    // The catalogue event at the racer's progression index; none without one.
    virtual std::optional<RavuzUzov::AssignedEvent> nextEvent() const = 0;
    // The style of that event's course; none when the catalogue has no course for it.
    virtual std::optional<RavuzUzov::CourseStyle> nextEventCourseStyle() const = 0;
    virtual std::string nextEventName() const = 0;
    // The rival the racer meets at its next showdown; none when it cannot be looked up.
    virtual std::optional<RavuzUzov::RaceParticipant> zeroMachine() const = 0;
    // The machine Zarov Edur is shown driving at an event.
    virtual AgentZeroMachine agentZeroMachine(const std::string& eventID,
                                              const std::optional<RavuzUzov::RaceParticipant>& rival) const = 0;
    // The racer's experience and level, and Zarov Edur's level; none when not known.
    virtual std::optional<RavuzUzov::ExperienceRules::Progress> experienceProgress() const = 0;
    virtual std::optional<std::int64_t> agentZeroLevel() const = 0;
};

}  // namespace RacerUI
