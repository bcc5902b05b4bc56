// The transport's frame and its passes (see CloudProfileSync.h); the engine's events and the
// send batches are in CloudProfileSyncEvents.cpp.
#include "RacerStorage/CloudTransport/CloudProfileSync.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <tuple>

#include "OrreryCore/TemporaryFiles.h"
#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Cloud/CloudRecordMapping.h"
#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/CloudTransport/CloudTransportSupport.h"
#include "RacerStorage/Store/RacerStore.h"

namespace RacerStorage {
namespace {

// Clears the exclusive flag on every way out of an operation that set it.
struct BusyFlag {
    bool& busy;
    ~BusyFlag() { busy = false; }
};

// The store, once its scope is one a transport may serve.
std::shared_ptr<RacerStore> checkedStore(std::shared_ptr<RacerStore> store) {
    if (!CloudProfileSync::servesScope(store->cloudScope())) throw CloudSyncError::invalidRecord();
    return store;
}

}  // namespace

bool CloudProfileSync::servesScope(const CloudScope& scope) {
    const bool allowed =
        std::find(allowedContainers.begin(), allowedContainers.end(), scope.containerID) != allowedContainers.end();
    return allowed && !scope.zoneName.empty() && scope.accountKey.size() == 64;
}

CloudProfileSync::CloudProfileSync(std::shared_ptr<RacerStore> store, bool automaticallySync, CloudDatabaseSource databases)
    : core_(checkedStore(std::move(store))), databases_(std::move(databases)), automatic_(automaticallySync) {
    const CloudScope& scope = core_.store()->cloudScope();
    database_ = databases_ ? databases_(scope.containerID) : nullptr;
    if (!database_) throw CloudSyncError::unavailableAccount();
    zone_ = database_->zoneID(scope.zoneName);
    // Owner-only, in the user's private temporary folder: the payloads are racers' saves.
    assetDirectory_ = OrreryCore::TemporaryFiles::makeFolder(assetFolderName);
}

CloudProfileSync::~CloudProfileSync() {
    engine_.reset();
    removeAssetDirectory();
}

void CloudProfileSync::removeAssetDirectory() noexcept {
    if (assetDirectory_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(assetDirectory_, ignored);
}

void CloudProfileSync::checkRunning() const {
    if (failure_) std::rethrow_exception(failure_);
    if (stopped_ || store().isCloudScopeBlocked()) throw CloudSyncError::scopeBlocked();
}

FetchRecord CloudProfileSync::fetchRecordFunction() {
    return [this](std::string name) { return fetchRecord(std::move(name)); };
}

void CloudProfileSync::count(const std::string& key, std::int64_t amount) { eventCounts_[key] += amount; }

QCoro::Task<> CloudProfileSync::start() {
    if (busy_) throw CloudSyncError::operationInProgress();
    const auto keep = weak_from_this().lock();
    busy_ = true;
    const BusyFlag flag{busy_};
    if (engine_ || stopped_) throw CloudSyncError::scopeBlocked();
    co_await verifyAccount();

    const std::optional<Bytes> saved = store().engineState();
    std::optional<SyncEngineState> state;
    if (saved) {
        // An entry that does not decode fails the start and stays as it is: starting from an
        // empty state would forget what is pending and where the feed stood.
        state = SyncEngineState::deserialized(
            std::string_view(reinterpret_cast<const char*>(saved->data()), saved->size()));
    }
    SyncEngineConfiguration configuration;
    configuration.database = database_;
    configuration.stateSerialization = std::move(state);
    configuration.delegate = weak_from_this();
    configuration.automaticallySync = automatic_;
    configuration.subscriptionID = std::string(subscriptionPrefix) + store().cloudScope().zoneName;
    configuration.downloadFolder = assetDirectory_;
    engine_ = std::make_unique<SyncEngine>(std::move(configuration));
    CloudTransportSupport::logger().info(automatic_ ? "Sync engine started with automatic sync enabled."
                                                : "Sync engine started with manual sync enabled.");
    // Only a first start queues the zone: with a saved state the engine knows it already.
    if (!saved) engine_->state().add(CloudPendingDatabaseChange{CloudPendingDatabaseChange::Kind::saveZone, zone_});
    // A failure here leaves the engine in place: passes work, a second start is refused.
    enqueuePendingChanges();
}

QCoro::Task<> CloudProfileSync::verifyAccount() {
    const auto keep = weak_from_this().lock();
    checkRunning();
    const std::string containerID = store().cloudScope().containerID;
    const std::shared_ptr<CloudDatabase> current = databases_(containerID);
    if (!current) throw CloudSyncError::unavailableAccount();
    // One answer says both whether the account is usable and who it is.
    const std::optional<QString> user = co_await current->signedInUser();
    if (!user) throw CloudSyncError::unavailableAccount();
    checkRunning();
    const CloudScope& scope = store().cloudScope();
    if (accountKey(scope.containerID, current->userRecordName(*user)) != scope.accountKey) {
        markAccountChanged();
        throw CloudSyncError::accountChanged();
    }
}

void CloudProfileSync::markAccountChanged() {
    if (failure_) return;
    failure_ = std::make_exception_ptr(CloudSyncError::accountChanged());
    if (const auto receiver = events_.lock()) receiver->transportAccountDidChange();
}

QCoro::Task<std::optional<CloudIncoming>> CloudProfileSync::fetchRecord(std::string name) {
    const auto keep = weak_from_this().lock();
    CloudRecordID id{std::move(name), zone_};
    std::filesystem::path folder = assetDirectory_;
    std::optional<CloudRecord> record;
    try {
        const std::shared_ptr<CloudDatabase> database = database_;
        record = co_await database->fetchRecord(std::move(id), std::move(folder));
    } catch (const CloudServiceError& error) {
        if (error.code != CloudServiceError::unknownItem) throw;
    }
    if (!record) co_return std::nullopt;
    // The downloaded payload is read into memory here and is not needed afterwards.
    std::optional<std::filesystem::path> download;
    if (const auto* asset = record->field("payload")) {
        if (const auto* file = std::get_if<CloudAsset>(asset)) download = file->file;
    }
    const auto removeDownload = [&] {
        std::error_code ignored;
        if (download) std::filesystem::remove(*download, ignored);
    };
    try {
        checkRunning();
    } catch (...) {
        removeDownload();
        throw;
    }
    CloudIncoming result = incoming(*record);
    removeDownload();
    co_return std::move(result);
}

QCoro::Task<> CloudProfileSync::stop() {
    const auto keep = weak_from_this().lock();
    stopped_ = true;
    if (engine_) {
        SyncEngine& engine = *engine_;
        co_await engine.cancelOperations();
    }
    engine_.reset();
    removeAssetDirectory();
}

void CloudProfileSync::enqueuePendingChanges() {
    if (failure_) std::rethrow_exception(failure_);
    if (stopped_ || store().isCloudScopeBlocked() || !engine_) throw CloudSyncError::scopeBlocked();
    const std::vector<CloudPendingChange> pending = core_.pendingChanges();
    std::vector<CloudPendingRecordZoneChange> wanted;
    wanted.reserve(pending.size());
    std::set<CloudTransportSupport::ChangeKey> wantedKeys;
    for (const CloudPendingChange& change : pending) {
        wanted.push_back(CloudTransportSupport::engineChange(change, zone_));
        wantedKeys.insert(CloudTransportSupport::key(wanted.back()));
    }
    SyncEngineState& state = engine_->state();
    std::vector<CloudPendingRecordZoneChange> stale;
    for (const auto& change : state.pendingRecordZoneChanges()) {
        if (!wantedKeys.contains(CloudTransportSupport::key(change))) stale.push_back(change);
    }
    for (const auto& change : stale) state.remove(change);
    std::set<CloudTransportSupport::ChangeKey> present;
    for (const auto& change : state.pendingRecordZoneChanges()) present.insert(CloudTransportSupport::key(change));
    for (const auto& change : wanted) {
        if (!present.contains(CloudTransportSupport::key(change))) state.add(change);
    }
}

void CloudProfileSync::enqueue() {
    if (!engine_ || stopped_ || failure_) return;
    try {
        enqueuePendingChanges();
    } catch (...) {
        // Never fails: the next send queues again.
    }
}

QCoro::Task<> CloudProfileSync::fetchChanges() {
    if (busy_) throw CloudSyncError::operationInProgress();
    const auto keep = weak_from_this().lock();
    busy_ = true;
    const BusyFlag flag{busy_};
    operationError_ = nullptr;
    co_await verifyAccount();
    if (!engine_) throw CloudSyncError::scopeBlocked();

    std::exception_ptr fetchError;
    try {
        // Awaited calls take named locals moved in, here and throughout: GCC 12 destroys the
        // temporaries of a co_await expression too early.
        SyncEngine& engine = *engine_;
        std::optional<SyncEngineScope> scope = SyncEngineScope{{zone_}};
        co_await engine.fetchChanges(std::move(scope));
    } catch (...) {
        fetchError = std::current_exception();
    }
    checkRunning();
    if (fetchError) std::rethrow_exception(fetchError);
    // The outcome is not passed on: after a pass the controller refreshes on its own.
    FetchRecord fetch = fetchRecordFunction();
    (void)co_await core_.recheckHolds(std::move(fetch));
    if (operationError_) std::rethrow_exception(operationError_);
}

bool CloudProfileSync::isWholeSendConflict(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CloudServiceError& failure) {
        if (failure.code == CloudServiceError::serverRecordChanged) return true;
        if (failure.code != CloudServiceError::partialFailure || !failure.partialErrorsByItemID) return false;
        int conflicts = 0;
        for (const auto& [item, part] : *failure.partialErrorsByItemID) {
            try {
                std::rethrow_exception(part);
            } catch (const CloudServiceError& partError) {
                if (partError.code != CloudServiceError::serverRecordChanged) return false;
                ++conflicts;
            } catch (...) {
                // Parts that are not server errors do not count either way.
            }
        }
        return conflicts > 0;
    } catch (...) {
        return false;
    }
}

QCoro::Task<> CloudProfileSync::sendChanges() {
    if (busy_) throw CloudSyncError::operationInProgress();
    const auto keep = weak_from_this().lock();
    busy_ = true;
    const BusyFlag flag{busy_};
    operationError_ = nullptr;
    co_await verifyAccount();
    if (!engine_) throw CloudSyncError::scopeBlocked();
    enqueuePendingChanges();

    const CloudPendingDatabaseChange zoneSave{CloudPendingDatabaseChange::Kind::saveZone, zone_};
    bool zoneMadeAgain = false;
    for (int retries = 0;;) {
        std::exception_ptr sendError;
        try {
            SyncEngine& engine = *engine_;
            SyncEngineScope scope{{zone_}};
            co_await engine.sendChanges(std::move(scope));
        } catch (...) {
            sendError = std::current_exception();
        }
        checkRunning();
        if (!sendError) {
            if (operationError_) std::rethrow_exception(operationError_);
            // A zone gone from the server (its database made anew) refuses every save, and its
            // handling queues the zone and the whole store again. The engine sends only when
            // asked, so this pass goes round once more to make the zone and send it all; else
            // it would end as if everything were sent, with nothing to send it later.
            const auto& databaseChanges = engine_->state().pendingDatabaseChanges();
            if (zoneMadeAgain ||
                std::find(databaseChanges.begin(), databaseChanges.end(), zoneSave) == databaseChanges.end()) {
                co_return;
            }
            zoneMadeAgain = true;
            enqueuePendingChanges();
            continue;
        }
        if (!isWholeSendConflict(sendError) || retries == maximumConflictRetries) std::rethrow_exception(sendError);
        ++retries;
        enqueuePendingChanges();
    }
}

SyncEngineScope CloudProfileSync::nextFetchChangesOptions(SyncEngine&) { return SyncEngineScope{{zone_}}; }

}  // namespace RacerStorage
