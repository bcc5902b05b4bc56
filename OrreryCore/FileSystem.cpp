/*
 * Passes each file operation straight to its POSIX call, leaving the result and errno for the
 * caller to read. Retries, short writes and interrupted calls are therefore the caller's business.
 * Only syncFolder and list do more: they open a handle of their own, close it on each path after a
 * successful open, and keep errno intact across the close.
 */
#include "OrreryCore/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace OrreryCore {

namespace fs = std::filesystem;

// One stateless object is made on first use and shared by all callers.
std::shared_ptr<FileSystem> FileSystem::posix() {
    static const auto real = std::make_shared<PosixFileSystem>();
    return real;
}

// A null times sets both times to now, as futimens defines it.
int FileSystem::setTimes(int fd, const struct timespec times[2]) { return ::futimens(fd, times); }

int PosixFileSystem::open(const fs::path& path, int flags, mode_t mode) { return ::open(path.c_str(), flags, mode); }

// The pattern must end in "XXXXXX"; its own characters are overwritten, so afterwards it holds the
// name of the created file.
int PosixFileSystem::createTemporary(std::string& pattern) { return ::mkostemp(pattern.data(), O_CLOEXEC); }

ssize_t PosixFileSystem::write(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }

ssize_t PosixFileSystem::read(int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); }

ssize_t PosixFileSystem::readAt(int fd, char* buffer, std::size_t size, off_t at) { return ::pread(fd, buffer, size, at); }

int PosixFileSystem::truncate(int fd, off_t size) { return ::ftruncate(fd, size); }

int PosixFileSystem::sync(int fd) { return ::fsync(fd); }

int PosixFileSystem::syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int result = ::fsync(fd);
    // close may overwrite errno, so the reason fsync gave is put aside first.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return result;
}

int PosixFileSystem::close(int fd) { return ::close(fd); }

int PosixFileSystem::status(int fd, struct stat& out) { return ::fstat(fd, &out); }

int PosixFileSystem::setMode(int fd, mode_t mode) { return ::fchmod(fd, mode); }

int PosixFileSystem::rename(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()); }

int PosixFileSystem::unlink(const fs::path& path) { return ::unlink(path.c_str()); }

int PosixFileSystem::makeFolder(const fs::path& path, mode_t mode) { return ::mkdir(path.c_str(), mode); }

int PosixFileSystem::setMode(const fs::path& path, mode_t mode) { return ::chmod(path.c_str(), mode); }

int PosixFileSystem::status(const fs::path& path, struct stat& out) { return ::stat(path.c_str(), &out); }

int PosixFileSystem::linkStatus(const fs::path& path, struct stat& out) { return ::lstat(path.c_str(), &out); }

// If the folder cannot be opened, names keeps its old content; if reading fails midway, it holds
// the entries read so far.
int PosixFileSystem::list(const fs::path& folder, std::vector<std::string>& names) {
    DIR* stream = ::opendir(folder.c_str());
    if (!stream) return -1;
    names.clear();
    // readdir returns null both at the end and on failure, and only errno tells them apart. It is
    // cleared before each call so that a leftover value is not taken for a failure.
    errno = 0;
    while (const dirent* entry = ::readdir(stream)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
        errno = 0;
    }
    const int saved = errno;
    ::closedir(stream);
    errno = saved;
    return saved == 0 ? 0 : -1;
}

}  // namespace OrreryCore
