#pragma once
// A decoded or synthesized sound: float samples, interleaved, in a fixed format. A buffer is
// immutable once made and shared by pointer between the controller's caches and the mixer.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "RacerRendering/RacerAudio/PcmView.h"

namespace RacerRendering {

class RacerPcmBuffer {
public:
    // None when the format has no channels or no positive finite rate, when the sample count
    // is not a whole number of frames, or when the frame count does not fit 32 bits.
    static std::shared_ptr<const RacerPcmBuffer> make(AudioFormat format, std::vector<float> interleaved);

    const AudioFormat& format() const { return format_; }
    std::uint32_t frameLength() const { return frames_; }
    std::span<const float> samples() const { return samples_; }
    float sample(std::uint32_t frame, std::uint32_t channel) const {
        return samples_[static_cast<std::size_t>(frame) * format_.channelCount + channel];
    }
    PcmView view() const { return PcmView{samples_.data(), SampleEncoding::float32, format_, frames_}; }

private:
    RacerPcmBuffer(AudioFormat format, std::vector<float> samples, std::uint32_t frames)
        : format_(format), samples_(std::move(samples)), frames_(frames) {}

    AudioFormat format_;
    std::vector<float> samples_;
    std::uint32_t frames_ = 0;
};

using RacerPcmBufferPtr = std::shared_ptr<const RacerPcmBuffer>;

}  // namespace RacerRendering
