#pragma once
// Writing a store folder's recovery archive "backup.json": every row is read on a
// connection of its own, in one read transaction (a consistent snapshot while the main
// thread goes on committing), checked against its checksum, packed into the format 3
// archive and put in place as "backup.json.writing", flushed, renamed and the folder
// flushed, so a power cut leaves the old archive or the new one, never an empty file.

#include <filesystem>
#include <optional>
#include <string>

#include "OrreryCore/FileSystem.h"
#include "OrreryCore/OrreryLogger.h"
#include "RacerStorage/Cloud/CloudValues.h"
#include "RacerStorage/Store/StoreBackupSchedule.h"

namespace RacerStorage::StoreBackupWriter {

inline constexpr const char* fileName = "backup.json";

// Never throws. `written` only when the new archive is in place; with
// `skippedCorruptEntry` (a row failed its checksum) or `failed` (anything else) the old
// archive and its modification time are untouched.
StoreBackupOutcome write(const std::filesystem::path& directory, const CloudScope& scope,
                         OrreryCore::FileSystem& files, const std::optional<std::string>& vfs = std::nullopt);

// Logs an outcome that did not write the archive; nothing for `written`.
void logBackupFailure(const OrreryCore::OrreryLogger& logger, StoreBackupOutcome outcome);

// True when "backup.json" and "Racer.sqlite" both exist and the archive was modified
// later than the database and later than "Racer.sqlite-wal" (a missing log counts as the
// distant past), compared to the nanosecond. Never fails.
bool backupIsCurrent(const std::filesystem::path& directory, OrreryCore::FileSystem& files);

}  // namespace RacerStorage::StoreBackupWriter
