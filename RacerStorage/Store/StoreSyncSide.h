#pragma once
// What the cloud side asks of the store and tells it, as work on the index and one
// transaction: the sync engine's saved state, single revisions, lineage hand-over, the
// revisions still to send, the heads, conflicts and the record of what the server
// accepted. The store checks its access flags first, gives each call a fresh transaction
// and commits it without telling its owner of a local change.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "RacerStorage/Cloud/CloudValues.h"
#include "RacerStorage/Store/StoreIndex.h"
#include "RacerStorage/Store/StoreTransaction.h"

namespace RacerStorage {

// The largest saved sync-engine state; exactly this many bytes are accepted.
inline constexpr std::size_t engineStateLimit = 8'388'608;

// The bytes of "engine", or none. A row whose checksum fails is `StorageError::recoveryRequired`.
std::optional<Bytes> readEngineState(StoreTransaction& transaction);

// Puts the state under "engine"; `StorageError::payloadLimit` above the limit, and then
// nothing is written.
void writeEngineState(const Bytes& state, StoreTransaction& transaction);

// The revision, only when the index lists its payload (a row the index does not list is
// not read). A missing row gives none; a checksum or decoding failure is thrown.
std::optional<ProfileRevision> readRevision(const RavuzUzov::Uuid& revisionID, const StoreIndex& index,
                                            StoreTransaction& transaction);

// Hands over the lineage of every head that carries one: the lineage record with the
// head's revision as tip, and the head rewritten without it. True when anything was
// written (the store commits only then).
bool assignLineages(const StoreIndex& index, StoreTransaction& transaction);

// The server accepted these revisions: the heads standing on one of them hand over their
// lineages, then each listed revision's "pending:" marker goes, in list order. The store
// commits the transaction even when nothing was written.
void recordSentChanges(const std::vector<RavuzUzov::Uuid>& accepted, const StoreIndex& index,
                       StoreTransaction& transaction);

// The revisions waiting to be sent, ascending by their text.
std::vector<RavuzUzov::Uuid> pendingRevisionIDs(const StoreIndex& index);
// Every profile's head revision.
std::map<RavuzUzov::Uuid, RavuzUzov::Uuid> headList(const StoreIndex& index);
// Whether the profile's head lists conflicts; false for a profile without a head.
bool hasConflicts(const RavuzUzov::Uuid& profileID, const StoreIndex& index);
// Every server head, in no particular order.
std::vector<CloudHead> serverHeads(const StoreIndex& index);

}  // namespace RacerStorage
