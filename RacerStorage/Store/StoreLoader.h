#pragma once
// The load that rebuilds the store's index from every row and verifies the invariants that
// tie heads, revisions, ancestry, lineages, recovery lists, pending sends and the command
// ledger together. A store whose rows break one is not opened: the load throws and leaves
// nothing behind. The same load checks the rows of a recovery archive before they are
// accepted.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Store/StoreIndex.h"

namespace RacerStorage::StoreLoader {

using EntryMap = std::map<std::string, std::vector<std::uint8_t>>;

struct Loaded {
    // Rebuilt from every row, with derived ancestry records, `bytes` summed over all rows
    // and `staleServer` computed last.
    StoreIndex index;
    // The validated state of every stored revision except the older members of collapsible
    // chains.
    std::map<RavuzUzov::Uuid, ProfileState> states;
    // Every decoded "revision:" row.
    std::map<RavuzUzov::Uuid, ProfileRevision> envelopes;
    // Every legacy "receipt:" row, by command id.
    std::map<RavuzUzov::Uuid, StoredReceipt> legacyReceipts;
    // For each profile whose head is a conflict-free schema-2 revision: the chain of its
    // local-only schema-2 revisions from the head backwards, head first (maybe empty).
    std::map<RavuzUzov::Uuid, std::vector<RavuzUzov::Uuid>> collapsible;
    // History completeness of every revision with an ancestry record.
    std::map<RavuzUzov::Uuid, bool> complete;
    // Revisions whose "ancestry:" row was missing; their records were derived.
    std::set<RavuzUzov::Uuid> missingAncestryRows;
};

// States an earlier load validated, each with the payload bytes it was decoded from, by
// revision id (`validatedStates` makes them from what that load returned).
using ValidatedStates = std::map<RavuzUzov::Uuid, std::pair<std::vector<std::uint8_t>, ProfileState>>;

// Throws on the first fault: `StorageError::recoveryRequired` for broken store invariants,
// `CloudSyncError::invalidRevision` for revisions and states that disagree, and the errors
// of the decoders and validations it runs. A revision whose payload holds byte for byte the
// bytes `validated` keeps for its id takes that state (moved out) instead of decoding and
// validating the same bytes again, which could only give the same state; every other check
// runs as ever.
Loaded load(const EntryMap& entries, ValidatedStates* validated = nullptr);

// The validated states of a load, with their payloads, moved out of it.
ValidatedStates validatedStates(Loaded&& loaded);

}  // namespace RacerStorage::StoreLoader
