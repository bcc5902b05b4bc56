/*
 * Wraps an SQLite connection and its statements so that failed calls arrive as SqliteError. A
 * statement is prepared, bound and stepped, its columns are read while a row is current, and a
 * reset readies it for new values. Statements use their connection for error texts, so they must
 * not outlive it.
 */
#include "RacerStorage/Store/SqliteDatabase.h"

#include <sqlite3.h>

#include <typeinfo>

#include "OrreryCore/OrreryLogger.h"

namespace RacerStorage {

// The parameter has been moved from by then, so the description reads the member, which must be
// declared before it.
SqliteError::SqliteError(int code, std::string message)
    : code(code), message(std::move(message)), description_("SQLite error " + std::to_string(code) + ": " + this->message) {}

// For SQLite errors only the type and code are given, not the message. `failure` must not be null.
std::string loggableCause(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const SqliteError& error) {
        return OrreryCore::qualifiedTypeName(typeid(error)) + " (code " + std::to_string(error.code) + ")";
    } catch (const std::exception& error) {
        return OrreryCore::loggableDescription(error);
    } catch (...) {
        return "an unknown error";
    }
}

// Must follow the failed call directly, since the connection keeps only its latest message.
void throwSqliteError(sqlite3* db, int code) {
    throw SqliteError(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (rc != SQLITE_OK) throwSqliteError(db, rc);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    // SQLite takes its own copy, so the caller's text may go away afterwards. Parameters count
    // from 1, columns from 0.
    const int rc = sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) throwSqliteError(db_, rc);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::span<const std::uint8_t> bytes) {
    // A null pointer binds NULL whatever the length; an empty value is a zero-length blob.
    const int rc = bytes.empty() ? sqlite3_bind_zeroblob(statement_, index, 0)
                                 : sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) throwSqliteError(db_, rc);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(statement_, index, value);
    if (rc != SQLITE_OK) throwSqliteError(db_, rc);
    return *this;
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throwSqliteError(db_, rc);
}

void SqliteStatement::run() {
    while (step()) {
    }
}

void SqliteStatement::reset() {
    // The result is ignored because it only repeats a failure that step() has already thrown.
    sqlite3_reset(statement_);
    // A reset alone would keep the old values bound.
    sqlite3_clear_bindings(statement_);
}

// NULL and empty text both give an empty string; isNull tells them apart.
std::string SqliteStatement::text(int column) const {
    const auto* p = sqlite3_column_text(statement_, column);
    const int n = sqlite3_column_bytes(statement_, column);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

std::vector<std::uint8_t> SqliteStatement::blob(int column) const {
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    const int n = sqlite3_column_bytes(statement_, column);
    return p ? std::vector<std::uint8_t>(p, p + n) : std::vector<std::uint8_t>();
}

std::int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

bool SqliteStatement::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

SqliteDatabase::SqliteDatabase(const std::string& path, bool create, const std::optional<std::string>& vfs) {
    // Without SQLite's own locking, the connection and its statements may be used by only one
    // thread at a time.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, vfs ? vfs->c_str() : nullptr);
    if (rc != SQLITE_OK) {
        // Taken before closing, because the message belongs to the handle. Even a failed open can
        // leave a handle to close, and the destructor doesn't run when a constructor throws.
        const SqliteError error(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw error;
    }
    // Later errors carry the detailed code, such as 517 for a stale snapshot instead of plain 5
    // for busy.
    sqlite3_extended_result_codes(db_, 1);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

void SqliteDatabase::execute(std::string_view sql) {
    char* message = nullptr;
    // Copied because sqlite3_exec needs text that ends in a zero byte.
    const int rc = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        SqliteError error(rc, message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw error;
    }
}

std::optional<std::int64_t> sqliteInteger(SqliteDatabase& db, std::string_view sql) {
    auto statement = db.prepare(sql);
    // No row and a NULL both give an empty result, as with max() over an empty table. Only the
    // first row is read.
    if (!statement.step() || statement.isNull(0)) return std::nullopt;
    return statement.integer(0);
}

}  // namespace RacerStorage
