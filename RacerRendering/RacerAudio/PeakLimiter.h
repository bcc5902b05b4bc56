#pragma once
// The peak limiter in front of the output: 5 ms look-ahead, 100 ms release, ceiling
// -1 dBFS. The gain applied to a delayed frame is the average, over the look-ahead window,
// of running window minimums of the gain each frame needs; every term of that average
// already covers the frame being output, so no sample ever leaves above the ceiling, and a
// signal that stays below it passes untouched (at unity gain, merely delayed).

#include <cstdint>
#include <vector>

namespace RacerRendering {

class PeakLimiter {
public:
    static constexpr float defaultCeiling = 0.891f;

    PeakLimiter(double sampleRate, double lookAhead = 0.005, double release = 0.1, float ceiling = defaultCeiling);

    // How many frames the output lags behind the input.
    std::uint32_t latencyFrames() const { return latency_; }
    float ceiling() const { return ceiling_; }
    // Limits interleaved stereo frames in place.
    void process(float* stereo, std::uint32_t frames);

private:
    struct MinimumEntry {
        std::uint64_t index = 0;
        float value = 0;
    };

    std::uint32_t latency_ = 0;
    std::uint32_t window_ = 0;
    float ceiling_ = defaultCeiling;
    float releaseCoefficient_ = 0;
    float gain_ = 1;
    std::uint64_t frame_ = 0;
    std::vector<float> delay_;             // stereo, `latency_` frames
    std::vector<MinimumEntry> minimums_;   // monotonic queue, ring of window + 1
    std::size_t minimumHead_ = 0;
    std::size_t minimumCount_ = 0;
    std::vector<float> box_;               // the last `window_` window minimums
    double boxSum_ = 0;
};

}  // namespace RacerRendering
