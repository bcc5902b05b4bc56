/*
 * Holds stereo peaks under a ceiling by lowering the gain before a loud frame leaves the delay
 * line. Each input frame yields a needed gain, a sliding minimum, a box average and then the
 * smoothed gain, which is applied to the frame stored latency_ frames earlier. All state carries
 * over between calls, so a stream can be cut into blocks of any size.
 */
#include "RacerRendering/RacerAudio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace RacerRendering {

// At 48000 Hz and 0.005 s the latency is 240 frames and the window 241, one more so that it spans
// both the incoming and the outgoing frame.
PeakLimiter::PeakLimiter(double sampleRate, double lookAhead, double release, float ceiling)
    : latency_(static_cast<std::uint32_t>(std::lround(sampleRate * lookAhead))),
      window_(latency_ + 1),
      ceiling_(ceiling),
      releaseCoefficient_(static_cast<float>(1.0 - std::exp(-1.0 / (release * sampleRate)))),
      delay_(static_cast<std::size_t>(latency_) * 2, 0.0f),
      minimums_(window_ + 1),
      box_(window_, 1.0f),
      boxSum_(window_) {}

void PeakLimiter::process(float* stereo, std::uint32_t frames) {
    const std::size_t ring = minimums_.size();
    for (std::uint32_t f = 0; f < frames; ++f, ++frame_) {
        float left = stereo[2 * f];
        float right = stereo[2 * f + 1];
        float peak = std::max(std::fabs(left), std::fabs(right));
        if (!std::isfinite(left) || !std::isfinite(right)) {
            // A broken frame is dropped rather than allowed to poison the gain.
            left = right = peak = 0;
        }
        const float needed = peak > ceiling_ ? ceiling_ / peak : 1.0f;

        // Running minimum of the needed gain over the last `window_` frames.
        while (minimumCount_ > 0 && minimums_[(minimumHead_ + minimumCount_ - 1) % ring].value >= needed) --minimumCount_;
        // Values rise from head to tail, so the head is the minimum. The ring has window_ + 1
        // places because the new entry goes in before the expired one leaves.
        minimums_[(minimumHead_ + minimumCount_) % ring] = MinimumEntry{frame_, needed};
        ++minimumCount_;
        while (minimums_[minimumHead_].index + window_ <= frame_) {
            minimumHead_ = (minimumHead_ + 1) % ring;
            --minimumCount_;
        }
        const float minimum = minimums_[minimumHead_].value;

        // Box average of the window minimums; summed afresh once per window so rounding
        // never accumulates.
        const std::size_t slot = frame_ % window_;
        boxSum_ += static_cast<double>(minimum) - static_cast<double>(box_[slot]);
        box_[slot] = minimum;
        if (slot == window_ - 1) {
            boxSum_ = 0;
            for (float value : box_) boxSum_ += value;
        }
        const float target = static_cast<float>(boxSum_ / window_);
        // The gain falls to the target at once and rises by a fraction of the gap each frame.
        gain_ = target < gain_ ? target : gain_ + (target - gain_) * releaseCoefficient_;

        float outLeft = left;
        float outRight = right;
        if (latency_ > 0) {
            const std::size_t at = static_cast<std::size_t>(frame_ % latency_) * 2;
            outLeft = delay_[at];
            outRight = delay_[at + 1];
            delay_[at] = left;
            delay_[at + 1] = right;
        }
        stereo[2 * f] = std::clamp(outLeft * gain_, -ceiling_, ceiling_);
        stereo[2 * f + 1] = std::clamp(outRight * gain_, -ceiling_, ceiling_);
    }
}

}  // namespace RacerRendering
