// A racer's transfer file made for sending, a received file held against the racers here,
// and the grown-up's choice: add the racer (beside the one here when asked) or update the
// one here from a newer file.

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Sync/RacerSyncController.h"

namespace RacerStorage {

namespace {

// Stands where a summary expects a device name, for the two summaries built from a file's state
// instead of from a save on this computer.
constexpr const char* fileDeviceName = "File";

}  // namespace

RacerProfileFile RacerSyncController::racerFile(const RavuzUzov::Uuid& profileID, std::string_view game,
                                                const AdultGrant& grant) const {
    grownUpPreamble(grant, AdultScope::app());
    const ProfileState state = store_->liveState(profileID);
    // The state can come back for a deleted racer too, so the deletion is checked before a file is
    // made.
    if (state.deletedAt) throw StorageError::deletedProfile();
    return makeProfileFile(std::string(game), state);
}

RacerImportPreview RacerSyncController::previewFile(std::string_view data, std::string_view game) const {
    if (!store_) throw StorageError::recoveryRequired();
    RacerImportPreview preview;
    // Refusals of the decoder pass to the caller unchanged. The edition is compared before
    // deletion and validity, so a damaged racer from another edition is still reported as
    // wrongGame.
    preview.file = decodeProfileFile(data);
    const ProfileState& profile = preview.file.profile;
    if (preview.file.game != game) throw RacerProfileTransferError::wrongGame(preview.file.game);
    if (profile.deletedAt) throw RacerProfileTransferError::unreadable();
    try {
        profile.validate();
    } catch (...) {
        throw RacerProfileTransferError::unreadable();
    }
    const RavuzUzov::GameContent* catalogue = content_ ? &*content_ : &store_->content();
    preview.incoming = RacerSaveSummary::of(profile.id, profile, catalogue, fileDeviceName, false, profile.updatedAt);

    const auto target = store_->importTarget(profile);
    if (!target) return preview;
    const auto& [localID, replacement] = *target;

    const RacerProfileSyncStatus status = profileStatus(localID);
    // In these three states the save here is not looked up, which leaves `live` empty and ends in
    // the waiting relation below.
    const bool blocked = status == RacerProfileSyncStatus::needsChoice || status == RacerProfileSyncStatus::needsUpdate ||
                         status == RacerProfileSyncStatus::waitingForHistory;
    const std::optional<RacerSaveSummary> current = blocked ? std::nullopt : currentSave(localID);
    std::optional<ProfileState> live;
    if (current) {
        try {
            // A failed read is no error for the preview; it counts as waiting, which offers no
            // update.
            live = store_->liveState(localID);
        } catch (...) {
            live.reset();
        }
    }

    // Only the command ids are compared, not their receipts. With equal times but ids {A, B} here
    // and {A} in the file, the saves are not the same and the file is not later, so the result is
    // deviceIsNewer.
    const auto ledgerKeys = [](const ProfileState& state) {
        std::set<RavuzUzov::Uuid> keys;
        for (const auto& [commandID, receipt] : state.transactions) keys.insert(commandID);
        return keys;
    };
    if (!live) {
        preview.relation = RacerImportPreview::Relation::waiting;
    } else if (live->updatedAt == replacement.updatedAt && ledgerKeys(*live) == ledgerKeys(replacement)) {
        preview.relation = RacerImportPreview::Relation::sameSave;
    } else if (replacement.updatedAt > live->updatedAt) {
        preview.relation = RacerImportPreview::Relation::fileIsNewer;
    } else {
        preview.relation = RacerImportPreview::Relation::deviceIsNewer;
    }
    // Without a readable save here the file's own state fills the summary, and its id is then a
    // racer's id, not a save's. `updateFromFile` never uses that one, because canUpdate needs
    // fileIsNewer, which needs a current save.
    preview.existing = current ? current
                               : std::optional(RacerSaveSummary::of(replacement.id, replacement, catalogue, fileDeviceName,
                                                                    false, replacement.updatedAt));
    preview.canUpdate = !blocked && preview.relation == RacerImportPreview::Relation::fileIsNewer;
    preview.replacement = replacement;
    return preview;
}

ProfileState RacerSyncController::addFromFile(const RacerImportPreview& preview, bool separate, const AdultGrant& grant) {
    grownUpPreamble(grant, AdultScope::app());
    // The relation is the one found by the preview and is not worked out again; sameSave or
    // waiting also leads to a copy, even when `separate` is false.
    const ProfileState added = separate || preview.relation != RacerImportPreview::Relation::newRacer
                                   ? store_->addProfileCopy(preview.file.profile)
                                   : store_->addProfile(preview.file.profile);
    logger().notice("An adult added a racer from a file; the original save is kept in the file.");
    afterGrownUpChange();
    return added;
}

ProfileState RacerSyncController::updateFromFile(const RacerImportPreview& preview, const AdultGrant& grant) {
    // This must precede the grant check, whose scope is read from `existing`.
    if (!preview.existing || !preview.replacement || !preview.canUpdate) throw StorageError::staleRevision();
    grownUpPreamble(grant, AdultScope::profile(preview.existing->profileID));
    // The save id seen in the preview goes along, telling the store which save the choice was
    // based on. If the store throws, nothing is logged or refreshed.
    const ProfileState updated =
        store_->replaceWithImported(preview.existing->profileID, *preview.replacement, preview.existing->id);
    logger().notice("An adult updated a racer from a newer file; the replaced save is a kept backup.");
    afterGrownUpChange();
    return updated;
}

}  // namespace RacerStorage
