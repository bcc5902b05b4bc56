#pragma once
// What the cloud side fetched, applied to the store in one transaction: new revisions with
// their ancestry and receipts, graft lists, the server's head of every profile, local
// lineages the server now knows handed over, each local head moved forward or marked as a
// conflict (a deletion settling its own), recovery lists of merges, the changed heads and
// the payloads nothing needs any more. Decisions come from working copies of the index;
// the index itself changes only when the store commits the transaction. Any error leaves
// the transaction to be dropped, so a call saves everything or nothing.

#include <vector>

#include "RacerStorage/Cloud/CloudValues.h"
#include "RacerStorage/Store/HistoryWalks.h"
#include "RacerStorage/Store/StoreIndex.h"
#include "RacerStorage/Store/StoreTransaction.h"

namespace RacerStorage {

// Throws `CloudSyncError::invalidRevision` (a revision failing its own check, or whose
// state names another profile or schema; a server head on a revision of another profile),
// `CloudSyncError::immutableRevisionChanged` (a known id with other ancestry), the state's
// decoding or validation error, the ledger's, the history walk's and the deletion
// resolution's errors. The caller commits the transaction afterwards, without telling its
// owner of a local change.
void applyFetchedRevisions(const std::vector<ProfileRevision>& revisions, const std::vector<CloudHead>& heads,
                           const GraftMap& grafts, const StoreIndex& index, StoreTransaction& transaction);

}  // namespace RacerStorage
