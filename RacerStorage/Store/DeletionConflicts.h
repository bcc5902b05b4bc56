#pragma once
// Conflicts that a deletion settles without a grown-up: the earliest deletion among the
// competing saves wins, merge revisions carry its state and have every other competing
// save in their history, and the saves set aside are listed for recovery. Merge ids and
// contents depend only on the competing revisions, so every device that resolves the
// same conflict writes the same revisions. Also the competing revisions of a profile and
// the pruning of payloads a fetch left without use.

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Store/HistoryWalks.h"
#include "RacerStorage/Store/StoreIndex.h"
#include "RacerStorage/Store/StoreTransaction.h"

namespace RacerStorage {

// A revision fetched in the current call with its decoded, validated state.
struct FetchedRevision {
    ProfileRevision revision;
    ProfileState state;
};
using FetchedStates = std::map<RavuzUzov::Uuid, FetchedRevision>;

// The tag of the merge revisions' name-based ids, and the device they name.
inline constexpr const char* deletionResolutionTag = "racer-deletion-resolution-v1";
inline constexpr const char* deletionDeviceID = "deletion";

// The merge of `previous` (the chosen deletion or the merge before) and one competing
// revision: a name-based id from the tag and both ids, parents [previous, competing], the
// later of the two creation times, and the deletion's schema and payload.
ProfileRevision deletionMerge(const RavuzUzov::Uuid& profileID, const ProfileRevision& previous,
                              const ProfileRevision& competing, const ProfileRevision& deletion);

// Settles a conflict one of whose competing revisions deleted the racer; none when none
// did, or when a competing revision is neither fetched nor readable (the grown-up decides
// then). Revisions not fetched are read through `index` and `transaction` and their
// states decoded and validated (those errors are thrown). Writes the merges that the
// working ancestry lacks (revision, ancestry, pending), a missing merge payload, and the
// recovery list of the non-deletions under the last merge; updates the working ancestry
// and payloads. A stored merge record that differs is
// `CloudSyncError::immutableRevisionChanged`.
std::optional<StoredHead> resolveDeletionConflict(const RavuzUzov::Uuid& profileID,
                                                  const std::vector<RavuzUzov::Uuid>& conflicts,
                                                  const FetchedStates& fetched, AncestryMap& ancestry,
                                                  std::set<RavuzUzov::Uuid>& payloads, const StoreIndex& index,
                                                  StoreTransaction& transaction);

// The revisions the profile's head lists as conflicts, in the list's order; empty without
// a head or conflicts (nothing is read then). A listed revision that cannot be read is
// `StorageError::recoveryRequired`.
std::vector<ProfileRevision> conflictRevisions(const RavuzUzov::Uuid& profileID, const StoreIndex& index,
                                               StoreTransaction& transaction);

// Deletes the "revision:" row of each candidate that nothing names any more (a working
// head or one of its conflicts, a working server head, a pending marker or a recovery
// list, in the index or written in this transaction), that has a payload and whose
// history is complete. Ancestry records, markers and lists stay.
void pruneSupersededPayloads(const std::vector<RavuzUzov::Uuid>& candidates,
                             const std::map<RavuzUzov::Uuid, StoredHead>& heads,
                             const std::map<RavuzUzov::Uuid, CloudHead>& servers,
                             const std::set<RavuzUzov::Uuid>& payloads, const std::map<RavuzUzov::Uuid, bool>& complete,
                             const StoreIndex& index, StoreTransaction& transaction);

}  // namespace RacerStorage
