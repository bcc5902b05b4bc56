/*
 * Creates sound buffers through one checked factory, so a buffer that exists has a usable format
 * and a whole number of frames.
 */
#include "RacerRendering/RacerAudio/RacerPcmBuffer.h"

#include <cmath>
#include <limits>

namespace RacerRendering {

std::shared_ptr<const RacerPcmBuffer> RacerPcmBuffer::make(AudioFormat format, std::vector<float> interleaved) {
    if (format.channelCount == 0 || !std::isfinite(format.sampleRate) || !(format.sampleRate > 0)) return nullptr;
    // Five samples in stereo leave one over and give null.
    if (interleaved.size() % format.channelCount != 0) return nullptr;
    const std::size_t frames = interleaved.size() / format.channelCount;
    if (frames > std::numeric_limits<std::uint32_t>::max()) return nullptr;
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<const RacerPcmBuffer>(
        new RacerPcmBuffer(format, std::move(interleaved), static_cast<std::uint32_t>(frames)));
}

}  // namespace RacerRendering
