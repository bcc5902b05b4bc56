// The shell model behind the looks model.
#include "RacerUI/Shell/ShellLooksHost.h"

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Kit/Announcer.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/Shell/SessionCommandPath.h"

namespace RacerUI {

ShellLooksHost::ShellLooksHost(RacerShellModel& model) : model_(model) {}

// Kept out of the header, where SessionCommandPath is an incomplete type that unique_ptr could not
// delete.
ShellLooksHost::~ShellLooksHost() = default;

// Wraps the session of this moment, never a remembered one, so a replaced session is picked up on
// the next call. That call also destroys the path handed out before; without a session the result
// is null and the old path stays in path_.
ProfileCommandPath* ShellLooksHost::commandPath() {
    if (!model_.session()) return nullptr;
    path_ = std::make_unique<SessionCommandPath>(model_.session());
    return path_.get();
}

bool ShellLooksHost::reloadDurableState() { return model_.reloadDurableState(); }

const RacerStorage::ProfileState* ShellLooksHost::currentProfile() const {
    const auto& profile = model_.profile();
    // Null stands for no current racer. The address belongs to the shell model and must not be
    // held across a reload.
    return profile ? &*profile : nullptr;
}

std::string ShellLooksHost::errorMessage(const std::exception& error) const { return model_.errorMessage(error); }

void ShellLooksHost::setError(std::optional<std::string> message) { model_.setError(std::move(message)); }

RavuzUzov::Uuid ShellLooksHost::newOperationID() {
    return RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared());
}

const RavuzUzov::GameContent* ShellLooksHost::content() const {
    const auto& content = model_.content();
    return content ? &*content : nullptr;
}

RavuzUzov::RacerTheme ShellLooksHost::theme() const { return model_.theme(); }

bool ShellLooksHost::isCustomizeTabShown() const {
    // Both conditions count, because the garage's tab is separate from the route: with the tab on
    // customize but the route at home, the answer is false.
    return model_.route() == RacerRoute::garage && model_.garage().garageTab() == GarageTab::customize;
}

std::optional<std::string> ShellLooksHost::focusedVehicleID() const {
    // Without a current racer there is no focus to report, whatever the garage model still holds.
    if (!model_.profile()) return std::nullopt;
    return model_.garage().focusedVehicleID();
}

void ShellLooksHost::setGarageFocus(const std::string& vehicleID, const std::optional<RavuzUzov::Uuid>& profileID,
                                    bool playSound) {
    model_.garage().setGarageFocus(vehicleID, profileID, playSound);
}

std::vector<std::string> ShellLooksHost::ownedVehicleIDs() const {
    // The garage also lists vehicles the racer may buy; only those with levels are its own.
    std::vector<std::string> out;
    // Walks the garage's entries in their order and keeps that order. Entries A owned, B for sale
    // and C owned give A, C; a racer with no owned entry gives an empty list.
    for (const auto& entry : model_.garage().ownedVehicleEntries()) {
        if (entry.isOwned()) out.push_back(entry.id);
    }
    return out;
}

std::string ShellLooksHost::vehicleName(const std::string& vehicleID) const { return model_.vehicleName(vehicleID); }

const std::vector<RacerStorage::ProfileState>& ShellLooksHost::listedProfiles() const { return model_.profiles(); }

void ShellLooksHost::playCue(RacerRendering::RacerCue cue) { model_.sound().audio().playCue(cue); }

void ShellLooksHost::playHorn(RavuzUzov::HornSound horn) { model_.sound().audio().playHorn(horn); }

void ShellLooksHost::playEngineSample(RavuzUzov::EngineSound sound) { model_.sound().audio().playEngineSample(sound); }

// Goes to the process-wide announcer, not through the sound host as the cues above do.
// fromStdString reads the text as UTF-8.
void ShellLooksHost::announce(const std::string& text) { Announcer::shared().announce(QString::fromStdString(text)); }

bool ShellLooksHost::hasSession() const { return model_.session() != nullptr; }

// Needs a session: the pointer is used without a check, so callers ask hasSession() first.
RacerStorage::LocalCustomizeMetadata ShellLooksHost::storedCustomizeMetadata() {
    return model_.session()->customizeMetadata();
}

// Has the same precondition as the read above. The whole record is handed over, so start from the
// stored one when changing a part of it.
void ShellLooksHost::storeCustomizeMetadata(const RacerStorage::LocalCustomizeMetadata& record) {
    model_.session()->saveCustomizeMetadata(record);
}

}  // namespace RacerUI
