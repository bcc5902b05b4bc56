#pragma once
// Writing a store folder's recovery archive "backup.json": every row is read on a
// connection of its own, in one read transaction (a consistent snapshot while the main
// thread goes on committing) with the database's commit sequence, checked against its
// checksum, packed into the format 3 archive stamped with that sequence and put in place
// as "backup.json.writing", flushed, renamed and the folder flushed, so a power cut leaves
// the old archive or the new one, never an empty file. An archive stamped with a later
// sequence than the rows read is never replaced: the database lost commits it holds.

#include <cstdint>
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
// `skippedCorruptEntry` (a row failed its checksum) or `failed` (anything else, an archive
// ahead of the database among them) the old archive and its modification time are
// untouched, and `cause`, when given, receives the log-safe text of what failed (see
// `loggableCause`).
StoreBackupOutcome write(const std::filesystem::path& directory, const CloudScope& scope,
                         OrreryCore::FileSystem& files, const std::optional<std::string>& vfs = std::nullopt,
                         std::string* cause = nullptr);

// Logs an outcome that did not write the archive, followed by its cause when there is one;
// nothing for `written`.
void logBackupFailure(const OrreryCore::OrreryLogger& logger, StoreBackupOutcome outcome,
                      const std::string& cause = {});

// The commit sequence "backup.json" is stamped with, read from its header only; none when
// the file is missing, unreadable or names none (an archive from before the sequence).
std::optional<std::int64_t> archiveSequence(const std::filesystem::path& directory, OrreryCore::FileSystem& files);
// The commit sequence of "Racer.sqlite", read on a connection of its own; none when the
// file cannot be opened or keeps none.
std::optional<std::int64_t> databaseSequence(const std::filesystem::path& directory,
                                             const std::optional<std::string>& vfs = std::nullopt);

// True when "backup.json" names the commit sequence "Racer.sqlite" is at: it holds every
// commit and nothing else. File times play no part, so a clock stepped back or a folder
// restored with its times kept cannot make a stale archive look current. Never fails.
bool backupIsCurrent(const std::filesystem::path& directory, OrreryCore::FileSystem& files,
                     const std::optional<std::string>& vfs = std::nullopt);

}  // namespace RacerStorage::StoreBackupWriter
