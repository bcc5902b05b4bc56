#pragma once
// A small owner of one SQLite connection and its prepared statements, with typed errors.
// Connections open through a VFS name, so tests can put a file system of their own under
// the database.

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace RacerStorage {

struct SqliteError : std::exception {
    SqliteError(int code, std::string message);
    const char* what() const noexcept override { return description_.c_str(); }
    friend bool operator==(const SqliteError& a, const SqliteError& b) { return a.code == b.code; }

    int code;  // the SQLite result code
    std::string message;

private:
    std::string description_;
};

// The log-safe text of a failure caught as anything: a SQLite error by its result code
// ("RacerStorage.SqliteError (code 10)"), any other as the logger describes it (a file
// error with its domain and code). Never its message, which may quote stored data.
std::string loggableCause(std::exception_ptr failure);

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, std::string_view text);
    // Binds the bytes as a blob; no bytes bind an empty blob, never NULL.
    SqliteStatement& bind(int index, std::span<const std::uint8_t> bytes);
    SqliteStatement& bind(int index, std::int64_t value);

    // Steps once: true while a row is available.
    bool step();
    // Steps to the end, for statements that return no rows.
    void run();
    void reset();

    std::string text(int column) const;
    std::vector<std::uint8_t> blob(int column) const;
    std::int64_t integer(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

class SqliteDatabase {
public:
    // Opens (creating when asked) the database file at `path` through the VFS called
    // `vfs` (none: SQLite's default).
    SqliteDatabase(const std::string& path, bool create, const std::optional<std::string>& vfs = std::nullopt);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    sqlite3* handle() const { return db_; }

    // Runs statements that return no rows.
    void execute(std::string_view sql);
    SqliteStatement prepare(std::string_view sql) { return SqliteStatement(db_, sql); }

private:
    sqlite3* db_ = nullptr;
};

// The one value of a query that returns a single integer (such as a PRAGMA); none when it
// returns no row or NULL.
std::optional<std::int64_t> sqliteInteger(SqliteDatabase& db, std::string_view sql);

[[noreturn]] void throwSqliteError(sqlite3* db, int code);

}  // namespace RacerStorage
