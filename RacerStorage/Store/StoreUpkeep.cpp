#include "RacerStorage/Store/StoreUpkeep.h"

#include <sqlite3.h>

#include "RacerStorage/Store/SqliteDatabase.h"

namespace RacerStorage::StoreUpkeep {

bool shouldVacuum(std::int64_t freePages, std::int64_t pages, std::int64_t pageSize, std::int64_t autoVacuum) {
    if (pages <= 0 || freePages <= 0 || autoVacuum != 2 || pageSize <= 0) return false;
    std::int64_t freeBytes = 0;
    if (__builtin_mul_overflow(pageSize, freePages, &freeBytes)) return false;
    // Four times the free pages cannot overflow: they are fewer than the page count.
    return freeBytes > 2'097'152 && pages < 4 * freePages;
}

void sqliteUpkeep(const std::filesystem::path& database, const std::optional<std::string>& vfs) {
    try {
        SqliteDatabase db(database.string(), false, vfs);
        const auto value = [&](const char* pragma) -> std::int64_t {
            try {
                return sqliteInteger(db, pragma).value_or(-1);
            } catch (const SqliteError&) {
                return -1;
            }
        };
        const std::int64_t freePages = value("PRAGMA freelist_count");
        const std::int64_t pages = value("PRAGMA page_count");
        const std::int64_t pageSize = value("PRAGMA page_size");
        const std::int64_t autoVacuum = value("PRAGMA auto_vacuum");
        if (!shouldVacuum(freePages, pages, pageSize, autoVacuum)) return;
        // Results and errors of both are ignored: the store opens the file normally anyway.
        sqlite3_exec(db.handle(), "PRAGMA incremental_vacuum", nullptr, nullptr, nullptr);
        sqlite3_exec(db.handle(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    } catch (const SqliteError&) {
    }
}

}  // namespace RacerStorage::StoreUpkeep
