#pragma once
// The folder under which the application writes short-lived files (diagnostics
// archives, downloaded attachments), and fresh owner-only folders inside it.
//
// On this platform there is no preferred build-machine volume: the root is "TMPDIR" when
// it is an absolute path naming a writable folder, and otherwise the user's private temporary folder (see
// systemTemporaryDirectory). The preferred-folder rules stay for callers that pass one.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "OrreryCore/FileError.h"
#include "OrreryCore/FileSystem.h"
#include "RavuzUzov/Base/RandomSource.h"

namespace OrreryCore::TemporaryFiles {

using Environment = std::map<std::string, std::string>;

struct Location {
    std::filesystem::path directory;
    // Present only when the preferred folder was unusable: why, and what is used instead.
    std::optional<std::string> fallbackReason;
    friend bool operator==(const Location&, const Location&) = default;
};

// None here: a fixed folder that any mounted volume could take the name of would capture
// diagnostics archives and attachments.
const std::optional<std::filesystem::path>& preferredFolder();

// The temporary root, worked out anew on every read; never fails. A fallback reason is
// logged as a warning once per distinct text per process.
std::filesystem::path root();
std::filesystem::path root(const std::optional<std::filesystem::path>& preferred, const Environment& environment,
                           const std::filesystem::path& systemTemporary);

// A new, empty folder "<name>-<UUID>" with owner-only permissions, inside `parent` or the
// root. Throws FileError: 514 for a bad name (empty, ".", "..", a "/" or NUL, over 100
// UTF-8 bytes) before anything is touched, the parent's preparation failure, or the
// creation failure. Folders are made through `files` (the real file system when null).
std::filesystem::path makeFolder(std::string_view name, const std::optional<std::filesystem::path>& parent = std::nullopt,
                                 RavuzUzov::RandomSource* random = nullptr, FileSystem* files = nullptr);

Location location(const std::optional<std::filesystem::path>& preferred, const Environment& environment,
                  const std::filesystem::path& systemTemporary);
std::filesystem::path fallbackFolder(const Environment& environment, const std::filesystem::path& systemTemporary);

// Makes sure the folder exists (created 0700 with any missing parents) and is writable.
// Throws FileError: 4 when its volume is not mounted, 513 when it is not writable, or the
// creation failure.
void prepareFolder(const std::filesystem::path& folder, FileSystem* files = nullptr);

// Removes the folders "<prefix>…" directly in `root` last changed before `before`: what an
// earlier run left behind when it quit or crashed before its own clean-up. Links and files of
// such a name are left alone. Returns how many went.
std::size_t removeLeftBehind(const std::filesystem::path& root, std::string_view prefix,
                             std::filesystem::file_time_type before);
// The same in the temporary root, for folders unchanged for ten minutes: a launch's sweep, run
// before this run makes folders of its own.
std::size_t removeLeftBehind(std::string_view prefix);

bool isWritableDirectory(const std::filesystem::path& folder);
// False only for a folder under "/Volumes/<name>" when "/Volumes/<name>" is not the root
// of a mounted file system.
bool isAvailableVolume(const std::filesystem::path& folder);

// A copy of `environment` whose "TMPDIR" is the folder (or the root) with one trailing "/".
Environment environment(Environment environment, const std::optional<std::filesystem::path>& root = std::nullopt);

// The process environment as a table.
Environment processEnvironment();
// The user's private temporary folder: "orrery-tmp" in the session's runtime folder when
// that is the user's own and closed to others, else in the user's cache folder (the home
// folder from the password database when "HOME" is not an absolute path); "/tmp" only
// when there is no home folder at all (makeFolder still makes owner-only folders of
// unguessable names there).
std::filesystem::path systemTemporaryDirectory(const Environment& environment);

}  // namespace OrreryCore::TemporaryFiles
