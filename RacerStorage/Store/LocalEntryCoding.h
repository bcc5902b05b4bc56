#pragma once
// Coding shared by the per-device "local:" entries. Every value is one small JSON object
// with sorted members (StorageCodec). Per-racer data is keyed by profile id: a map keyed
// by profile id is the codec's alternating array in ascending key order, a set of profile
// ids is an array sorted ascending; each reader takes exactly the layout its writer
// writes (a repeated id in a set reads as one, a repeated map key is refused).

#include <cstddef>
#include <map>
#include <set>

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage::LocalEntryCoding {

// Every per-racer collection of a local entry holds at most this many records on save.
inline constexpr std::size_t maximumRecords = 512;

Json::Value uuidSet(const std::set<RavuzUzov::Uuid>& set);
std::set<RavuzUzov::Uuid> readUuidSet(const Json::Reader& reader);

// Keeps the entries of `map` whose profile id is in `live`.
template <class T>
void restrictTo(std::map<RavuzUzov::Uuid, T>& map, const std::set<RavuzUzov::Uuid>& live) {
    std::erase_if(map, [&](const auto& entry) { return !live.contains(entry.first); });
}
inline void restrictTo(std::set<RavuzUzov::Uuid>& set, const std::set<RavuzUzov::Uuid>& live) {
    std::erase_if(set, [&](const RavuzUzov::Uuid& id) { return !live.contains(id); });
}

}  // namespace RacerStorage::LocalEntryCoding
