#include "OrreryCore/PosixFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace OrreryCore::PosixFiles {

namespace fs = std::filesystem;

void throwErrno() { throw FileError::fromErrno(errno); }

void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const auto written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            throwErrno();
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void createPrivateFolders(const fs::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) throw FileError::writeInvalidFileName();
        return;
    }
    if (errno != ENOENT) throwErrno();
    const auto parent = folder.parent_path();
    if (!parent.empty() && parent != folder) createPrivateFolders(parent);
    if (::mkdir(folder.c_str(), 0700) != 0) {
        if (errno == EEXIST) return;  // made meanwhile by someone else
        throwErrno();
    }
    ::chmod(folder.c_str(), 0700);  // whatever the umask says
}

std::size_t readUpTo(int fd, char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const auto n = ::read(fd, buffer + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwErrno();
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

ReadDescriptor::ReadDescriptor(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)) {
    if (fd_ < 0) throwErrno();
}

ReadDescriptor::~ReadDescriptor() { ::close(fd_); }

bool sameContents(const fs::path& a, const fs::path& b) {
    const ReadDescriptor fa(a);
    const ReadDescriptor fb(b);
    std::vector<char> ba(65536), bb(65536);
    for (;;) {
        const auto na = readUpTo(fa.get(), ba.data(), ba.size());
        const auto nb = readUpTo(fb.get(), bb.data(), bb.size());
        if (na != nb || std::memcmp(ba.data(), bb.data(), na) != 0) return false;
        if (na < ba.size()) return true;
    }
}

void copyFile(const fs::path& from, const fs::path& to, mode_t mode) {
    const ReadDescriptor in(from);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (out < 0) throwErrno();
    try {
        std::vector<char> buffer(65536);
        for (;;) {
            const auto n = readUpTo(in.get(), buffer.data(), buffer.size());
            writeAll(out, buffer.data(), n);
            if (n < buffer.size()) break;
        }
    } catch (...) {
        ::close(out);
        throw;
    }
    if (::close(out) != 0) throwErrno();
}

void moveFile(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return;
    if (errno != EXDEV) throwErrno();
    copyFile(from, to, 0600);
    if (::unlink(from.c_str()) != 0) throwErrno();
}

}  // namespace OrreryCore::PosixFiles
