#pragma once
// The vocabulary of audio data shared by decoded buffers, mapped music files and the mixer:
// a format (rate and channel count) and a read-only view of interleaved frames.

#include <cstdint>
#include <cstring>

namespace RacerRendering {

// What a buffer or file holds, as the mixer sees it after decoding: 32-bit float samples
// at `sampleRate` with `channelCount` channels.
struct AudioFormat {
    double sampleRate = 0;
    std::uint32_t channelCount = 0;

    bool operator==(const AudioFormat&) const = default;
};

// Every effect (cue, coin hit, horn, engine sample, engine loop) is mono at 48 kHz.
inline constexpr AudioFormat effectAudioFormat{48000.0, 1};
// Music plays in stereo at 48 kHz unless the first music file says otherwise.
inline constexpr AudioFormat standardMusicFormat{48000.0, 2};

enum class SampleEncoding : std::uint8_t { float32, int16 };

// Interleaved frames owned elsewhere. The owner keeps the memory alive and unchanged for as
// long as any view of it is in use.
struct PcmView {
    const void* data = nullptr;
    SampleEncoding encoding = SampleEncoding::float32;
    AudioFormat format;
    std::uint64_t frames = 0;

    bool empty() const { return data == nullptr || frames == 0 || format.channelCount == 0; }

    // One sample; channel must be below the channel count and frame below `frames`.
    float sample(std::uint64_t frame, std::uint32_t channel) const {
        const std::uint64_t index = frame * format.channelCount + channel;
        if (encoding == SampleEncoding::float32) {
            float value = 0;
            std::memcpy(&value, static_cast<const unsigned char*>(data) + index * 4, 4);
            return value;
        }
        std::int16_t value = 0;
        std::memcpy(&value, static_cast<const unsigned char*>(data) + index * 2, 2);
        return static_cast<float>(value) * (1.0f / 32768.0f);
    }
};

}  // namespace RacerRendering
