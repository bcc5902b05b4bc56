#include "RacerStorage/Sync/RacerSyncController.h"

#include "RacerStorage/Profile/StorageError.h"

namespace RacerStorage {

RacerSyncController::RacerSyncController(RacerCloudHome home, std::string device,
                                         std::optional<RavuzUzov::GameContent> content, StoreEnvironment environment,
                                         RacerStoreOptions options)
    : home_(std::move(home)),
      device_(std::move(device)),
      content_(std::move(content)),
      environment_(environment),
      options_(std::move(options)) {}

std::shared_ptr<RacerStore> RacerSyncController::openCurrentAccount() {
    const CloudScope scope = currentScope();
    auto store = std::make_shared<RacerStore>(home_.activeStoreFolder(std::nullopt), scope, device_, content_,
                                              environment_, options_);
    store_ = store;
    return store;
}

void RacerSyncController::adoptStore(std::shared_ptr<RacerStore> store) { store_ = std::move(store); }

RacerProfileFile RacerSyncController::racerFile(const RavuzUzov::Uuid&, RavuzUzov::RacerTheme, const AdultGrant&) const {
    throw StorageError::recoveryRequired();
}

}  // namespace RacerStorage
