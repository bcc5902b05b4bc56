#pragma once
// The sync engine over one private database of the family's sync server: it keeps the
// changes still to send and where the change feed stands (SyncEngineState), fetches the
// feed page by page and sends what its delegate hands it, and tells the delegate about all
// of it through events. One operation runs at a time; everything runs on the main thread.
//
// Automatic sync is push only: the engine long-polls the change feed and fetches when
// something changed; sends happen only when asked.
//
// A change of the account told to its database reaches the delegate as an account change
// event at once. After a sign-out or another account the engine's long-poll ends and its
// database sends nothing more (what was under way ends with 20).

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "RacerStorage/Cloud/CloudRecord.h"
#include "RacerStorage/Cloud/SyncEngineState.h"
#include "RacerStorage/CloudNet/CloudDatabase.h"

namespace RacerStorage {

namespace SyncEvent {
struct StateUpdate {
    std::string serialization;
};
// The account set up on this computer changed; the engine hears it from its database.
using AccountChange = CloudAccountChange;
struct FetchedDatabaseChanges {
    std::vector<CloudZoneID> modifications;
    std::vector<CloudZoneID> deletions;
};
struct FetchedRecordZoneChanges {
    std::vector<CloudRecord> modifications;
    std::vector<CloudRecordID> deletions;
};
struct SentDatabaseChanges {
    std::vector<CloudZoneID> savedZones;
    std::vector<std::pair<CloudZoneID, std::exception_ptr>> failedZoneSaves;
    std::vector<CloudZoneID> deletedZoneIDs;
    std::vector<std::pair<CloudZoneID, std::exception_ptr>> failedZoneDeletes;
};
struct SentRecordZoneChanges {
    std::vector<CloudRecord> savedRecords;
    std::vector<std::pair<CloudRecord, CloudServiceError>> failedRecordSaves;
    std::vector<CloudRecordID> deletedRecordIDs;
    std::vector<std::pair<CloudRecordID, CloudServiceError>> failedRecordDeletes;
};
struct WillFetchChanges {};
struct WillFetchRecordZoneChanges {
    CloudZoneID zone;
};
struct DidFetchRecordZoneChanges {
    CloudZoneID zone;
    std::exception_ptr error;  // empty when the zone's changes all came
};
struct DidFetchChanges {};
struct WillSendChanges {};
struct DidSendChanges {};
}  // namespace SyncEvent

using SyncEngineEvent = std::variant<SyncEvent::StateUpdate, SyncEvent::AccountChange, SyncEvent::FetchedDatabaseChanges,
                                     SyncEvent::FetchedRecordZoneChanges, SyncEvent::SentDatabaseChanges,
                                     SyncEvent::SentRecordZoneChanges, SyncEvent::WillFetchChanges,
                                     SyncEvent::WillFetchRecordZoneChanges, SyncEvent::DidFetchRecordZoneChanges,
                                     SyncEvent::DidFetchChanges, SyncEvent::WillSendChanges, SyncEvent::DidSendChanges>;

// The zones an operation covers.
struct SyncEngineScope {
    std::vector<CloudZoneID> zoneIDs;
    bool contains(const CloudZoneID& zone) const;
};

// What a send asks the delegate for: changes in its scope that this send has not offered yet.
class SendChangesContext {
public:
    SendChangesContext(SyncEngineScope scope, const std::vector<CloudPendingRecordZoneChange>* offered)
        : scope_(std::move(scope)), offered_(offered) {}
    const SyncEngineScope& scope() const { return scope_; }
    // The scope test of one pending change: in a zone of the scope and not yet offered.
    bool contains(const CloudPendingRecordZoneChange& change) const;

private:
    SyncEngineScope scope_;
    const std::vector<CloudPendingRecordZoneChange>* offered_;
};

struct RecordZoneChangeBatch {
    std::vector<CloudRecord> recordsToSave;
    std::vector<CloudRecordID> recordIDsToDelete;
    bool atomicByZone = false;
};

class SyncEngine;

class SyncEngineDelegate {
public:
    virtual ~SyncEngineDelegate() = default;
    virtual QCoro::Task<> handleEvent(SyncEngineEvent event, SyncEngine& engine) = 0;
    virtual QCoro::Task<std::optional<RecordZoneChangeBatch>> nextRecordZoneChangeBatch(const SendChangesContext& context,
                                                                                         SyncEngine& engine) = 0;
    virtual SyncEngineScope nextFetchChangesOptions(SyncEngine& engine) = 0;
};

struct SyncEngineConfiguration {
    std::shared_ptr<CloudDatabase> database;
    std::optional<SyncEngineState> stateSerialization;
    std::weak_ptr<SyncEngineDelegate> delegate;
    bool automaticallySync = false;
    std::string subscriptionID;
    // Where fetched payloads wait until their event is handled (owner-only).
    std::filesystem::path downloadFolder;
};

class SyncEngine {
public:
    // Feed pages hold this many changes.
    static constexpr int pageSize = 100;
    // The long-poll: the server is asked to answer within 50 s, and the engine gives up at 60 s.
    static constexpr int longPollServerMilliseconds = 50'000;
    static constexpr int longPollAbandonMilliseconds = 60'000;
    // After a failed long-poll the engine waits 5 s, doubling up to 5 min.
    static constexpr int firstBackoffMilliseconds = 5'000;
    static constexpr int longestBackoffMilliseconds = 300'000;

    explicit SyncEngine(SyncEngineConfiguration configuration);
    ~SyncEngine();
    SyncEngine(const SyncEngine&) = delete;
    SyncEngine& operator=(const SyncEngine&) = delete;

    SyncEngineState& state() { return state_; }
    const std::string& subscriptionID() const { return subscriptionID_; }

    // Fetches the change feed of the scope's zones (the delegate's fetch options when none
    // is given); returns once the events are delivered, or throws what stopped it.
    QCoro::Task<> fetchChanges(std::optional<SyncEngineScope> scope = std::nullopt);
    // Sends the pending zone saves, then the batches the delegate hands out.
    QCoro::Task<> sendChanges(SyncEngineScope scope);
    // Ends every request under way (each ends with 20) and the automatic long-poll; an
    // operation still waiting for its turn ends with 20 as well.
    QCoro::Task<> cancelOperations();

private:
    struct Shared;
    void accountChanged(const CloudAccountChange& change);
    QCoro::Task<> deliver(SyncEngineEvent event);
    QCoro::Task<> saveState();
    QCoro::Task<> lock();
    void unlock();
    QCoro::Task<> fetchZone(const CloudZoneID& zone);
    QCoro::Task<> sendZoneChanges(const SyncEngineScope& scope);
    QCoro::Task<> watchFeed(std::shared_ptr<Shared> shared);

    std::shared_ptr<CloudDatabase> database_;
    std::weak_ptr<SyncEngineDelegate> delegate_;
    SyncEngineState state_;
    std::string subscriptionID_;
    std::filesystem::path downloadFolder_;
    std::shared_ptr<Shared> shared_;
    int accountListener_ = 0;
};

}  // namespace RacerStorage
