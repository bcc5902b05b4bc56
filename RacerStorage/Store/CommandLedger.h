#pragma once
// The store-wide record of every applied command, spread over the ledger shards: replay of
// a repeated command, the check that a head still holds a command's effect, and the ways
// entries are recorded. All work happens in a `LedgerBatch` over one transaction; nothing
// reaches the database before `writeLedger` and the commit.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Store/LedgerCodec.h"
#include "RacerStorage/Store/LedgerEntry.h"
#include "RacerStorage/Store/StoreIndex.h"
#include "RacerStorage/Store/StoreTransaction.h"

namespace RacerStorage {

// Where the effect of folded commands lives now.
struct Evidence {
    enum class Kind { lineage, witness };
    Kind kind = Kind::lineage;
    RavuzUzov::Uuid id;

    static Evidence lineage(const RavuzUzov::Uuid& id) { return {Kind::lineage, id}; }
    static Evidence witness(const RavuzUzov::Uuid& id) { return {Kind::witness, id}; }
    friend bool operator==(const Evidence&, const Evidence&) = default;
};

// A ledger shard as read from its row: the bytes (none when there is no row), the checksum
// text the row carries for them (checked against them, or stamped when they were written),
// where its records lie, whether they lie in the order `LedgerCodec::encode` writes them,
// and the records decoded so far by command id.
struct ReadShard {
    std::vector<std::uint8_t> bytes;
    std::string checksum;
    std::vector<LedgerCodec::Record> records;
    bool inEncodedOrder = true;
    std::map<RavuzUzov::Uuid, LedgerEntry> decoded;

    friend bool operator==(const ReadShard&, const ReadShard&) = default;
};

// Ledger shards read in earlier transactions, each kept with the very bytes it was read
// from and their checksum: a shard read again with exactly those bytes has its byte form
// checked and its kept records decoded already, and a row that still carries both needs no
// hashing to check its checksum. Reading depends on the bytes alone, so what is kept stays
// right whatever wrote the row since: a row whose bytes changed is read afresh and replaces
// it, and bytes that fail their check are never kept.
//
// The store is the only writer of its file (it holds the folder's writer lock) and tells
// the cache of every commit it makes (`committed`): while the file's commit sequence is
// still the one the last such commit left, nothing else has written a row since, and a
// kept shard is the row's bytes as they stand, handed out without reading the row at all
// (`current`). Anything else that writes the file moves the sequence, and the rows are read
// again as above.
//
// Holds at most `capacityBytes` of shard bytes, dropping the shards of the lowest keys
// first past it. Shards are kept by their number (the key's three hexadecimal digits), so
// that finding, keeping and dropping one costs the same whatever else is kept; a key of any
// other form is never kept.
class LedgerShardCache {
public:
    static constexpr std::size_t capacityBytes = 8 * 1024 * 1024;
    // "ledger:" followed by three upper-case hexadecimal digits.
    static constexpr std::size_t shardCount = 16 * 16 * 16;

    // The shard read from exactly these bytes under the key, if kept.
    const ReadShard* find(const std::string& shardKey, const std::vector<std::uint8_t>& bytes) const;
    // The shard kept under the key, whatever bytes it was read from.
    const ReadShard* find(const std::string& shardKey) const;
    // The shard kept under the key when it holds the row's bytes and checksum now: the file
    // is at commit sequence `sequence`, the one the last commit told of left.
    const ReadShard* current(const std::string& shardKey, std::int64_t sequence) const;
    // Whether `current` can hand out anything (a commit was told of and nothing dropped
    // since).
    bool mayBeCurrent() const { return currentAt_.has_value(); }
    void keep(const std::string& shardKey, ReadShard shard);

    // A commit saved `transaction`, taking the file's commit sequence from `before` to
    // `after`: the ledger rows it wrote are dropped (the batch that wrote them keeps them
    // again as saved). When `before` is not the sequence the last commit told of left,
    // something else wrote the file in between, and everything kept is dropped.
    void committed(const StoreTransaction& transaction, std::int64_t before, std::int64_t after);

    std::size_t bytes() const { return bytes_; }

    friend bool operator==(const LedgerShardCache& a, const LedgerShardCache& b);

private:
    static constexpr std::size_t wordBits = 64;
    // The shard number of a key, if it is a shard's key.
    static std::optional<std::size_t> slotOf(std::string_view shardKey);
    bool isKept(std::size_t slot) const { return (kept_[slot / wordBits] >> (slot % wordBits)) & 1u; }
    void drop(std::size_t slot);
    void clear();

    std::vector<std::optional<ReadShard>> slots_;   // by shard number, made on the first keep
    std::array<std::uint64_t, shardCount / wordBits> kept_{};  // which slots hold a shard
    std::size_t bytes_ = 0;                    // of the kept shards' bytes
    std::optional<std::int64_t> currentAt_;   // the sequence the last commit told of left
};

// The ledger shards read or changed within one transaction. A shard is read through the
// transaction once, its byte form checked in full (all of it, every body included, as
// `LedgerCodec::decode` checks it; not again when the cache kept these very bytes, nor the
// row's checksum when it is the one kept with them), or taken from the cache unread while
// the cache is current (`LedgerShardCache::current`); a record's JSON is read only when its
// entry is looked up. A failed read or check is thrown and not kept.
class LedgerBatch {
public:
    explicit LedgerBatch(StoreTransaction& transaction, LedgerShardCache* cache = nullptr)
        : transaction_(&transaction), cache_(cache) {}

    // The entry of the command id put here, else as stored, if any; valid until the next
    // change of the batch.
    const LedgerEntry* find(const RavuzUzov::Uuid& commandID);
    // The entry goes into its shard in place of any under its command id.
    void put(LedgerEntry entry);

    // Reads ahead, in one query where it can, the shards of these command ids that are not
    // read here yet.
    void fetchAhead(const std::vector<RavuzUzov::Uuid>& commandIDs);

    StoreTransaction& transaction() { return *transaction_; }
    // The keys of the shards changed since the last `writeLedger`.
    const std::set<std::string>& changed() const { return changed_; }

    // Writes every changed shard once, in key order: the stored bytes with the new records
    // put in where their command ids sort (`LedgerCodec::splice`), so the bytes are those of
    // encoding every entry afresh; a shard not in encoded order is decoded and encoded whole.
    void write();

    // Hands the cache every shard read here as the transaction leaves it: call once the
    // transaction's commit saved it (or when it had nothing to save), never after a failed
    // one, whose shards would stand in for rows the file does not hold. The batch reads
    // afresh afterwards.
    void keep();

private:
    struct Shard {
        ReadShard read;                                  // as the transaction holds it now
        std::map<RavuzUzov::Uuid, LedgerEntry> put;      // entries put here
        std::set<RavuzUzov::Uuid> unwritten;             // of those, the ones not written yet
    };
    Shard& shard(const std::string& shardKey);
    // The shard the cache holds for the key when the cache's shards are the rows' bytes now;
    // whether they are is asked of the file once per batch, when the cache may be current.
    const ReadShard* currentInCache(const std::string& shardKey);

    StoreTransaction* transaction_;
    LedgerShardCache* cache_;
    std::map<std::string, Shard> shards_;
    std::optional<std::int64_t> sequence_;  // the file's commit sequence, once asked
    std::set<std::string> changed_;
};

// The entry of a command id, if any.
std::optional<LedgerEntry> ledgerReplay(const RavuzUzov::Uuid& commandID, LedgerBatch& batch);

// Whether the head still holds the entry's command: the head's own lineage matches at
// once; otherwise the target is the lineage's recorded tip (no record: false), else the
// witness, else the receipt's revision, sought along the head's first parents. Never fails.
bool ledgerMatchesHead(const LedgerEntry& entry, const StoredHead& head, const StoreIndex& index);

// Stores an entry in its shard. Without `replace`, a known command id keeps its entry when
// profile and command agree and throws `StorageError::duplicateID` when they do not.
void addLedgerEntry(const LedgerEntry& entry, bool replace, LedgerBatch& batch);

// Records receipts that folding moved out of a state. A receipt without evidence whose
// revision is gone (no ancestry record, or superseded in this transaction) gets the given
// evidence. Throws `StorageError::duplicateID` for a command id of another profile or
// command.
void recordLedger(const std::vector<MutationReceipt>& receipts, const RavuzUzov::Uuid& profileID,
                  const Evidence& evidence, const std::set<RavuzUzov::Uuid>& superseded, const StoreIndex& index,
                  LedgerBatch& batch);

// Records the receipts a state carries, with the revision as witness; known ones must agree.
void checkLedger(const ProfileState& state, const RavuzUzov::Uuid& witness, LedgerBatch& batch);

// Writes every changed shard once, in key order, and forgets the changes (`LedgerBatch::write`).
void writeLedger(LedgerBatch& batch);

}  // namespace RacerStorage
