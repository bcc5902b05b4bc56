#pragma once
// The save database's one table of entries in "Racer.sqlite": a unique text key, the
// entry's bytes and the lower-case hex SHA-256 of those bytes. The schema version lives in
// the file (`PRAGMA user_version`): version 1 is the table without its checksum, version 2
// the current one. Opening a version 1 file adds the checksum column (every row gets the
// empty text) in one transaction; a newer version is refused. A file made as version 2 has
// no default for the checksum: every row is written with its own. Every file also keeps
// the commit sequence (see `commitSequence`), added in the same transaction when a file is
// made or migrated, and on its own to a version 2 file that lacks it.
//
// The file is written ahead (WAL) with full syncs, so a commit that returned survives a
// power cut; incremental auto-vacuum is set when the file is created, before the table. The
// connection writes its log through a `GatheredLogVfs` over the VFS it is given.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "RacerStorage/Store/GatheredLogVfs.h"
#include "RacerStorage/Store/SqliteDatabase.h"

namespace RacerStorage {

class StoreTransaction;

namespace RacerSchemaV1 {
inline constexpr std::int64_t version = 1;
}

namespace RacerSchemaV2 {
inline constexpr std::int64_t version = 2;

// One row. A row made from a key and bytes carries their checksum; rows carried over from
// version 1 have an empty checksum until the store's opening stamps them.
struct Entry {
    std::string key;
    std::vector<std::uint8_t> data;
    std::string checksum;

    Entry() = default;
    Entry(std::string key, std::vector<std::uint8_t> data);  // stamps the checksum

    friend bool operator==(const Entry&, const Entry&) = default;
};
}  // namespace RacerSchemaV2

class EntryDatabase {
public:
    static constexpr const char* fileName = "Racer.sqlite";

    // Opens or creates the file in `folder` (which must exist) through the VFS `vfs`,
    // migrating a version 1 file. Throws `StorageError::unsupportedSchema` for a newer
    // version or a file holding other tables, and `SqliteError` when SQLite fails.
    explicit EntryDatabase(const std::filesystem::path& folder, const std::optional<std::string>& vfs = std::nullopt);

    // Every row under `key` (the table allows one; callers treat more as damage).
    std::vector<RacerSchemaV2::Entry> fetch(std::string_view key);
    // The rows under each of the keys, `fetchBatch` keys to a query (`smallFetchBatch` for
    // the last few); a key with no row is left out. One query reads many rows in one read of
    // the file, where a query a key would take the log's read lock again for each; a commit
    // that adds a racer reads its ledger shards and its own new rows in one.
    static constexpr std::size_t fetchBatch = 128;
    static constexpr std::size_t smallFetchBatch = 16;
    static constexpr std::size_t sizeBatch = 16;
    std::map<std::string, std::vector<RacerSchemaV2::Entry>> fetch(const std::set<std::string>& keys);
    // The data size in bytes of every row under each of the keys, `sizeBatch` keys to a
    // query, without reading the data; a key with no row is left out.
    std::map<std::string, std::vector<std::int64_t>> storedSizes(const std::set<std::string>& keys);
    // Every row of the table, in key order.
    std::vector<RacerSchemaV2::Entry> readAll();

    // Writes the transaction's final values in one SQLite transaction: all or nothing.
    // A failure rolls back and is rethrown, and the log is cleared of the failed
    // transaction's frames (see `clearFailedFrames`), so the failure stands after a crash.
    void save(const StoreTransaction& transaction);
    // The commit sequence (see `commitSequence`) as the last save found it and as it left
    // it, both read inside its SQLite transaction; none before a save, or after one failed.
    struct SavedSequence {
        std::int64_t before = 0;
        std::int64_t after = 0;
    };
    const std::optional<SavedSequence>& lastSave() const { return lastSave_; }

    SqliteDatabase& connection() { return db_; }
    // Whether opening the file migrated it from version 1 (its rows carry empty checksums).
    bool migratedFromFirstSchema() const { return migratedFromFirstSchema_; }

    // The commit sequence: a number kept in the file that grows with every commit that
    // changes a row (each row written or removed counts one), whoever writes the file. The
    // recovery archive is stamped with the number its rows were read at.
    std::int64_t commitSequence();
    // The same, read on another connection to the file (inside its read transaction, if
    // it has one); none for a file without it.
    static std::optional<std::int64_t> commitSequence(SqliteDatabase& db);

    // Copying the log back into the database file (a checkpoint) is left out of the commits:
    // it copies and syncs some thousand pages, several times a commit's own work, and the
    // commit that happened to fill the log would wait for it. The store runs `checkpoint`
    // on the main thread once a commit has left `checkpointPages` pages in the log (SQLite's
    // own threshold); a log that grows to `inlineCheckpointPages` because nothing ran it is
    // checkpointed by the commit that takes it there, so the log stays bounded. Every
    // commit is durable in the log before it returns, whenever its pages are copied.
    static constexpr int checkpointPages = 1000;
    static constexpr int inlineCheckpointPages = 4 * checkpointPages;
    bool checkpointDue() const { return logPages_ >= checkpointPages; }
    // Copies what no reader still needs, with the same syncs as SQLite's own checkpoints.
    // A failure leaves the log as it is, and the next commit asks again.
    void checkpoint() noexcept;

private:
    // Makes, migrates or checks the file's schema (see the constructor).
    void openSchema();
    // SQLite's call after every commit with the pages now in the log.
    static int logWritten(void* self, sqlite3* db, const char* schema, int pages);

    // A commit whose log sync failed leaves its frames, commit frame included, past the
    // end of the log that SQLite knows of; the opening after a crash would recover them and
    // apply a transaction that was reported as failed. Checkpointing every committed frame
    // into the database and truncating the log to nothing (then syncing the log, so a power
    // cut does not bring the frames back) removes them and keeps every commit that
    // succeeded. When a reader (the archive pass, on its own connection) keeps the log from
    // being emptied, the log is cut after its last committed frame instead, and synced.
    // False when neither could be done (the disk failed again): it is tried again before
    // the next write, and the next commit that succeeds makes the stale frames unreadable
    // anyway, since each frame's checksum continues the one before it.
    bool clearFailedFrames() noexcept;

    // The statements of every fetch and save, prepared once per connection by their text
    // (those of a commit when the connection opens). A use resets its statement when it
    // ends, thrown or not, so none holds a read or its bindings past the call; all are
    // finalized before the connection closes.
    SqliteStatement& prepared(std::string_view sql);

    GatheredLogVfs logVfs_;  // before db_: outlives the connection
    SqliteDatabase db_;
    bool failedFramesLeft_ = false;
    bool migratedFromFirstSchema_ = false;
    int logPages_ = 0;
    std::optional<SavedSequence> lastSave_;
    std::vector<std::pair<std::string, std::unique_ptr<SqliteStatement>>> prepared_;  // after db_: goes first
};

}  // namespace RacerStorage
