#pragma once
// Which revision records the cloud may drop, and the set of revisions known to be there.
// Per profile whose head the server already shows (no conflicts, no lineage, no hold), the
// cloud keeps the 64 newest ancestors nothing else needs, none older than 7 days; the rest
// are proposed for deletion.

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "RacerStorage/Store/StoreIndex.h"
#include "RacerStorage/Store/StoreTransaction.h"

namespace RacerStorage {

inline constexpr std::size_t cloudKeptAncestors = 64;
inline constexpr double cloudKeptSeconds = 604'800;

// What pruning proposes of one index, apart from the age rule: everything it needs from the
// index, so it stays the answer until the index changes.
struct CloudPruningPlan {
    // Past the 64 kept places of their profile: proposed at any time. Ascending, unique.
    std::vector<RavuzUzov::Uuid> beyondKept;
    // In the kept places: proposed once older than 7 days.
    std::vector<std::pair<Timestamp, RavuzUzov::Uuid>> withinKept;

    friend bool operator==(const CloudPruningPlan&, const CloudPruningPlan&) = default;
};

CloudPruningPlan planCloudPruning(const StoreIndex& index);

// The revisions whose cloud records may be deleted at `now`, ascending by their text. Never
// proposes a head, a pending revision, a revision of the profile that set saves aside or
// what it set aside, or anything not known to be in the cloud. Reads the index only.
std::vector<RavuzUzov::Uuid> pendingCloudChanges(const StoreIndex& index, Timestamp now);
// The same answer from the index's plan.
std::vector<RavuzUzov::Uuid> pendingCloudChanges(const CloudPruningPlan& plan, Timestamp now);

// (present ∪ adding) − removing, or none when that is the present set already.
std::optional<std::set<RavuzUzov::Uuid>> changedCloudPresent(const StoreIndex& index,
                                                             const std::set<RavuzUzov::Uuid>& adding,
                                                             const std::set<RavuzUzov::Uuid>& removing);

// "cloud:present" = the ids as a UUID list, ascending.
void writeCloudPresent(const std::set<RavuzUzov::Uuid>& present, StoreTransaction& transaction);

}  // namespace RacerStorage
