/*
 * Measures a database's free pages and, when enough of the file is free, gives them back and
 * empties the write-ahead log. The decision is a pure function of four numbers, and the rest opens
 * the file, reads them and runs the two statements. SQLite failures end in one logged cause.
 */
#include "RacerStorage/Store/StoreUpkeep.h"

#include <sqlite3.h>

#include "RacerStorage/Store/SqliteDatabase.h"

namespace RacerStorage::StoreUpkeep {

bool shouldVacuum(std::int64_t freePages, std::int64_t pages, std::int64_t pageSize, std::int64_t autoVacuum) {
    // A value that could not be read arrives as −1 and fails here.
    if (pages <= 0 || freePages <= 0 || autoVacuum != 2 || pageSize <= 0) return false;
    std::int64_t freeBytes = 0;
    if (__builtin_mul_overflow(pageSize, freePages, &freeBytes)) return false;
    // Four times the free pages cannot overflow: they are fewer than the page count.
    return freeBytes > 2'097'152 && pages < 4 * freePages;
}

void sqliteUpkeep(const std::filesystem::path& database, const std::optional<std::string>& vfs,
                  const OrreryCore::OrreryLogger* logger) {
    // Failures change nothing for the caller, which opens the file normally anyway; the
    // first one's cause is kept for the log.
    std::string cause;
    const auto note = [&cause](std::string text) {
        if (cause.empty()) cause = std::move(text);
    };
    const auto noteResult = [&note](int result) {
        if (result != SQLITE_OK) note("RacerStorage.SqliteError (code " + std::to_string(result) + ")");
    };
    try {
        SqliteDatabase db(database.string(), false, vfs);
        const auto value = [&](const char* pragma) -> std::int64_t {
            try {
                return sqliteInteger(db, pragma).value_or(-1);
            } catch (const SqliteError&) {
                note(loggableCause(std::current_exception()));
                return -1;
            }
        };
        const std::int64_t freePages = value("PRAGMA freelist_count");
        const std::int64_t pages = value("PRAGMA page_count");
        const std::int64_t pageSize = value("PRAGMA page_size");
        const std::int64_t autoVacuum = value("PRAGMA auto_vacuum");
        if (shouldVacuum(freePages, pages, pageSize, autoVacuum)) {
            noteResult(sqlite3_exec(db.handle(), "PRAGMA incremental_vacuum", nullptr, nullptr, nullptr));
            // Runs after the vacuum, so that in write-ahead mode the vacuum's own changes reach
            // the database file too. `sqlite3_exec` reports by result code, so a failed vacuum
            // does not skip this step.
            noteResult(sqlite3_exec(db.handle(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr));
        }
    } catch (const SqliteError&) {
        note(loggableCause(std::current_exception()));
    }
    // The connection is already closed here, as `db` ends with the `try` block.
    if (!cause.empty() && logger) {
        logger->warning("The database upkeep did not finish; the database opens as it is. " + cause);
    }
}

}  // namespace RacerStorage::StoreUpkeep
