/*
 * Derives import ids and uses them to re-key receipts, to fill the ledger of an added profile and
 * to recognise a racer that was merged before. importRecordID depends only on its two ids, so a
 * receipt imported again into the same profile gets the same id. isSameImportedRacer rests on
 * this: it needs no stored link between two states, just their receipt ids and profile ids.
 */
#include "RacerStorage/Store/AddedProfiles.h"

#include <algorithm>

#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageError.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

Uuid importRecordID(const Uuid& profileID, const Uuid& sourceID) {
    return stableUUID({"racer-file-import-v1", profileID.text(), sourceID.text()});
}

std::vector<MutationReceipt> importedReceipts(std::vector<MutationReceipt> receipts, const Uuid& profileID) {
    for (auto& receipt : receipts) receipt.commandID = importRecordID(profileID, receipt.commandID);
    return receipts;
}

void recordAddedReceipts(const ProfileState& state, const std::vector<MutationReceipt>& folded, const Uuid& lineage,
                         LedgerBatch& batch) {
    std::vector<const MutationReceipt*> receipts;
    for (const auto& [commandID, receipt] : state.transactions) receipts.push_back(&receipt);
    for (const auto& receipt : folded) receipts.push_back(&receipt);
    // The pointers lead into `state` and `folded`, so sorting copies no receipt. On equal ids
    // those of the state stay ahead of the folded ones.
    std::stable_sort(receipts.begin(), receipts.end(),
                     [](const MutationReceipt* a, const MutationReceipt* b) { return a->commandID < b->commandID; });
    std::vector<Uuid> ids;
    ids.reserve(receipts.size());
    for (const auto* receipt : receipts) ids.push_back(receipt->commandID);
    batch.fetchAhead(ids);
    for (const auto* receipt : receipts) {
        LedgerEntry entry{state.id, *receipt, lineage, std::nullopt};
        if (const auto* known = batch.find(receipt->commandID)) {
            // The throw can come after earlier receipts were put into the batch, and they are not
            // taken back here.
            if (!(*known == entry)) throw StorageError::duplicateID();
            continue;  // the very entry: kept as it is
        }
        batch.put(std::move(entry));
    }
}

bool isSameImportedRacer(const ProfileState& file, const ProfileState& local) {
    // Both directions are tried, since either state may be the one that took in the other's
    // receipts.
    for (const auto& [commandID, receipt] : file.transactions) {
        if (local.transactions.contains(importRecordID(local.id, commandID))) return true;
    }
    for (const auto& [commandID, receipt] : local.transactions) {
        if (file.transactions.contains(importRecordID(file.id, commandID))) return true;
    }
    return false;
}

}  // namespace RacerStorage
