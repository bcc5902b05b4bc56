#include "RacerStorage/Store/StoreBackupWriter.h"

#include <fcntl.h>

#include <exception>

#include "OrreryCore/PosixFiles.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/EntryDatabase.h"
#include "RacerStorage/Store/SqliteDatabase.h"
#include "RacerStorage/Store/StoreBackup.h"
#include "RacerStorage/Store/StoreFiles.h"

namespace RacerStorage::StoreBackupWriter {

namespace fs = std::filesystem;

namespace {

struct CorruptEntry {};

// What one pass reads: every row, and the commit sequence they were read at.
struct Snapshot {
    BackupEntries entries;
    std::optional<std::int64_t> sequence;
};

// Every row in one read transaction, each checked against its checksum (an empty one
// included: the store's opening stamps every row carried over from the first schema before
// it archives anything), and the commit sequence in the same transaction.
Snapshot readEntries(const fs::path& directory, const std::optional<std::string>& vfs) {
    SqliteDatabase db((directory / EntryDatabase::fileName).string(), false, vfs);
    Snapshot snapshot;
    BackupEntries& entries = snapshot.entries;
    db.execute("BEGIN");
    try {
        auto rows = db.prepare("SELECT key, data, checksum FROM entries");
        while (rows.step()) {
            std::string key = rows.text(0);
            auto data = rows.blob(1);
            const std::string checksum = rows.text(2);
            if (checksum != sha256Hex(data)) throw CorruptEntry{};
            if (!entries.emplace(std::move(key), std::move(data)).second) throw CorruptEntry{};
        }
        snapshot.sequence = EntryDatabase::commitSequence(db);
    } catch (...) {
        try {
            db.execute("ROLLBACK");
        } catch (const SqliteError&) {
        }
        throw;
    }
    db.execute("COMMIT");
    return snapshot;
}

// An archive ahead of the rows about to replace it: those rows lost commits the archive
// holds, and it may be the only copy of them.
struct ArchiveAhead {
    static constexpr const char* cause = "The archive in place holds later commits than the database.";
};

}  // namespace

std::optional<std::int64_t> archiveSequence(const fs::path& directory, OrreryCore::FileSystem& files) {
    // The header is read from the start of the file: the members before the payload fit
    // in the first block whatever the store's size.
    constexpr std::size_t firstBlock = 4096;
    if (!StoreFiles::exists(directory / fileName, files)) return std::nullopt;
    const int fd = files.open(directory / fileName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0);
    if (fd < 0) return std::nullopt;
    const struct Closer {
        OrreryCore::FileSystem& files;
        int fd;
        ~Closer() { files.close(fd); }
    } closer{files, fd};
    try {
        std::string text(firstBlock, '\0');
        text.resize(OrreryCore::PosixFiles::readUpTo(files, fd, text.data(), text.size()));
        const bool whole = text.size() < firstBlock;
        if (const auto probe = StoreBackupArchive::probeSequence(text, whole); probe.decided) return probe.sequence;
        if (whole) return std::nullopt;
        char buffer[65536];
        while (const std::size_t got = OrreryCore::PosixFiles::readUpTo(files, fd, buffer, sizeof buffer)) {
            text.append(buffer, got);
        }
        return StoreBackupArchive::probeSequence(text, true).sequence;
    } catch (const std::exception&) {
        return std::nullopt;  // unreadable: names none
    }
}

std::optional<std::int64_t> databaseSequence(const fs::path& directory, const std::optional<std::string>& vfs) {
    try {
        SqliteDatabase db((directory / EntryDatabase::fileName).string(), false, vfs);
        return EntryDatabase::commitSequence(db);
    } catch (const SqliteError&) {
        return std::nullopt;
    }
}

StoreBackupOutcome write(const fs::path& directory, const CloudScope& scope, OrreryCore::FileSystem& files,
                         const std::optional<std::string>& vfs, std::string* cause) {
    try {
        Snapshot snapshot = readEntries(directory, vfs);
        if (const auto archived = archiveSequence(directory, files);
            archived && (!snapshot.sequence || *archived > *snapshot.sequence)) {
            throw ArchiveAhead{};
        }
        const auto archive = StoreBackupArchive::build(snapshot.entries, scope, snapshot.sequence);
        snapshot.entries.clear();
        StoreFiles::writeAtomically(directory / fileName, StoreBackupArchive::text(archive), files);
        return StoreBackupOutcome::written;
    } catch (const CorruptEntry&) {
        return StoreBackupOutcome::skippedCorruptEntry;
    } catch (const ArchiveAhead&) {
        if (cause) *cause = ArchiveAhead::cause;
        return StoreBackupOutcome::failed;
    } catch (...) {
        if (cause) *cause = loggableCause(std::current_exception());
        return StoreBackupOutcome::failed;
    }
}

void logBackupFailure(const OrreryCore::OrreryLogger& logger, StoreBackupOutcome outcome, const std::string& cause) {
    const auto withCause = [&](std::string message) { return cause.empty() ? message : message + " " + cause; };
    switch (outcome) {
        case StoreBackupOutcome::written:
            return;
        case StoreBackupOutcome::skippedCorruptEntry:
            logger.error(withCause("The recovery archive was not replaced because a database entry failed validation."));
            return;
        case StoreBackupOutcome::failed:
            logger.error(withCause("The recovery archive could not be written; the previous archive is kept."));
            return;
    }
}

bool backupIsCurrent(const fs::path& directory, OrreryCore::FileSystem& files, const std::optional<std::string>& vfs) {
    const auto archived = archiveSequence(directory, files);
    return archived && archived == databaseSequence(directory, vfs);
}

}  // namespace RacerStorage::StoreBackupWriter
