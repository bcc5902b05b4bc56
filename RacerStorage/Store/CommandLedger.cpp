#include "RacerStorage/Store/CommandLedger.h"

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/HistoryWalks.h"
#include "RacerStorage/Store/LedgerCodec.h"
#include "RacerStorage/Store/StoreKeys.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

const LedgerShardCache::Entries* LedgerShardCache::find(const std::string& shardKey,
                                                        const std::vector<std::uint8_t>& bytes) const {
    const auto kept = shards_.find(shardKey);
    return kept != shards_.end() && kept->second.bytes == bytes ? &kept->second.entries : nullptr;
}

void LedgerShardCache::keep(const std::string& shardKey, std::vector<std::uint8_t> bytes, Entries entries) {
    if (shards_.size() >= capacity && !shards_.contains(shardKey)) shards_.erase(shards_.begin());
    shards_.insert_or_assign(shardKey, Kept{std::move(bytes), std::move(entries)});
}

std::map<Uuid, LedgerEntry>& LedgerBatch::ledgerEntries(const std::string& shardKey) {
    if (const auto it = shards_.find(shardKey); it != shards_.end()) return it->second;
    std::map<Uuid, LedgerEntry> entries;
    if (auto bytes = transaction_->read(shardKey)) {
        if (const auto* kept = cache_ ? cache_->find(shardKey, *bytes) : nullptr) {
            return shards_.emplace(shardKey, *kept).first->second;
        }
        for (auto& entry : LedgerCodec::decode(*bytes)) {
            const Uuid id = entry.receipt.commandID;
            entries.insert_or_assign(id, std::move(entry));
        }
        if (cache_) decodedBytes_.emplace(shardKey, std::move(*bytes));
    }
    return shards_.emplace(shardKey, std::move(entries)).first->second;
}

void LedgerBatch::fetchAhead(const std::vector<Uuid>& commandIDs) {
    std::set<std::string> keys;
    for (const auto& id : commandIDs) {
        std::string key = StoreKeys::ledgerShard(id);
        if (!shards_.contains(key)) keys.insert(std::move(key));
    }
    transaction_->fetchAhead(keys);
}

std::optional<LedgerEntry> ledgerReplay(const Uuid& commandID, LedgerBatch& batch) {
    const auto& shard = batch.ledgerEntries(StoreKeys::ledgerShard(commandID));
    const auto it = shard.find(commandID);
    if (it == shard.end()) return std::nullopt;
    return it->second;
}

bool ledgerMatchesHead(const LedgerEntry& entry, const StoredHead& head, const StoreIndex& index) {
    Uuid target;
    if (entry.lineage) {
        if (head.lineage == entry.lineage) return true;
        const auto record = index.lineages.find(*entry.lineage);
        if (record == index.lineages.end()) return false;
        target = record->second.tip;
    } else {
        target = entry.witness.value_or(entry.receipt.revisionID);
    }
    return isAncestor(target, head.revisionID, index.ancestry);
}

namespace {
bool sameCommand(const LedgerEntry& stored, const Uuid& profileID, const ProfileCommand& command) {
    return stored.profileID == profileID && stored.receipt.command == command;
}
}  // namespace

void addLedgerEntry(const LedgerEntry& entry, bool replace, LedgerBatch& batch) {
    const std::string key = StoreKeys::ledgerShard(entry.receipt.commandID);
    auto& shard = batch.ledgerEntries(key);
    const auto existing = shard.find(entry.receipt.commandID);
    if (existing != shard.end() && !replace) {
        if (!sameCommand(existing->second, entry.profileID, entry.receipt.command)) throw StorageError::duplicateID();
        return;
    }
    shard.insert_or_assign(entry.receipt.commandID, entry);
    batch.changed().insert(key);
}

void recordLedger(const std::vector<MutationReceipt>& receipts, const Uuid& profileID, const Evidence& evidence,
                  const std::set<Uuid>& superseded, const StoreIndex& index, LedgerBatch& batch) {
    if (receipts.size() > 1) {
        std::vector<Uuid> ids;
        ids.reserve(receipts.size());
        for (const auto& receipt : receipts) ids.push_back(receipt.commandID);
        batch.fetchAhead(ids);
    }
    for (const auto& receipt : receipts) {
        const auto& shard = batch.ledgerEntries(StoreKeys::ledgerShard(receipt.commandID));
        const auto stored = shard.find(receipt.commandID);
        LedgerEntry entry = stored != shard.end() ? stored->second : LedgerEntry{profileID, receipt, {}, {}};
        if (!sameCommand(entry, profileID, receipt.command)) throw StorageError::duplicateID();
        const Uuid& revision = entry.receipt.revisionID;
        const bool gone = !index.ancestry.contains(revision) || superseded.contains(revision);
        if (!entry.lineage && !entry.witness && gone) {
            if (evidence.kind == Evidence::Kind::lineage) {
                entry.lineage = evidence.id;
            } else {
                entry.witness = evidence.id;
            }
            addLedgerEntry(entry, true, batch);
        } else if (stored == shard.end()) {
            addLedgerEntry(entry, false, batch);
        }
    }
}

void checkLedger(const ProfileState& state, const Uuid& witness, LedgerBatch& batch) {
    std::vector<Uuid> ids;
    ids.reserve(state.transactions.size());
    for (const auto& [commandID, receipt] : state.transactions) ids.push_back(receipt.commandID);
    batch.fetchAhead(ids);
    for (const auto& [commandID, receipt] : state.transactions) {
        const auto& shard = batch.ledgerEntries(StoreKeys::ledgerShard(receipt.commandID));
        const auto stored = shard.find(receipt.commandID);
        if (stored != shard.end()) {
            if (!sameCommand(stored->second, state.id, receipt.command)) throw StorageError::duplicateID();
            continue;
        }
        addLedgerEntry(LedgerEntry{state.id, receipt, std::nullopt, witness}, false, batch);
    }
}

void LedgerBatch::keepUnchanged() {
    if (cache_) {
        for (auto& [key, bytes] : decodedBytes_) {
            if (!changed_.contains(key)) cache_->keep(key, std::move(bytes), shards_.at(key));
        }
    }
    decodedBytes_.clear();
}

void writeLedger(LedgerBatch& batch) {
    batch.keepUnchanged();
    for (const auto& key : batch.changed()) {  // a std::set keeps the keys in ascending order
        const auto& shard = batch.ledgerEntries(key);
        std::vector<LedgerEntry> entries;
        entries.reserve(shard.size());
        for (const auto& [id, entry] : shard) entries.push_back(entry);
        batch.transaction().write(key, LedgerCodec::encode(entries));
    }
    batch.changed().clear();
}

}  // namespace RacerStorage
