#pragma once
// The values of the two kinds of cloud record, as the sync core hands them to the record
// mapping and gets them back, and the sorted form of one fetched record.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "RacerStorage/Cloud/CloudValues.h"

namespace RacerStorage {

struct CloudRevisionRecord {
    ProfileRevision revision;
    std::int64_t minimumReaderVersion = 0;

    friend bool operator==(const CloudRevisionRecord&, const CloudRevisionRecord&) = default;
};

struct CloudHeadRecord {
    RavuzUzov::Uuid profileID;
    RavuzUzov::Uuid revisionID;
    std::int64_t minimumReaderVersion = 0;
    // The head record's system fields as this computer last saw them on the server. Absent
    // is never equal to present, not even to empty.
    std::optional<Bytes> tag;

    friend bool operator==(const CloudHeadRecord&, const CloudHeadRecord&) = default;
};

using CloudRecordValue = std::variant<CloudRevisionRecord, CloudHeadRecord>;

// "revision-" and the revision's id, or "head-" and the head's profile id.
std::string recordName(const CloudRecordValue& value);

namespace CloudIncomingCase {

// A record of this system that this build reads.
struct Record {
    CloudRecordValue value;
    friend bool operator==(const Record&, const Record&) = default;
};

// A record this build cannot read, with the reader version it needs.
struct Unreadable {
    std::string name;
    std::optional<RavuzUzov::Uuid> profileID;
    std::int64_t minimumReaderVersion = 0;
    friend bool operator==(const Unreadable&, const Unreadable&) = default;
};

// A record of a type this system does not know.
struct UnknownType {
    std::string name;
    friend bool operator==(const UnknownType&, const UnknownType&) = default;
};

}  // namespace CloudIncomingCase

// One fetched record, sorted.
using CloudIncoming = std::variant<CloudIncomingCase::Record, CloudIncomingCase::Unreadable, CloudIncomingCase::UnknownType>;

}  // namespace RacerStorage
