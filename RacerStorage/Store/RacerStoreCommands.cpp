// The one door through which a racer's game state changes on this device, and the block of
// the store's cloud scope.
#include <set>
#include <utility>

#include "RacerStorage/Profile/LocalStickerMetadata.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/StoreKeys.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace {

Bytes commandRowBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::int64_t countOf(const std::map<std::string, std::int64_t>& inventory, const std::string& id) {
    const auto found = inventory.find(id);
    return found == inventory.end() ? 0 : found->second;
}

// Per item, the count after minus the count before; unchanged items left out, none when
// nothing changed. Counts of a validated state are never negative, so no difference
// overflows.
std::optional<std::map<std::string, std::int64_t>> itemsDelta(const std::map<std::string, std::int64_t>& before,
                                                              const std::map<std::string, std::int64_t>& after) {
    std::set<std::string> ids;
    for (const auto& [id, count] : before) ids.insert(id);
    for (const auto& [id, count] : after) ids.insert(id);
    std::map<std::string, std::int64_t> delta;
    for (const auto& id : ids) {
        const std::int64_t change = countOf(after, id) - countOf(before, id);
        if (change != 0) delta.emplace(id, change);
    }
    if (delta.empty()) return std::nullopt;
    return delta;
}

}  // namespace

MutationReceipt RacerStore::perform(const Uuid& profileID, const Uuid& commandID, const ProfileCommand& command,
                                    const RavuzUzov::GameContent& content) {
    checkAccess();
    const auto found = index_.heads.find(profileID);
    if (found == index_.heads.end()) throw StorageError::profileNotFound();
    const StoredHead head = found->second;
    // A conflict is settled by a grown-up's choice before any command, repeated or not.
    if (!head.conflicts.empty()) throw StorageError::conflictRequiresAdult();
    if (index_.staleServer.contains(profileID)) throw StorageError::staleRevision();

    // Read in place, not copied (the upgrade below makes the one working copy): the cache
    // keeps the committed state until this commit replaces it, and `current` is not used
    // after that.
    const ProfileState& current = cachedDecodedState(profileID, head.revisionID);
    if (const auto known = current.transactions.find(commandID); known != current.transactions.end()) {
        if (known->second.command == command) return known->second;
        throw StorageError::duplicateID();
    }

    StoreTransaction transaction(*database_);
    LedgerBatch batch(transaction, &ledgerShards_);
    if (const auto entry = ledgerReplay(commandID, batch)) {
        if (entry->profileID != profileID || !(entry->receipt.command == command)) throw StorageError::duplicateID();
        if (!ledgerMatchesHead(*entry, head)) throw StorageError::staleRevision();
        return entry->receipt;
    }

    auto upgrade = current.upgradedToCurrentSchema();
    ProfileState working = std::move(upgrade.state);
    std::vector<MutationReceipt> folded = std::move(upgrade.foldedReceipts);
    const std::int64_t pointsBefore = working.economy.availablePointsUnits;
    const std::int64_t chargeBefore = working.economy.chargeUnits;
    const auto inventoryBefore = working.inventory;

    const Timestamp now = environment_.clock.now();
    const Uuid revisionID = randomID();
    // `working` is this command's own copy, dropped when anything below throws, so the
    // reducer and the folding change it in place rather than through copies of their own.
    const auto result =
        working.applyCommandInPlace(command, commandID, content, now, theme(), IsoWeekCalendar::current());
    (void)working.recordStickerAwards(content, now);

    MutationReceipt receipt;
    receipt.commandID = commandID;
    receipt.revisionID = revisionID;
    receipt.fingerprint = MutationReceipt::fingerprintOf(command);
    receipt.command = command;
    receipt.kind = result.kind;
    receipt.relatedID = result.relatedID;
    receipt.pointsDelta = working.economy.availablePointsUnits - pointsBefore;
    receipt.chargeDelta = working.economy.chargeUnits - chargeBefore;
    receipt.committedAt = now;
    receipt.itemsDelta = itemsDelta(inventoryBefore, working.inventory);

    working.transactions.insert_or_assign(commandID, receipt);
    working.history.receiptOrder.push_back(commandID);
    working.updatedAt = now;
    for (auto& receiptFolded : working.recordHistoryInPlace()) folded.push_back(std::move(receiptFolded));

    std::vector<std::string> newStickers;
    for (const auto& [key, awardedAt] : working.stickers) {
        if (!current.stickers.contains(key)) newStickers.push_back(key);
    }
    newStickers = sortedStickerKeys(std::move(newStickers), &content);

    // A run of local commits leaves one revision: the first command after a hand-over makes
    // a child of the head, every further one replaces the run's revision.
    std::vector<Uuid> parents{head.revisionID};
    Uuid lineageID;
    Evidence evidence = Evidence::witness(head.revisionID);
    std::set<Uuid> superseded;
    if (head.lineage) {
        parents = ancestryOfHead(head.revisionID).parentIDs;
        lineageID = *head.lineage;
        evidence = Evidence::lineage(lineageID);
        superseded.insert(head.revisionID);
    } else {
        lineageID = randomID();
    }

    const ProfileRevision revision = makeRevision(working, parents, revisionID);

    // Every row this commit replaces or removes is sized in one query, not one each.
    const std::string headKey = StoreKeys::key(StoreKeys::head, profileID);
    std::set<std::string> changedKeys{headKey};
    std::vector<Uuid> changedRevisions{revisionID};
    if (head.lineage) changedRevisions.push_back(head.revisionID);
    for (const auto& id : changedRevisions) {
        for (const auto family : {StoreKeys::revision, StoreKeys::ancestry, StoreKeys::pending}) {
            changedKeys.insert(StoreKeys::key(family, id));
        }
    }
    transaction.lookUpSizes(changedKeys);

    insertMadeRevision(revision, true, transaction);
    if (head.lineage) deleteRevisionRows(head.revisionID, transaction);

    addLedgerEntry(LedgerEntry{profileID, receipt, lineageID, std::nullopt}, batch);
    recordLedger(folded, profileID, evidence, superseded, batch);
    writeLedger(batch);

    StoredHead newHead = head;
    newHead.revisionID = revisionID;
    newHead.lineage = lineageID;
    transaction.write(headKey, commandRowBytes(StorageCodec::encodeValue(newHead)));

    if (!newStickers.empty()) {
        const std::string stickersKey = std::string(StoreKeys::local) + "stickers";
        LocalStickerMetadata metadata;
        if (const auto stored = transaction.read(stickersKey)) {
            metadata = StorageCodec::decode<LocalStickerMetadata>(
                std::string_view(reinterpret_cast<const char*>(stored->data()), stored->size()));
        }
        metadata.enqueue(newStickers, profileID, current.stickers.empty());
        transaction.write(stickersKey, commandRowBytes(StorageCodec::encodeValue(metadata)));
    }

    commit(transaction, [&] { cacheState(profileID, revisionID, std::move(working)); });
    batch.keep();
    if (onLocalChange_) onLocalChange_();
    return receipt;
}

void RacerStore::blockCloudScope() {
    if (closed_) throw StorageError::accountChanged();
    StoreTransaction transaction(*database_);
    transaction.write(std::string(StoreKeys::blocked), {StoreKeys::markerByte});
    commit(transaction);
    isCloudScopeBlocked_ = true;
}

}  // namespace RacerStorage
