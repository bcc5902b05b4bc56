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
// `ancestorsOf` gives. A first parent is followed by the position the view keeps for it;
// other parents and grafts are looked up.
void recordedAncestors(const Uuid& revision, const HistoryView& history, const GraftMap& grafts, WalkMarks& marks,
                       std::vector<std::size_t>& out) {
    constexpr std::uint32_t lookUp = HistoryView::noPosition - 1;
    marks.next();
    out.clear();
    std::vector<std::pair<std::uint32_t, Uuid>> stack;  // a position, or lookUp / noPosition and the id
    const auto push = [&](const Uuid& id, std::uint32_t position) {
        if (position != HistoryView::noPosition) {
            const HistoryView::Node& node = history.node(position);
            if (node.parentCount > 0) {
                stack.emplace_back(node.firstParentPosition, node.firstParent);
                for (const auto& parent : history.moreParents(position)) stack.emplace_back(lookUp, parent);
            }
        }
        if (grafts.empty()) return;
        if (const auto list = grafts.find(id); list != grafts.end()) {
            for (const auto& graft : list->second) stack.emplace_back(lookUp, graft);
        }
    };
    const auto find = [&](const Uuid& id) {
        const auto position = history.position(id);
        return position ? static_cast<std::uint32_t>(*position) : HistoryView::noPosition;
    };
    push(revision, find(revision));
    while (!stack.empty()) {
        auto [position, next] = stack.back();
        stack.pop_back();
        if (position == lookUp) position = find(next);
        if (position != HistoryView::noPosition) {
            if (marks.walkOf[position] == marks.walk) continue;
            marks.walkOf[position] = marks.walk;
            out.push_back(position);
        } else if (!marks.unrecorded.insert(next).second) {
            continue;
        }
        push(next, position);
    }
}

}  // namespace

namespace {

CloudPruningPlan plan(const StoreIndex& index, const HistoryView& history) {
    // The revisions that set saves aside, by the profile their ancestry names.
    std::map<Uuid, std::vector<Uuid>> recoveryByProfile;
    for (const auto& [revisionID, setAside] : index.recovery) {
        if (const auto record = index.ancestry.find(revisionID); record != index.ancestry.end()) {
            recoveryByProfile[record->second.profileID].push_back(revisionID);
        }
    }

    CloudPruningPlan plan;
    WalkMarks marks;
    marks.walkOf.assign(history.size(), 0);
    std::vector<std::uint8_t> beyondKept(history.size(), 0);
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
        recordedAncestors(head.revisionID, history, index.grafts, marks, ancestors);
        candidates.clear();
        for (const std::size_t position : ancestors) {
            const Uuid& ancestor = history.id(position);
            const HistoryView::Node& node = history.node(position);
            if (!node.cloudPresent || keep.contains(ancestor) || index.pending.contains(ancestor)) continue;
            candidates.emplace_back(node.createdAt, position);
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
            plan.withinKept.emplace_back(candidate->first, history.id(candidate->second));
        }
        for (auto candidate = keptEnd; candidate != candidates.end(); ++candidate) beyondKept[candidate->second] = 1;
    }
    for (std::size_t position = 0; position < beyondKept.size(); ++position) {
        if (beyondKept[position]) plan.beyondKept.push_back(history.id(position));
    }
    return plan;
}

}  // namespace

CloudPruningPlan planCloudPruning(const StoreIndex& index) {
    if (std::none_of(index.heads.begin(), index.heads.end(),
                     [&](const auto& entry) { return prunable(entry.first, entry.second, index); })) {
        return {};
    }
    // The index's own view, unless it has none or one that cannot be its ancestry's (an
    // index filled by hand): then a view of its own for this walk.
    if (index.history.built() && index.history.size() == index.ancestry.size()) return plan(index, index.history);
    HistoryView history;
    history.build(index.ancestry, index.cloudPresent);
    return plan(index, history);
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
