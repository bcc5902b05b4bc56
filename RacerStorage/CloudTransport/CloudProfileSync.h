#pragma once
// The cloud transport: binds one open store, through the sync core it owns, to one zone of
// the family member's private database on the sync server, through the sync engine whose
// delegate it is. One exclusive operation at a time (`start`, a fetch pass, a send pass);
// the single-record fetch, `enqueue`, `stop` and the engine's events may run while one
// waits, so after every wait the transport looks again at its latched account change, its
// stopped flag and the store's blocked cloud scope. A transport is used once: after `stop`
// it refuses everything.
//
// It must be owned by a std::shared_ptr: the engine holds its delegate weakly, and every
// coroutine of the transport keeps it alive until it ends.

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "RacerStorage/Cloud/CloudRecord.h"
#include "RacerStorage/Cloud/CloudRecords.h"
#include "RacerStorage/CloudNet/CloudDatabase.h"
#include "RacerStorage/CloudNet/SyncEngine.h"
#include "RacerStorage/CloudSync/CloudSyncCore.h"
#include "RacerStorage/CloudTransport/RacerCloudTransport.h"

namespace RacerStorage {

class RacerStore;

// Where a transport finds the sync server of a container: the private database of the
// account configured for it at this moment, or none while no account is configured. The
// configured server in the game; a test server's account in tests. Asked at construction for
// the database the transport works with, and again by every account check, so a family that
// switched to another account is noticed.
using CloudDatabaseSource = std::function<std::shared_ptr<CloudDatabase>(const std::string& containerID)>;

class CloudProfileSync final : public RacerCloudTransport,
                               public SyncEngineDelegate,
                               public std::enable_shared_from_this<CloudProfileSync> {
public:
    // The only containers a transport serves.
    static constexpr std::array<std::string_view, 2> allowedContainers = {"iCloud.com.tindle.Sumvale.Orbitdash",
                                                                          "iCloud.com.tindle.Sumvale.Kerbdash"};
    static constexpr std::string_view subscriptionPrefix = "RacerSync-";
    static constexpr std::string_view assetFolderName = "RacerCloudAssets";
    static constexpr const char* loggerName = "racer.cloud";
    // Whole-send conflicts a send pass retries before it gives up.
    static constexpr int maximumConflictRetries = 3;

    // Checks the store's scope (an allowed container, a zone name, a 64-character account
    // key: else `CloudSyncError::invalidRecord`, and nothing is made), asks the source for
    // the container's database (none: `CloudSyncError::unavailableAccount`), then makes the
    // owner-only asset folder "RacerCloudAssets-<UUID>" in the user's private temporary
    // folder (its file error is thrown).
    CloudProfileSync(std::shared_ptr<RacerStore> store, bool automaticallySync, CloudDatabaseSource databases);
    // A transport released without `stop` still removes its asset folder: it holds racers'
    // names and progress.
    ~CloudProfileSync() override;
    CloudProfileSync(const CloudProfileSync&) = delete;
    CloudProfileSync& operator=(const CloudProfileSync&) = delete;

    // --- RacerCloudTransport ------------------------------------------------------------------
    CloudSyncCore& core() override { return core_; }
    std::shared_ptr<RacerCloudTransportEvents> events() const override { return events_.lock(); }
    void setEvents(std::weak_ptr<RacerCloudTransportEvents> events) override { events_ = std::move(events); }
    // Checks the account, reads the saved engine state (an entry that does not decode fails
    // the start and stays as it is), makes the engine, queues the zone save on a first start
    // and everything the store owes the server. Refused with `scopeBlocked` once an engine
    // was made or after `stop`.
    QCoro::Task<> start() override;
    // One fetch of the zone's changes, then the hold re-check; throws an event's failure met
    // meanwhile.
    QCoro::Task<> fetchChanges() override;
    // Queues what is pending, then one send; a whole-send conflict is retried up to three
    // times.
    QCoro::Task<> sendChanges() override;
    void enqueue() override;
    QCoro::Task<> stop() override;
    void discardFiles() noexcept override { removeAssetDirectory(); }

    // --- The frame ------------------------------------------------------------------------------
    // The account check before every engine action: the latched change, stopped or blocked,
    // then who the server says is signed in, compared with the store's account key. Nothing
    // is cached.
    QCoro::Task<> verifyAccount();
    // Latches `CloudSyncError::accountChanged` and tells the receiver, once.
    void markAccountChanged();
    // One record of the zone by name, read into its sorted form; none when the server has
    // no such record. Neither exclusive nor checking the account: its callers did.
    QCoro::Task<std::optional<CloudIncoming>> fetchRecord(std::string name);
    // Makes the engine's pending record changes exactly what the core lists as pending.
    // Throws the latched failure, `scopeBlocked` (stopped, blocked or not started) or the
    // core's error, and then leaves the engine as it was.
    void enqueuePendingChanges();
    // A fetched record in its sorted form; anything this build cannot read is unreadable,
    // needing one reader version more than this build's. Never fails.
    CloudIncoming incoming(const CloudRecord& record) const;
    // Logs the error, then latches an account change, or keeps it as the running pass's
    // error and reports it. Never fails.
    void recordFailure(std::exception_ptr error);

    // Counters of handled engine events by name; only ever grow.
    const std::map<std::string, std::int64_t>& eventCounts() const { return eventCounts_; }
    bool busy() const { return busy_; }
    bool stopped() const { return stopped_; }
    const CloudZoneID& zone() const { return zone_; }
    const std::filesystem::path& assetDirectory() const { return assetDirectory_; }
    // The running engine, or none before a start and after `stop`.
    SyncEngine* engine() const { return engine_.get(); }

    // --- The engine's delegate ------------------------------------------------------------------
    QCoro::Task<> handleEvent(SyncEngineEvent event, SyncEngine& engine) override;
    QCoro::Task<std::optional<RecordZoneChangeBatch>> nextRecordZoneChangeBatch(const SendChangesContext& context,
                                                                                 SyncEngine& engine) override;
    SyncEngineScope nextFetchChangesOptions(SyncEngine& engine) override;

    // Whether a store of this scope may have a transport: an allowed container (exactly), a
    // zone name and a 64-character account key.
    static bool servesScope(const CloudScope& scope);
    // Whether a send's error is a conflict of the whole send: 14, or a partial failure whose
    // parts that are server errors are at least one and all 14.
    static bool isWholeSendConflict(const std::exception_ptr& error);

private:
    RacerStore& store() const { return *core_.store(); }
    // The latched failure, else `scopeBlocked` when stopped or blocked.
    void checkRunning() const;
    FetchRecord fetchRecordFunction();
    void count(const std::string& key, std::int64_t amount);

    void stateUpdate(const SyncEvent::StateUpdate& event);
    void accountChange(const SyncEvent::AccountChange& event);
    void fetchedDatabaseChanges(const SyncEvent::FetchedDatabaseChanges& event, SyncEngine& engine);
    QCoro::Task<> fetchedRecordZoneChanges(SyncEvent::FetchedRecordZoneChanges event);
    void sentDatabaseChanges(const SyncEvent::SentDatabaseChanges& event);
    QCoro::Task<> sentRecordZoneChanges(SyncEvent::SentRecordZoneChanges event, SyncEngine& engine);
    void removeAssetDirectory() noexcept;

    CloudSyncCore core_;
    std::weak_ptr<RacerCloudTransportEvents> events_;
    CloudDatabaseSource databases_;
    std::shared_ptr<CloudDatabase> database_;
    CloudZoneID zone_;
    std::filesystem::path assetDirectory_;
    bool automatic_ = false;
    std::unique_ptr<SyncEngine> engine_;
    std::exception_ptr failure_;
    std::exception_ptr operationError_;
    bool busy_ = false;
    bool stopped_ = false;
    std::map<std::string, std::int64_t> eventCounts_;
};

}  // namespace RacerStorage
