#pragma once
// Racers that arrive whole (from a racer file, or copied from the saves of another
// account), and the racers they may already be here: the import identifier that links a
// merged racer's receipts to the racer it was merged into, the ledger of a racer that starts
// a fresh history, and the rule that recognises a file's racer among the local ones.

#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Store/CommandLedger.h"

namespace RacerStorage {

// stableUUID of "racer-file-import-v1", the local profile's id text and the source record's
// id text. Never fails.
RavuzUzov::Uuid importRecordID(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& sourceID);

// The receipts with each command id replaced by its import id under `profileID`, as the
// imported copy of a state re-keys its own.
std::vector<MutationReceipt> importedReceipts(std::vector<MutationReceipt> receipts, const RavuzUzov::Uuid& profileID);

// The ledger of a racer added with a fresh history: one entry {profile, receipt, lineage, no
// witness} per receipt of the state and per receipt its upgrade folded out, in ascending
// order of the command ids. A command id the ledger already holds with any other entry is
// `StorageError::duplicateID`.
void recordAddedReceipts(const ProfileState& state, const std::vector<MutationReceipt>& folded,
                         const RavuzUzov::Uuid& lineage, LedgerBatch& batch);

// Whether the two states are one racer: one holds, among its receipt ids, the import id of
// a receipt id of the other made with its own profile id.
bool isSameImportedRacer(const ProfileState& file, const ProfileState& local);

}  // namespace RacerStorage
