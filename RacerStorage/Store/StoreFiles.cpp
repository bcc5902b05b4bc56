#include "RacerStorage/Store/StoreFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "OrreryCore/PosixFiles.h"

namespace RacerStorage {

namespace fs = std::filesystem;
using OrreryCore::PosixFiles::throwErrno;

namespace {

// Closes without retrying on EINTR: on Linux the descriptor is gone either way, and a
// retry could close one that another thread has just been given.
void closeOnce(int fd) { ::close(fd); }

}  // namespace

namespace StoreFiles {

OrreryCore::FileSystem& posix() {
    static const auto real = OrreryCore::FileSystem::posix();
    return *real;
}

namespace {

[[noreturn]] void fail(int error) {
    errno = error;
    throwErrno();
}

// Writes everything through the seam, retrying short writes and interruptions.
void writeAll(OrreryCore::FileSystem& files, int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t wrote = files.write(fd, data, size);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            throwErrno();
        }
        if (wrote == 0) fail(EIO);
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
}

// Closes without retrying on EINTR (see closeOnce); reports another error.
int closeThrough(OrreryCore::FileSystem& files, int fd) {
    if (files.close(fd) != 0 && errno != EINTR) return errno;
    return 0;
}

}  // namespace

void syncFolder(const fs::path& folder, OrreryCore::FileSystem& files) {
    if (files.syncFolder(folder) != 0) throwErrno();
}

void writeAtomically(const fs::path& target, std::string_view bytes, OrreryCore::FileSystem& files) {
    writeAtomically(target, bytes, 0600, files);
}

void writeAtomically(const fs::path& target, std::string_view bytes, mode_t mode, OrreryCore::FileSystem& files) {
    fs::path temporary = target;
    temporary += ".writing";
    const int fd = files.open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) throwErrno();
    int error = 0;
    try {
        writeAll(files, fd, bytes.data(), bytes.size());
    } catch (...) {
        error = errno ? errno : EIO;
    }
    if (error == 0 && files.sync(fd) != 0) error = errno;
    if (const int closeError = closeThrough(files, fd); error == 0) error = closeError;
    if (error == 0 && files.rename(temporary, target) != 0) error = errno;
    if (error != 0) {
        files.unlink(temporary);
        fail(error);
    }
    syncFolder(target.has_parent_path() ? target.parent_path() : fs::path("."), files);
}

std::optional<std::string> readIfPresent(const fs::path& path, OrreryCore::FileSystem& files) {
    const int fd = files.open(path, O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throwErrno();
    }
    // Closed on every path, after a failed read has turned errno into its error.
    const struct Closer {
        OrreryCore::FileSystem& files;
        int fd;
        ~Closer() { files.close(fd); }
    } closer{files, fd};
    std::string out;
    char buffer[16384];
    for (;;) {
        const ssize_t got = files.read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            throwErrno();
        }
        if (got == 0) return out;
        out.append(buffer, static_cast<std::size_t>(got));
    }
}

void makeFolders(const fs::path& folder, OrreryCore::FileSystem& files) {
    struct stat status {};
    if (files.status(folder, status) == 0) {
        if (!S_ISDIR(status.st_mode)) fail(ENOTDIR);
        return;
    }
    if (errno != ENOENT) throwErrno();
    const fs::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder) makeFolders(parent, files);
    if (files.makeFolder(folder, 0700) != 0) {
        const int error = errno;
        // Made by someone else in between: fine when it is a folder.
        if (error == EEXIST && files.status(folder, status) == 0 && S_ISDIR(status.st_mode)) return;
        fail(error);
    }
    // The new name reaches storage only with its parent: unflushed, a power cut on a first
    // launch could take the whole store folder, and the next launch would open an empty one.
    syncFolder(parent.empty() ? fs::path(".") : parent, files);
}

bool exists(const fs::path& path, OrreryCore::FileSystem& files) {
    struct stat status {};
    return files.status(path, status) == 0;
}

std::optional<struct timespec> modificationTime(const fs::path& path, OrreryCore::FileSystem& files) {
    struct stat status {};
    if (files.status(path, status) != 0) return std::nullopt;
    return status.st_mtim;
}

void copyFile(const fs::path& from, const fs::path& to, OrreryCore::FileSystem& files) {
    // The copy is written under a temporary name and renamed into place once it is synced:
    // a process killed or a power cut half-way leaves at most that temporary file (made
    // afresh by the next attempt), never a partial copy under the name, which the callers
    // would keep as a whole one.
    if (exists(to, files)) fail(EEXIST);
    fs::path temporary = to;
    temporary += ".copying";
    const int in = files.open(from, O_RDONLY | O_CLOEXEC, 0);
    if (in < 0) throwErrno();
    const int out = files.open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out < 0) {
        const int error = errno;
        files.close(in);
        fail(error);
    }
    int error = 0;
    try {
        char buffer[65536];
        for (;;) {
            const ssize_t got = files.read(in, buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) continue;
                throwErrno();
            }
            if (got == 0) break;
            writeAll(files, out, buffer, static_cast<std::size_t>(got));
        }
    } catch (...) {
        error = errno ? errno : EIO;
    }
    if (error == 0 && files.sync(out) != 0) error = errno;
    if (const int closeError = closeThrough(files, out); error == 0) error = closeError;
    files.close(in);
    if (error == 0 && files.rename(temporary, to) != 0) error = errno;
    if (error != 0) {
        files.unlink(temporary);
        fail(error);
    }
}

}  // namespace StoreFiles

WriterLock::WriterLock(WriterLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

WriterLock& WriterLock::operator=(WriterLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

WriterLock::Outcome WriterLock::acquire(const fs::path& folder, int* error) {
    release();
    const fs::path path = folder / fileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = errno;
        return Outcome::unavailable;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int lockError = errno;
        closeOnce(fd);
        if (error) *error = lockError;
        return lockError == EWOULDBLOCK ? Outcome::heldElsewhere : Outcome::unavailable;
    }
    fd_ = fd;
    return Outcome::acquired;
}

void WriterLock::release() {
    const int fd = std::exchange(fd_, -1);
    if (fd < 0) return;
    ::flock(fd, LOCK_UN);
    closeOnce(fd);
}

}  // namespace RacerStorage
