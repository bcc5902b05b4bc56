/*
 * Adapts the shell model to the interface that the sync cards call, and keeps no state of its own.
 * Every call goes through the one model reference, so an answer reflects the model at that moment.
 * Reads that need the sync controller fall back to an empty or neutral value when the model has
 * none. Of the actions, syncAllNow and dismissAccountNotice then do nothing, while restoreBackup
 * and copySetAsideProfile throw.
 */
#pragma once
// The shell model and its sync controller as the grown-up sync cards see them.

#include "RacerUI/RacerSyncViews/SyncViewsHost.h"

namespace RacerUI {

// A forward declaration is enough here because the header only binds a reference; the source file
// includes the full model.
class RacerShellModel;

class ShellSyncViewsHost final : public RacerSyncViews::SyncViewsHost {
public:
    explicit ShellSyncViewsHost(RacerShellModel& model) : model_(model) {}

    RavuzUzov::RacerTheme theme() const override;
    std::vector<RacerSyncViews::SyncViewsProfile> profiles() const override;
    std::optional<QString> syncNotice() const override;
    void setSyncNotice(std::optional<QString> notice) override;
    bool hasSync() const override;
    RacerStorage::RacerSyncStatus status() const override;
    RacerStorage::RacerProfileSyncStatus profileStatus(const RavuzUzov::Uuid& profileID) const override;
    std::int64_t profilesWaitingForUpdate() const override;
    std::optional<RacerStorage::RacerAccountNotice> accountNotice() const override;
    std::vector<RacerStorage::RacerSaveSummary> competingSaves(const RavuzUzov::Uuid& profileID) const override;
    std::vector<RavuzUzov::Uuid> allKeptBackups() const override;
    std::vector<RacerStorage::RacerKeptBackup> keptBackups(const RavuzUzov::Uuid& profileID) const override;
    std::vector<std::pair<RavuzUzov::Uuid, std::vector<RacerStorage::RacerKeptBackup>>> keptBackupLists() const override;
    std::optional<RacerStorage::RacerSaveSummary> currentSave(const RavuzUzov::Uuid& profileID) const override;
    std::vector<RacerStorage::RacerSetAsideAccount> setAsideAccounts() const override;
    void syncAllNow() override;
    void dismissAccountNotice() override;
    void restoreBackup(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& backupID,
                       const RavuzUzov::Uuid& expectedHead, const RacerStorage::AdultGrant& grant) override;
    RavuzUzov::Uuid copySetAsideProfile(const std::string& accountID, const RavuzUzov::Uuid& profileID,
                                        const RacerStorage::AdultGrant& grant) override;

private:
    // Not owned: the model has to outlive this host, and being a reference it cannot be pointed at
    // another model later.
    RacerShellModel& model_;
};

}  // namespace RacerUI
