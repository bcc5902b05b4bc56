#pragma once
// The file system as the platform core's file work sees it: one small interface, so that
// tests can put a file system in its place that fails on purpose or loses power.
//
// The calls have the shape of the POSIX calls they stand for. Each answers what its
// POSIX call answers (a descriptor, a byte count, 0) and on failure -1 with the reason in
// errno, so that callers keep their own error handling:
//   open(path, flags, mode)     open(2): O_CREAT | O_EXCL creates exclusively; O_NOFOLLOW
//                               and the other flags pass through unchanged
//   createTemporary(pattern)    mkstemp(3): a new owner-only file, "XXXXXX" replaced in place
//   write(fd, data, size)       write(2): may write fewer bytes than asked
//   read(fd, buffer, size)      read(2)
//   readAt(fd, buffer, size, at) pread(2): reads at an offset, the file position unmoved
//   truncate(fd, size)          ftruncate(2)
//   sync(fd)                    fsync(2): the file's bytes reach storage
//   syncFolder(folder)          fsync(2) of the folder: the names created, renamed or
//                               removed in it reach storage
//   close(fd)                   close(2)
//   status(fd, out)             fstat(2)
//   setMode(fd, mode)           fchmod(2)
//   setTimes(fd, times)         futimens(2): access and modification time
//   rename(from, to)            rename(2): replaces `to` in one step
//   unlink(path)                unlink(2)
//   makeFolder(path, mode)      mkdir(2)
//   setMode(path, mode)         chmod(2)
//   status(path, out)           stat(2), following a symbolic link
//   linkStatus(path, out)       lstat(2), not following it
//   list(folder, names)         the folder's entry names ("." and ".." left out), in no
//                               particular order; 0, or -1 with errno
//
// PosixFileSystem is the real one; FaultyFileSystem (TestSupport/FaultyFileSystem.h, in the
// tests' own library) is for tests. A file that is written, synced and renamed into place
// survives a power cut once its folder is synced too: code that replaces a file calls
// syncFolder after the rename.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace OrreryCore {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual int open(const std::filesystem::path& path, int flags, mode_t mode) = 0;
    virtual int createTemporary(std::string& pattern) = 0;
    virtual ssize_t write(int fd, const char* data, std::size_t size) = 0;
    virtual ssize_t read(int fd, char* buffer, std::size_t size) = 0;
    virtual ssize_t readAt(int fd, char* buffer, std::size_t size, off_t at) = 0;
    virtual int truncate(int fd, off_t size) = 0;
    virtual int sync(int fd) = 0;
    virtual int syncFolder(const std::filesystem::path& folder) = 0;
    virtual int close(int fd) = 0;
    virtual int status(int fd, struct stat& out) = 0;
    virtual int setMode(int fd, mode_t mode) = 0;
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int unlink(const std::filesystem::path& path) = 0;
    virtual int makeFolder(const std::filesystem::path& path, mode_t mode) = 0;
    virtual int setMode(const std::filesystem::path& path, mode_t mode) = 0;
    virtual int status(const std::filesystem::path& path, struct stat& out) = 0;
    virtual int linkStatus(const std::filesystem::path& path, struct stat& out) = 0;
    virtual int list(const std::filesystem::path& folder, std::vector<std::string>& names) = 0;
    // Every file system works on real descriptors, so the real call serves them all.
    virtual int setTimes(int fd, const struct timespec times[2]);

    // The process's real file system.
    static std::shared_ptr<FileSystem> posix();
};

class PosixFileSystem : public FileSystem {
public:
    int open(const std::filesystem::path& path, int flags, mode_t mode) override;
    int createTemporary(std::string& pattern) override;
    ssize_t write(int fd, const char* data, std::size_t size) override;
    ssize_t read(int fd, char* buffer, std::size_t size) override;
    ssize_t readAt(int fd, char* buffer, std::size_t size, off_t at) override;
    int truncate(int fd, off_t size) override;
    int sync(int fd) override;
    int syncFolder(const std::filesystem::path& folder) override;
    int close(int fd) override;
    int status(int fd, struct stat& out) override;
    int setMode(int fd, mode_t mode) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int unlink(const std::filesystem::path& path) override;
    int makeFolder(const std::filesystem::path& path, mode_t mode) override;
    int setMode(const std::filesystem::path& path, mode_t mode) override;
    int status(const std::filesystem::path& path, struct stat& out) override;
    int linkStatus(const std::filesystem::path& path, struct stat& out) override;
    int list(const std::filesystem::path& folder, std::vector<std::string>& names) override;
};

}  // namespace OrreryCore
