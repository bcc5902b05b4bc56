#include "RacerStorage/Store/CommandLedger.h"

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/HistoryWalks.h"
#include "RacerStorage/Store/LedgerCodec.h"
#include "RacerStorage/Store/StoreKeys.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

const ReadShard* LedgerShardCache::find(const std::string& shardKey, const std::vector<std::uint8_t>& bytes) const {
    const auto kept = shards_.find(shardKey);
    return kept != shards_.end() && kept->second.bytes == bytes ? &kept->second : nullptr;
}

const ReadShard* LedgerShardCache::find(const std::string& shardKey) const {
    const auto kept = shards_.find(shardKey);
    return kept != shards_.end() ? &kept->second : nullptr;
}

const ReadShard* LedgerShardCache::current(const std::string& shardKey, std::int64_t sequence) const {
    return currentAt_ == sequence ? find(shardKey) : nullptr;
}

void LedgerShardCache::drop(std::map<std::string, ReadShard>::iterator kept) {
    bytes_ -= kept->second.bytes.size();
    shards_.erase(kept);
}

void LedgerShardCache::keep(const std::string& shardKey, ReadShard shard) {
    if (const auto old = shards_.find(shardKey); old != shards_.end()) drop(old);
    bytes_ += shard.bytes.size();
    const auto kept = shards_.emplace(shardKey, std::move(shard)).first;
    while (bytes_ > capacityBytes && shards_.size() > 1) {
        drop(shards_.begin() == kept ? std::next(kept) : shards_.begin());
    }
}

void LedgerShardCache::committed(const StoreTransaction& transaction, std::int64_t before, std::int64_t after) {
    if (currentAt_ != before) {
        shards_.clear();
        bytes_ = 0;
    } else {
        const auto& written = transaction.finalValues();
        for (auto key = written.lower_bound(std::string(StoreKeys::ledger));
             key != written.end() && key->first.starts_with(StoreKeys::ledger); ++key) {
            if (const auto kept = shards_.find(key->first); kept != shards_.end()) drop(kept);
        }
    }
    currentAt_ = after;
}

const ReadShard* LedgerBatch::currentInCache(const std::string& shardKey) {
    if (!cache_ || !cache_->mayBeCurrent()) return nullptr;
    if (!sequence_) sequence_ = transaction_->database().commitSequence();
    return cache_->current(shardKey, *sequence_);
}

LedgerBatch::Shard& LedgerBatch::shard(const std::string& shardKey) {
    if (const auto it = shards_.find(shardKey); it != shards_.end()) return it->second;
    Shard shard;
    if (const ReadShard* current = currentInCache(shardKey)) {
        RacerSchemaV2::Entry row;
        row.key = shardKey;
        row.data = current->bytes;
        row.checksum = current->checksum;
        transaction_->knownRow(std::move(row));
        shard.read = *current;
        return shards_.emplace(shardKey, std::move(shard)).first->second;
    }
    const ReadShard* kept = cache_ ? cache_->find(shardKey) : nullptr;
    const StoreTransaction::CheckedBytes known{kept ? kept->bytes : std::span<const std::uint8_t>{},
                                               kept ? kept->checksum : std::string_view{}};
    if (const auto* row = transaction_->readRow(shardKey, kept ? &known : nullptr)) {
        const std::vector<std::uint8_t>& bytes = row->data;
        if (kept && kept->bytes == bytes && kept->checksum == row->checksum) {
            shard.read = *kept;
        } else {
            // The whole byte form first, as `LedgerCodec::decode` checks it: framing, then
            // each body in order.
            shard.read.records = LedgerCodec::records(bytes);
            for (const auto& record : shard.read.records) LedgerCodec::checkEntry(record.body(bytes));
            shard.read.inEncodedOrder = LedgerCodec::inEncodedOrder(shard.read.records);
            shard.read.bytes = bytes;
            shard.read.checksum = row->checksum;
        }
    }
    return shards_.emplace(shardKey, std::move(shard)).first->second;
}

const LedgerEntry* LedgerBatch::find(const Uuid& commandID) {
    Shard& shard = this->shard(StoreKeys::ledgerShard(commandID));
    if (const auto put = shard.put.find(commandID); put != shard.put.end()) return &put->second;
    ReadShard& read = shard.read;
    if (const auto decoded = read.decoded.find(commandID); decoded != read.decoded.end()) return &decoded->second;
    const auto byID = [](const LedgerCodec::Record& record, const Uuid& id) { return record.commandID < id; };
    auto record = read.inEncodedOrder ? std::lower_bound(read.records.begin(), read.records.end(), commandID, byID)
                                      : std::find_if(read.records.begin(), read.records.end(),
                                                     [&](const auto& r) { return r.commandID == commandID; });
    if (record == read.records.end() || record->commandID != commandID) return nullptr;
    LedgerEntry entry = LedgerCodec::decodeEntry(commandID, record->body(read.bytes));
    return &read.decoded.emplace(commandID, std::move(entry)).first->second;
}

void LedgerBatch::put(LedgerEntry entry) {
    std::string key = StoreKeys::ledgerShard(entry.receipt.commandID);
    Shard& shard = this->shard(key);
    const Uuid commandID = entry.receipt.commandID;
    shard.put.insert_or_assign(commandID, std::move(entry));
    shard.unwritten.insert(commandID);
    changed_.insert(std::move(key));
}

void LedgerBatch::fetchAhead(const std::vector<Uuid>& commandIDs) {
    std::set<std::string> keys;
    for (const auto& id : commandIDs) {
        std::string key = StoreKeys::ledgerShard(id);
        if (!shards_.contains(key) && !currentInCache(key)) keys.insert(std::move(key));
    }
    transaction_->fetchAhead(keys);
}

void LedgerBatch::write() {
    for (const auto& key : changed_) {  // a std::set keeps the keys in ascending order
        Shard& shard = shards_.at(key);
        ReadShard& read = shard.read;
        std::vector<std::uint8_t> bytes;
        std::vector<LedgerCodec::Record> records;
        if (read.inEncodedOrder) {
            std::vector<const LedgerEntry*> entries;
            entries.reserve(shard.unwritten.size());
            for (const auto& id : shard.unwritten) entries.push_back(&shard.put.at(id));
            bytes = LedgerCodec::splice(read.bytes, read.records, entries, &records);
            // Every other record keeps its bytes, and what was decoded from them.
            for (const auto& id : shard.unwritten) read.decoded.erase(id);
        } else {
            std::vector<LedgerEntry> entries;
            entries.reserve(read.records.size() + shard.put.size());
            for (const auto& record : read.records) {
                if (shard.put.contains(record.commandID)) continue;
                const auto decoded = read.decoded.find(record.commandID);
                entries.push_back(decoded != read.decoded.end()
                                      ? decoded->second
                                      : LedgerCodec::decodeEntry(record.commandID, record.body(read.bytes)));
            }
            for (const auto& [id, entry] : shard.put) entries.push_back(entry);
            bytes = LedgerCodec::encode(entries);
            records = LedgerCodec::records(bytes);
            read.decoded.clear();
        }
        transaction_->write(key, bytes);
        read.checksum = transaction_->readRow(key)->checksum;  // as stamped
        read.records = std::move(records);
        read.inEncodedOrder = true;
        read.bytes = std::move(bytes);
        shard.unwritten.clear();
    }
    changed_.clear();
}

void LedgerBatch::keep() {
    if (cache_) {
        for (auto& [key, shard] : shards_) {
            if (!shard.read.bytes.empty() && shard.unwritten.empty()) cache_->keep(key, std::move(shard.read));
        }
    }
    shards_.clear();
    changed_.clear();
    sequence_.reset();
}

std::optional<LedgerEntry> ledgerReplay(const Uuid& commandID, LedgerBatch& batch) {
    const auto* entry = batch.find(commandID);
    if (!entry) return std::nullopt;
    return *entry;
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
    if (!replace) {
        if (const auto* existing = batch.find(entry.receipt.commandID)) {
            if (!sameCommand(*existing, entry.profileID, entry.receipt.command)) throw StorageError::duplicateID();
            return;
        }
    }
    batch.put(entry);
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
        const auto* stored = batch.find(receipt.commandID);
        LedgerEntry entry = stored ? *stored : LedgerEntry{profileID, receipt, {}, {}};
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
        } else if (!stored) {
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
        if (const auto* stored = batch.find(receipt.commandID)) {
            if (!sameCommand(*stored, state.id, receipt.command)) throw StorageError::duplicateID();
            continue;
        }
        addLedgerEntry(LedgerEntry{state.id, receipt, std::nullopt, witness}, false, batch);
    }
}

void writeLedger(LedgerBatch& batch) { batch.write(); }

}  // namespace RacerStorage
