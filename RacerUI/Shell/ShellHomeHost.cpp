// The shell model behind the home model.
#include "RacerUI/Shell/ShellHomeHost.h"

#include <algorithm>

#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/RaceModel/RaceReadiness.h"
#include "RacerUI/RaceModel/RaceScreensModel.h"
#include "RacerUI/RaceModel/RacerRaceFlow.h"
#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI {

// Borrowed from the model and null while no content is held; starterVehiclePriceUnits() passes
// that null on to its helper.
const RavuzUzov::GameContent* ShellHomeHost::content() const {
    const auto& content = model_.content();
    return content ? &*content : nullptr;
}

// Null without a current racer, so callers must test it before reading any field.
const RacerStorage::ProfileState* ShellHomeHost::currentProfile() const {
    const auto& profile = model_.profile();
    return profile ? &*profile : nullptr;
}

const std::vector<RacerStorage::ProfileState>& ShellHomeHost::listedProfiles() const { return model_.profiles(); }

// The guard for the two metadata calls below: they go straight through the session pointer, so
// they may be made only while this is true.
bool ShellHomeHost::hasSession() const { return model_.session() != nullptr; }

RacerStorage::LocalExperienceMetadata ShellHomeHost::storedExperienceMetadata() {
    return model_.session()->experienceMetadata();
}

// Has the same precondition as the read above, and replaces nothing in this host, which keeps no
// copy of the record.
void ShellHomeHost::storeExperienceMetadata(const RacerStorage::LocalExperienceMetadata& record) {
    model_.session()->saveExperienceMetadata(record);
}

// --- The launch pad's reads -----------------------------------------------------------------

RavuzUzov::RacerTheme ShellHomeHost::theme() const { return model_.theme(); }

// True only when there is a racer, sync exists and that racer's status is needsChoice. The order
// matters, since the last test uses both the racer's ID and the sync object. Without sync the
// answer is plainly false.
bool ShellHomeHost::isSavePaused() const {
    const auto& profile = model_.profile();
    return profile && model_.sync() &&
           model_.sync()->profileStatus(profile->id) == RacerStorage::RacerProfileSyncStatus::needsChoice;
}

bool ShellHomeHost::hasActiveRace() const { return model_.activeRace() != nullptr; }

std::optional<HomeRaceStatus> ShellHomeHost::homeRaceStatus() const { return model_.raceFlow().homeRaceStatus(); }

// The race flow answers with a QString; toStdString() turns it into UTF-8, so accents and symbols
// in the line survive.
std::string ShellHomeHost::showdownHintLine(HomeRaceStatus status) const {
    return model_.raceFlow().showdownHintLine(status).toStdString();
}

std::string ShellHomeHost::coinsNeededLine() const { return model_.raceFlow().coinsNeededLine().toStdString(); }

// The qualifier is needed: inside the class the bare name finds this member, which hides the free
// function of the same name. The same goes for starterVehiclePriceUnits().
bool ShellHomeHost::hasRaceVehicle() const { return RacerUI::hasRaceVehicle(currentProfile()); }

bool ShellHomeHost::isMeterFull() const { return model_.isMeterFull(); }

std::int64_t ShellHomeHost::starterVehiclePriceUnits() const { return RacerUI::starterVehiclePriceUnits(content()); }

std::string ShellHomeHost::vehicleName(const std::string& vehicleID) const { return model_.vehicleName(vehicleID); }

// The race screens hand the look over in a QVariant, and value() unpacks it. The type named here
// has to match what was stored, because a variant that can't be converted yields a default-built
// look and no error.
RacerRendering::RaceVehicleLook ShellHomeHost::vehicleLook(const std::string& vehicleID) const {
    return model_.raceScreens().vehicleLook(vehicleID).value<RacerRendering::RaceVehicleLook>();
}

// Stands in until the looks screens describe a look: every vehicle is as it came.
std::string ShellHomeHost::lookDescription(const std::string&) const { return "as it came"; }

std::optional<RavuzUzov::CosmeticDefinition> ShellHomeHost::profileCosmetic(RavuzUzov::CosmeticSlot slot) const {
    return model_.profileCosmetic(slot);
}

std::string ShellHomeHost::cosmeticName(const std::string& id) const { return model_.cosmeticName(id); }

std::optional<RavuzUzov::AssignedEvent> ShellHomeHost::nextEvent() const { return model_.nextEvent(); }

// Without a next course the result is empty, so the launch pad can tell that apart from any real
// style.
std::optional<RavuzUzov::CourseStyle> ShellHomeHost::nextEventCourseStyle() const {
    const auto course = model_.nextEventCourse();
    if (!course) return std::nullopt;
    return course->style;
}

std::string ShellHomeHost::nextEventName() const { return model_.nextEventName(); }

// Season first, showdown second: both are plain integers, so a swapped reading would not be caught
// by the compiler.
std::pair<std::int64_t, std::int64_t> ShellHomeHost::seasonPosition() const {
    const auto spot = model_.collections().seasonPosition();
    return {spot.season, spot.showdown};
}

std::int64_t ShellHomeHost::showdownsPerSeason() const {
    return model_.collections().seasonRules().showdownsPerSeason;
}

std::string ShellHomeHost::showdownTitle(std::int64_t season, std::int64_t showdown,
                                         const std::string& courseName) const {
    return model_.collections().showdownTitle(season, showdown, courseName);
}

// The rival is always the model's current zeroMachine(), which may be empty; the garage's version
// leaves that choice to its caller.
AgentZeroMachine ShellHomeHost::agentZeroMachine(const std::string& eventID) const {
    return model_.agentZeroMachine(eventID, model_.zeroMachine());
}

// Counts the owned entries first and the whole list second, since the list may also hold entries
// that are not owned. With 5 entries of which 2 are owned, the card gets {2, 5}.
std::pair<std::int64_t, std::int64_t> ShellHomeHost::garageCardCounts() const {
    const auto entries = model_.garage().ownedVehicleEntries();
    const auto owned = std::count_if(entries.begin(), entries.end(), [](const GarageEntry& e) { return e.isOwned(); });
    return {static_cast<std::int64_t>(owned), static_cast<std::int64_t>(entries.size())};
}

std::optional<std::int64_t> ShellHomeHost::goalTurboPriceUnits() const { return model_.collections().goalTurboPrice(); }

std::optional<std::string> ShellHomeHost::currentError() const { return model_.error(); }

void ShellHomeHost::setError(std::optional<std::string> message) { model_.setError(std::move(message)); }

// --- The launch pad's ways out ----------------------------------------------------------------

void ShellHomeHost::show(Destination destination) {
    // The fallback for a value that matches no case; each listed destination overwrites it.
    RacerRoute route = RacerRoute::home;
    switch (destination) {
        case Destination::preview: route = RacerRoute::preview; break;
        case Destination::garage: route = RacerRoute::garage; break;
        case Destination::trophies: route = RacerRoute::trophies; break;
        case Destination::practice: route = RacerRoute::practice; break;
    }
    // Skips the call when the screen is already showing, so a repeated tap doesn't set the same
    // route twice.
    if (model_.route() != route) model_.setRoute(route);
}

// Goes through the collections model instead of setting a route here, because the book has to open
// on a particular tab.
void ShellHomeHost::openStickerBook() { model_.collections().openStickerBook(StickerBookTab::stickers); }

// Passes the ID of the racer who is current at this moment, or an empty value without one, so the
// model can tell for whom the race was asked.
void ShellHomeHost::openActiveRace() {
    const auto* profile = currentProfile();
    model_.openActiveRace(profile ? std::optional(profile->id) : std::nullopt);
}

// Left to the garage model, which knows the vehicles; show() could only switch to the garage
// without pointing at one.
void ShellHomeHost::showStarterInGarage() { model_.garage().showStarterInGarage(); }

void ShellHomeHost::showSelectedVehicleInGarage() { model_.garage().showSelectedVehicleInGarage(); }

// Takes the racer's ID from the caller instead of looking up the current one, so the choice stays
// tied to the racer it was made for.
void ShellHomeHost::setAvatarSymbol(const std::string& avatarID, const std::optional<RavuzUzov::Uuid>& profileID) {
    model_.setAvatarSymbol(avatarID, profileID);
}

}  // namespace RacerUI
