// The shell model behind the grown-up sync cards.
#include "RacerUI/Shell/ShellSyncViewsHost.h"

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI {

using RacerStorage::RacerSyncController;

namespace {

// The controller for an action; none is the store not being open.
RacerSyncController& actingController(const std::shared_ptr<RacerSyncController>& sync) {
    // Stops here because dereferencing an empty shared pointer would be undefined. The caller gets
    // a StorageError, where the reads below return an empty value instead.
    if (!sync) throw RacerStorage::StorageError::recoveryRequired();
    // The reference does not share ownership, so callers use it within the same expression that
    // fetched the pointer and do not store it.
    return *sync;
}

}  // namespace

RavuzUzov::RacerTheme ShellSyncViewsHost::theme() const { return model_.theme(); }

// Builds a fresh list on each call, in the model's order, holding just the id and the display
// name. The cards get copies, so a later change in the model does not show until they ask again.
std::vector<RacerSyncViews::SyncViewsProfile> ShellSyncViewsHost::profiles() const {
    std::vector<RacerSyncViews::SyncViewsProfile> profiles;
    profiles.reserve(model_.profiles().size());
    for (const auto& profile : model_.profiles())
        profiles.push_back({profile.id, QString::fromStdString(profile.settings.name)});
    return profiles;
}

// An absent notice stays absent, and a notice with empty text stays a notice. The two are not
// merged on the way from std::string to QString, nor on the way back in setSyncNotice.
std::optional<QString> ShellSyncViewsHost::syncNotice() const {
    const auto& notice = model_.syncNotice();
    return notice ? std::optional(QString::fromStdString(*notice)) : std::nullopt;
}

void ShellSyncViewsHost::setSyncNotice(std::optional<QString> notice) {
    model_.setSyncNotice(notice ? std::optional(notice->toStdString()) : std::nullopt);
}

// Tells a missing controller apart from one with nothing to report, which the fallback values of
// the reads below cannot do.
bool ShellSyncViewsHost::hasSync() const { return model_.sync() != nullptr; }

RacerStorage::RacerSyncStatus ShellSyncViewsHost::status() const {
    const auto& sync = model_.sync();
    // Without a controller the card gets a default-constructed status, so what it shows then is
    // decided by the defaults of RacerSyncStatus.
    return sync ? sync->status() : RacerStorage::RacerSyncStatus{};
}

RacerStorage::RacerProfileSyncStatus ShellSyncViewsHost::profileStatus(const RavuzUzov::Uuid& profileID) const {
    const auto& sync = model_.sync();
    // A profile counts as local only when there is no controller, whatever its id; the id is not
    // checked against the model's profiles here.
    return sync ? sync->profileStatus(profileID) : RacerStorage::RacerProfileSyncStatus::localOnly;
}

std::int64_t ShellSyncViewsHost::profilesWaitingForUpdate() const {
    const auto& sync = model_.sync();
    // Zero stands both for nothing waiting and for no controller.
    return sync ? sync->profilesWaitingForUpdate() : 0;
}

std::optional<RacerStorage::RacerAccountNotice> ShellSyncViewsHost::accountNotice() const {
    const auto& sync = model_.sync();
    return sync ? sync->accountNotice() : std::nullopt;
}

std::vector<RacerStorage::RacerSaveSummary> ShellSyncViewsHost::competingSaves(const RavuzUzov::Uuid& profileID) const {
    const auto& sync = model_.sync();
    return sync ? sync->competingSaves(profileID) : std::vector<RacerStorage::RacerSaveSummary>{};
}

std::vector<RavuzUzov::Uuid> ShellSyncViewsHost::allKeptBackups() const {
    const auto& sync = model_.sync();
    return sync ? sync->allKeptBackups() : std::vector<RavuzUzov::Uuid>{};
}

std::vector<RacerStorage::RacerKeptBackup> ShellSyncViewsHost::keptBackups(const RavuzUzov::Uuid& profileID) const {
    const auto& sync = model_.sync();
    return sync ? sync->keptBackups(profileID) : std::vector<RacerStorage::RacerKeptBackup>{};
}

std::vector<std::pair<RavuzUzov::Uuid, std::vector<RacerStorage::RacerKeptBackup>>> ShellSyncViewsHost::keptBackupLists()
    const {
    const auto& sync = model_.sync();
    // The fallback spells out the full type because both branches of the conditional must agree on
    // one, and a bare pair of braces is not allowed there.
    return sync ? sync->keptBackupLists()
                : std::vector<std::pair<RavuzUzov::Uuid, std::vector<RacerStorage::RacerKeptBackup>>>{};
}

std::optional<RacerStorage::RacerSaveSummary> ShellSyncViewsHost::currentSave(const RavuzUzov::Uuid& profileID) const {
    const auto& sync = model_.sync();
    return sync ? sync->currentSave(profileID) : std::nullopt;
}

std::vector<RacerStorage::RacerSetAsideAccount> ShellSyncViewsHost::setAsideAccounts() const {
    const auto& sync = model_.sync();
    return sync ? sync->setAsideAccounts() : std::vector<RacerStorage::RacerSetAsideAccount>{};
}

// Does nothing, and reports nothing, when there is no controller. The same holds for
// dismissAccountNotice, unlike the two actions at the end that throw.
void ShellSyncViewsHost::syncAllNow() {
    // The pass holds the controller while it runs; its outcome shows in the status.
    if (const auto& sync = model_.sync()) sync->syncAllNow();
}

void ShellSyncViewsHost::dismissAccountNotice() {
    if (const auto& sync = model_.sync()) sync->dismissAccountNotice();
}

// Throws recoveryRequired without a controller, since a silent return would look like a finished
// restore. Errors thrown by the controller are not caught here either, so the caller has to handle
// both.
void ShellSyncViewsHost::restoreBackup(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& backupID,
                                       const RavuzUzov::Uuid& expectedHead, const RacerStorage::AdultGrant& grant) {
    actingController(model_.sync()).restoreBackup(profileID, backupID, expectedHead, grant);
}

// Has an id to return and no neutral value for it, so a missing controller must end in the
// exception. The returned id is the controller's own answer, passed on unchanged.
RavuzUzov::Uuid ShellSyncViewsHost::copySetAsideProfile(const std::string& accountID, const RavuzUzov::Uuid& profileID,
                                                        const RacerStorage::AdultGrant& grant) {
    return actingController(model_.sync()).copySetAsideProfile(accountID, profileID, grant);
}

}  // namespace RacerUI
