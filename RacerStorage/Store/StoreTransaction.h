#pragma once
// The entry changes of one store operation, held in memory over the entry table until the
// commit saves them: rows looked at (their absence included), the final value of every key
// written or deleted, and the running change of the store's byte count. Reads see the
// transaction's own earlier writes. Nothing touches the file before the commit.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "RacerStorage/Store/EntryDatabase.h"

namespace RacerStorage {

class StoreTransaction {
public:
    using Bytes = std::vector<std::uint8_t>;

    struct Touched {
        std::optional<RacerSchemaV2::Entry> entry;  // the key's live row; none when absent or deleted
        std::int64_t originalBytes = 0;             // the data's size when first looked at; 0 when absent
    };

    explicit StoreTransaction(EntryDatabase& database) : database_(&database) {}

    // The key's live row. Each key is fetched at most once; two rows under one key throw
    // `StorageError::recoveryRequired` and record nothing.
    const std::optional<RacerSchemaV2::Entry>& fetchEntry(const std::string& key);

    // Fetches in as few queries as `EntryDatabase::fetch` takes the rows of keys about to be
    // read, so that their reads query nothing more. Keys looked at before are left alone,
    // and so is a key with two rows, whose read fails as ever.
    void fetchAhead(const std::set<std::string>& keys);

    // The value written or removed here, else the stored row's data after checking its
    // checksum (`StorageError::recoveryRequired` when it differs; an empty one differs too:
    // the store's opening has stamped every row carried over from the first schema).
    std::optional<Bytes> read(const std::string& key);

    // Bytes together with the checksum text they were checked against or stamped with.
    struct CheckedBytes {
        std::span<const std::uint8_t> bytes;
        std::string_view checksum;
    };
    // The row whose data `read` gives, with its checksum text (a value written here carries
    // the one it was stamped with); none where `read` gives none; valid until the key's next
    // change here. A stored row holding exactly the bytes and the checksum text of `known`
    // (a row read or written earlier, as it was checked or stamped) is not hashed again: its
    // check could only pass. Every other row is checked as `read` checks it.
    const RacerSchemaV2::Entry* readRow(const std::string& key, const CheckedBytes* known = nullptr);

    // The key holds these bytes after the commit. A key not looked at before has only its
    // stored size read (the old bytes are replaced unread).
    void write(const std::string& key, Bytes data);

    // The key has no entry after the commit; nothing when it has none now. A key not looked
    // at before has only its presence and size read.
    void remove(const std::string& key);

    // Looks up in one query the stored sizes of a handful of keys about to be written or
    // removed, so that their writes and removals query nothing more. Keys looked at before
    // are left alone.
    void lookUpSizes(const std::set<std::string>& keys);

    // Keys about to be written that as a rule have no row yet (the rows of a new racer):
    // fetched with the rows of the next `fetchAhead`, in its queries, so that their writes
    // query nothing more; should a write come first, the sizes of all of them are looked up
    // at once. A key that has a row after all has it read whole, which costs more and
    // changes nothing else. Keys looked at before are left alone.
    void fetchWithNext(const std::set<std::string>& keys);

    // A row the caller knows the key holds now, as it was checked or stamped when this store
    // read or wrote it before (see `LedgerShardCache::current`): recorded as fetched and
    // checked, without a query. Keys looked at before are left alone.
    void knownRow(RacerSchemaV2::Entry entry);

    // Inserts a row made with its checksum directly, for writers that know the key is new
    // (revision insertion, recovery): recorded as touched with no earlier bytes.
    void insert(RacerSchemaV2::Entry entry);

    EntryDatabase& database() const { return *database_; }
    const std::map<std::string, Touched>& touched() const { return touched_; }
    const std::map<std::string, std::optional<Bytes>>& finalValues() const { return finalValues_; }
    std::int64_t byteDelta() const { return byteDelta_; }

private:
    // Records the final value of a key and adjusts `byteDelta`; the key's entry in `touched`
    // holds the same bytes.
    void noteFinalValue(const std::string& key, std::optional<Bytes> data);

    // The key's record for a write or removal, made from the stored size alone when the key
    // is new here; `live` says whether the key has an entry now. Two rows under one key
    // throw `StorageError::recoveryRequired` and record nothing.
    Touched& touchForChange(const std::string& key, bool& live);

    EntryDatabase* database_;
    std::map<std::string, Touched> touched_;
    // Stored sizes looked up ahead of a key's first write or removal (none: no row).
    std::map<std::string, std::vector<std::int64_t>> sizes_;
    // Keys to fetch with the next `fetchAhead` (`fetchWithNext`).
    std::set<std::string> fetchWithNext_;
    std::map<std::string, std::optional<Bytes>> finalValues_;
    std::int64_t byteDelta_ = 0;
};

}  // namespace RacerStorage
