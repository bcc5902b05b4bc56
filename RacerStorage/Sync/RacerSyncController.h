#pragma once
// The controller between the shell and the store of the current account scope.
//
// Stands in until store sync exists: it knows only the local-only scope. There is never an
// iCloud account; opening opens the local scope's active store folder; a store handed over
// is installed at once; every racer is local-only; fetching, refreshing and the account
// provider do nothing; racer files are not made. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "RacerStorage/Cloud/CloudValues.h"
#include "RacerStorage/Store/RacerCloudHome.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/StoreEnvironment.h"
#include "RacerStorage/Sync/RacerProfileFile.h"
#include "RacerStorage/Sync/RacerProfileSyncStatus.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerStorage {

struct AdultGrant;

class RacerSyncController {
public:
    // `device`: the device identity's text, given to every store the controller opens.
    // `content`: the catalogue the stores use (none: the store's bundled one). The
    // environment's objects must outlive the controller and its stores.
    RacerSyncController(RacerCloudHome home, std::string device, std::optional<RavuzUzov::GameContent> content,
                        StoreEnvironment environment, RacerStoreOptions options = {});

    const RacerCloudHome& home() const { return home_; }
    // The current iCloud account key; never one here.
    std::optional<std::string> currentAccount() const { return std::nullopt; }
    const std::string& device() const { return device_; }
    // The store installed last, if any.
    const std::shared_ptr<RacerStore>& store() const { return store_; }

    // Set by the shell model: another store was opened; something arrived from iCloud.
    std::function<void(std::shared_ptr<RacerStore>)> onStoreChange;
    std::function<void()> onRemoteChange;

    // The local-only scope.
    CloudScope currentScope() const { return home_.localScope(); }
    // Opens the store of the local-only scope's active store folder and installs it;
    // throws the store's errors.
    std::shared_ptr<RacerStore> openCurrentAccount();
    // Installs an open store at once.
    void adoptStore(std::shared_ptr<RacerStore> store);
    RacerProfileSyncStatus profileStatus(const RavuzUzov::Uuid&) const { return RacerProfileSyncStatus::localOnly; }
    void refresh() {}
    void fetchIfDue() {}
    void connectAccountProvider() {}
    // Mark the controller closed; its store stays open for its owner to close.
    void close() { closed_ = true; }
    void closeNow() { closed_ = true; }
    bool isClosed() const { return closed_; }
    // Racer files are not made yet: always StorageError recoveryRequired.
    RacerProfileFile racerFile(const RavuzUzov::Uuid& profileID, RavuzUzov::RacerTheme edition,
                               const AdultGrant& grant) const;

private:
    RacerCloudHome home_;
    std::string device_;
    std::optional<RavuzUzov::GameContent> content_;
    StoreEnvironment environment_;
    RacerStoreOptions options_;
    std::shared_ptr<RacerStore> store_;
    bool closed_ = false;
};

}  // namespace RacerStorage
