#pragma once
// The only place where the system's values become sync-server records and records become
// values again: "RacerRevisionV1" for one immutable revision with its payload as a file, and
// "RacerHeadV1" for the pointer to a profile's current revision. Every operation is
// synchronous and throws on failure; none logs.

#include <filesystem>
#include <string_view>

#include "RacerStorage/Cloud/CloudRecord.h"
#include "RacerStorage/Cloud/CloudRecords.h"
#include "RacerStorage/Cloud/CloudValues.h"

namespace RacerStorage::CloudRecordMapping {

inline constexpr std::string_view revisionRecordType = "RacerRevisionV1";
inline constexpr std::string_view headRecordType = "RacerHeadV1";
// A payload file holds 1 to this many bytes.
inline constexpr std::uintmax_t maximumPayloadFileBytes = ProfileRevision::maximumPayloadBytes;

// Sorts a fetched record. Another zone: invalidRecord. A revision that needs a newer reader
// than this build's is `Unreadable` without reading anything else; a type of neither kind
// is `UnknownType`; otherwise the readers below, whose errors pass through.
CloudIncoming incoming(const CloudRecord& record, const CloudZoneID& zone);

// A "RacerRevisionV1" record as a revision. invalidRecord for a record that is not a
// well-formed revision record of the zone (also a checksum that differs from the payload
// file's as exact text); invalidRevision for a well-formed one whose revision breaks a
// rule; a file error reading the payload file passes on unchanged.
ProfileRevision revision(const CloudRecord& record, const CloudZoneID& zone);

// A "RacerHeadV1" record as a head, with the record's system fields as its archive.
CloudHead head(const CloudRecord& record, const CloudZoneID& zone);

// The record to save for a revision: its payload written atomically into the asset folder
// as "<revision UUID>.json" first (an earlier file of the same revision is replaced by the
// same bytes). invalidRevision or a file error, and then no record and no new file.
CloudRecord record(const CloudRevisionRecord& value, const CloudZoneID& zone, const std::filesystem::path& assetDirectory);

// The record to save for a head. A non-empty tag must hold the system fields of this very
// head record (else invalidRecord), so the save succeeds only over the server's copy it
// names; without one the record is new.
CloudRecord record(const CloudHeadRecord& value, const CloudZoneID& zone);

}  // namespace RacerStorage::CloudRecordMapping
