#include "OrreryCore/PosixFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace OrreryCore::PosixFiles {

namespace fs = std::filesystem;

void throwErrno() { throw FileError::fromErrno(errno); }

FileSystem& realFiles() {
    static FileSystem& real = *FileSystem::posix();
    return real;
}

void writeAll(FileSystem& files, int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const auto written = files.write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            throwErrno();
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void writeAll(int fd, const char* data, std::size_t size) { writeAll(realFiles(), fd, data, size); }

void createPrivateFolders(FileSystem& files, const fs::path& folder) {
    struct stat info {};
    if (files.status(folder, info) == 0) {
        if (!S_ISDIR(info.st_mode)) throw FileError::writeInvalidFileName();
        return;
    }
    if (errno != ENOENT) throwErrno();
    const auto parent = folder.parent_path();
    if (!parent.empty() && parent != folder) createPrivateFolders(files, parent);
    if (files.makeFolder(folder, 0700) != 0) {
        if (errno == EEXIST) return;  // made meanwhile by someone else
        throwErrno();
    }
    files.setMode(folder, 0700);  // whatever the umask says
    // The new name is durable only once its parent is flushed: without it a power cut can
    // take the folder away with everything written into it since.
    if (files.syncFolder(parent.empty() ? fs::path(".") : parent) != 0) throwErrno();
}

void createPrivateFolders(const fs::path& folder) { createPrivateFolders(realFiles(), folder); }

std::size_t readUpTo(FileSystem& files, int fd, char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const auto n = files.read(fd, buffer + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwErrno();
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::size_t readUpTo(int fd, char* buffer, std::size_t size) { return readUpTo(realFiles(), fd, buffer, size); }

ReadDescriptor::ReadDescriptor(FileSystem& files, const fs::path& path)
    : files_(files), fd_(files.open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0)) {
    if (fd_ < 0) throwErrno();
}

ReadDescriptor::~ReadDescriptor() { files_.close(fd_); }

bool sameContents(FileSystem& files, const fs::path& a, const fs::path& b) {
    const ReadDescriptor fa(files, a);
    const ReadDescriptor fb(files, b);
    std::vector<char> ba(65536), bb(65536);
    for (;;) {
        const auto na = readUpTo(files, fa.get(), ba.data(), ba.size());
        const auto nb = readUpTo(files, fb.get(), bb.data(), bb.size());
        if (na != nb || std::memcmp(ba.data(), bb.data(), na) != 0) return false;
        if (na < ba.size()) return true;
    }
}

void copyFile(FileSystem& files, const fs::path& from, const fs::path& to, mode_t mode, bool keepModificationTime) {
    const ReadDescriptor in(files, from);
    const int out = files.open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (out < 0) throwErrno();
    try {
        std::vector<char> buffer(65536);
        for (;;) {
            const auto n = readUpTo(files, in.get(), buffer.data(), buffer.size());
            writeAll(files, out, buffer.data(), n);
            if (n < buffer.size()) break;
        }
        if (keepModificationTime) {
            // Without it the copy only looks newer than the original. A time that cannot be
            // carried over leaves the copy's own, which is later still: nothing reads the
            // copy as older than it is.
            struct stat original {};
            if (files.status(in.get(), original) == 0) {
                const struct timespec times[2] = {{0, UTIME_OMIT}, original.st_mtim};
                files.setTimes(out, times);
            }
        }
        // The copy is on storage before anyone takes it for the original (moveFile removes
        // the original next).
        if (files.sync(out) != 0) throwErrno();
    } catch (...) {
        files.close(out);
        throw;
    }
    if (files.close(out) != 0) throwErrno();
}

void moveFile(FileSystem& files, const fs::path& from, const fs::path& to) {
    if (files.rename(from, to) == 0) return;
    if (errno != EXDEV) throwErrno();
    copyFile(files, from, to, 0600);
    if (files.unlink(from) != 0) throwErrno();
}

}  // namespace OrreryCore::PosixFiles
