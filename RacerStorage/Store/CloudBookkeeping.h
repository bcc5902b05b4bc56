#pragma once
// What the store keeps of what it learned from the cloud, outside the records themselves:
// server heads to forget, holds to set or clear, and the full reset that forgets it all and
// queues every current save for upload again. Each writes into one transaction; the store
// commits it, and only when something was written where that is said.

#include <optional>
#include <set>

#include "RacerStorage/Store/StoreIndex.h"
#include "RacerStorage/Store/StoreTransaction.h"

namespace RacerStorage {

// Removes "server:" of each given profile that has a server head. False when none has one
// (nothing written).
bool forgetServerHeads(const std::set<RavuzUzov::Uuid>& profileIDs, const StoreIndex& index,
                       StoreTransaction& transaction);

// Writes the hold under "hold:", or removes it for none. False when the stored hold equals
// the given one (nothing written).
bool writeProfileHold(const std::optional<ProfileHold>& hold, const RavuzUzov::Uuid& profileID,
                      const StoreIndex& index, StoreTransaction& transaction);

// Removes every "server:" and "engine", writes an empty "cloud:present", hands over the
// lineage of every head that carries one (the head rewritten without it), and marks each
// head and conflict revision whose payload is stored and that is not pending yet. Nothing
// else is touched: revisions, ledgers, grafts, recovery lists, holds and "local:" stay.
void resetCloudState(const StoreIndex& index, StoreTransaction& transaction);

}  // namespace RacerStorage
