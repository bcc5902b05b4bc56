#pragma once
// Small POSIX file helpers of the platform core. Every failure is thrown as a FileError
// mapped from errno. Nothing here follows a symbolic link where a file is opened by name.
// Each helper works through a FileSystem (FileSystem.h); the forms without one use the
// process's real file system.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

#include "OrreryCore/FileError.h"
#include "OrreryCore/FileSystem.h"

namespace OrreryCore::PosixFiles {

[[noreturn]] void throwErrno();

// The process's real file system, for the forms below that take none.
FileSystem& realFiles();

// Writes everything, retrying short writes and interruptions.
void writeAll(FileSystem& files, int fd, const char* data, std::size_t size);
void writeAll(int fd, const char* data, std::size_t size);
// Reads up to `size` bytes, fewer only at the end of the file.
std::size_t readUpTo(FileSystem& files, int fd, char* buffer, std::size_t size);
std::size_t readUpTo(int fd, char* buffer, std::size_t size);

// Creates the folder and any missing parents, each new one owner-only (0700) and made
// durable by flushing its parent; an existing folder is accepted as it is, anything else
// in its place is an invalid file name.
void createPrivateFolders(FileSystem& files, const std::filesystem::path& folder);
void createPrivateFolders(const std::filesystem::path& folder);

// Whether two regular files hold the same bytes.
bool sameContents(FileSystem& files, const std::filesystem::path& a, const std::filesystem::path& b);
// Copies into a new file (an existing target fails with EEXIST) with the given mode. With
// keepModificationTime the copy also takes the original's modification time.
void copyFile(FileSystem& files, const std::filesystem::path& from, const std::filesystem::path& to, mode_t mode,
              bool keepModificationTime = false);
// Renames, or copies and deletes across file systems.
void moveFile(FileSystem& files, const std::filesystem::path& from, const std::filesystem::path& to);

// A descriptor opened for reading, closed with its owner.
class ReadDescriptor {
public:
    ReadDescriptor(FileSystem& files, const std::filesystem::path& path);
    explicit ReadDescriptor(const std::filesystem::path& path) : ReadDescriptor(realFiles(), path) {}
    ~ReadDescriptor();
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;
    int get() const { return fd_; }

private:
    FileSystem& files_;
    int fd_;
};

}  // namespace OrreryCore::PosixFiles
