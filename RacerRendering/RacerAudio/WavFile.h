#pragma once
// Our own strict reader and writer of WAV sound files: 32-bit float or 16-bit integer
// samples, one or two channels. Every size in the file is checked against the bytes that
// are actually there before anything is read; anything else is refused with a typed error.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "RacerRendering/RacerAudio/PcmView.h"
#include "RacerRendering/RacerAudio/RacerPcmBuffer.h"

namespace RacerRendering {

struct WavError : std::exception {
    enum class Kind {
        notWav,               // no RIFF/WAVE header, or a header that claims more than the file holds
        malformedChunk,       // a chunk that runs past the end, a second format chunk, a short format chunk
        missingFormat,        // no format chunk before the data
        missingData,          // no data chunk
        unsupportedEncoding,  // neither 32-bit float nor 16-bit integer samples
        unsupportedChannels,  // not one or two channels
        badSampleRate,        // 0 or above 768 kHz, or a byte rate that does not follow from it
        badFrameSize,         // a block size that does not match, or data that is not whole frames
        empty,                // no frames
        tooLong,              // more frames than the caller allows
        nonFiniteSample,      // a float sample that is infinite or not a number
        unreadable,           // the file cannot be opened, mapped or read
    };

    explicit WavError(Kind kind, std::string detail = {});
    const char* what() const noexcept override { return message_.c_str(); }

    Kind kind;

private:
    std::string message_;
};

// Where the frames of a checked file lie.
struct WavLayout {
    AudioFormat format;
    SampleEncoding encoding = SampleEncoding::float32;
    std::size_t dataOffset = 0;
    std::uint64_t frames = 0;
};

// Decoded effects stay below 10 s at 48 kHz.
inline constexpr std::uint64_t maximumDecodedFrames = 479'999;

// Checks a whole file held in memory; `maximumFrames` bounds the data. Float samples are
// checked to be finite. Throws WavError.
WavLayout parseWav(std::span<const std::byte> bytes, std::uint64_t maximumFrames);
// The file's frames as 32-bit floats. Throws WavError.
RacerPcmBufferPtr decodeWav(std::span<const std::byte> bytes, std::uint64_t maximumFrames = maximumDecodedFrames);
// Reads and decodes a file; a file larger than its frame limit allows is refused before
// it is read. Throws WavError.
RacerPcmBufferPtr readWavFile(const std::filesystem::path& path, std::uint64_t maximumFrames = maximumDecodedFrames);

// A canonical 32-bit float WAV file of interleaved samples.
std::vector<std::byte> encodeFloatWav(AudioFormat format, std::span<const float> interleaved);

}  // namespace RacerRendering
