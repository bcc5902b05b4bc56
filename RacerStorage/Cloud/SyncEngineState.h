#pragma once
// What the sync engine keeps between launches, saved by the store as the entry "engine":
// the changes still to send (zone saves, then record saves and deletes in order) and where
// the change feed stands (the zone's ID and the feed's last sequence, opaque text). It is
// versioned JSON; reading is strict and refuses anything else.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RacerStorage/Cloud/CloudRecord.h"

namespace RacerStorage {

struct CloudPendingRecordZoneChange {
    enum class Kind { saveRecord, deleteRecord };
    Kind kind = Kind::saveRecord;
    CloudRecordID recordID;

    static CloudPendingRecordZoneChange save(CloudRecordID id) { return {Kind::saveRecord, std::move(id)}; }
    static CloudPendingRecordZoneChange remove(CloudRecordID id) { return {Kind::deleteRecord, std::move(id)}; }
    friend bool operator==(const CloudPendingRecordZoneChange&, const CloudPendingRecordZoneChange&) = default;
};

struct CloudPendingDatabaseChange {
    enum class Kind { saveZone, deleteZone };
    Kind kind = Kind::saveZone;
    CloudZoneID zoneID;

    friend bool operator==(const CloudPendingDatabaseChange&, const CloudPendingDatabaseChange&) = default;
};

// Where the change feed of one zone stands.
struct CloudFeedToken {
    CloudZoneID zone;
    std::string zoneIdentity;  // the zone document's "zoneID"
    std::string lastSequence;  // "0" before the first page

    friend bool operator==(const CloudFeedToken&, const CloudFeedToken&) = default;
};

class SyncEngineState {
public:
    static constexpr std::size_t maximumBytes = 8'388'608;

    const std::vector<CloudPendingRecordZoneChange>& pendingRecordZoneChanges() const { return recordChanges_; }
    const std::vector<CloudPendingDatabaseChange>& pendingDatabaseChanges() const { return databaseChanges_; }
    // Adding a change already pending keeps it where it is; removing one not pending does nothing.
    void add(const CloudPendingRecordZoneChange& change);
    void remove(const CloudPendingRecordZoneChange& change);
    void add(const CloudPendingDatabaseChange& change);
    void remove(const CloudPendingDatabaseChange& change);
    bool contains(const CloudPendingRecordZoneChange& change) const;

    const std::optional<CloudFeedToken>& token() const { return token_; }
    void setToken(std::optional<CloudFeedToken> token) { token_ = std::move(token); }

    // Versioned JSON, at most `maximumBytes`.
    std::string serialized() const;
    // CloudSyncError::invalidRecord for anything `serialized` does not write.
    static SyncEngineState deserialized(std::string_view text);

    friend bool operator==(const SyncEngineState&, const SyncEngineState&) = default;

private:
    std::vector<CloudPendingRecordZoneChange> recordChanges_;
    std::vector<CloudPendingDatabaseChange> databaseChanges_;
    std::optional<CloudFeedToken> token_;
};

}  // namespace RacerStorage
