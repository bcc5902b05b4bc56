#pragma once
// Stands in for the cloud sync controller that store sync brings: it knows only the
// local-only scope. There is never a cloud account; opening opens the local scope's active
// store folder; a store handed over is installed at once; every racer is local-only;
// fetching and refreshing do nothing and the account provider is kept but not asked;
// racer files are not made. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/StoreEnvironment.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RavuzUzov/Catalogue/GameContent.h"

namespace RacerStorage {

class LocalSyncController final : public RacerSyncController {
public:
    // `device`: the device identity's text, given to every store the controller opens.
    // `content`: the catalogue the stores use (none: the store's bundled one). The
    // environment's objects must outlive the controller and its stores.
    LocalSyncController(RacerCloudHome home, std::string device, std::optional<RavuzUzov::GameContent> content,
                        StoreEnvironment environment, RacerStoreOptions options = {});

    const RacerCloudHome& home() const override { return home_; }
    std::optional<std::string> currentAccount() const override { return std::nullopt; }
    const std::string& device() const override { return device_; }
    const std::shared_ptr<RacerStore>& store() const override { return store_; }

    // The local-only scope.
    CloudScope currentScope() const override { return home_.localScope(); }
    std::shared_ptr<RacerStore> openCurrentAccount() override;
    void adoptStore(std::shared_ptr<RacerStore> store) override { store_ = std::move(store); }
    RacerProfileSyncStatus profileStatus(const RavuzUzov::Uuid&) const override {
        return RacerProfileSyncStatus::localOnly;
    }
    void refresh() override {}
    void fetchIfDue() override {}
    void connectAccountProvider(std::shared_ptr<CloudAccountProvider> provider) override {
        provider_ = std::move(provider);
    }
    void close() override { closed_ = true; }
    void closeNow() override { closed_ = true; }
    bool isClosed() const override { return closed_; }
    // Always StorageError recoveryRequired.
    RacerProfileFile racerFile(const RavuzUzov::Uuid& profileID, RavuzUzov::RacerTheme edition,
                               const AdultGrant& grant) const override;

private:
    RacerCloudHome home_;
    std::string device_;
    std::optional<RavuzUzov::GameContent> content_;
    StoreEnvironment environment_;
    RacerStoreOptions options_;
    std::shared_ptr<RacerStore> store_;
    std::shared_ptr<CloudAccountProvider> provider_;
    bool closed_ = false;
};

}  // namespace RacerStorage
