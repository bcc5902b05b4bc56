/*
 * Collects one operation's row changes in memory and answers reads from them before asking the
 * database. A key starts unknown, may have its stored size looked up, and then gets a record in
 * `touched_`; changed keys also get a final value. Later steps rely on that order, because the
 * byte count compares a new value with the size recorded at first touch. Checksums are verified on
 * reading, not on fetching.
 */
#include "RacerStorage/Store/StoreTransaction.h"

#include <algorithm>

#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageError.h"

namespace RacerStorage {

namespace {
// An absent or removed value counts as 0 bytes.
std::int64_t sizeOf(const std::optional<std::vector<std::uint8_t>>& value) {
    return value ? static_cast<std::int64_t>(value->size()) : 0;
}
}  // namespace

const std::optional<RacerSchemaV2::Entry>& StoreTransaction::fetchEntry(const std::string& key) {
    if (const auto it = touched_.find(key); it != touched_.end()) return it->second.entry;
    auto rows = database_->fetch(key);
    if (rows.size() > 1) throw StorageError::recoveryRequired();
    Touched touched;
    if (!rows.empty()) {
        touched.originalBytes = static_cast<std::int64_t>(rows.front().data.size());
        touched.entry = std::move(rows.front());
    }
    // Absence is recorded as well, so a missing key is not queried again. Map nodes stay in place,
    // so the returned reference survives later insertions.
    return touched_.emplace(key, std::move(touched)).first->second.entry;
}

void StoreTransaction::fetchAhead(const std::set<std::string>& keys) {
    std::set<std::string> unknown = std::move(fetchWithNext_);
    fetchWithNext_.clear();
    // Queued keys may have been looked up since they were queued, and those need no fetch.
    std::erase_if(unknown, [&](const std::string& key) { return touched_.contains(key) || sizes_.contains(key); });
    for (const auto& key : keys) {
        // A key whose size alone is known is still fetched, because a read needs its data.
        if (!touched_.contains(key)) unknown.insert(key);
    }
    if (unknown.empty()) return;
    auto found = database_->fetch(unknown);
    for (const auto& key : unknown) {
        Touched touched;
        if (const auto rows = found.find(key); rows != found.end()) {
            // Left unrecorded, so the later read queries again and meets the two rows itself.
            if (rows->second.size() > 1) continue;
            touched.originalBytes = static_cast<std::int64_t>(rows->second.front().data.size());
            touched.entry = std::move(rows->second.front());
        }
        touched_.emplace(key, std::move(touched));
    }
}

std::optional<StoreTransaction::Bytes> StoreTransaction::read(const std::string& key) {
    if (const auto it = finalValues_.find(key); it != finalValues_.end()) return it->second;
    const auto* row = readRow(key);
    if (!row) return std::nullopt;
    return row->data;
}

const RacerSchemaV2::Entry* StoreTransaction::readRow(const std::string& key, const CheckedBytes* known) {
    if (finalValues_.contains(key)) {
        // Written or removed here: the entry in `touched` is the final value as stamped.
        const auto& entry = touched_.at(key).entry;
        // `at` finds the key because `write`, `remove` and `insert` record it in `touched_` before
        // its final value.
        return entry ? &*entry : nullptr;
    }
    const auto& entry = fetchEntry(key);
    if (!entry) return nullptr;
    // The short checksum texts are compared first, and `std::equal` with both ends also rejects
    // different lengths.
    const bool checkedBefore = known && entry->checksum == known->checksum &&
                               std::equal(entry->data.begin(), entry->data.end(), known->bytes.begin(),
                                          known->bytes.end());
    if (!checkedBefore && entry->checksum != sha256Hex(entry->data)) throw StorageError::recoveryRequired();
    return &*entry;
}

StoreTransaction::Touched& StoreTransaction::touchForChange(const std::string& key, bool& live) {
    if (const auto it = touched_.find(key); it != touched_.end()) {
        live = it->second.entry.has_value();
        return it->second;
    }
    if (!sizes_.contains(key)) {
        if (fetchWithNext_.contains(key)) {
            // With every other key waiting for the next fetch, in the same query.
            std::set<std::string> keys = std::move(fetchWithNext_);
            fetchWithNext_.clear();
            lookUpSizes(keys);
        } else {
            lookUpSizes({key});
        }
    }
    // The size moves out of `sizes_`, since the record in `touched_` takes over from here.
    const auto sizes = std::move(sizes_.extract(key).mapped());
    if (sizes.size() > 1) throw StorageError::recoveryRequired();
    Touched touched;
    // For a stored row `live` is true while `entry` is still empty, as its bytes were not read.
    // The caller must then set a final value, or later reads would take the row for absent.
    live = !sizes.empty();
    if (live) touched.originalBytes = sizes.front();
    return touched_.emplace(key, std::move(touched)).first->second;
}

void StoreTransaction::lookUpSizes(const std::set<std::string>& keys) {
    std::set<std::string> unknown;
    for (const auto& key : keys) {
        if (!touched_.contains(key) && !sizes_.contains(key)) unknown.insert(key);
    }
    if (unknown.empty()) return;
    auto found = database_->storedSizes(unknown);
    for (const auto& key : unknown) {
        const auto sizes = found.find(key);
        // An empty list records that the key has no row, which spares a second query.
        sizes_.emplace(key, sizes == found.end() ? std::vector<std::int64_t>{} : std::move(sizes->second));
    }
}

void StoreTransaction::fetchWithNext(const std::set<std::string>& keys) {
    for (const auto& key : keys) {
        if (!touched_.contains(key) && !sizes_.contains(key)) fetchWithNext_.insert(key);
    }
}

void StoreTransaction::write(const std::string& key, Bytes data) {
    // A row updated in place or made new carries the checksum of its new bytes; a deleted
    // row is absent here, so writing after a delete makes a new row.
    RacerSchemaV2::Entry entry(key, data);
    bool live = false;
    // Touching comes before `noteFinalValue`, which needs the original size found here.
    touchForChange(key, live).entry = std::move(entry);
    noteFinalValue(key, std::move(data));
}

void StoreTransaction::remove(const std::string& key) {
    bool live = false;
    Touched& touched = touchForChange(key, live);
    // Without a row there is no final value to record and the byte count stays the same.
    if (!live) return;
    touched.entry.reset();
    noteFinalValue(key, std::nullopt);
}

void StoreTransaction::knownRow(RacerSchemaV2::Entry entry) {
    if (touched_.contains(entry.key)) return;
    std::string key = entry.key;
    Touched touched;
    touched.originalBytes = static_cast<std::int64_t>(entry.data.size());
    touched.entry = std::move(entry);
    touched_.emplace(std::move(key), std::move(touched));
}

void StoreTransaction::insert(RacerSchemaV2::Entry entry) {
    // Key and data are copied before the entry is moved away.
    const std::string key = entry.key;
    auto data = entry.data;
    auto& touched = touched_[key];
    touched.entry = std::move(entry);
    noteFinalValue(key, std::move(data));
}

void StoreTransaction::noteFinalValue(const std::string& key, std::optional<Bytes> data) {
    std::int64_t previous = 0;
    if (const auto final = finalValues_.find(key); final != finalValues_.end()) {
        previous = sizeOf(final->second);
    } else if (const auto seen = touched_.find(key); seen != touched_.end()) {
        previous = seen->second.originalBytes;
    }
    // For a stored row of 100 bytes, writing 40 gives −60, then writing 70 gives −30, and removing
    // it gives −100. Each step replaces the previous final value, so nothing is counted twice.
    byteDelta_ += sizeOf(data) - previous;
    finalValues_.insert_or_assign(key, std::move(data));
}

}  // namespace RacerStorage
