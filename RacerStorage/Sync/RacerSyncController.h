#pragma once
// The controller between the shell and the store of the current account scope: which scope
// and store are current, where each racer stands with its cloud copy, the racer files. Main
// thread only. LocalSyncController (LocalSyncController.h) stands in for the cloud one until
// store sync exists; tests use FakeSyncController (TestSupport/FakeSyncController.h).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "RacerStorage/Cloud/CloudValues.h"
#include "RacerStorage/Store/RacerCloudHome.h"
#include "RacerStorage/Sync/RacerProfileFile.h"
#include "RacerStorage/Sync/RacerProfileSyncStatus.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerStorage {

struct AdultGrant;
class CloudAccountProvider;
class RacerStore;

class RacerSyncController {
public:
    virtual ~RacerSyncController() = default;

    virtual const RacerCloudHome& home() const = 0;
    // The current cloud account's key, if any.
    virtual std::optional<std::string> currentAccount() const = 0;
    // The device identity's text, given to every store the controller opens.
    virtual const std::string& device() const = 0;
    // The store installed last, if any.
    virtual const std::shared_ptr<RacerStore>& store() const = 0;

    // Set by the shell model: another store was opened; something arrived from the cloud.
    std::function<void(std::shared_ptr<RacerStore>)> onStoreChange;
    std::function<void()> onRemoteChange;

    virtual CloudScope currentScope() const = 0;
    // Opens the store of the current scope's active store folder and installs it; throws
    // the store's errors.
    virtual std::shared_ptr<RacerStore> openCurrentAccount() = 0;
    // Installs an open store at once.
    virtual void adoptStore(std::shared_ptr<RacerStore> store) = 0;
    virtual RacerProfileSyncStatus profileStatus(const RavuzUzov::Uuid& profileID) const = 0;
    // Sends what waits to be sent; fetches when a fetch is due.
    virtual void refresh() = 0;
    virtual void fetchIfDue() = 0;
    // From now on the controller follows the provider's account.
    virtual void connectAccountProvider(std::shared_ptr<CloudAccountProvider> provider) = 0;
    // Close the controller, after what waits to be sent or at once; its store stays open for
    // its owner to close.
    virtual void close() = 0;
    virtual void closeNow() = 0;
    virtual bool isClosed() const = 0;
    // A racer's transfer file; throws StorageError.
    virtual RacerProfileFile racerFile(const RavuzUzov::Uuid& profileID, RavuzUzov::RacerTheme edition,
                                       const AdultGrant& grant) const = 0;
};

}  // namespace RacerStorage
