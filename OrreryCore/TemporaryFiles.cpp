/*
 * Finds a folder for short-lived files, and makes or sweeps away private folders inside it. root()
 * reads the environment afresh, lets location() choose between a preferred folder, TMPDIR and the
 * user's own temporary folder, and logs a fallback once. makeFolder() builds on that root or on a
 * given parent, after prepareFolder() has created and checked it. Failures travel as FileError:
 * prepareFolder() and makeFolder() throw it, while location() and fallbackFolder() absorb it so
 * that root() still has an answer. The set of logged reasons is shared between threads and guarded
 * by its own mutex.
 */
#include "OrreryCore/TemporaryFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <set>

#include "OrreryCore/HomeFolder.h"
#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/PosixFiles.h"
#include "RavuzUzov/Base/Uuid.h"

extern char** environ;

namespace OrreryCore::TemporaryFiles {

namespace fs = std::filesystem;

namespace {

constexpr mode_t ownerOnly = 0700;
// makeFolder() adds "-" and a UUID of 36 characters, so the longest name comes to 137 bytes, well
// under the 255 that common Linux file systems allow.
constexpr std::size_t maxNameBytes = 100;

// A plain path: "." and ".." resolved, doubled slashes gone, no trailing slash.
std::string plainPath(const fs::path& path) {
    // For example "/tmp/a/..//b/" becomes "/tmp/b", while "/" keeps its only slash.
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::mutex& reasonsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::set<std::string>& loggedFallbackReasons() {
    static std::set<std::string> reasons;
    return reasons;
}

void logOnce(const std::string& reason) {
    bool inserted = false;
    {
        std::lock_guard lock(reasonsMutex());
        inserted = loggedFallbackReasons().insert(reason).second;
    }
    // Logged after the lock is released, so a logger that itself asked for the root could come
    // back here without a deadlock.
    if (inserted) OrreryLogger("temporaryFiles").warning(reason);
}

// A folder only this user can enter: a real directory (not a link), owned by us, with no
// access for group or others.
bool isPrivateDirectory(const fs::path& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return false;
    // Mode 0700 passes, since 0700 & 077 is 0; 0750 leaves 050 and fails.
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

std::optional<std::string> absoluteSetting(const Environment& environment, const char* name) {
    const auto it = environment.find(name);
    if (it == environment.end() || it->second.empty() || it->second[0] != '/') return std::nullopt;
    return it->second;
}

}  // namespace

const std::optional<fs::path>& preferredFolder() {
    static const std::optional<fs::path> none;
    return none;
}

fs::path root() { return root(preferredFolder(), processEnvironment(), systemTemporaryDirectory(processEnvironment())); }

fs::path root(const std::optional<fs::path>& preferred, const Environment& environment, const fs::path& systemTemporary) {
    Location chosen = location(preferred, environment, systemTemporary);
    if (chosen.fallbackReason) logOnce(*chosen.fallbackReason);
    return chosen.directory;
}

Location location(const std::optional<fs::path>& preferred, const Environment& environment, const fs::path& systemTemporary) {
    if (!preferred) return {fallbackFolder(environment, systemTemporary), std::nullopt};
    try {
        prepareFolder(*preferred);
    } catch (const FileError& failure) {
        const fs::path fallback = fallbackFolder(environment, systemTemporary);
        return {fallback, "Preferred temporary folder " + plainPath(*preferred) + " is unavailable or not writable (" +
                              failure.domain + " " + std::to_string(failure.code) + "). Using " + plainPath(fallback) +
                              "."};
    }
    const auto tmpdir = environment.find("TMPDIR");
    if (tmpdir == environment.end()) return {*preferred, std::nullopt};
    const std::string candidate = plainPath(tmpdir->second);
    const std::string preferredPath = plainPath(*preferred);
    // With "/Volumes/Build" preferred, a TMPDIR of "/Volumes/Build/run/" is inside and wins if it
    // is writable. "/Volumes/Builder" is not inside: the added "/" stops a match on part of a
    // name.
    const bool inside = candidate == preferredPath ||
                        (candidate.size() > preferredPath.size() + 1 && candidate.starts_with(preferredPath + "/"));
    if (inside && isWritableDirectory(candidate)) return {fs::path(candidate), std::nullopt};
    return {*preferred, std::nullopt};
}

fs::path fallbackFolder(const Environment& environment, const fs::path& systemTemporary) {
    // A relative TMPDIR would move with the working folder, and the root is handed on to
    // child processes that may run elsewhere: only an absolute one counts.
    if (const auto tmpdir = absoluteSetting(environment, "TMPDIR")) {
        const fs::path folder(*tmpdir);
        // TMPDIR is taken as it stands and not created; the system folder below is made when it is
        // missing.
        if (isWritableDirectory(folder) && isAvailableVolume(folder)) return folder;
    }
    try {
        prepareFolder(systemTemporary);
    } catch (const FileError&) {
        // Reported when something is made in it.
    }
    return systemTemporary;
}

void prepareFolder(const fs::path& folder, FileSystem* files) {
    FileSystem& fileSystem = files ? *files : PosixFiles::realFiles();
    // Checked before anything is made: for an unmounted volume the loop would otherwise try to
    // create an ordinary folder under /Volumes, and the files would land on the wrong disk.
    if (!isAvailableVolume(folder)) throw FileError::noSuchFile();
    fs::path partial;
    for (const auto& component : folder.lexically_normal()) {
        partial /= component;
        if (component.empty() || component == "/") continue;
        // Parts that exist already are accepted, so two processes may prepare the same path at
        // once. An ordinary file in the last place passes here too, and the check after the loop
        // rejects it.
        if (fileSystem.makeFolder(partial, ownerOnly) != 0 && errno != EEXIST) throw FileError::fromErrno(errno);
    }
    if (!isWritableDirectory(folder)) throw FileError::writeNoPermission();
}

bool isWritableDirectory(const fs::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    return ::access(folder.c_str(), W_OK) == 0;
}

bool isAvailableVolume(const fs::path& folder) {
    std::vector<std::string> components;
    for (const auto& component : folder.lexically_normal()) {
        if (!component.empty()) components.push_back(component.string());
    }
    // "/Volumes/Build/tmp" splits into "/", "Volumes", "Build" and "tmp". With fewer than three
    // parts no volume is named, so the path counts as available.
    if (components.size() < 3 || components[0] != "/" || components[1] != "Volumes") return true;
    // The volume folder must be the root of a mounted file system: its device differs from
    // its parent's (or it is the file-system root itself).
    const std::string volume = "/Volumes/" + components[2];
    char resolved[PATH_MAX];
    if (::realpath(volume.c_str(), resolved) == nullptr) return false;
    struct stat self {};
    struct stat parent {};
    const std::string parentPath = std::string(resolved) + "/..";
    if (::stat(resolved, &self) != 0 || ::stat(parentPath.c_str(), &parent) != 0) return false;
    return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

fs::path makeFolder(std::string_view name, const std::optional<fs::path>& parent, RavuzUzov::RandomSource* random,
                    FileSystem* files) {
    FileSystem& fileSystem = files ? *files : PosixFiles::realFiles();
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos || name.size() > maxNameBytes) {
        throw FileError::writeInvalidFileName();
    }
    const fs::path base = parent ? *parent : root();
    prepareFolder(base, &fileSystem);
    RavuzUzov::RandomSource& source = random ? *random : SecureRandomSource::shared();
    const fs::path folder = base / (std::string(name) + "-" + RavuzUzov::Uuid::v4(source).text());
    // Unlike in prepareFolder(), a folder that exists already is a failure here: the caller is
    // promised a new, empty one.
    if (fileSystem.makeFolder(folder, ownerOnly) != 0) throw FileError::fromErrno(errno);
    // The creation mode passes through the umask; the folder is owner-only whatever it is.
    fileSystem.setMode(folder, ownerOnly);
    return folder;
}

Environment environment(Environment table, const std::optional<fs::path>& folder) {
    std::string path = plainPath(folder ? *folder : root());
    if (path != "/") path += '/';
    table["TMPDIR"] = std::move(path);
    return table;
}

Environment processEnvironment() {
    Environment table;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        // Split at the first "=", so "A=b=c" gives "A" the value "b=c". Of duplicate names the
        // first is kept, since emplace does not overwrite.
        table.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
    }
    return table;
}

// Picks a path without making it: "orrery-tmp" may not exist until fallbackFolder() prepares it.
fs::path systemTemporaryDirectory(const Environment& environment) {
    if (const auto runtime = absoluteSetting(environment, "XDG_RUNTIME_DIR"); runtime && isPrivateDirectory(*runtime)) {
        return fs::path(*runtime) / "orrery-tmp";
    }
    if (const auto cache = absoluteSetting(environment, "XDG_CACHE_HOME")) return fs::path(*cache) / "orrery-tmp";
    const auto home = environment.find("HOME");
    if (const auto folder = homeFolder(home == environment.end() ? std::nullopt : std::optional<std::string_view>(home->second))) {
        return *folder / ".cache" / "orrery-tmp";
    }
    return fs::path("/tmp");
}

std::size_t removeLeftBehind(const fs::path& root, std::string_view prefix, fs::file_time_type before) {
    std::size_t removed = 0;
    std::error_code error;
    // A root that is missing or cannot be read sets the error, which ends the loop with nothing
    // removed.
    for (fs::directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path folder = entry->path();
        const std::string name = folder.filename().string();
        // An empty prefix would match every folder in the root, so it removes nothing; a folder
        // named exactly like the prefix stays too.
        if (prefix.empty() || !name.starts_with(prefix) || name.size() == prefix.size()) continue;
        std::error_code statusError;
        if (fs::symlink_status(folder, statusError).type() != fs::file_type::directory) continue;
        // A folder's own time moves when entries directly in it are added, removed or renamed, not
        // when a file deeper down is rewritten.
        const fs::file_time_type changed = fs::last_write_time(folder, statusError);
        if (statusError || changed >= before) continue;
        std::error_code removeError;
        // On failure remove_all returns the largest possible count, so the count alone would take
        // a failure for a success. A folder that is already gone gives 0 and is not counted.
        if (fs::remove_all(folder, removeError) > 0 && !removeError) ++removed;
    }
    return removed;
}

std::size_t removeLeftBehind(std::string_view prefix) {
    return removeLeftBehind(root(), prefix, fs::file_time_type::clock::now() - std::chrono::minutes(10));
}

}  // namespace OrreryCore::TemporaryFiles
