#include "RacerStorage/Store/StoreBackupWriter.h"

#include <ctime>
#include <exception>

#include "RacerStorage/Cloud/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/EntryDatabase.h"
#include "RacerStorage/Store/SqliteDatabase.h"
#include "RacerStorage/Store/StoreBackup.h"
#include "RacerStorage/Store/StoreFiles.h"

namespace RacerStorage::StoreBackupWriter {

namespace fs = std::filesystem;

namespace {

struct CorruptEntry {};

// Every row in one read transaction, each checked against its checksum (an empty one,
// left from the oldest schema, is taken unchecked).
BackupEntries readEntries(const fs::path& directory, const std::optional<std::string>& vfs) {
    SqliteDatabase db((directory / EntryDatabase::fileName).string(), false, vfs);
    BackupEntries entries;
    db.execute("BEGIN");
    try {
        auto rows = db.prepare("SELECT key, data, checksum FROM entries");
        while (rows.step()) {
            std::string key = rows.text(0);
            auto data = rows.blob(1);
            const std::string checksum = rows.text(2);
            if (!checksum.empty() && checksum != sha256Hex(data)) throw CorruptEntry{};
            if (!entries.emplace(std::move(key), std::move(data)).second) throw CorruptEntry{};
        }
    } catch (...) {
        try {
            db.execute("ROLLBACK");
        } catch (const SqliteError&) {
        }
        throw;
    }
    db.execute("COMMIT");
    return entries;
}

bool later(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

}  // namespace

StoreBackupOutcome write(const fs::path& directory, const CloudScope& scope, OrreryCore::FileSystem& files,
                         const std::optional<std::string>& vfs) {
    try {
        const auto archive = StoreBackupArchive::build(readEntries(directory, vfs), scope);
        StoreFiles::writeAtomically(directory / fileName, StorageCodec::encodeValue(archive), files);
        return StoreBackupOutcome::written;
    } catch (const CorruptEntry&) {
        return StoreBackupOutcome::skippedCorruptEntry;
    } catch (...) {
        return StoreBackupOutcome::failed;
    }
}

void logBackupFailure(const OrreryCore::OrreryLogger& logger, StoreBackupOutcome outcome) {
    switch (outcome) {
        case StoreBackupOutcome::written:
            return;
        case StoreBackupOutcome::skippedCorruptEntry:
            logger.error("The recovery archive was not replaced because a database entry failed validation.");
            return;
        case StoreBackupOutcome::failed:
            logger.error("The recovery archive could not be written; the previous archive is kept.");
            return;
    }
}

bool backupIsCurrent(const fs::path& directory, OrreryCore::FileSystem& files) {
    const auto backup = StoreFiles::modificationTime(directory / fileName, files);
    const auto database = StoreFiles::modificationTime(directory / EntryDatabase::fileName, files);
    if (!backup || !database || !later(*backup, *database)) return false;
    fs::path wal = directory / EntryDatabase::fileName;
    wal += "-wal";
    const auto log = StoreFiles::modificationTime(wal, files);
    return !log || later(*backup, *log);
}

}  // namespace RacerStorage::StoreBackupWriter
