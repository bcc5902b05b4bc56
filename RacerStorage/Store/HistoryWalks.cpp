/*
 * Answers questions about revision histories held in plain maps, without changing them. The walks
 * that collect or search through grafts share one helper, which pushes a revision's parents and
 * grafts on a stack. The two first-parent walks follow a single link at a time, so they need no
 * stack and ignore grafts. The completeness walk also tracks which revisions are still open,
 * because it must judge a revision after its parents and tell a cycle from a shared ancestor. No
 * state outlives a call.
 */
#include "RacerStorage/Store/HistoryWalks.h"

#include <utility>

#include "RacerStorage/Cloud/CloudSyncError.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace {

// Null means no entry, while an empty list comes back as a pointer to that list. The pointer leads
// into `grafts` and holds only while that entry stays in the map.
const std::vector<Uuid>* graftsOf(const Uuid& revision, const GraftMap& grafts) {
    const auto it = grafts.find(revision);
    return it == grafts.end() ? nullptr : &it->second;
}

// A revision with a graft list, even an empty one, is a graft point: the sync side marks
// the edge of a history it fetched only in part with empty lists.
bool hasGrafts(const Uuid& revision, const GraftMap& grafts) { return grafts.contains(revision); }

// Pushes the revision's parents, then its grafts.
void pushParentsAndGrafts(std::vector<Uuid>& stack, const Uuid& revision, const AncestryMap& ancestry,
                          const GraftMap& grafts) {
    // A revision without a record adds no parents, yet its grafts below are still followed.
    if (const auto record = ancestry.find(revision); record != ancestry.end()) {
        stack.insert(stack.end(), record->second.parentIDs.begin(), record->second.parentIDs.end());
    }
    if (const auto* list = graftsOf(revision, grafts)) stack.insert(stack.end(), list->begin(), list->end());
}

}  // namespace

std::map<Uuid, bool> historyCompleteness(const AncestryMap& ancestry, const GraftMap& grafts) {
    // Depth first: each stack frame holds a revision and the index of its next parent to look at.
    // If A has parent B and B has none, B is finished first as true, and A then takes its value
    // from B.
    std::map<Uuid, bool> result;
    std::set<Uuid> onStack;
    std::vector<std::pair<Uuid, std::size_t>> stack;
    for (const auto& [root, rootRecord] : ancestry) {
        if (result.contains(root)) continue;
        stack.emplace_back(root, 0);
        onStack.insert(root);
        while (!stack.empty()) {
            auto& [node, next] = stack.back();
            const auto record = ancestry.find(node);
            if (record == ancestry.end()) throw CloudSyncError::invalidRevision();
            const auto& parents = record->second.parentIDs;
            if (next < parents.size()) {
                // The index moves on before the push below, which may reallocate the stack and
                // leave `node` and `next` dangling.
                const Uuid parent = parents[next++];
                const auto parentRecord = ancestry.find(parent);
                if (parentRecord == ancestry.end()) continue;  // not pushed; judged below
                if (parentRecord->second.profileID != record->second.profileID) throw CloudSyncError::invalidRevision();
                // A parent still on the stack closes a cycle; one already in `result` is just
                // shared between branches.
                if (onStack.contains(parent)) throw CloudSyncError::invalidRevision();
                if (!result.contains(parent)) {
                    stack.emplace_back(parent, 0);
                    onStack.insert(parent);
                }
                continue;
            }
            bool complete = true;
            const bool grafted = hasGrafts(node, grafts);
            for (const auto& parent : parents) {
                const auto known = result.find(parent);
                // A parent with a record has its value by now, so the second case is a parent
                // without one. Grafts excuse only that: a recorded but incomplete parent still
                // makes a grafted revision incomplete.
                const bool satisfied =
                    known != result.end() ? known->second : (grafted && !ancestry.contains(parent));
                complete = complete && satisfied;
            }
            result[node] = complete;
            // `node` refers into the top frame, so it must be used before the pop.
            onStack.erase(node);
            stack.pop_back();
        }
    }
    return result;
}

std::set<Uuid> ancestorsOf(const Uuid& revision, const AncestryMap& ancestry, const GraftMap& grafts) {
    std::set<Uuid> visited;
    std::vector<Uuid> stack;
    // Starting from the neighbours keeps the revision itself out of the result unless a walk comes
    // back to it.
    pushParentsAndGrafts(stack, revision, ancestry, grafts);
    while (!stack.empty()) {
        const Uuid next = stack.back();
        stack.pop_back();
        if (visited.insert(next).second) pushParentsAndGrafts(stack, next, ancestry, grafts);
    }
    return visited;
}

bool isReachable(const Uuid& target, const Uuid& from, const AncestryMap& ancestry, const GraftMap& grafts) {
    std::set<Uuid> visited;
    std::vector<Uuid> stack{from};
    while (!stack.empty()) {
        const Uuid next = stack.back();
        stack.pop_back();
        // Tested before any lookup, so a target that has no record can still be found.
        if (next == target) return true;
        if (visited.insert(next).second) pushParentsAndGrafts(stack, next, ancestry, grafts);
    }
    return false;
}

bool crossesGraftGap(const Uuid& from, const AncestryMap& ancestry, const GraftMap& grafts) {
    std::set<Uuid> visited;
    std::vector<Uuid> stack{from};
    while (!stack.empty()) {
        const Uuid next = stack.back();
        stack.pop_back();
        if (!visited.insert(next).second) continue;
        const auto record = ancestry.find(next);
        if (record == ancestry.end()) continue;
        const auto& parents = record->second.parentIDs;
        // An unrecorded parent counts only at a graft point; elsewhere it merely ends its branch.
        // The grafts themselves are not followed here.
        if (hasGrafts(next, grafts)) {
            for (const auto& parent : parents) {
                if (!ancestry.contains(parent)) return true;
            }
        }
        stack.insert(stack.end(), parents.begin(), parents.end());
    }
    return false;
}

bool isAncestor(const Uuid& target, const Uuid& start, const AncestryMap& ancestry) {
    std::set<Uuid> visited;
    Uuid current = start;
    for (;;) {
        if (!visited.insert(current).second) return false;
        // Compared before the record is looked up, so a first parent that is named but has no
        // record still matches.
        if (current == target) return true;
        const auto record = ancestry.find(current);
        if (record == ancestry.end() || record->second.parentIDs.empty()) return false;
        current = record->second.parentIDs.front();
    }
}

std::set<Uuid> firstParentChain(const Uuid& start, const AncestryMap& ancestry) {
    std::set<Uuid> chain;
    Uuid current = start;
    // Inserting before the lookup puts such an unrecorded parent in the chain too, in step with
    // `isAncestor`.
    while (chain.insert(current).second) {
        const auto record = ancestry.find(current);
        if (record == ancestry.end() || record->second.parentIDs.empty()) break;
        current = record->second.parentIDs.front();
    }
    return chain;
}

}  // namespace RacerStorage
