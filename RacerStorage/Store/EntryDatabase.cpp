#include "RacerStorage/Store/EntryDatabase.h"

#include <sqlite3.h>

#include <algorithm>

#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/StoreTransaction.h"

namespace RacerStorage {

namespace {

// Resets a prepared statement when its use ends, however it ends.
class StatementUse {
public:
    explicit StatementUse(SqliteStatement& statement) : statement_(statement) {}
    ~StatementUse() { statement_.reset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    SqliteStatement* operator->() const { return &statement_; }

private:
    SqliteStatement& statement_;
};

// The commit sequence: one number in a table of its own that grows with every row the
// entries table gains, changes or loses, counted by triggers in the file itself, so every
// writer of the file moves it (an older build's commits as well). The recovery archive
// carries the number its rows were read at: an archive ahead of the database shows that the
// database lost commits, which SQLite may do silently when a damaged frame cuts its log short.
constexpr const char* commitSequenceSchema =
    "CREATE TABLE IF NOT EXISTS commit_sequence(id INTEGER PRIMARY KEY CHECK (id = 0), value INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO commit_sequence VALUES(0, 0);"
    "CREATE TRIGGER IF NOT EXISTS entries_inserted AFTER INSERT ON entries "
    "BEGIN UPDATE commit_sequence SET value = value + 1; END;"
    "CREATE TRIGGER IF NOT EXISTS entries_updated AFTER UPDATE ON entries "
    "BEGIN UPDATE commit_sequence SET value = value + 1; END;"
    "CREATE TRIGGER IF NOT EXISTS entries_deleted AFTER DELETE ON entries "
    "BEGIN UPDATE commit_sequence SET value = value + 1; END;";

// The statements of reads and commits, each prepared once per connection (see `prepared`).
constexpr const char* selectCommitSequence = "SELECT value FROM commit_sequence";
constexpr const char* selectRow = "SELECT key, data, checksum FROM entries WHERE key = ?";
constexpr const char* beginWriting = "BEGIN IMMEDIATE";
// A row already there is updated in place: it keeps its place in the table and its key's
// index entry, where a replacement would delete both and insert them again. Either way the
// row's one trigger counts it once in the commit sequence.
constexpr const char* upsertRow =
    "INSERT INTO entries(key, data, checksum) VALUES(?, ?, ?) "
    "ON CONFLICT(key) DO UPDATE SET data = excluded.data, checksum = excluded.checksum";
constexpr const char* deleteRow = "DELETE FROM entries WHERE key = ?";
constexpr const char* commitWriting = "COMMIT";

// `head` followed by `count` placeholders in parentheses.
std::string withPlaceholders(std::string head, std::size_t count) {
    head += "(?";
    for (std::size_t i = 1; i < count; ++i) head += ", ?";
    return head + ")";
}

// Rows and sizes are looked up by batches of keys with one statement each: a short batch
// repeats its last key, which matches nothing more. Rows go by the large batch, or by the
// small one when no more keys are left, so a look-up of a few keys binds a few.
const std::string& selectRows(std::size_t batch) {
    static const std::string large = withPlaceholders("SELECT key, data, checksum FROM entries WHERE key IN ",
                                                      EntryDatabase::fetchBatch);
    static const std::string small = withPlaceholders("SELECT key, data, checksum FROM entries WHERE key IN ",
                                                      EntryDatabase::smallFetchBatch);
    return batch == EntryDatabase::fetchBatch ? large : small;
}
// `length` of a blob column is read from the record header, without the blob's pages; a
// value of any other type counts the bytes `fetch` would give for it.
const std::string& selectSizes() {
    static const std::string sql = withPlaceholders(
        "SELECT key, CASE typeof(data) WHEN 'blob' THEN length(data) ELSE length(CAST(data AS BLOB)) END "
        "FROM entries WHERE key IN ",
        EntryDatabase::sizeBatch);
    return sql;
}

// Binds the next `batch` keys from `next` (the last one again when fewer are left).
void bindBatch(const StatementUse& statement, std::set<std::string>::const_iterator& next,
               std::set<std::string>::const_iterator end, std::size_t batch) {
    const std::string* last = nullptr;
    for (std::size_t i = 0; i < batch; ++i) {
        if (next != end) last = &*next++;
        statement->bind(static_cast<int>(i) + 1, *last);
    }
}

// The table and its three triggers are all there.
bool hasCommitSequence(SqliteDatabase& db) {
    return sqliteInteger(db,
                         "SELECT count(*) FROM sqlite_master WHERE name IN "
                         "('commit_sequence', 'entries_inserted', 'entries_updated', 'entries_deleted')")
               .value_or(0) == 4;
}

}  // namespace

RacerSchemaV2::Entry::Entry(std::string key, std::vector<std::uint8_t> data)
    : key(std::move(key)), data(std::move(data)), checksum(sha256Hex(this->data)) {}

EntryDatabase::EntryDatabase(const std::filesystem::path& folder, const std::optional<std::string>& vfs)
    : logVfs_(vfs), db_((folder / fileName).string(), true, logVfs_.name()) {
    openSchema();
    // Prepared now rather than by the first commit, which a racer waits for.
    for (const char* sql : {selectCommitSequence, selectRow, beginWriting, upsertRow, deleteRow, commitWriting}) {
        prepared(sql);
    }
    prepared(selectRows(fetchBatch));
    prepared(selectRows(smallFetchBatch));
    prepared(selectSizes());
}

void EntryDatabase::openSchema() {
    // Every commit that returned must survive a power cut.
    db_.execute("PRAGMA synchronous=FULL");
    // The pages commits read stay in memory between them: a commit's ledger shards lie
    // anywhere in the table, and with SQLite's default of two megabytes a store of a few
    // racers read most of them from the file again at every commit.
    db_.execute("PRAGMA cache_size=-32768");
    // In place of SQLite's automatic checkpoint (see `checkpoint`).
    sqlite3_wal_hook(db_.handle(), &EntryDatabase::logWritten, this);
    const std::int64_t version = sqliteInteger(db_, "PRAGMA user_version").value_or(0);
    if (version == 0) {
        if (sqliteInteger(db_, "SELECT count(*) FROM sqlite_master").value_or(0) != 0) {
            throw StorageError::unsupportedSchema();
        }
        // Auto-vacuum only takes effect when set before the first table exists.
        db_.execute("PRAGMA auto_vacuum=INCREMENTAL");
        db_.execute("PRAGMA journal_mode=WAL");
        db_.execute(
            "BEGIN IMMEDIATE;"
            "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, data BLOB NOT NULL, checksum TEXT NOT NULL);" +
            std::string(commitSequenceSchema) +
            "PRAGMA user_version=2;"
            "COMMIT");
        return;
    }
    if (version > RacerSchemaV2::version) throw StorageError::unsupportedSchema();
    db_.execute("PRAGMA journal_mode=WAL");
    if (version == RacerSchemaV1::version) {
        // The lightweight migration: keys and data stay byte for byte, every row gets the
        // empty checksum until the store's opening stamps it. Adding a column that may not
        // be null needs a default; only files migrated here keep it.
        migratedFromFirstSchema_ = true;
        try {
            db_.execute(
                "BEGIN IMMEDIATE;"
                "ALTER TABLE entries ADD COLUMN checksum TEXT NOT NULL DEFAULT '';" +
                std::string(commitSequenceSchema) +
                "PRAGMA user_version=2;"
                "COMMIT");
        } catch (...) {
            db_.execute("ROLLBACK");
            throw;
        }
    } else if (!hasCommitSequence(db_)) {
        // A file of this version from before the sequence: it starts at 0, and the archive
        // beside it, which names none, is written anew by this opening.
        try {
            db_.execute("BEGIN IMMEDIATE;" + std::string(commitSequenceSchema) + "COMMIT");
        } catch (...) {
            db_.execute("ROLLBACK");
            throw;
        }
    }
}

std::int64_t EntryDatabase::commitSequence() {
    const StatementUse statement(prepared(selectCommitSequence));
    return statement->step() ? statement->integer(0) : 0;
}

std::optional<std::int64_t> EntryDatabase::commitSequence(SqliteDatabase& db) {
    try {
        return sqliteInteger(db, selectCommitSequence);
    } catch (const SqliteError&) {
        return std::nullopt;  // a file from before the sequence
    }
}

SqliteStatement& EntryDatabase::prepared(std::string_view sql) {
    for (auto& [text, statement] : prepared_) {
        if (text == sql) return *statement;
    }
    auto statement = std::make_unique<SqliteStatement>(db_.handle(), sql);
    prepared_.emplace_back(std::string(sql), std::move(statement));
    return *prepared_.back().second;
}

std::vector<RacerSchemaV2::Entry> EntryDatabase::fetch(std::string_view key) {
    const StatementUse statement(prepared(selectRow));
    statement->bind(1, key);
    std::vector<RacerSchemaV2::Entry> rows;
    while (statement->step()) {
        RacerSchemaV2::Entry row;
        row.key = statement->text(0);
        row.data = statement->blob(1);
        row.checksum = statement->text(2);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::map<std::string, std::vector<RacerSchemaV2::Entry>> EntryDatabase::fetch(const std::set<std::string>& keys) {
    std::map<std::string, std::vector<RacerSchemaV2::Entry>> rows;
    std::size_t left = keys.size();
    for (auto next = keys.begin(); next != keys.end();) {
        const std::size_t batch = left > smallFetchBatch ? fetchBatch : smallFetchBatch;
        left -= std::min(left, batch);
        const StatementUse statement(prepared(selectRows(batch)));
        bindBatch(statement, next, keys.end(), batch);
        while (statement->step()) {
            RacerSchemaV2::Entry row;
            row.key = statement->text(0);
            row.data = statement->blob(1);
            row.checksum = statement->text(2);
            auto& under = rows[row.key];
            under.push_back(std::move(row));
        }
    }
    return rows;
}

std::map<std::string, std::vector<std::int64_t>> EntryDatabase::storedSizes(const std::set<std::string>& keys) {
    std::map<std::string, std::vector<std::int64_t>> sizes;
    for (auto next = keys.begin(); next != keys.end();) {
        const StatementUse statement(prepared(selectSizes()));
        bindBatch(statement, next, keys.end(), sizeBatch);
        while (statement->step()) sizes[statement->text(0)].push_back(statement->integer(1));
    }
    return sizes;
}

std::vector<RacerSchemaV2::Entry> EntryDatabase::readAll() {
    auto statement = db_.prepare("SELECT key, data, checksum FROM entries ORDER BY key");
    std::vector<RacerSchemaV2::Entry> rows;
    while (statement.step()) {
        RacerSchemaV2::Entry row;
        row.key = statement.text(0);
        row.data = statement.blob(1);
        row.checksum = statement.text(2);
        rows.push_back(std::move(row));
    }
    return rows;
}

int EntryDatabase::logWritten(void* self, sqlite3*, const char*, int pages) {
    auto& database = *static_cast<EntryDatabase*>(self);
    database.logPages_ = pages;
    if (pages >= inlineCheckpointPages) database.checkpoint();
    return SQLITE_OK;
}

void EntryDatabase::checkpoint() noexcept {
    int logged = 0;
    int copied = 0;
    if (sqlite3_wal_checkpoint_v2(db_.handle(), "main", SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) == SQLITE_OK &&
        copied == logged) {
        // Every page is in the database; the next commit starts the log over.
        logPages_ = 0;
    }
}

namespace {

// Cuts the log `log` after its frame `frames` (the last one a commit finished), so that
// nothing written after it can be recovered. Frame n ends 32 + n * (24 + page size) bytes
// in, after the log's header, which gives the page size; a log that does not reach that far
// has nothing past it.
bool cutLogAfter(sqlite3_file* log, int frames) noexcept {
    constexpr sqlite3_int64 headerSize = 32;
    constexpr sqlite3_int64 frameHeaderSize = 24;
    sqlite3_int64 size = 0;
    if (log->pMethods->xFileSize(log, &size) != SQLITE_OK) return false;
    if (size <= headerSize) return true;
    unsigned char header[headerSize];
    if (log->pMethods->xRead(log, header, static_cast<int>(headerSize), 0) != SQLITE_OK) return false;
    // Big-endian at byte 8; 1 stands for 65536.
    sqlite3_int64 pageSize = (sqlite3_int64{header[8]} << 24) | (sqlite3_int64{header[9]} << 16) |
                             (sqlite3_int64{header[10]} << 8) | sqlite3_int64{header[11]};
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return false;
    const sqlite3_int64 end = headerSize + sqlite3_int64{frames} * (frameHeaderSize + pageSize);
    return size <= end || log->pMethods->xTruncate(log, end) == SQLITE_OK;
}

}  // namespace

bool EntryDatabase::clearFailedFrames() noexcept {
    sqlite3* db = db_.handle();
    if (!sqlite3_get_autocommit(db)) return false;  // the failed transaction is still open
    int committedFrames = -1;
    const int checkpointed =
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, &committedFrames, nullptr);
    // Busy: a reader (the archive pass) keeps the log from being emptied; the frames the
    // last commit left in it are counted all the same.
    if (checkpointed != SQLITE_OK && (checkpointed != SQLITE_BUSY || committedFrames < 0)) return false;
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log || !log->pMethods) {
        return false;
    }
    // A reader reads no frame past the last commit, and this connection is the file's only
    // writer, so the cut takes nothing anybody reads or writes.
    if (checkpointed == SQLITE_BUSY && !cutLogAfter(log, committedFrames)) return false;
    return log->pMethods->xSync(log, SQLITE_SYNC_FULL) == SQLITE_OK;
}

void EntryDatabase::save(const StoreTransaction& transaction) {
    if (failedFramesLeft_) failedFramesLeft_ = !clearFailedFrames();
    lastSave_.reset();
    StatementUse(prepared(beginWriting))->run();
    try {
        const std::int64_t before = commitSequence();
        const StatementUse upsert(prepared(upsertRow));
        const StatementUse remove(prepared(deleteRow));
        for (const auto& [key, value] : transaction.finalValues()) {
            if (value) {
                // The row in `touched` was stamped when it was written.
                const auto seen = transaction.touched().find(key);
                const bool stamped = seen != transaction.touched().end() && seen->second.entry &&
                                     seen->second.entry->data == *value;
                upsert->bind(1, key).bind(2, std::span<const std::uint8_t>(*value));
                upsert->bind(3, stamped ? seen->second.entry->checksum : sha256Hex(*value));
                upsert->run();
                upsert->reset();
            } else {
                remove->bind(1, key);
                remove->run();
                remove->reset();
            }
        }
        const std::int64_t after = commitSequence();
        StatementUse(prepared(commitWriting))->run();
        failedFramesLeft_ = false;
        lastSave_ = SavedSequence{before, after};
    } catch (...) {
        try {
            db_.execute("ROLLBACK");
        } catch (const SqliteError&) {
            // SQLite may already have rolled back on its own; the first error is the one to report.
        }
        failedFramesLeft_ = !clearFailedFrames();
        throw;
    }
}

}  // namespace RacerStorage
