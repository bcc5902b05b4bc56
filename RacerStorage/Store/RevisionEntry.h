#pragma once
// The bytes of a "revision:" entry: "RR1" followed by the LZFSE stream of a binary
// property list holding the eight fields of the revision under their own names (the
// payload as raw data, "createdAt" as a date). Entries without that prefix are read as
// the revision's plain JSON; none is ever written that way.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "RacerStorage/Cloud/CloudValues.h"

namespace RacerStorage {

inline constexpr std::size_t revisionEntryListLimit = 8'454'144;  // 8 MiB + 64 KiB

// Throws `PropertyListError` for a device id that is not UTF-8.
std::vector<std::uint8_t> encodeRevisionEntry(const ProfileRevision& revision);

// Only decodes: validating the revision is the caller's business. Throws
// `StorageError::payloadLimit` as soon as the decompressed list would pass
// `revisionEntryListLimit`, `LzfseError` for a damaged stream, `PropertyListError` for a
// damaged list or one that does not hold a revision, and the JSON decoder's error on the
// plain path.
ProfileRevision decodeRevisionEntry(std::span<const std::uint8_t> entry);

}  // namespace RacerStorage
