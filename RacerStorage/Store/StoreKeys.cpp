/*
 * Builds store keys from a prefix and an id, and sorts existing keys back into their families by
 * exact, case-sensitive prefix tests.
 */
#include "RacerStorage/Store/StoreKeys.h"

#include <array>

namespace RacerStorage::StoreKeys {

std::string key(std::string_view prefix, const RavuzUzov::Uuid& id) { return std::string(prefix) + id.text(); }

std::string ledgerShard(const RavuzUzov::Uuid& commandID) {
    return std::string(ledger) + commandID.text().substr(0, 3);
}

std::optional<RavuzUzov::Uuid> idAfter(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix)) return std::nullopt;
    return RavuzUzov::Uuid::parse(key.substr(prefix.size()));
}

std::optional<std::string_view> uuidFamily(std::string_view key) {
    // No prefix in this list is the start of another, so at most one can match a key and the order
    // of the array does not matter.
    static constexpr std::array<std::string_view, 8> families{head, server, pending, ancestry,
                                                              lineage, recovery, hold, graft};
    for (const auto family : families) {
        if (key.starts_with(family)) return family;
    }
    return std::nullopt;
}

bool isScopeBound(std::string_view key) {
    return key == engine || key == blocked || key == cloudPresent || key == scope || key.starts_with(server) ||
           key.starts_with(hold);
}

}  // namespace RacerStorage::StoreKeys
