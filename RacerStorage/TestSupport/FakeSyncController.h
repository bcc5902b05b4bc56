#pragma once
// A sync controller a test drives: it answers with the scope, account, statuses and racer
// file the test sets, opens stores through the test's `open`, and counts what it was asked
// to do. `storeChanged` and `remoteChanged` play the controller's own news to the shell.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Sync/RacerSyncController.h"

namespace RacerStorage {

class FakeSyncController final : public RacerSyncController {
public:
    explicit FakeSyncController(RacerCloudHome home, std::string device = "fake-device")
        : scope(home.localScope()), home_(std::move(home)), device_(std::move(device)) {}

    CloudScope scope;  // the local-only scope at first
    std::optional<std::string> account;
    // Each racer's status; a racer not listed is `otherStatus`.
    std::map<RavuzUzov::Uuid, RacerProfileSyncStatus> statuses;
    RacerProfileSyncStatus otherStatus = RacerProfileSyncStatus::localOnly;
    // Opens the store of the current scope; none: StorageError recoveryRequired.
    std::function<std::shared_ptr<RacerStore>()> open;
    // The racer file made; none: StorageError recoveryRequired.
    std::optional<RacerProfileFile> file;

    int refreshes = 0;
    int fetches = 0;
    std::shared_ptr<CloudAccountProvider> provider;

    void storeChanged(std::shared_ptr<RacerStore> store) {
        store_ = store;
        if (onStoreChange) onStoreChange(std::move(store));
    }
    void remoteChanged() {
        if (onRemoteChange) onRemoteChange();
    }

    const RacerCloudHome& home() const override { return home_; }
    std::optional<std::string> currentAccount() const override { return account; }
    const std::string& device() const override { return device_; }
    const std::shared_ptr<RacerStore>& store() const override { return store_; }
    CloudScope currentScope() const override { return scope; }
    std::shared_ptr<RacerStore> openCurrentAccount() override {
        if (!open) throw StorageError::recoveryRequired();
        store_ = open();
        return store_;
    }
    void adoptStore(std::shared_ptr<RacerStore> store) override { store_ = std::move(store); }
    RacerProfileSyncStatus profileStatus(const RavuzUzov::Uuid& profileID) const override {
        const auto found = statuses.find(profileID);
        return found == statuses.end() ? otherStatus : found->second;
    }
    void refresh() override { ++refreshes; }
    void fetchIfDue() override { ++fetches; }
    void connectAccountProvider(std::shared_ptr<CloudAccountProvider> connected) override {
        provider = std::move(connected);
    }
    void close() override { closed_ = true; }
    void closeNow() override { closed_ = true; }
    bool isClosed() const override { return closed_; }
    RacerProfileFile racerFile(const RavuzUzov::Uuid&, RavuzUzov::RacerTheme, const AdultGrant&) const override {
        if (!file) throw StorageError::recoveryRequired();
        return *file;
    }

private:
    RacerCloudHome home_;
    std::string device_;
    std::shared_ptr<RacerStore> store_;
    bool closed_ = false;
};

}  // namespace RacerStorage
