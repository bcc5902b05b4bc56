#include "RacerStorage/Store/CloudPruning.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/HistoryWalks.h"
#include "RacerStorage/Store/StoreKeys.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace {

bool prunable(const Uuid& profileID, const StoredHead& head, const StoreIndex& index) {
    if (!head.conflicts.empty() || head.lineage || index.holds.contains(profileID)) return false;
    const auto server = index.servers.find(profileID);
    return server != index.servers.end() && server->second.revisionID == head.revisionID;
}

using Ancestor = std::pair<Uuid, const AncestryRecord*>;

// Sorted copies of the index's ancestry and cloud presence for the walks below. A pass
// with nothing to send walks every racer's whole history, looking up each revision twice;
// in the index's trees those lookups miss the cache at nearly every step, in these
// contiguous copies they mostly do not.
struct FlatHistory {
    std::vector<Ancestor> ancestry;
    std::vector<Uuid> cloudPresent;

    explicit FlatHistory(const StoreIndex& index) : cloudPresent(index.cloudPresent.begin(), index.cloudPresent.end()) {
        ancestry.reserve(index.ancestry.size());
        for (const auto& [id, record] : index.ancestry) ancestry.emplace_back(id, &record);
    }

    const AncestryRecord* record(const Uuid& id) const {
        const auto found = std::lower_bound(ancestry.begin(), ancestry.end(), id,
                                            [](const Ancestor& entry, const Uuid& key) { return entry.first < key; });
        return found != ancestry.end() && found->first == id ? found->second : nullptr;
    }

    bool isCloudPresent(const Uuid& id) const { return std::binary_search(cloudPresent.begin(), cloudPresent.end(), id); }
};

// Every revision reachable from `revision` through parents and grafts that has an ancestry
// record, with that record; the revision itself only when a cycle leads back to it: the
// set `ancestorsOf` gives, with the records.
void recordedAncestors(const Uuid& revision, const FlatHistory& history, const GraftMap& grafts,
                       std::unordered_set<Uuid>& visited, std::vector<Ancestor>& out) {
    visited.clear();
    out.clear();
    std::vector<Uuid> stack;
    const auto push = [&](const Uuid& id) -> const AncestryRecord* {
        const AncestryRecord* found = history.record(id);
        if (found) stack.insert(stack.end(), found->parentIDs.begin(), found->parentIDs.end());
        if (const auto list = grafts.find(id); list != grafts.end()) {
            stack.insert(stack.end(), list->second.begin(), list->second.end());
        }
        return found;
    };
    push(revision);
    while (!stack.empty()) {
        const Uuid next = stack.back();
        stack.pop_back();
        if (!visited.insert(next).second) continue;
        if (const AncestryRecord* record = push(next)) out.emplace_back(next, record);
    }
}

}  // namespace

std::vector<Uuid> pendingCloudChanges(const StoreIndex& index, Timestamp now) {
    // The revisions that set saves aside, by the profile their ancestry names.
    std::map<Uuid, std::vector<Uuid>> recoveryByProfile;
    for (const auto& [revisionID, setAside] : index.recovery) {
        if (const auto record = index.ancestry.find(revisionID); record != index.ancestry.end()) {
            recoveryByProfile[record->second.profileID].push_back(revisionID);
        }
    }

    std::vector<Uuid> proposed;
    std::optional<FlatHistory> history;
    std::vector<Ancestor> ancestors;
    std::unordered_set<Uuid> visited;
    std::vector<std::pair<Timestamp, Uuid>> candidates;
    for (const auto& [profileID, head] : index.heads) {
        if (!prunable(profileID, head, index)) continue;
        std::set<Uuid> keep{head.revisionID};
        if (const auto group = recoveryByProfile.find(profileID); group != recoveryByProfile.end()) {
            for (const auto& revisionID : group->second) {
                keep.insert(revisionID);
                const auto& setAside = index.recovery.at(revisionID);
                keep.insert(setAside.begin(), setAside.end());
            }
        }
        if (!history) history.emplace(index);
        recordedAncestors(head.revisionID, *history, index.grafts, visited, ancestors);
        candidates.clear();
        for (const auto& [ancestor, record] : ancestors) {
            if (keep.contains(ancestor) || index.pending.contains(ancestor) || !history->isCloudPresent(ancestor)) {
                continue;
            }
            candidates.emplace_back(record->createdAt, ancestor);
        }
        // Newest first; equal times by the id's text, the larger first (the byte order of
        // two UUIDs is the order of their texts).
        std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
            if (a.first.secondsSinceReference != b.first.secondsSinceReference) {
                return a.first.secondsSinceReference > b.first.secondsSinceReference;
            }
            return a.second > b.second;
        });
        for (std::size_t offset = 0; offset < candidates.size(); ++offset) {
            const auto& [createdAt, id] = candidates[offset];
            if (offset >= cloudKeptAncestors ||
                now.secondsSinceReference - createdAt.secondsSinceReference > cloudKeptSeconds) {
                proposed.push_back(id);
            }
        }
    }
    std::sort(proposed.begin(), proposed.end());
    proposed.erase(std::unique(proposed.begin(), proposed.end()), proposed.end());
    return proposed;
}

std::optional<std::set<Uuid>> changedCloudPresent(const StoreIndex& index, const std::set<Uuid>& adding,
                                                  const std::set<Uuid>& removing) {
    std::set<Uuid> present = index.cloudPresent;
    present.insert(adding.begin(), adding.end());
    for (const auto& id : removing) present.erase(id);
    if (present == index.cloudPresent) return std::nullopt;
    return present;
}

void writeCloudPresent(const std::set<Uuid>& present, StoreTransaction& transaction) {
    const std::string text = StorageCodec::encodeValue(std::vector<Uuid>(present.begin(), present.end()));
    transaction.write(std::string(StoreKeys::cloudPresent), Bytes(text.begin(), text.end()));
}

}  // namespace RacerStorage
