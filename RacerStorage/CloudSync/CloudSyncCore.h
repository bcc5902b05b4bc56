#pragma once
// The half of cloud sync that knows the store and the record vocabulary but no server: what
// the store still owes the server as pending changes, the record values of the next batch,
// what the server accepted, holds on racers this build cannot read, and whether a fetched
// revision is readable. It keeps no state besides the store and a clock, reads the store's
// index and writes only through store operations, each of which commits on its own; it logs
// nothing. Everything runs on the main thread with the store.
//
// The fetch side waits for records from the server: its operations are coroutines on the
// main thread (QCoro tasks), built only into the Qt target (CloudSyncCoreFetch.cpp in
// RacerStorageNet); this header names their task type without needing Qt.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RacerStorage/Cloud/CloudRecords.h"
#include "RacerStorage/Store/StoreRecords.h"
#include "RavuzUzov/Base/Timestamp.h"
#include "RavuzUzov/Base/Uuid.h"

namespace QCoro {
template <typename T>
class Task;
}  // namespace QCoro

namespace RacerStorage {

class RacerStore;

// The server's record of that name read into its sorted form, or none when the server has
// no such record. Lent by the transport for one operation; never kept.
using FetchRecord = std::function<QCoro::Task<std::optional<CloudIncoming>>(std::string)>;

// One unit of outgoing work.
struct CloudPendingChange {
    enum class Kind { saveRevision, saveHead, deleteRevision };

    Kind kind = Kind::saveRevision;
    RavuzUzov::Uuid id;  // the revision, or the profile of a head

    static CloudPendingChange saveRevision(const RavuzUzov::Uuid& revisionID) { return {Kind::saveRevision, revisionID}; }
    static CloudPendingChange saveHead(const RavuzUzov::Uuid& profileID) { return {Kind::saveHead, profileID}; }
    static CloudPendingChange deleteRevision(const RavuzUzov::Uuid& revisionID) {
        return {Kind::deleteRevision, revisionID};
    }

    // "head-" + the profile's text for a head, "revision-" + the revision's text otherwise.
    std::string recordName() const;

    friend bool operator==(const CloudPendingChange&, const CloudPendingChange&) = default;
};

// What one fetch-side operation did to the racers.
struct CloudFetchOutcome {
    std::set<RavuzUzov::Uuid> changedProfiles;   // head or conflict state changed
    std::set<RavuzUzov::Uuid> heldProfiles;      // held, newly or still
    std::set<RavuzUzov::Uuid> releasedProfiles;  // hold lifted

    bool empty() const { return changedProfiles.empty() && heldProfiles.empty() && releasedProfiles.empty(); }
    friend bool operator==(const CloudFetchOutcome&, const CloudFetchOutcome&) = default;
};

// The next batch: record values to save and revisions whose records are to be deleted.
struct CloudBatch {
    std::vector<CloudRecordValue> saves;
    std::vector<RavuzUzov::Uuid> deletions;

    friend bool operator==(const CloudBatch&, const CloudBatch&) = default;
};

// The unreadable records of one fetch, per profile: the largest reader version needed and
// the record names in the order met.
struct UnreadableRecords {
    std::int64_t minimumReaderVersion = 0;
    std::vector<std::string> names;

    friend bool operator==(const UnreadableRecords&, const UnreadableRecords&) = default;
};
using UnreadableRecordMap = std::map<RavuzUzov::Uuid, UnreadableRecords>;

// What taking in one profile's fetched records came to: held, or applied (with whether its
// head or conflict state changed and whether its hold was lifted).
struct ProfileFetchResult {
    bool held = false;
    bool changed = false;
    bool released = false;

    static ProfileFetchResult heldProfile() { return {true, false, false}; }
    static ProfileFetchResult applied(bool changed, bool released) { return {false, changed, released}; }
    friend bool operator==(const ProfileFetchResult&, const ProfileFetchResult&) = default;
};

class CloudSyncCore final {
public:
    using ClockFunction = std::function<RavuzUzov::Timestamp()>;

    static constexpr std::int64_t maximumBatchBytes = 8'388'608;
    static constexpr std::size_t maximumBatchRecords = 40;
    static constexpr std::size_t maximumBatchDeletions = 40;
    // Most names a hold keeps.
    static constexpr std::size_t maximumHoldNames = 16;

    // Without a clock the core reads the store's own, so the two agree on time.
    explicit CloudSyncCore(std::shared_ptr<RacerStore> store, ClockFunction clock = {});

    const std::shared_ptr<RacerStore>& store() const { return store_; }
    RavuzUzov::Timestamp now() const { return clock_(); }

    // --- Outgoing ---------------------------------------------------------------------------
    // What the store still has to tell the server: sendable revisions (store order), heads
    // that differ from the server's (profile text order), then, only when no revision is
    // sendable, the cloud records the store wants deleted now. Hands every head's lineage
    // over first. `StorageError::accountChanged` on a closed or blocked store.
    std::vector<CloudPendingChange> pendingChanges();
    // The next batch of `changes`: revision records alone while any is given (the first
    // always, then up to 40 records and 8,388,608 payload bytes), else up to 40 heads and
    // the first 40 deletions. `StorageError::accountChanged` on a closed or blocked store.
    CloudBatch batch(const std::vector<CloudPendingChange>& changes);
    // Records what the server accepted: revisions sent and present in the cloud, each head
    // as the profile's server head (one store update per head, in order). The first error
    // stops it; earlier writes stay. An empty list does nothing.
    void recordSaved(const std::vector<CloudRecordValue>& saved);

    // Whether a pending revision may be offered: its ancestry is known and its profile is
    // not in `holds`.
    bool canSend(const RavuzUzov::Uuid& revisionID, const std::map<RavuzUzov::Uuid, ProfileHold>& holds) const;
    // The record a change turns into now, or none when it has nothing to send (sent
    // meanwhile, held, in conflict, waiting for its revision, already on the server, or a
    // deletion). Only a read error of the store fails it.
    std::optional<CloudRecordValue> recordValue(const CloudPendingChange& change);

    // --- Holds ------------------------------------------------------------------------------
    // Holds the profile: a `waiting` hold never replaces a hold of another reason, the first
    // `since` survives every replacement, names are made distinct, sorted and cut to 16.
    // `StorageError::accountChanged` on a closed or blocked store, before anything else.
    void hold(const RavuzUzov::Uuid& profileID, ProfileHold::Reason reason, std::int64_t minimumReaderVersion,
              const std::vector<std::string>& names);
    // Collects one unreadable record of a profile: the larger version, the name appended.
    static void recordUnreadable(const RavuzUzov::Uuid& profileID, std::int64_t minimumReaderVersion,
                                 const std::string& name, UnreadableRecordMap& records);
    // A `waiting` hold, for the supported reader version and the head's record name, on each
    // profile in text order; a hold of another reason stays. The first error ends the walk.
    void holdWaiting(const std::set<RavuzUzov::Uuid>& profileIDs);

    // --- Fetched records (coroutines; the Qt target only) --------------------------------
    // Takes in what the server delivered and the names it reports deleted: cloud presence
    // and forgotten server heads first, then each profile in text order, held when anything
    // of it is unreadable, else completed and applied (`applyProfile`). A failing profile
    // does not stop the others; the first such failure is thrown at the end.
    QCoro::Task<CloudFetchOutcome> apply(std::vector<CloudIncoming> fetched, std::vector<std::string> deletedRecordNames,
                                         FetchRecord fetchRecord);
    // Completes one profile's history from the fetch, the store and single-record fetches
    // (parents the server lost are cut off by empty grafts) and stores it in one call; holds
    // the profile when anything stands in the way, lifts its hold when a clean head arrived.
    QCoro::Task<ProfileFetchResult> applyProfile(RavuzUzov::Uuid profileID,
                                                 std::map<RavuzUzov::Uuid, ProfileRevision> revisions,
                                                 std::optional<CloudHeadRecord> head, FetchRecord fetchRecord);
    // Fetches the head of every waiting profile, and of every hold made by a build that read
    // less, again: gone lifts the hold, present goes through `apply`. The first error ends it.
    QCoro::Task<CloudFetchOutcome> recheckHolds(FetchRecord fetchRecord);
    // A revision save the server refused because it has a record of that name: the same
    // revision there counts as sent; anything else holds the revision's profile.
    QCoro::Task<void> confirmConflictingRevision(RavuzUzov::Uuid revisionID, FetchRecord fetchRecord);

    // Most revisions one profile's walk visits.
    static constexpr std::size_t maximumWalkRevisions = 100'000;

    // --- Readability ------------------------------------------------------------------------
    // None when this build reads the record, else the reader version it needs: the record's
    // own when above the supported one, else one more than the supported one for a profile
    // schema of 5 or above.
    static std::optional<std::int64_t> requiredReaderVersion(const CloudRevisionRecord& record);
    // Whether the store's refusal means the fetched content itself is unusable here: an
    // unsupported schema, an invalid value, a broken game rule or a decoding error.
    static bool isContentError(const std::exception_ptr& error);

private:
    // `StorageError::accountChanged` when the store is closed or its cloud scope blocked.
    void checkStore() const;

    std::shared_ptr<RacerStore> store_;
    ClockFunction clock_;
};

}  // namespace RacerStorage

template <>
struct std::hash<RacerStorage::CloudPendingChange> {
    std::size_t operator()(const RacerStorage::CloudPendingChange& change) const noexcept;
};
