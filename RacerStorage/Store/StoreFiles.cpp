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

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throwErrno();
    if (::fsync(fd) != 0) {
        const int error = errno;
        closeOnce(fd);
        errno = error;
        throwErrno();
    }
    closeOnce(fd);
}

void writeAtomically(const fs::path& target, std::string_view bytes) {
    fs::path temporary = target;
    temporary += ".writing";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throwErrno();
    int error = 0;
    try {
        OrreryCore::PosixFiles::writeAll(fd, bytes.data(), bytes.size());
    } catch (...) {
        error = errno ? errno : EIO;
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        errno = error;
        throwErrno();
    }
    syncFolder(target.has_parent_path() ? target.parent_path() : fs::path("."));
}

std::optional<std::string> readIfPresent(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throwErrno();
    }
    // Closed on every path, after a failed read has turned errno into its error.
    const struct Closer {
        int fd;
        ~Closer() { closeOnce(fd); }
    } closer{fd};
    std::string out;
    char buffer[16384];
    for (;;) {
        const std::size_t got = OrreryCore::PosixFiles::readUpTo(closer.fd, buffer, sizeof buffer);
        out.append(buffer, got);
        if (got < sizeof buffer) return out;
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
