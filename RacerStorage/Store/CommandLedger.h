#pragma once
// The store-wide record of every applied command, spread over the ledger shards: replay of
// a repeated command, the check that a head still holds a command's effect, and the ways
// entries are recorded. All work happens in a `LedgerBatch` over one transaction; nothing
// reaches the database before `writeLedger` and the commit.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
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

// Ledger shards decoded in earlier transactions, each kept with the very bytes it was
// decoded from: a shard read again with exactly those bytes is not decoded again. Decoding
// depends on the bytes alone, so what is kept stays right whatever wrote the row since: a
// row whose bytes changed is decoded afresh and replaces it, and bytes that do not decode
// are never kept. Holds at most `capacity` shards, dropping one for each new one past it.
class LedgerShardCache {
public:
    using Entries = std::map<RavuzUzov::Uuid, LedgerEntry>;
    static constexpr std::size_t capacity = 1024;

    // The entries decoded from exactly these bytes under the key, if kept.
    const Entries* find(const std::string& shardKey, const std::vector<std::uint8_t>& bytes) const;
    void keep(const std::string& shardKey, std::vector<std::uint8_t> bytes, Entries entries);

private:
    struct Kept {
        std::vector<std::uint8_t> bytes;
        Entries entries;
    };
    std::map<std::string, Kept> shards_;
};

// The ledger shards read or changed within one transaction.
class LedgerBatch {
public:
    explicit LedgerBatch(StoreTransaction& transaction, LedgerShardCache* cache = nullptr)
        : transaction_(&transaction), cache_(cache) {}

    // The shard's entries by command id: read through the transaction and decoded once
    // (not at all when the cache holds these bytes decoded); an absent shard is empty. A
    // failed read or decode is thrown and not kept.
    std::map<RavuzUzov::Uuid, LedgerEntry>& ledgerEntries(const std::string& shardKey);

    // Reads ahead, in one query where it can, the shards of these command ids that are not
    // read here yet; `ledgerEntries` then decodes them as usual.
    void fetchAhead(const std::vector<RavuzUzov::Uuid>& commandIDs);

    StoreTransaction& transaction() { return *transaction_; }
    // Hands the cache the shards decoded here that nothing changed (every change of a shard
    // goes through `addLedgerEntry`, which marks it changed). `writeLedger` calls it first.
    void keepUnchanged();
    std::set<std::string>& changed() { return changed_; }

private:
    StoreTransaction* transaction_;
    LedgerShardCache* cache_;
    std::map<std::string, std::vector<std::uint8_t>> decodedBytes_;  // the bytes of shards decoded here
    std::map<std::string, std::map<RavuzUzov::Uuid, LedgerEntry>> shards_;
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

// Writes every changed shard once, in key order, and forgets the changes.
void writeLedger(LedgerBatch& batch);

}  // namespace RacerStorage
