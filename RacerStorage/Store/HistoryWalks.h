#pragma once
// Walks over revision history: completeness, ancestors, reachability, dependence on a
// graft and first-parent ancestry. Every walk uses an explicit stack and a visited set, so
// deep histories need no recursion and a cycle ends a walk instead of looping.
//
// A revision's parents are the `parentIDs` of its ancestry record; its grafts (extra
// parents) come from the graft map and are followed like parents where a walk says so. A
// revision with a graft list, even an empty one, is a graft point.

#include <map>
#include <set>
#include <vector>

#include "RacerStorage/Store/StoreRecords.h"

namespace RacerStorage {

using AncestryMap = std::map<RavuzUzov::Uuid, AncestryRecord>;
using GraftMap = std::map<RavuzUzov::Uuid, std::vector<RavuzUzov::Uuid>>;

// One value per revision of the ancestry map: true when it has no parents, or when every
// parent is complete; a parent without a record makes a revision incomplete unless the
// revision has grafts. Throws `CloudSyncError::invalidRevision` on a cycle, on a parent of
// another profile, or on a revision without a record on its walk.
std::map<RavuzUzov::Uuid, bool> historyCompleteness(const AncestryMap& ancestry, const GraftMap& grafts);

// Every revision reachable from `revision` through parents and grafts; the revision itself
// only when a cycle leads back to it.
std::set<RavuzUzov::Uuid> ancestorsOf(const RavuzUzov::Uuid& revision, const AncestryMap& ancestry,
                                      const GraftMap& grafts);

// True when `target` is `from` or reachable from it through parents and grafts.
bool isReachable(const RavuzUzov::Uuid& target, const RavuzUzov::Uuid& from, const AncestryMap& ancestry,
                 const GraftMap& grafts);

// True when some revision reachable from `from` through parents (itself included) has
// grafts and a parent without an ancestry record.
bool crossesGraftGap(const RavuzUzov::Uuid& from, const AncestryMap& ancestry, const GraftMap& grafts);

// True when `target` is `start` or lies on the start's first-parent chain.
bool isAncestor(const RavuzUzov::Uuid& target, const RavuzUzov::Uuid& start, const AncestryMap& ancestry);

// Every revision `isAncestor` finds from `start`: the start and its first-parent chain, up to
// the first revision without a record or parents, or the first one met again. For many
// questions about one chain.
std::set<RavuzUzov::Uuid> firstParentChain(const RavuzUzov::Uuid& start, const AncestryMap& ancestry);

}  // namespace RacerStorage
