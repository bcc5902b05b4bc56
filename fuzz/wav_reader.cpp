// The WAV reader on arbitrary bytes: it either refuses them with a WavError or gives a
// buffer whose every sample is finite and whose frames fit the limit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "RacerRendering/RacerAudio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    try {
        const auto buffer = RacerRendering::decodeWav(bytes, 4'096);
        if (!buffer || buffer->frameLength() == 0 || buffer->frameLength() > 4'096) std::abort();
        if (buffer->format().channelCount < 1 || buffer->format().channelCount > 2) std::abort();
        for (float s : buffer->samples()) {
            if (!std::isfinite(s)) std::abort();
        }
    } catch (const RacerRendering::WavError&) {
    }
    return 0;
}
