#pragma once
// The records the store keeps under its keys, each written by the store's sorted-keys JSON
// coder: a profile's head, a closed lineage, a revision's ancestry, a legacy receipt row
// and a hold on a profile.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "RacerStorage/Cloud/CloudValues.h"
#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerStorage/Profile/ProfileCommand.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

// The current head of one profile.
struct StoredHead {
    RavuzUzov::Uuid revisionID;
    // Competing heads waiting for a grown-up's choice; empty without a conflict.
    std::vector<RavuzUzov::Uuid> conflicts;
    // The run of local commits the head belongs to; left out of the JSON when absent.
    std::optional<RavuzUzov::Uuid> lineage;

    friend bool operator==(const StoredHead&, const StoredHead&) = default;
};

// Where a closed lineage ended.
struct LineageRecord {
    RavuzUzov::Uuid profileID;
    RavuzUzov::Uuid tip;

    friend bool operator==(const LineageRecord&, const LineageRecord&) = default;
};

// A revision's metadata without its payload; each field equals the revision's field of the
// same name.
struct AncestryRecord {
    RavuzUzov::Uuid profileID;
    std::vector<RavuzUzov::Uuid> parentIDs;
    std::string deviceID;
    Timestamp createdAt;
    std::int64_t schemaVersion = 0;
    std::string checksum;

    static AncestryRecord of(const ProfileRevision& revision);

    // Equal in every field, except that creation times less than 0.002 seconds apart count
    // as equal.
    friend bool operator==(const AncestryRecord& a, const AncestryRecord& b);
};

// A receipt row of older stores, read and folded into the ledger at load; never written.
struct StoredReceipt {
    RavuzUzov::Uuid profileID;
    ProfileCommand command;
    MutationReceipt receipt;

    friend bool operator==(const StoredReceipt&, const StoredReceipt&) = default;
};

// A pause on a profile whose cloud copy this build cannot take over.
struct ProfileHold {
    enum class Reason { needsUpdate, unreadable, waiting };

    Reason reason = Reason::waiting;
    std::int64_t minimumReaderVersion = 0;
    std::int64_t readerVersionAtHold = 0;
    Timestamp since;
    std::vector<std::string> names;  // distinct, ascending, at most 16

    friend bool operator==(const ProfileHold&, const ProfileHold&) = default;
};

std::span<const Json::EnumEntry<ProfileHold::Reason>> rawValues(ProfileHold::Reason);

void fromJson(const Json::Reader& reader, StoredHead& out);
Json::Value toJson(const StoredHead& value);
void fromJson(const Json::Reader& reader, LineageRecord& out);
Json::Value toJson(const LineageRecord& value);
void fromJson(const Json::Reader& reader, AncestryRecord& out);
Json::Value toJson(const AncestryRecord& value);
void fromJson(const Json::Reader& reader, StoredReceipt& out);
Json::Value toJson(const StoredReceipt& value);
void fromJson(const Json::Reader& reader, ProfileHold& out);
Json::Value toJson(const ProfileHold& value);

}  // namespace RacerStorage
