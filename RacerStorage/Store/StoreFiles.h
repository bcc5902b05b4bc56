#pragma once
// The store's own file steps: whole files written so that a reader, or a crash, sees the
// old content or the new one and never a part; and the exclusive writer lock of a store
// folder. Failures are thrown as OrreryCore::FileError mapped from errno. Files go through
// the platform core's file-system seam, so tests can make any step fail or cut the power.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>

#include "OrreryCore/FileSystem.h"

namespace RacerStorage {

namespace StoreFiles {

// The process's real file system, the default wherever a store takes one.
OrreryCore::FileSystem& posix();

// Writes `bytes` to "<name>.writing" beside the target (owner-only), flushes it to the
// disk, renames it over the target and flushes the folder, so the rename itself survives
// a power cut. On failure the temporary file is removed and the target is untouched.
void writeAtomically(const std::filesystem::path& target, std::string_view bytes,
                     OrreryCore::FileSystem& files = posix());
// The same for a file that is not the store's own: the new file gets `mode` less the umask.
void writeAtomically(const std::filesystem::path& target, std::string_view bytes, mode_t mode,
                     OrreryCore::FileSystem& files = posix());

// The whole file, or none when it does not exist; any other read failure is thrown.
std::optional<std::string> readIfPresent(const std::filesystem::path& path, OrreryCore::FileSystem& files = posix());

// Flushes a folder's entries to the disk.
void syncFolder(const std::filesystem::path& folder, OrreryCore::FileSystem& files = posix());

// Creates the folder and any missing parents (new ones owner-only), flushing the parent of
// each new one so its name survives a power cut; an existing folder is fine, anything else
// in its place fails with ENOTDIR.
void makeFolders(const std::filesystem::path& folder, OrreryCore::FileSystem& files = posix());

// Whether something exists under the name (a dangling link counts as absent).
bool exists(const std::filesystem::path& path, OrreryCore::FileSystem& files = posix());

// The file's content modification time, or none when it is missing or cannot be read.
std::optional<struct timespec> modificationTime(const std::filesystem::path& path,
                                                OrreryCore::FileSystem& files = posix());

// Copies a file into a new one (an existing target fails with EEXIST) and flushes the
// copy; neither a failed copy nor one cut off by a crash leaves a partial target behind
// (the copy is renamed into place once synced; the caller syncs the folder).
void copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
              OrreryCore::FileSystem& files = posix());

}  // namespace StoreFiles

// The exclusive writer lock of one store folder: "writer.lock" opened (created owner-only
// when missing) and locked with flock, which is tied to the open file description, so a
// second store object in the same process is refused as well as another process. The
// descriptor is closed exactly once, by `release` or the destructor, whichever comes first.
class WriterLock {
public:
    static constexpr const char* fileName = "writer.lock";

    enum class Outcome { acquired, heldElsewhere, unavailable };

    WriterLock() = default;
    ~WriterLock() { release(); }
    WriterLock(WriterLock&& other) noexcept;
    WriterLock& operator=(WriterLock&& other) noexcept;
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    // Opens and locks `folder`/"writer.lock" without waiting. `heldElsewhere` when another
    // holder has it; `unavailable` when the file cannot be opened or locked for another
    // reason (errno kept in `error`). Only `acquired` leaves a descriptor open.
    Outcome acquire(const std::filesystem::path& folder, int* error = nullptr);
    // Unlocks and closes; the descriptor reads −1 afterwards. Safe to call again.
    void release();

    int descriptor() const { return fd_; }
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace RacerStorage
