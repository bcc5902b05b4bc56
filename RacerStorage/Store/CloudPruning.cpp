#include "RacerStorage/Store/CloudPruning.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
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

// Sorted copies of the index's ancestry, with each revision's cloud presence beside it,
// for the walks below. A pass with nothing to send walks every racer's whole history; in
// the index's trees each lookup misses the cache at nearly every step, in these contiguous
// copies it mostly does not, and a revision is then known by its position.
struct FlatHistory {
    std::vector<Uuid> ids;
    std::vector<const AncestryRecord*> records;
    std::vector<std::uint8_t> cloudPresent;

    explicit FlatHistory(const StoreIndex& index) {
        ids.reserve(index.ancestry.size());
        records.reserve(index.ancestry.size());
        cloudPresent.reserve(index.ancestry.size());
        auto present = index.cloudPresent.begin();
        for (const auto& [id, record] : index.ancestry) {
            while (present != index.cloudPresent.end() && *present < id) ++present;
            ids.push_back(id);
            records.push_back(&record);
            cloudPresent.push_back(present != index.cloudPresent.end() && *present == id ? 1 : 0);
        }
    }

    std::optional<std::size_t> position(const Uuid& id) const {
        const auto found = std::lower_bound(ids.begin(), ids.end(), id);
        if (found == ids.end() || *found != id) return std::nullopt;
        return static_cast<std::size_t>(found - ids.begin());
    }
};

// The walk's marks: a revision with a record is marked by its position with the number of
// the walk (so the marks need no clearing between profiles), one without in a set.
struct WalkMarks {
    std::vector<std::uint32_t> walkOf;
    std::uint32_t walk = 0;
    std::unordered_set<Uuid> unrecorded;

    void next() {
        ++walk;
        unrecorded.clear();
    }
};

// The positions of every revision reachable from `revision` through parents and grafts that
// has an ancestry record; the revision itself only when a cycle leads back to it: the set
// `ancestorsOf` gives.
void recordedAncestors(const Uuid& revision, const FlatHistory& history, const GraftMap& grafts, WalkMarks& marks,
                       std::vector<std::size_t>& out) {
    marks.next();
    out.clear();
    std::vector<Uuid> stack;
    const auto push = [&](const Uuid& id, std::optional<std::size_t> position) {
        if (position) {
            const auto& parents = history.records[*position]->parentIDs;
            stack.insert(stack.end(), parents.begin(), parents.end());
        }
        if (grafts.empty()) return;
        if (const auto list = grafts.find(id); list != grafts.end()) {
            stack.insert(stack.end(), list->second.begin(), list->second.end());
        }
    };
    push(revision, history.position(revision));
    while (!stack.empty()) {
        const Uuid next = stack.back();
        stack.pop_back();
        const auto position = history.position(next);
        if (position) {
            if (marks.walkOf[*position] == marks.walk) continue;
            marks.walkOf[*position] = marks.walk;
            out.push_back(*position);
        } else if (!marks.unrecorded.insert(next).second) {
            continue;
        }
        push(next, position);
    }
}

}  // namespace

CloudPruningPlan planCloudPruning(const StoreIndex& index) {
    // The revisions that set saves aside, by the profile their ancestry names.
    std::map<Uuid, std::vector<Uuid>> recoveryByProfile;
    for (const auto& [revisionID, setAside] : index.recovery) {
        if (const auto record = index.ancestry.find(revisionID); record != index.ancestry.end()) {
            recoveryByProfile[record->second.profileID].push_back(revisionID);
        }
    }

    CloudPruningPlan plan;
    std::optional<FlatHistory> history;
    WalkMarks marks;
    std::vector<std::uint8_t> beyondKept;
    std::vector<std::size_t> ancestors;
    std::vector<std::pair<Timestamp, std::size_t>> candidates;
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
        if (!history) {
            history.emplace(index);
            marks.walkOf.assign(history->ids.size(), 0);
            beyondKept.assign(history->ids.size(), 0);
        }
        recordedAncestors(head.revisionID, *history, index.grafts, marks, ancestors);
        candidates.clear();
        for (const std::size_t position : ancestors) {
            const Uuid& ancestor = history->ids[position];
            if (!history->cloudPresent[position] || keep.contains(ancestor) || index.pending.contains(ancestor)) {
                continue;
            }
            candidates.emplace_back(history->records[position]->createdAt, position);
        }
        // Newest first; equal times by the id's text, the larger first (the byte order of
        // two UUIDs is the order of their texts; positions follow the ids' order). Only
        // which candidates take the kept places matters, not their order there.
        const auto newerFirst = [](const auto& a, const auto& b) {
            if (a.first.secondsSinceReference != b.first.secondsSinceReference) {
                return a.first.secondsSinceReference > b.first.secondsSinceReference;
            }
            return a.second > b.second;
        };
        const auto keptEnd = candidates.begin() + static_cast<std::ptrdiff_t>(std::min(candidates.size(), cloudKeptAncestors));
        if (keptEnd != candidates.end()) std::nth_element(candidates.begin(), keptEnd, candidates.end(), newerFirst);
        for (auto candidate = candidates.begin(); candidate != keptEnd; ++candidate) {
            plan.withinKept.emplace_back(candidate->first, history->ids[candidate->second]);
        }
        for (auto candidate = keptEnd; candidate != candidates.end(); ++candidate) beyondKept[candidate->second] = 1;
    }
    for (std::size_t position = 0; position < beyondKept.size(); ++position) {
        if (beyondKept[position]) plan.beyondKept.push_back(history->ids[position]);
    }
    return plan;
}

std::vector<Uuid> pendingCloudChanges(const CloudPruningPlan& plan, Timestamp now) {
    std::vector<Uuid> aged;
    for (const auto& [createdAt, id] : plan.withinKept) {
        if (now.secondsSinceReference - createdAt.secondsSinceReference > cloudKeptSeconds) aged.push_back(id);
    }
    std::sort(aged.begin(), aged.end());
    aged.erase(std::unique(aged.begin(), aged.end()), aged.end());
    std::vector<Uuid> proposed;
    proposed.reserve(plan.beyondKept.size() + aged.size());
    std::set_union(plan.beyondKept.begin(), plan.beyondKept.end(), aged.begin(), aged.end(), std::back_inserter(proposed));
    return proposed;
}

std::vector<Uuid> pendingCloudChanges(const StoreIndex& index, Timestamp now) {
    return pendingCloudChanges(planCloudPruning(index), now);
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
