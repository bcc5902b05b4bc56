#pragma once
// Digests the store and the cloud side agree on: the lower-case hex SHA-256 of bytes
// (every checksum) and name-based identifiers made from versioned tag strings.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

// Two lower-case hexadecimal digits per byte, high nibble first (empty for no bytes).
std::string hexString(std::span<const std::uint8_t> bytes);

// 64 lower-case hexadecimal digits, high nibble first.
std::string sha256Hex(std::span<const std::uint8_t> bytes);
std::string sha256Hex(std::string_view text);

// SHA-256 of the UTF-8 strings joined by line feeds, cut to 16 bytes, with the version-5
// and RFC 4122 variant bits set. The same strings always give the same identifier.
RavuzUzov::Uuid stableUUID(const std::vector<std::string>& strings);

}  // namespace RacerStorage
