#pragma once
// A record as the family's sync server keeps it: one JSON document whose "_id" is the record
// name, with "type", "zone" and the record's fields beside it. A date is RFC 3339 UTC text
// with milliseconds, an integer a JSON integer, and the revision payload the attachment
// "payload", sent inline as Base64 in the same request so a create is atomic. The server's
// revision ("_rev") is the record's change tag.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "RacerStorage/Cloud/CloudRecord.h"
#include "RavuzUzov/Base/JsonFwd.h"

namespace RacerStorage::CloudDocument {

// Replies are read with the JSON parser's depth limit and at most this many bytes.
inline constexpr std::size_t maximumDocumentBytes = 16 * 1024 * 1024;
// An attachment larger than the largest payload is refused on download.
inline constexpr std::uint64_t maximumAttachmentBytes = 8'388'609;
inline constexpr std::string_view payloadAttachment = "payload";

// "2026-12-17T15:20:01.250Z" for a time from 1970 to the end of 9999, to the millisecond.
std::string dateText(Timestamp time);
// Only the form `dateText` writes; anything else gives none.
std::optional<Timestamp> parseDate(std::string_view text);

// The document to PUT for a record: its change tag as "_rev" when it has one, the file of
// its asset read and attached inline. invalidRecord for a field name the document keeps for
// itself ("type", "zone" or one starting with "_") or an asset without a file; a file error
// reading the asset passes on.
std::string documentText(const CloudRecord& record);

// A document the server returned, as a record of the zone of that name in `database`. Its
// "payload" attachment becomes an asset on `attachmentFile` (none when not downloaded).
// Fields of a kind no record holds (objects, booleans, lists with other than texts) are
// left out, so the record mapping finds them missing. invalidRecord when "_id", "_rev",
// "type" or "zone" is not text.
CloudRecord record(const RavuzUzov::Json::Value& document, const std::string& database,
                   const std::optional<std::filesystem::path>& attachmentFile);
CloudRecord recordFromText(std::string_view documentText, const std::string& database,
                   const std::optional<std::filesystem::path>& attachmentFile);

// Whether a document carries the "payload" attachment.
bool hasPayload(const RavuzUzov::Json::Value& document);

}  // namespace RacerStorage::CloudDocument
