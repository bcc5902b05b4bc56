#pragma once
// Small POSIX file helpers of the platform core. Every failure is thrown as a FileError
// mapped from errno. Nothing here follows a symbolic link where a file is opened by name.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

#include "OrreryCore/FileError.h"

namespace OrreryCore::PosixFiles {

[[noreturn]] void throwErrno();

// Writes everything, retrying short writes and interruptions.
void writeAll(int fd, const char* data, std::size_t size);
// Reads up to `size` bytes, fewer only at the end of the file.
std::size_t readUpTo(int fd, char* buffer, std::size_t size);

// Creates the folder and any missing parents, each new one owner-only (0700); an existing
// folder is accepted as it is, anything else in its place is an invalid file name.
void createPrivateFolders(const std::filesystem::path& folder);

// Whether two regular files hold the same bytes.
bool sameContents(const std::filesystem::path& a, const std::filesystem::path& b);
// Copies into a new file (an existing target fails with EEXIST) with the given mode.
void copyFile(const std::filesystem::path& from, const std::filesystem::path& to, mode_t mode);
// Renames, or copies and deletes across file systems.
void moveFile(const std::filesystem::path& from, const std::filesystem::path& to);

// A descriptor opened for reading, closed with its owner.
class ReadDescriptor {
public:
    explicit ReadDescriptor(const std::filesystem::path& path);
    ~ReadDescriptor();
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace OrreryCore::PosixFiles
