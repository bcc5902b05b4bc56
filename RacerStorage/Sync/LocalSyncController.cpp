/*
 * Keeps one store open for the local scope: the constructor takes over the home, device text,
 * catalogue and options, and each opening builds a fresh store from them and remembers it for
 * store().
 */
#include "RacerStorage/Sync/LocalSyncController.h"

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Sync/CloudAccountProvider.h"

namespace RacerStorage {

LocalSyncController::LocalSyncController(RacerCloudHome home, std::string device,
                                         std::optional<RavuzUzov::GameContent> content, StoreEnvironment environment,
                                         RacerStoreOptions options)
    : home_(std::move(home)),
      device_(std::move(device)),
      content_(std::move(content)),
      environment_(environment),
      options_(std::move(options)) {}

std::shared_ptr<RacerStore> LocalSyncController::openCurrentAccount() {
    auto store = std::make_shared<RacerStore>(home_.activeStoreFolder(std::nullopt), currentScope(), device_,
                                              content_, environment_, options_);
    // Drops the controller's share of an earlier store; a caller still holding that one keeps it
    // alive.
    store_ = store;
    return store;
}

RacerProfileFile LocalSyncController::racerFile(const RavuzUzov::Uuid&, RavuzUzov::RacerTheme,
                                                const AdultGrant&) const {
    throw StorageError::recoveryRequired();
}

}  // namespace RacerStorage
