#pragma once
// The store's JSON coding conventions, shared by every coded form of this module:
// compact text with object members in sorted order (equal values give identical bytes),
// dates as seconds since 2001-01-01 00:00:00 UTC, bytes as standard Base64 with padding,
// UUIDs as upper-case text, absent optionals left out.
//
// Canonical order of collections (so that a checksum or fingerprint never depends on how
// a value was built): maps keyed by text are JSON objects (sorted by the writer); maps with
// other keys are the codec's alternating arrays in ascending key order; sets are lists
// sorted by each element's text form (a text set by the text itself, a set of records by
// each element's compact JSON).

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/TextKeyedMap.h"
#include "RavuzUzov/Base/Timestamp.h"

namespace RacerStorage {

namespace StorageCodec {

// Compact UTF-8 JSON with sorted object members.
std::string encode(const Json::Value& value);
template <class T>
std::string encodeValue(const T& value) {
    return encode(Json::encode(value));
}
// Strict parse, then decode through the type's fromJson.
template <class T>
T decode(std::string_view text) {
    return Json::decodeText<T>(text);
}

// Dates: a finite real number of seconds since the reference date.
Json::Value date(Timestamp value);
Timestamp readDate(const Json::Reader& reader);
Timestamp readDate(const Json::Reader& reader, std::string_view key);
std::optional<Timestamp> readOptionalDate(const Json::Reader& reader, std::string_view key);

// Bytes as standard Base64 (RFC 4648 with padding).
std::string base64(const Bytes& bytes);
// Strict: refuses characters outside the alphabet, misplaced padding and bad lengths.
std::optional<Bytes> decodeBase64(std::string_view text);
Json::Value bytes(const Bytes& value);
Bytes readBytes(const Json::Reader& reader, std::string_view key);

// A set of texts as a list sorted ascending; read back as a set (a repeat reads as one).
Json::Value textSet(const std::set<std::string>& set);
std::set<std::string> readTextSet(const Json::Reader& reader);

// Maps keyed by text as JSON objects.
using RavuzUzov::Json::decodeTextKeyedMap;
using RavuzUzov::Json::encodeTextKeyedMap;
Json::Value dateMap(const std::map<std::string, Timestamp>& map);
std::map<std::string, Timestamp> readDateMap(const Json::Reader& reader);

}  // namespace StorageCodec
}  // namespace RacerStorage
