#pragma once
// What the home model needs of the shell that holds it: the catalogue, the current racer,
// the racers listed, and the profile session's per-device experience record; for the launch
// pad, what the race flow, the garage, the looks and the collections say of the racer, and
// the ways from the launch pad to the other screens. The shell model implements it; tests
// implement it with a scripted fake.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Store/LocalExperienceMetadata.h"
#include "RacerRendering/RacePresentation/RaceVehicleLook.h"
#include "RacerUI/Kit/AgentZeroMachine.h"
#include "RacerUI/Kit/HomeRaceStatus.h"
#include "RavuzUzov/Catalogue/CosmeticDefinition.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/GameContent.h"

namespace RacerUI {

class HomeHost {
public:
    virtual ~HomeHost() = default;

    // Null without a catalogue.
    virtual const RavuzUzov::GameContent* content() const = 0;
    // Null without a current racer.
    virtual const RacerStorage::ProfileState* currentProfile() const = 0;
    virtual const std::vector<RacerStorage::ProfileState>& listedProfiles() const = 0;
    // Whether a profile session is open; the two record calls below need one.
    virtual bool hasSession() const = 0;
    // The stored record, empty when none is stored; throws when the store cannot be read.
    virtual RacerStorage::LocalExperienceMetadata storedExperienceMetadata() = 0;
    // Checks and writes the record in one committed change; throws on failure.
    virtual void storeExperienceMetadata(const RacerStorage::LocalExperienceMetadata& record) = 0;

    // --- The launch pad's reads -------------------------------------------------------------
    virtual RavuzUzov::RacerTheme theme() const = 0;
    // The current racer's save waits for a grown-up's choice between two saves.
    virtual bool isSavePaused() const = 0;
    // The current racer's captured race that is not settled yet.
    virtual bool hasActiveRace() const = 0;
    // The step towards the first trophy, and its line.
    virtual std::optional<HomeRaceStatus> homeRaceStatus() const = 0;
    virtual std::string showdownHintLine(HomeRaceStatus status) const = 0;
    virtual std::string coinsNeededLine() const = 0;
    virtual bool hasRaceVehicle() const = 0;
    virtual bool isMeterFull() const = 0;
    virtual std::int64_t starterVehiclePriceUnits() const = 0;
    virtual std::string vehicleName(const std::string& vehicleID) const = 0;
    // The look the racer has for a vehicle, and its words.
    virtual RacerRendering::RaceVehicleLook vehicleLook(const std::string& vehicleID) const = 0;
    virtual std::string lookDescription(const std::string& vehicleID) const = 0;
    // The cosmetic the racer wears in a profile slot, and a cosmetic's display name.
    virtual std::optional<RavuzUzov::CosmeticDefinition> profileCosmetic(RavuzUzov::CosmeticSlot slot) const = 0;
    virtual std::string cosmeticName(const std::string& id) const = 0;
    // The next showdown: its event, its course's style and name, where it stands in the
    // racer's seasons and the season's title from season 2 on.
    virtual std::optional<RavuzUzov::AssignedEvent> nextEvent() const = 0;
    virtual std::optional<RavuzUzov::CourseStyle> nextEventCourseStyle() const = 0;
    virtual std::string nextEventName() const = 0;
    virtual std::pair<std::int64_t, std::int64_t> seasonPosition() const = 0;  // season, showdown
    virtual std::int64_t showdownsPerSeason() const = 0;
    virtual std::string showdownTitle(std::int64_t season, std::int64_t showdown, const std::string& courseName) const = 0;
    // The machine Zarov Edur is shown driving at an event, the season book's rival included.
    virtual AgentZeroMachine agentZeroMachine(const std::string& eventID) const = 0;
    // The garage's cards, and how many of them the racer owns.
    virtual std::pair<std::int64_t, std::int64_t> garageCardCounts() const = 0;  // owned, all
    // The price of the cheapest next Turbo level of the goal vehicle.
    virtual std::optional<std::int64_t> goalTurboPriceUnits() const = 0;
    // The error sentence on screen.
    virtual std::optional<std::string> currentError() const = 0;
    virtual void setError(std::optional<std::string> message) = 0;

    // --- The launch pad's ways out ------------------------------------------------------------
    enum class Destination { preview, garage, trophies, practice };
    // Shows the screen unless it shows already.
    virtual void show(Destination destination) = 0;
    // The sticker book on its stickers tab.
    virtual void openStickerBook() = 0;
    virtual void openActiveRace() = 0;
    virtual void showStarterInGarage() = 0;
    virtual void showSelectedVehicleInGarage() = 0;
    // Saves the racer's symbol; a failure leaves its sentence in the error.
    virtual void setAvatarSymbol(const std::string& avatarID, const std::optional<RavuzUzov::Uuid>& profileID) = 0;
};

}  // namespace RacerUI
