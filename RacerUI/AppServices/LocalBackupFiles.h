#pragma once
// The file steps of opening the last local backup as a separate store: which store folder's
// archive is read, the name of the new folder, and the record that makes the next launch
// open it. The rebuild itself belongs to the store.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/RandomSource.h"

namespace RacerUI::LocalBackupFiles {

inline constexpr std::string_view archiveName = "backup.json";
inline constexpr std::string_view activeStoreName = "active-store.txt";
inline constexpr std::string_view recoveredPrefix = "recovered-";
inline constexpr std::string_view mainStoreName = "main";

// The open store's folder; without one the folder last tried; without that the account
// folder's "main".
std::filesystem::path sourceFolder(const std::optional<std::filesystem::path>& openStore,
                                   const std::optional<std::filesystem::path>& attempted,
                                   const std::filesystem::path& accountFolder);

// "recovered-" + a fresh UUID in its upper-case text form.
std::string recoveredFolderName(RavuzUzov::RandomSource& random);

// Writes the folder name, without a line end, to the account folder's "active-store.txt":
// under a temporary name, flushed, then renamed over the old record, so a reader (or a
// crash) finds the old name or the new one. Throws OrreryCore::FileError; the old record
// is then untouched.
void recordActiveStore(const std::filesystem::path& accountFolder, std::string_view folderName);

}  // namespace RacerUI::LocalBackupFiles
