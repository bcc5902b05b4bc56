/*
 * Routes one saved entry to the map, set or flag its key names, and works out which server heads
 * are stale. Values are decoded before a container is touched, so a decoding error changes
 * nothing. Ancestry and cloud presence go to their plain containers first and then on to
 * `history`, which is fed from them.
 */
#include "RacerStorage/Store/StoreIndex.h"

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/HistoryWalks.h"
#include "RacerStorage/Store/StoreKeys.h"

namespace RacerStorage {

namespace {

using RavuzUzov::Uuid;

template <class T>
T decodeValue(const std::vector<std::uint8_t>& bytes) {
    return Json::decodeText<T>(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A present value decodes into the map under the id; an absent one removes the id.
template <class T>
void applyRecord(std::map<Uuid, T>& map, const Uuid& id, const std::optional<std::vector<std::uint8_t>>& value) {
    if (value) {
        map.insert_or_assign(id, decodeValue<T>(*value));
    } else {
        map.erase(id);
    }
}

void applyPresence(std::set<Uuid>& set, const Uuid& id, bool present) {
    if (present) {
        set.insert(id);
    } else {
        set.erase(id);
    }
}

}  // namespace

void StoreIndex::apply(std::string_view key, const std::optional<std::vector<std::uint8_t>>& value) {
    if (const auto id = StoreKeys::idAfter(key, StoreKeys::head)) return applyRecord(heads, *id, value);
    if (const auto id = StoreKeys::idAfter(key, StoreKeys::server)) return applyRecord(servers, *id, value);
    // Only presence counts here: the bytes are not decoded, so this family cannot fail on bad
    // content as the record families can.
    if (const auto id = StoreKeys::idAfter(key, StoreKeys::pending)) return applyPresence(pending, *id, value.has_value());
    if (const auto id = StoreKeys::idAfter(key, StoreKeys::ancestry)) {
        applyRecord(ancestry, *id, value);
        if (value) {
            // `at` finds the record because `applyRecord` has just stored it; in the other order a
            // new id would throw.
            history.record(*id, ancestry.at(*id), cloudPresent.contains(*id));
        } else {
            history.forget(*id);
        }
        return;
    }
    if (const auto id = StoreKeys::idAfter(key, StoreKeys::revision)) return applyPresence(payloads, *id, value.has_value());
    if (const auto id = StoreKeys::idAfter(key, StoreKeys::lineage)) return applyRecord(lineages, *id, value);
    if (const auto id = StoreKeys::idAfter(key, StoreKeys::recovery)) return applyRecord(recovery, *id, value);
    if (const auto id = StoreKeys::idAfter(key, StoreKeys::hold)) return applyRecord(holds, *id, value);
    if (const auto id = StoreKeys::idAfter(key, StoreKeys::graft)) return applyRecord(grafts, *id, value);
    if (key == StoreKeys::cloudPresent) {
        if (!value) {
            cloudPresent.clear();
        } else {
            // Decoded into a local first, so a bad list leaves the old set standing; an id listed
            // twice is kept once.
            const auto ids = decodeValue<std::vector<Uuid>>(*value);
            cloudPresent = std::set<Uuid>(ids.begin(), ids.end());
        }
        history.setCloudPresent(cloudPresent);
        return;
    }
    if (key == StoreKeys::blocked) blocked = value.has_value();
}

std::set<RavuzUzov::Uuid> StoreIndex::staleServerProfiles() const {
    std::set<Uuid> stale;
    if (servers.empty()) return stale;
    std::map<Uuid, bool> complete;
    try {
        complete = historyCompleteness(ancestry, grafts);
    } catch (const CloudSyncError&) {
        complete.clear();
    }
    const auto isComplete = [&](const Uuid& revision) {
        const auto it = complete.find(revision);
        // A revision the walk did not list counts as incomplete, the same as one it marked false.
        return it != complete.end() && it->second;
    };
    for (const auto& [profile, server] : servers) {
        const auto head = heads.find(profile);
        if (head == heads.end()) continue;
        const Uuid& local = head->second.revisionID;
        // Equal heads are never stale, even with gaps in their history. With local A and server B,
        // A complete and B incomplete makes the profile stale; both complete does not.
        if (local != server.revisionID && !(isComplete(local) && isComplete(server.revisionID))) stale.insert(profile);
    }
    return stale;
}

}  // namespace RacerStorage
