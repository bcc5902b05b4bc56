#include "RacerUI/Files/RacerProfileDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "OrreryCore/FileError.h"
#include "RacerStorage/Store/StoreFiles.h"

namespace RacerUI {

std::vector<RacerFileType> RacerProfileDocument::readableContentTypes() {
    return {playerFileType(RavuzUzov::RacerTheme::space), playerFileType(RavuzUzov::RacerTheme::street),
            jsonFileType()};
}

std::vector<RacerFileType> RacerProfileDocument::writableContentTypes() {
    return {playerFileType(RavuzUzov::RacerTheme::space), playerFileType(RavuzUzov::RacerTheme::street)};
}

RacerProfileDocument RacerProfileDocument::read(const std::filesystem::path& path) {
    // Opened without blocking and looked at through the descriptor: a pipe or a folder put in
    // the file's place is refused, never waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw OrreryCore::FileError::fromErrno(errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw OrreryCore::FileError::readCorruptFile();
    }
    if (static_cast<std::uint64_t>(status.st_size) > RacerStorage::receivedFileLimit) {
        ::close(fd);
        throw RacerStorage::RacerProfileTransferError::unreadable();
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            throw OrreryCore::FileError::fromErrno(error);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > RacerStorage::receivedFileLimit) {
            ::close(fd);
            throw RacerStorage::RacerProfileTransferError::unreadable();
        }
    }
    ::close(fd);
    return RacerProfileDocument{RacerStorage::decodeProfileFile(bytes)};
}

std::string RacerProfileDocument::bytes() const { return RacerStorage::encodeProfileFile(file); }

void RacerProfileDocument::write(const std::filesystem::path& target) const {
    // A file saved to be taken elsewhere: readable as any file the user makes there (another
    // login on this computer, a shared folder), not owner-only like the store's own files.
    RacerStorage::StoreFiles::writeAtomically(target, bytes(), 0666);
}

}  // namespace RacerUI
