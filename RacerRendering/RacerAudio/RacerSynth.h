#pragma once
// The horn and engine-sound cosmetics have no recorded files: horns are computed sample by
// sample from small note tables, and an engine sound's voice is a recorded engine loop run
// through a one-pole low-pass. Everything is mono at 48 kHz, the effect format.

#include <optional>
#include <span>
#include <vector>

#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/RacerAudio/RacerPcmBuffer.h"
#include "RavuzUzov/Catalogue/CosmeticStyles.h"

namespace RacerRendering::RacerSynth {

inline constexpr double sampleRate = 48000.0;
inline constexpr float hornPeak = 0.32f;
inline constexpr double attackTime = 0.015;
inline constexpr double releaseTime = 0.06;

struct Vibrato {
    double rate = 0;   // Hz
    double depth = 0;  // Hz
};

struct HornNote {
    double startFrequency = 0;
    double endFrequency = 0;
    double duration = 0;
    double pauseAfter = 0;
    std::optional<Vibrato> vibrato;
    bool bell = false;
};

// The notes of a horn, played one after another.
std::span<const HornNote> hornNotes(RavuzUzov::HornSound horn);
// The horn's samples, normalised so the largest magnitude is exactly 0.32.
std::vector<float> hornSamples(RavuzUzov::HornSound horn);
// A mono 48 kHz buffer holding the samples, or none when it cannot be made.
RacerPcmBufferPtr render(std::vector<float> samples);
RacerPcmBufferPtr hornBuffer(RavuzUzov::HornSound horn);

struct EngineRecipe {
    RacerVehicleBody body = RacerVehicleBody::balanced;  // whose recorded loop is the raw material
    float rate = 1.0f;                                   // pitch factor on the player's loop
    std::optional<double> cutoff;                        // low-pass cutoff in Hz

    bool operator==(const EngineRecipe&) const = default;
};

EngineRecipe recipe(RavuzUzov::EngineSound sound);

// A one-pole low-pass whose state is first primed by one pass over the same samples, so a
// filtered loop starts where its own end leaves off and repeats without a click.
std::vector<float> lowPass(std::span<const float> samples, double cutoff);
// The buffer itself without a cutoff, or when it is not a single channel; otherwise the
// filtered copy (none when it cannot be made).
RacerPcmBufferPtr engineVoice(const RacerPcmBufferPtr& loop, std::optional<double> cutoff);

}  // namespace RacerRendering::RacerSynth
