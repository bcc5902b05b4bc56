#pragma once
// What the grown-up sync cards need of the shell that holds them: the edition, the racers in
// their order, the sync controller's reads and actions, and the shell's sync notice. The shell
// implements it over its model and controller; tests implement it with a fake. Main thread
// only, like the controller. Without a controller every read answers empty (local-only, off)
// and every action throws StorageError::recoveryRequired.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RacerStorage/Sync/RacerAccountNotice.h"
#include "RacerStorage/Sync/RacerKeptBackup.h"
#include "RacerStorage/Sync/RacerProfileSyncStatus.h"
#include "RacerStorage/Sync/RacerSaveSummary.h"
#include "RacerStorage/Sync/RacerSetAsideAccount.h"
#include "RacerStorage/Sync/RacerSyncStatus.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

#include <QString>

namespace RacerStorage {
struct AdultGrant;
}

namespace RacerUI::RacerSyncViews {

// A racer of this computer as the cards name it.
struct SyncViewsProfile {
    RavuzUzov::Uuid id;
    QString name;
};

class SyncViewsHost {
public:
    virtual ~SyncViewsHost() = default;

    virtual RavuzUzov::RacerTheme theme() const = 0;
    // Every racer of this computer, in the shell's order.
    virtual std::vector<SyncViewsProfile> profiles() const = 0;

    // The shell's confirmation sentence after a finished grown-up action; setting none when
    // there is none announces nothing.
    virtual std::optional<QString> syncNotice() const = 0;
    virtual void setSyncNotice(std::optional<QString> notice) = 0;

    // --- The sync controller -----------------------------------------------------------------
    virtual bool hasSync() const = 0;
    virtual RacerStorage::RacerSyncStatus status() const = 0;
    virtual RacerStorage::RacerProfileSyncStatus profileStatus(const RavuzUzov::Uuid& profileID) const = 0;
    virtual std::int64_t profilesWaitingForUpdate() const = 0;
    virtual std::optional<RacerStorage::RacerAccountNotice> accountNotice() const = 0;
    virtual std::vector<RacerStorage::RacerSaveSummary> competingSaves(const RavuzUzov::Uuid& profileID) const = 0;
    virtual std::vector<RavuzUzov::Uuid> allKeptBackups() const = 0;
    virtual std::vector<RacerStorage::RacerKeptBackup> keptBackups(const RavuzUzov::Uuid& profileID) const = 0;
    // Each racer of `allKeptBackups` with its list; a host that can read every list at once
    // (each save decoded once) answers it itself.
    virtual std::vector<std::pair<RavuzUzov::Uuid, std::vector<RacerStorage::RacerKeptBackup>>> keptBackupLists() const {
        std::vector<std::pair<RavuzUzov::Uuid, std::vector<RacerStorage::RacerKeptBackup>>> lists;
        for (const auto& profileID : allKeptBackups()) lists.emplace_back(profileID, keptBackups(profileID));
        return lists;
    }
    virtual std::optional<RacerStorage::RacerSaveSummary> currentSave(const RavuzUzov::Uuid& profileID) const = 0;
    virtual std::vector<RacerStorage::RacerSetAsideAccount> setAsideAccounts() const = 0;

    // Starts sending every current save again and returns at once.
    virtual void syncAllNow() = 0;
    virtual void dismissAccountNotice() = 0;
    // Both run to the end before they return and throw what the controller throws.
    virtual void restoreBackup(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& backupID,
                               const RavuzUzov::Uuid& expectedHead, const RacerStorage::AdultGrant& grant) = 0;
    virtual RavuzUzov::Uuid copySetAsideProfile(const std::string& accountID, const RavuzUzov::Uuid& profileID,
                                                const RacerStorage::AdultGrant& grant) = 0;
};

}  // namespace RacerUI::RacerSyncViews
