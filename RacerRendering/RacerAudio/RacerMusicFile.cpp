/*
 * Maps a WAV file into memory, has parseWav check it, and keeps the mapping for the object's
 * lifetime. Views point straight into the mapping, so whoever plays one must hold the file's
 * shared pointer until the mixer releases it.
 */
#include "RacerRendering/RacerAudio/RacerMusicFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <span>

namespace RacerRendering {

RacerMusicFilePtr RacerMusicFile::open(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw WavError(WavError::Kind::unreadable, std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw WavError(WavError::Kind::unreadable, "not a regular file");
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // The RIFF/WAVE header alone takes 12 bytes.
    if (size < 12) {
        ::close(fd);
        throw WavError(WavError::Kind::notWav);
    }
    // Allows 8 bytes per frame, two 32-bit floats, plus 64 KiB for everything besides the samples.
    if (size > maximumFrames * 8 + 65536) {
        ::close(fd);
        throw WavError(WavError::Kind::tooLong, "file too large");
    }
    void* mapping = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (mapping == MAP_FAILED) throw WavError(WavError::Kind::unreadable, std::strerror(errno));
    try {
        const std::span<const std::byte> bytes(static_cast<const std::byte*>(mapping), static_cast<std::size_t>(size));
        // If this throws, no object owns the mapping yet, so the handler below must unmap it.
        const WavLayout layout = parseWav(bytes, maximumFrames);
        return RacerMusicFilePtr(new RacerMusicFile(mapping, static_cast<std::size_t>(size), layout));
    } catch (...) {
        ::munmap(mapping, static_cast<std::size_t>(size));
        throw;
    }
}

RacerMusicFile::~RacerMusicFile() {
    if (mapping_) ::munmap(mapping_, size_);
}

PcmView RacerMusicFile::view() const {
    return PcmView{static_cast<const std::byte*>(mapping_) + layout_.dataOffset, layout_.encoding, layout_.format,
                   layout_.frames};
}

}  // namespace RacerRendering
