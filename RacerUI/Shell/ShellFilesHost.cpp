// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerUI/Shell/ShellFilesHost.h"

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/Shell/ProfileChooser.h"
#include "RacerUI/Shell/RacerGrownUps.h"
#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI {

RavuzUzov::RacerTheme ShellFilesHost::theme() const { return model_.theme(); }

const std::vector<RacerStorage::ProfileState>& ShellFilesHost::profiles() const { return model_.profiles(); }

// The four looks are matched by position: frame, badge, helmet, outfit. They are looked up for the
// racer passed in, which need not be the current one.
AvatarStyle ShellFilesHost::avatarStyle(const RacerStorage::ProfileState& racer) const {
    using RavuzUzov::CosmeticSlot;
    return {model_.cosmetic(CosmeticSlot::frame, racer), model_.cosmetic(CosmeticSlot::badge, racer),
            model_.cosmetic(CosmeticSlot::helmet, racer), model_.cosmetic(CosmeticSlot::outfit, racer)};
}

std::int64_t ShellFilesHost::trophyCount(const RacerStorage::ProfileState& racer) const {
    // The namespace is needed: the bare name would find this method and call itself without end.
    return RacerUI::trophyCount(racer);
}

bool ShellFilesHost::hasSync() const { return model_.sync() != nullptr; }

// The grant is tested against the scope of the whole app, not that of a single racer.
bool ShellFilesHost::grantHolds(const RacerStorage::AdultGrant& grant) const {
    return model_.access().holds(grant, RacerStorage::AdultScope::app());
}

// Unlike the two methods below, a missing sync controller is no exception here: the model returns
// an unreadable refusal as the preview's value.
RacerFilePreview ShellFilesHost::previewRacerFile(std::string_view bytes) const { return model_.previewRacerFile(bytes); }

RacerStorage::ProfileState ShellFilesHost::addFromFile(const RacerStorage::RacerImportPreview& preview, bool separate,
                                                       const RacerStorage::AdultGrant& grant) {
    // Checked first, so without a sync controller the call throws before the preview or grant is
    // used.
    if (!model_.sync()) throw RacerStorage::StorageError::recoveryRequired();
    return model_.sync()->addFromFile(preview, separate, grant);
}

RacerStorage::ProfileState ShellFilesHost::updateFromFile(const RacerStorage::RacerImportPreview& preview,
                                                          const RacerStorage::AdultGrant& grant) {
    // The same guard as in addFromFile; callers of either must be ready for the exception.
    if (!model_.sync()) throw RacerStorage::StorageError::recoveryRequired();
    return model_.sync()->updateFromFile(preview, grant);
}

RacerStorage::RacerProfileFile ShellFilesHost::exportRacerFile(const RavuzUzov::Uuid& profileID,
                                                               const RacerStorage::AdultGrant& grant) const {
    // A helper made for this one call joins the model with the grant, so the export runs under the
    // grant the caller passed and not a stored one.
    return RacerGrownUps{&model_, grant}.exportRacerFile(profileID);
}

// A file that cannot be read still becomes the incoming file, with empty bytes and a fresh ID, so
// the refusal appears at the preview.
void ShellFilesHost::receiveFile(const std::filesystem::path& file) { model_.receiveFile(file); }

void ShellFilesHost::setError(std::optional<std::string> message) { model_.setError(std::move(message)); }

void ShellFilesHost::playSelectCue() { model_.sound().audio().playCue(RacerRendering::RacerCue::select); }

bool ShellFilesHost::introCompleted() const { return model_.introCompleted(); }

void ShellFilesHost::completeIntro() { model_.completeIntro(); }

void ShellFilesHost::selectProfile(const RavuzUzov::Uuid& profileID) { model_.selectProfile(profileID); }

}  // namespace RacerUI
