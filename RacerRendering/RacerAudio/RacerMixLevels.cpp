/*
 * Turns the user's levels into bus gains, where muting wins over volume and ducking.
 */
#include "RacerRendering/RacerAudio/RacerMixLevels.h"

#include <cmath>

namespace RacerRendering {

float linearGain(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

float clampedLevel(float value) {
    if (!std::isfinite(value) || value < 0) return 0;
    if (value > 1) return 1;
    return value;
}

float RacerMixLevels::musicGain() const {
    if (muted) return 0;
    // Volume 0.5 under speech gives 0.5 * 0.7 * 0.251, about 0.088.
    const float gain = clampedLevel(musicVolume) * musicCeiling;
    return gain * musicDuckGain();
}

float RacerMixLevels::effectsGain() const {
    if (muted) return 0;
    return clampedLevel(effectsVolume) * effectsDuckGain();
}

}  // namespace RacerRendering
