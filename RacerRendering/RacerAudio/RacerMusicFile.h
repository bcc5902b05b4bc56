#pragma once
// A music file opened for looping: the whole WAV file is memory-mapped (and prefaulted, so
// the render thread never waits on the disk) and checked once; the mixer plays its frames
// in place as whole-file segments.

#include <cstddef>
#include <filesystem>
#include <memory>

#include "RacerRendering/RacerAudio/PcmView.h"
#include "RacerRendering/RacerAudio/WavFile.h"

namespace RacerRendering {

class RacerMusicFile {
public:
    // Music may be long, but not without end: about 3 hours of stereo at 48 kHz.
    static constexpr std::uint64_t maximumFrames = std::uint64_t{1} << 29;

    // Throws WavError when the file cannot be mapped or is not a WAV file we play.
    static std::shared_ptr<const RacerMusicFile> open(const std::filesystem::path& path);
    ~RacerMusicFile();

    RacerMusicFile(const RacerMusicFile&) = delete;
    RacerMusicFile& operator=(const RacerMusicFile&) = delete;

    // The format the file plays in: its own rate and channel count, as 32-bit floats.
    const AudioFormat& processingFormat() const { return layout_.format; }
    std::uint64_t frames() const { return layout_.frames; }
    PcmView view() const;

private:
    RacerMusicFile(void* mapping, std::size_t size, WavLayout layout) : mapping_(mapping), size_(size), layout_(layout) {}

    void* mapping_ = nullptr;
    std::size_t size_ = 0;
    WavLayout layout_;
};

using RacerMusicFilePtr = std::shared_ptr<const RacerMusicFile>;

}  // namespace RacerRendering
