#pragma once
// The user's levels (mute, music, effects) and whether speech is being spoken, with the bus
// gains that follow from them. Gains are 32-bit floats; the duck gains are held as the exact
// values of -12 dB and -9 dB.

namespace RacerRendering {

// 10^(decibels / 20), in 32-bit floats.
float linearGain(float decibels);

// 0 for a value that is negative, infinite or not a number; 1 above 1; otherwise the value.
float clampedLevel(float value);

struct RacerMixLevels {
    static constexpr float musicDuckDecibels = -12.0f;
    static constexpr float effectsDuckDecibels = -9.0f;
    static constexpr float musicCeiling = 0.7f;
    static constexpr float musicDuckedGain = 0.25118864f;
    static constexpr float effectsDuckedGain = 0.3548134f;

    bool muted = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    bool speechDucked = false;

    // 0 when muted; else the clamped music volume times the ceiling, ducked under speech.
    float musicGain() const;
    // 0 when muted; else the clamped effects volume, ducked under speech.
    float effectsGain() const;
    // The duck targets alone; muting does not enter them.
    float musicDuckGain() const { return speechDucked ? musicDuckedGain : 1.0f; }
    float effectsDuckGain() const { return speechDucked ? effectsDuckedGain : 1.0f; }

    bool operator==(const RacerMixLevels&) const = default;
};

}  // namespace RacerRendering
