/*
 * Reads and writes WAV sound in memory, with a thin layer that loads a file from disk. The strict
 * check in `parseWav` walks the chunks and returns only where the frames lie; `decodeWav` runs it
 * first and then turns those frames into a float buffer, and `readWavFile` fetches the bytes for
 * `decodeWav`. Refusals leave as a `WavError` whose kind tells the cause. `encodeFloatWav` goes
 * the other way and writes one fixed header layout followed by the samples.
 */
#include "RacerRendering/RacerAudio/WavFile.h"

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

namespace RacerRendering {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr double kHighestSampleRate = 768000;
// Headers and small chunks around the data that a file may carry besides its frames.
constexpr std::uint64_t kHeaderAllowance = 64 * 1024;
// The tail every extensible sub-format identifier shares after its two-byte code.
constexpr std::array<unsigned char, 14> kSubFormatTail{0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The switch has no default and returns for each enumerator, so a new kind needs its own case here
// or it falls through to the general text at the end.
std::string kindText(WavError::Kind kind) {
    switch (kind) {
        case WavError::Kind::notWav: return "not a WAV file";
        case WavError::Kind::malformedChunk: return "malformed chunk";
        case WavError::Kind::missingFormat: return "no format chunk before the data";
        case WavError::Kind::missingData: return "no data chunk";
        case WavError::Kind::unsupportedEncoding: return "samples are neither 32-bit float nor 16-bit integer";
        case WavError::Kind::unsupportedChannels: return "not one or two channels";
        case WavError::Kind::badSampleRate: return "bad sample rate";
        case WavError::Kind::badFrameSize: return "bad frame size";
        case WavError::Kind::empty: return "no frames";
        case WavError::Kind::tooLong: return "too many frames";
        case WavError::Kind::nonFiniteSample: return "a sample is not a finite number";
        case WavError::Kind::unreadable: return "unreadable";
    }
    return "WAV error";
}

// Low byte first: the bytes 0x44 0xAC give 0xAC44, which is 44100. There is no bounds check here,
// so the caller must already know that `at + 1` lies inside the span.
std::uint16_t u16(std::span<const std::byte> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes[at]) | (std::to_integer<unsigned>(bytes[at + 1]) << 8));
}

std::uint32_t u32(std::span<const std::byte> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(u16(bytes, at)) | (static_cast<std::uint32_t>(u16(bytes, at + 2)) << 16);
}

// Compares the four letters only; the fifth element of `tag` is the terminating zero. Four bytes
// must be present at `at`.
bool tagIs(std::span<const std::byte> bytes, std::size_t at, const char (&tag)[5]) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

struct FormatChunk {
    std::uint16_t code = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Takes the chunk's body without its eight-byte header. The result's `code` is already resolved
// for extensible files, so the caller compares it with the plain PCM and float codes alone.
FormatChunk readFormat(std::span<const std::byte> chunk) {
    if (chunk.size() < 16) throw WavError(WavError::Kind::malformedChunk, "format chunk shorter than 16 bytes");
    FormatChunk format{u16(chunk, 0), u16(chunk, 2), u32(chunk, 4), u32(chunk, 8), u16(chunk, 12), u16(chunk, 14)};
    if (format.code == kFormatExtensible) {
        // The sub-format identifier takes bytes 24 to 39: a two-byte code and the 14-byte shared
        // tail. Without 40 bytes the reads below would leave the chunk.
        if (chunk.size() < 40) throw WavError(WavError::Kind::malformedChunk, "extensible format chunk too short");
        if (std::memcmp(chunk.data() + 26, kSubFormatTail.data(), kSubFormatTail.size()) != 0) {
            throw WavError(WavError::Kind::unsupportedEncoding);
        }
        format.code = u16(chunk, 24);
    }
    return format;
}

}  // namespace

// The whole text is built here so that `what()` can hand out a stored string without throwing. A
// partial frame, for instance, reads "WAV file refused: bad frame size (partial frame)".
WavError::WavError(Kind kind_, std::string detail) : kind(kind_) {
    message_ = "WAV file refused: " + kindText(kind_);
    if (!detail.empty()) message_ += " (" + detail + ")";
}

WavLayout parseWav(std::span<const std::byte> bytes, std::uint64_t maximumFrames) {
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) {
        throw WavError(WavError::Kind::notWav);
    }
    // The stored size leaves out the first eight bytes. Adding them in 64 bits keeps a size near
    // the 32-bit maximum from wrapping to a small number that would pass the test below.
    const std::uint64_t riffEnd = std::uint64_t{u32(bytes, 4)} + 8;
    if (riffEnd > bytes.size() || riffEnd < 12) throw WavError(WavError::Kind::notWav, "RIFF size beyond the file");

    std::optional<FormatChunk> format;
    std::size_t at = 12;
    // A chunk header needs eight bytes, so a shorter remainder ends the walk without an error.
    // Bytes after `riffEnd` are ignored, even when the file holds more.
    while (at + 8 <= riffEnd) {
        const std::uint64_t size = u32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition gives `body <= riffEnd`, so the subtraction cannot go below zero.
        // With `riffEnd` 60 and `body` 20, a size of 40 passes and 41 is refused.
        if (size > riffEnd - body) throw WavError(WavError::Kind::malformedChunk, "chunk runs past the end");
        const auto chunk = bytes.subspan(body, static_cast<std::size_t>(size));
        if (tagIs(bytes, at, "fmt ")) {
            if (format) throw WavError(WavError::Kind::malformedChunk, "second format chunk");
            format = readFormat(chunk);
        } else if (tagIs(bytes, at, "data")) {
            // The data can be judged only with a known format, so the format chunk has to come
            // first. Other chunks may stand before or between the two and are skipped.
            if (!format) throw WavError(WavError::Kind::missingFormat);
            SampleEncoding encoding = SampleEncoding::float32;
            if (format->code == kFormatFloat && format->bits == 32) {
                encoding = SampleEncoding::float32;
            } else if (format->code == kFormatPcm && format->bits == 16) {
                encoding = SampleEncoding::int16;
            } else {
                throw WavError(WavError::Kind::unsupportedEncoding);
            }
            if (format->channels < 1 || format->channels > 2) throw WavError(WavError::Kind::unsupportedChannels);
            if (format->sampleRate == 0 || format->sampleRate > kHighestSampleRate) {
                throw WavError(WavError::Kind::badSampleRate);
            }
            // The checks above leave one or two channels of 2 or 4 bytes, so this is between 2 and
            // 8 and the divisions below never divide by zero. Stereo float gives 2 * 4 = 8, and at
            // 48000 Hz the byte rate must then be 384000.
            const std::uint32_t frameBytes = std::uint32_t{format->channels} * (format->bits / 8u);
            if (format->blockAlign != frameBytes) throw WavError(WavError::Kind::badFrameSize, "block size");
            if (std::uint64_t{format->byteRate} != std::uint64_t{format->sampleRate} * frameBytes) {
                throw WavError(WavError::Kind::badSampleRate, "byte rate");
            }
            if (size % frameBytes != 0) throw WavError(WavError::Kind::badFrameSize, "partial frame");
            const std::uint64_t frames = size / frameBytes;
            if (frames == 0) throw WavError(WavError::Kind::empty);
            if (frames > maximumFrames) throw WavError(WavError::Kind::tooLong);
            // The layout holds an offset into the caller's bytes, not a copy of the frames.
            // Parsing stops at the first data chunk, so whatever follows it is not examined.
            WavLayout layout{AudioFormat{static_cast<double>(format->sampleRate), format->channels}, encoding, body, frames};
            if (encoding == SampleEncoding::float32) {
                // Only floats can be infinite or not a number, so 16-bit data skips this pass. The
                // copy through `memcpy` is needed because the data may start at an address not
                // aligned for a float.
                for (std::size_t i = 0; i < size; i += 4) {
                    float value = 0;
                    std::memcpy(&value, chunk.data() + i, 4);
                    if (!std::isfinite(value)) throw WavError(WavError::Kind::nonFiniteSample);
                }
            }
            return layout;
        }
        // Chunks are padded to an even length; the pad byte may be missing after the last one.
        at = body + static_cast<std::size_t>(size) + (size & 1u);
    }
    // The chunks ran out before any data chunk; which error is thrown depends on whether a format
    // chunk was met on the way.
    throw WavError(format ? WavError::Kind::missingData : WavError::Kind::missingFormat);
}

RacerPcmBufferPtr decodeWav(std::span<const std::byte> bytes, std::uint64_t maximumFrames) {
    const WavLayout layout = parseWav(bytes, maximumFrames);
    // The view points into `bytes`, which therefore has to stay alive until the loop below has
    // copied each sample out.
    const PcmView view{bytes.data() + layout.dataOffset, layout.encoding, layout.format, layout.frames};
    const std::uint64_t count = layout.frames * layout.format.channelCount;
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (std::uint64_t frame = 0; frame < layout.frames; ++frame) {
        for (std::uint32_t channel = 0; channel < layout.format.channelCount; ++channel) {
            // Channels of one frame sit side by side: in stereo, frame 3 channel 1 lands at 3 * 2
            // + 1 = 7.
            samples[frame * layout.format.channelCount + channel] = view.sample(frame, channel);
        }
    }
    auto buffer = RacerPcmBuffer::make(layout.format, std::move(samples));
    if (!buffer) throw WavError(WavError::Kind::tooLong);
    return buffer;
}

RacerPcmBufferPtr readWavFile(const std::filesystem::path& path, std::uint64_t maximumFrames) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) throw WavError(WavError::Kind::unreadable, error.message());
    // Two channels of 32-bit samples is the most a frame can take.
    if (size > maximumFrames * 8 + kHeaderAllowance) throw WavError(WavError::Kind::tooLong, "file too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw WavError(WavError::Kind::unreadable);
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The file may have shrunk since its size was taken, so the count read is compared with that
    // earlier size.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) throw WavError(WavError::Kind::unreadable, "short read");
    return decodeWav(bytes, maximumFrames);
}

// Expects whole frames, at most two channels if `parseWav` is to accept the result, and a data
// size that fits the 32-bit fields. A fractional sample rate loses its fraction.
std::vector<std::byte> encodeFloatWav(AudioFormat format, std::span<const float> interleaved) {
    const auto channels = static_cast<std::uint16_t>(format.channelCount);
    const auto rate = static_cast<std::uint32_t>(format.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 4);
    std::vector<std::byte> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char (&text)[5]) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(text[i]));
    };
    auto le = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
    };
    tag("RIFF");
    // The header is 44 bytes and this field leaves out the first eight, hence 36 plus the data:
    // 100 mono samples give 436.
    le(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    le(16, 4);
    le(kFormatFloat, 2);
    le(channels, 2);
    le(rate, 4);
    le(rate * channels * 4u, 4);
    le(channels * 4u, 2);
    le(32, 2);
    tag("data");
    le(dataBytes, 4);
    for (float sample : interleaved) {
        std::uint32_t bits = 0;
        // The float's bit pattern is taken unchanged and then written low byte first, so no
        // precision is lost.
        std::memcpy(&bits, &sample, 4);
        le(bits, 4);
    }
    return out;
}

}  // namespace RacerRendering
