#pragma once
// The values the store keeps and exchanges with the cloud: the account scope of a store,
// the head the server holds for a profile, and one immutable revision of a profile.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

// One iCloud account's scope, or the local-only scope. An account key is 64 lower-case
// hex digits.
struct CloudScope {
    std::string containerID;
    std::string accountKey;
    std::string zoneName;

    friend bool operator==(const CloudScope&, const CloudScope&) = default;
};

// The account key of one cloud account in one container: the lower-case hex SHA-256 of the
// container identifier, one line feed and the user record's name. (A member of its own name
// cannot stand beside the scope's `accountKey` field.)
std::string accountKey(std::string_view containerID, std::string_view userRecordName);

struct CloudHead {
    RavuzUzov::Uuid profileID;
    RavuzUzov::Uuid revisionID;
    Bytes systemFields;  // empty when the record has none

    friend bool operator==(const CloudHead&, const CloudHead&) = default;
};

struct ProfileRevision {
    static constexpr std::size_t maximumPayloadBytes = 8'388'608;
    static constexpr std::size_t maximumDeviceIDBytes = 128;
    static constexpr std::size_t maximumParents = 2;

    RavuzUzov::Uuid id;
    std::vector<RavuzUzov::Uuid> parentIDs;
    RavuzUzov::Uuid profileID;
    std::string deviceID;
    Timestamp createdAt;
    std::int64_t schemaVersion = 0;
    Bytes payload;         // the canonical JSON of a ProfileState
    std::string checksum;  // lower-case hex SHA-256 of payload

    // CloudSyncError::invalidRevision unless: payload 1 to 8 MiB, checksum matches,
    // schema above 0, device id 1 to 128 UTF-8 bytes, createdAt a finite time from 1970
    // up to the end of year 9999, at most 2 distinct parents none of which is the
    // revision itself.
    void validate() const;
    // Every rule above but the checksum's: for a revision whose checksum this process has
    // just computed from the very payload bytes it carries.
    void validateBesideChecksum() const;

    // The lowest reader version that reads this revision's payload (CloudFormat.h).
    std::int64_t minimumReaderVersion() const;

    friend bool operator==(const ProfileRevision&, const ProfileRevision&) = default;
};

// Member names are the field names, all required; bytes as Base64.
void fromJson(const Json::Reader& reader, CloudScope& out);
Json::Value toJson(const CloudScope& value);
void fromJson(const Json::Reader& reader, CloudHead& out);
Json::Value toJson(const CloudHead& value);
void fromJson(const Json::Reader& reader, ProfileRevision& out);
Json::Value toJson(const ProfileRevision& value);

}  // namespace RacerStorage
