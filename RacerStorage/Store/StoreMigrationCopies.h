#pragma once
// Copies of a store's database kept from before a migration touched it, and their
// retirement. The copies show the database as it was before the first attempt: a copy
// already made is never overwritten. They live through exactly one further successful
// opening, which writes "migration-verified"; the opening after that removes them.

#include <filesystem>
#include <string>
#include <vector>

#include "OrreryCore/FileSystem.h"

namespace RacerStorage::StoreMigrationCopies {

inline constexpr const char* schemaMigrationFolder = "BeforeMigration";
inline constexpr const char* historyMigrationFolder = "BeforeSchema3";
inline constexpr const char* verifiedMarker = "migration-verified";

// Creates `into` inside `from` (with parents; an existing folder is fine), then copies
// each named file that exists in `from` and not yet in the copy folder, the first name
// (the database) last. A copy folder that already holds the first name is complete and
// gets nothing more. Each copy appears whole or not at all; every copy and the copy
// folder are flushed to the disk before this returns, so the copies survive a crash or a
// power cut during the migration that follows. Throws the file error of a failed step,
// keeping the copies made so far.
void copyForMigration(const std::vector<std::string>& names, const std::filesystem::path& from,
                      const std::string& into, OrreryCore::FileSystem& files);

// Neither copy folder: "migration-verified" goes if present. Copies without the marker:
// the marker is written ("verified once" and a line feed, atomically). Copies and the
// marker: the copy folders go, then the marker. Every file error is ignored.
void retireMigrationCopies(const std::filesystem::path& directory, OrreryCore::FileSystem& files);

}  // namespace RacerStorage::StoreMigrationCopies
