#pragma once
// The store's key scheme: a family prefix, followed for most families by an identifier (a
// UUID's upper-case text; for a ledger shard the first three characters of a command id's
// upper-case text). Keys are compared exactly.

#include <optional>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage::StoreKeys {

inline constexpr std::string_view revision = "revision:";
inline constexpr std::string_view ancestry = "ancestry:";
inline constexpr std::string_view pending = "pending:";
inline constexpr std::string_view head = "head:";
inline constexpr std::string_view lineage = "lineage:";
inline constexpr std::string_view recovery = "recovery:";  // + the revision that became the head
inline constexpr std::string_view graft = "graft:";
inline constexpr std::string_view server = "server:";
inline constexpr std::string_view hold = "hold:";
inline constexpr std::string_view ledger = "ledger:";
inline constexpr std::string_view receipt = "receipt:";  // legacy rows, folded into the ledger at load
inline constexpr std::string_view cloudPresent = "cloud:present";
inline constexpr std::string_view blocked = "blocked";
inline constexpr std::string_view engine = "engine";
inline constexpr std::string_view scope = "scope";
inline constexpr std::string_view local = "local:";

// The one byte of the "pending:" and "blocked" markers; only their presence counts.
inline constexpr std::uint8_t markerByte = 0x01;

// A family prefix followed by the id's upper-case text.
std::string key(std::string_view prefix, const RavuzUzov::Uuid& id);

// "ledger:" followed by the first three characters of the command id's upper-case text.
std::string ledgerShard(const RavuzUzov::Uuid& commandID);

// The UUID after `prefix`, when the key starts with it and the rest parses as a UUID.
std::optional<RavuzUzov::Uuid> idAfter(std::string_view key, std::string_view prefix);

// The families whose identifier must be a UUID when the store loads: "head:", "server:",
// "pending:", "ancestry:", "lineage:", "recovery:", "hold:" and "graft:". Returns the
// family's prefix, or none for a key of another family.
std::optional<std::string_view> uuidFamily(std::string_view key);

// Entries that describe the store's relation to its own cloud scope ("engine", "blocked",
// "cloud:present", "scope", every "server:" and "hold:"); they never move into a store of
// another scope. Every other entry is portable.
bool isScopeBound(std::string_view key);

}  // namespace RacerStorage::StoreKeys
