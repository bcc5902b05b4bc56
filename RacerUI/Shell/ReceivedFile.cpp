#include "RacerUI/Shell/ReceivedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI {

namespace {

bool fitsLimit(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_size >= 0 &&
           static_cast<std::uint64_t>(status.st_size) <= receivedFileLimit;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::vector<std::uint8_t> readReceivedFile(const std::filesystem::path& file) {
    // Looked at before it is opened: opening a device can already act on it.
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !fitsLimit(status)) return {};
    // Not blocking: the path may have been swapped for a pipe since.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !fitsLimit(status)) return {};

    // Read to the limit and one byte past it: a file that grew since is refused too.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > receivedFileLimit) return {};
            bytes.resize(std::min<std::size_t>(bytes.size() * 2, receivedFileLimit + 1));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return {};
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

void RacerShellModel::receiveFile(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes = readReceivedFile(file);
    OrreryCore::OrreryLogger("racer.transfer").notice("A racer file was opened in the app.");
    setIncomingFile(RacerIncomingFile{RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()), std::move(bytes)});
}

RacerFilePreview RacerShellModel::previewRacerFile(std::string_view bytes) const {
    if (!sync_) return RacerStorage::RacerProfileTransferError::unreadable();
    try {
        return sync_->previewFile(bytes, theme_ == RavuzUzov::RacerTheme::street ? "street" : "space");
    } catch (const RacerStorage::RacerProfileTransferError& refusal) {
        return refusal;
    } catch (...) {
        // No store, or a store that failed to read: nothing here can use the file.
        return RacerStorage::RacerProfileTransferError::unreadable();
    }
}

}  // namespace RacerUI
