#pragma once
// A record of the family's sync server as this system sees it: a type, a name in a zone,
// keyed fields in the order they were set, and the server's system fields once the server
// has seen the record. The sync server keeps each record as one document (CloudDocument.h);
// this value is what the record mapping builds and reads.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "RacerStorage/Profile/StorageCodecFwd.h"

namespace RacerStorage {

// A zone: its name and the database it lives in (the database's address). Two zone IDs are
// equal when both are.
struct CloudZoneID {
    std::string zoneName;
    std::string owner;

    friend bool operator==(const CloudZoneID&, const CloudZoneID&) = default;
};

struct CloudRecordID {
    std::string recordName;
    CloudZoneID zoneID;

    friend bool operator==(const CloudRecordID&, const CloudRecordID&) = default;
};

// A file attached to a record. A downloaded attachment has a file location; a record
// built by hand in a test may have none.
struct CloudAsset {
    std::optional<std::filesystem::path> file;

    friend bool operator==(const CloudAsset&, const CloudAsset&) = default;
};

// A date field, to the millisecond the server keeps.
struct CloudDate {
    Timestamp time;

    friend bool operator==(const CloudDate&, const CloudDate&) = default;
};

// One field value: text, a list of texts, a date, an integer, any other number, or a file.
using CloudFieldValue = std::variant<std::string, std::vector<std::string>, CloudDate, std::int64_t, double, CloudAsset>;

// What the server says about its copy of a record: the revision it gave it. A record
// carrying them is saved only over that very revision.
struct CloudSystemFields {
    std::string recordType;
    CloudRecordID recordID;
    std::string changeTag;

    friend bool operator==(const CloudSystemFields&, const CloudSystemFields&) = default;
};

struct CloudRecord {
    std::string recordType;
    CloudRecordID recordID;
    std::vector<std::pair<std::string, CloudFieldValue>> fields;
    // Present on a record the server returned, and on one decoded from its archive.
    std::optional<std::string> changeTag;

    CloudRecord() = default;
    CloudRecord(std::string type, CloudRecordID id) : recordType(std::move(type)), recordID(std::move(id)) {}

    const CloudFieldValue* field(std::string_view key) const;
    // Sets a field; a key set again keeps its first place.
    void set(std::string key, CloudFieldValue value);

    CloudSystemFields systemFields() const { return {recordType, recordID, changeTag.value_or(std::string{})}; }

    friend bool operator==(const CloudRecord&, const CloudRecord&) = default;
};

// The system fields as opaque bytes: versioned JSON {version, type, zone, owner, name, rev}.
// Reading is strict; anything else throws CloudSyncError::invalidRecord, as an archive that
// does not open.
Bytes encodeSystemFields(const CloudSystemFields& fields);
CloudSystemFields decodeSystemFields(const Bytes& bytes);

}  // namespace RacerStorage
