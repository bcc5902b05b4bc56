/*
 * Answers lookups of ledger entries by command id and records new ones, through a batch that lives
 * for one transaction in front of a cache that outlives it. A lookup loads the id's shard once,
 * from the cache or from its row, and decodes just the record asked for. Puts stay in memory until
 * `write` turns the changed shards into bytes and hands them to the transaction. After the commit
 * the cache is told first (`committed`), which drops the slots of the rows written, and then
 * `keep` puts the batch's shards back.
 */
#include "RacerStorage/Store/CommandLedger.h"

#include <bit>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/HistoryWalks.h"
#include "RacerStorage/Store/LedgerCodec.h"
#include "RacerStorage/Store/StoreKeys.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

// Reads the three digits as one base-16 number: "ledger:0A3" gives (0 * 16 + 10) * 16 + 3 = 163.
// The length check limits the result to 0 through 4095, the range of `slots_`. Lower-case digits
// give none, so such a key can't share a slot with its upper-case form.
std::optional<std::size_t> LedgerShardCache::slotOf(std::string_view shardKey) {
    if (shardKey.size() != StoreKeys::ledger.size() + 3 || !shardKey.starts_with(StoreKeys::ledger)) {
        return std::nullopt;
    }
    std::size_t slot = 0;
    for (const char c : shardKey.substr(StoreKeys::ledger.size())) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        slot = slot * 16 + static_cast<std::size_t>(digit);
    }
    return slot;
}

// Compares the bytes in full, so a shard read from an older form of the row is not returned.
const ReadShard* LedgerShardCache::find(const std::string& shardKey, const std::vector<std::uint8_t>& bytes) const {
    const ReadShard* kept = find(shardKey);
    return kept && kept->bytes == bytes ? kept : nullptr;
}

const ReadShard* LedgerShardCache::find(const std::string& shardKey) const {
    const auto slot = slotOf(shardKey);
    // The bit is tested before `slots_` is indexed, because `slots_` stays empty until the first
    // `keep`.
    return slot && isKept(*slot) ? &*slots_[*slot] : nullptr;
}

const ReadShard* LedgerShardCache::current(const std::string& shardKey, std::int64_t sequence) const {
    // An empty `currentAt_` equals no sequence, so nothing is handed out before a first commit was
    // told of.
    return currentAt_ == sequence ? find(shardKey) : nullptr;
}

// Keeps `slots_`, `kept_` and `bytes_` in step. The size has to be subtracted before the reset
// destroys the shard it is read from. Slot 163 is bit 35 of word 2.
void LedgerShardCache::drop(std::size_t slot) {
    if (!isKept(slot)) return;
    bytes_ -= slots_[slot]->bytes.size();
    slots_[slot].reset();
    kept_[slot / wordBits] &= ~(std::uint64_t{1} << (slot % wordBits));
}

// Empties the slots but leaves the vector at its size and `currentAt_` as it was; the caller sets
// the sequence.
void LedgerShardCache::clear() {
    for (auto& slot : slots_) slot.reset();
    kept_.fill(0);
    bytes_ = 0;
}

void LedgerShardCache::keep(const std::string& shardKey, ReadShard shard) {
    const auto slot = slotOf(shardKey);
    if (!slot) return;
    if (slots_.empty()) slots_.resize(shardCount);
    // A shard already in the slot goes first, so that its bytes are not counted twice.
    drop(*slot);
    bytes_ += shard.bytes.size();
    slots_[*slot] = std::move(shard);
    kept_[*slot / wordBits] |= std::uint64_t{1} << (*slot % wordBits);
    // The lowest kept slots go first, the one just kept last of all.
    for (std::size_t word = 0; bytes_ > capacityBytes && word < kept_.size();) {
        std::uint64_t others = kept_[word];
        // The slot just filled is masked out and so is not a candidate. Once it is the only one
        // left, every word yields zero and the loop ends.
        if (word == *slot / wordBits) others &= ~(std::uint64_t{1} << (*slot % wordBits));
        if (others == 0) {
            ++word;
            continue;
        }
        // `countr_zero` finds the lowest kept slot of the word: bit 35 of word 2 is slot 163.
        // `drop` clears that bit, so the next round sees the following one, and `word` moves on
        // only when none remain.
        drop(word * wordBits + static_cast<std::size_t>(std::countr_zero(others)));
    }
}

// The first commit told of finds `currentAt_` empty, which differs from any `before`, so it clears
// as well.
void LedgerShardCache::committed(const StoreTransaction& transaction, std::int64_t before, std::int64_t after) {
    if (currentAt_ != before) {
        clear();
    } else {
        const auto& written = transaction.finalValues();
        // The written keys are sorted, so the ledger keys form one run that starts at the prefix
        // itself.
        for (auto key = written.lower_bound(std::string(StoreKeys::ledger));
             key != written.end() && key->first.starts_with(StoreKeys::ledger); ++key) {
            // The value is not looked at: a removed row loses its slot just as a rewritten one
            // does.
            if (const auto slot = slotOf(key->first)) drop(*slot);
        }
    }
    currentAt_ = after;
}

// Slots are compared only where the bits, equal by then, say one is kept. A cache that never kept
// anything can therefore equal one that was emptied, though their vectors differ in size.
bool operator==(const LedgerShardCache& a, const LedgerShardCache& b) {
    if (a.kept_ != b.kept_ || a.bytes_ != b.bytes_ || a.currentAt_ != b.currentAt_) return false;
    for (std::size_t slot = 0; slot < LedgerShardCache::shardCount; ++slot) {
        if (a.isKept(slot) && *a.slots_[slot] != *b.slots_[slot]) return false;
    }
    return true;
}

const ReadShard* LedgerBatch::currentInCache(const std::string& shardKey) {
    // Tested first, so that a cache with no commit told of costs no question to the file.
    if (!cache_ || !cache_->mayBeCurrent()) return nullptr;
    if (!sequence_) sequence_ = transaction_->database().commitSequence();
    return cache_->current(shardKey, *sequence_);
}

// The reference stays good while other shards are loaded, since a map doesn't move its elements.
// The shard is inserted only at the end, so a read or check that throws leaves no half-filled
// shard behind.
LedgerBatch::Shard& LedgerBatch::shard(const std::string& shardKey) {
    if (const auto it = shards_.find(shardKey); it != shards_.end()) return it->second;
    Shard shard;
    if (const ReadShard* current = currentInCache(shardKey)) {
        RacerSchemaV2::Entry row;
        row.key = shardKey;
        row.data = current->bytes;
        row.checksum = current->checksum;
        // No row was read on this path, so the transaction is given the row the cached shard
        // stands for.
        transaction_->knownRow(std::move(row));
        shard.read = *current;
        return shards_.emplace(shardKey, std::move(shard)).first->second;
    }
    // From here on the cached shard is only a guess at what the row holds. It spares work if the
    // row turns out the same and is ignored otherwise.
    const ReadShard* kept = cache_ ? cache_->find(shardKey) : nullptr;
    const StoreTransaction::CheckedBytes known{kept ? kept->bytes : std::span<const std::uint8_t>{},
                                               kept ? kept->checksum : std::string_view{}};
    // Without a row the shard stays empty and in encoded order, so a first entry is later spliced
    // into no bytes.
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

// Looks in order of freshness: entries put here, then records already decoded, then the stored
// bytes. An entry put here thus hides the stored one even before it is written.
const LedgerEntry* LedgerBatch::find(const Uuid& commandID) {
    Shard& shard = this->shard(StoreKeys::ledgerShard(commandID));
    if (const auto put = shard.put.find(commandID); put != shard.put.end()) return &put->second;
    ReadShard& read = shard.read;
    if (const auto decoded = read.decoded.find(commandID); decoded != read.decoded.end()) return &decoded->second;
    const auto byID = [](const LedgerCodec::Record& record, const Uuid& id) { return record.commandID < id; };
    // Binary search relies on records ascending by command id; a shard in another order is
    // searched from the front.
    auto record = read.inEncodedOrder ? std::lower_bound(read.records.begin(), read.records.end(), commandID, byID)
                                      : std::find_if(read.records.begin(), read.records.end(),
                                                     [&](const auto& r) { return r.commandID == commandID; });
    // `lower_bound` stops at the first id not below the one sought, which may be a different id.
    if (record == read.records.end() || record->commandID != commandID) return nullptr;
    LedgerEntry entry = LedgerCodec::decodeEntry(commandID, record->body(read.bytes));
    return &read.decoded.emplace(commandID, std::move(entry)).first->second;
}

void LedgerBatch::put(LedgerEntry entry) {
    std::string key = StoreKeys::ledgerShard(entry.receipt.commandID);
    Shard& shard = this->shard(key);
    // A copy, not a reference, because the entry is moved away on the next line while its id is
    // still needed. Loading the shard above comes first, so a failed read throws before anything
    // is changed.
    const Uuid commandID = entry.receipt.commandID;
    shard.put.insert_or_assign(commandID, std::move(entry));
    shard.unwritten.insert(commandID);
    changed_.insert(std::move(key));
}

void LedgerBatch::fetchAhead(const std::vector<Uuid>& commandIDs) {
    std::set<std::string> keys;
    for (const auto& id : commandIDs) {
        std::string key = StoreKeys::ledgerShard(id);
        // Shards the cache can hand out without a read are left out, and the set asks once for a
        // shard that several ids share.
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
            // The set yields the ids ascending, so the entries reach `splice` in that order.
            for (const auto& id : shard.unwritten) entries.push_back(&shard.put.at(id));
            bytes = LedgerCodec::splice(read.bytes, read.records, entries, &records);
            // Every other record keeps its bytes, and what was decoded from them.
            for (const auto& id : shard.unwritten) read.decoded.erase(id);
        } else {
            std::vector<LedgerEntry> entries;
            entries.reserve(read.records.size() + shard.put.size());
            for (const auto& record : read.records) {
                // The put entry replaces the stored one; taking both would give the command id two
                // records.
                if (shard.put.contains(record.commandID)) continue;
                const auto decoded = read.decoded.find(record.commandID);
                entries.push_back(decoded != read.decoded.end()
                                      ? decoded->second
                                      : LedgerCodec::decodeEntry(record.commandID, record.body(read.bytes)));
            }
            for (const auto& [id, entry] : shard.put) entries.push_back(entry);
            bytes = LedgerCodec::encode(entries);
            // The old positions belong to the old bytes, so the records are located anew.
            records = LedgerCodec::records(bytes);
            read.decoded.clear();
        }
        transaction_->write(key, bytes);
        // The transaction stamps the checksum when it writes, so it is read back from the row
        // rather than computed here.
        read.checksum = transaction_->readRow(key)->checksum;  // as stamped
        read.records = std::move(records);
        read.inEncodedOrder = true;
        read.bytes = std::move(bytes);
        // `put` is kept and goes on answering `find`. Putting A, writing, putting B and writing
        // again splices only B the second time.
        shard.unwritten.clear();
    }
    changed_.clear();
}

void LedgerBatch::keep() {
    if (cache_) {
        for (auto& [key, shard] : shards_) {
            // Shards without a row have nothing to keep, and those with unwritten entries don't
            // match what was saved.
            if (!shard.read.bytes.empty() && shard.unwritten.empty()) cache_->keep(key, std::move(shard.read));
        }
    }
    shards_.clear();
    changed_.clear();
    // The next use asks for the sequence again, as the commit may have moved it.
    sequence_.reset();
}

std::optional<LedgerEntry> ledgerReplay(const Uuid& commandID, LedgerBatch& batch) {
    const auto* entry = batch.find(commandID);
    if (!entry) return std::nullopt;
    return *entry;
}

// Evidence is not backed up by the receipt: with witness W and receipt revision R, only W is
// sought, even if R would be found.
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
// The receipt's revision and the evidence are left out, so a repeat that carries another revision
// still counts as the same command.
bool sameCommand(const LedgerEntry& stored, const Uuid& profileID, const ProfileCommand& command) {
    return stored.profileID == profileID && stored.receipt.command == command;
}
}  // namespace

void addLedgerEntry(const LedgerEntry& entry, bool replace, LedgerBatch& batch) {
    if (!replace) {
        if (const auto* existing = batch.find(entry.receipt.commandID)) {
            if (!sameCommand(*existing, entry.profileID, entry.receipt.command)) throw StorageError::duplicateID();
            // The stored entry keeps its own evidence, and its shard is not marked as changed.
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
        // Copied, because the entry may gain evidence and be put back. A command id listed twice
        // finds the entry the first round put.
        LedgerEntry entry = stored ? *stored : LedgerEntry{profileID, receipt, {}, {}};
        if (!sameCommand(entry, profileID, receipt.command)) throw StorageError::duplicateID();
        // For a known command this is the revision stored with it, not the one the incoming
        // receipt names.
        const Uuid& revision = entry.receipt.revisionID;
        const bool gone = !index.ancestry.contains(revision) || superseded.contains(revision);
        // Evidence once set is never replaced here. A known entry whose revision is still there,
        // or that has evidence, matches neither branch and is left alone.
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

// A known command keeps its entry unchanged and gets no witness from this state. A mismatch throws
// midway, with the entries put before it still in the batch.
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
