#include "RacerStorage/Store/CloudPruning.h"

#include <algorithm>
#include <map>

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

}  // namespace

std::vector<Uuid> pendingCloudChanges(const StoreIndex& index, Timestamp now) {
    // The revisions that set saves aside, by the profile their ancestry names.
    std::map<Uuid, std::vector<Uuid>> recoveryByProfile;
    for (const auto& [revisionID, setAside] : index.recovery) {
        if (const auto record = index.ancestry.find(revisionID); record != index.ancestry.end()) {
            recoveryByProfile[record->second.profileID].push_back(revisionID);
        }
    }

    std::set<Uuid> proposed;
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
        std::vector<std::pair<Timestamp, Uuid>> candidates;
        for (const auto& ancestor : ancestorsOf(head.revisionID, index.ancestry, index.grafts)) {
            if (!index.cloudPresent.contains(ancestor) || keep.contains(ancestor) || index.pending.contains(ancestor)) {
                continue;
            }
            const auto record = index.ancestry.find(ancestor);
            if (record == index.ancestry.end()) continue;
            candidates.emplace_back(record->second.createdAt, ancestor);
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
                proposed.insert(id);
            }
        }
    }
    return {proposed.begin(), proposed.end()};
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
