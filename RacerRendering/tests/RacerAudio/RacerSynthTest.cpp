/*
 * Checks the synthesised horns, the engine recipes and the low-pass filter directly on sample
 * arrays, with no mixer involved. Horns are measured by length, peak, silence and zero crossings.
 * The filter is checked on its own first and then through the engine voice that applies it. Each
 * test makes its own samples and shares no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "RacerRendering/RacerAudio/RacerSynth.h"

namespace RacerRendering {
namespace {

using RavuzUzov::EngineSound;
using RavuzUzov::HornSound;

float peakOf(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(RacerSynthTest, EveryHornHasItsLengthAndPeaksAtExactly032) {
    // The lengths are in samples at 48 kHz and include the pauses: 16,800 is 350 ms.
    const std::pair<HornSound, std::size_t> lengths[] = {
        {HornSound::beep, 16'800}, {HornSound::toot, 29'760},   {HornSound::chirp, 17'760}, {HornSound::tune, 29'760},
        {HornSound::bell, 40'320}, {HornSound::boing, 21'120}, {HornSound::wobble, 25'920}, {HornSound::fanfare, 36'960},
    };
    for (const auto& [horn, length] : lengths) {
        const auto samples = RacerSynth::hornSamples(horn);
        EXPECT_EQ(samples.size(), length) << static_cast<int>(horn);
        EXPECT_EQ(peakOf(samples), 0.32f) << static_cast<int>(horn);
    }
}

TEST(RacerSynthTest, NotesEndNearSilenceAndPausesAreExactZeros) {
    for (HornSound horn : RavuzUzov::allCases<HornSound>()) {
        const auto samples = RacerSynth::hornSamples(horn);
        std::size_t at = 0;
        // `at` tracks where each note begins. Every duration and pause is truncated to whole
        // samples separately, so the running sum agrees with the buffer only if the synthesiser
        // rounds the same way.
        for (const auto& note : RacerSynth::hornNotes(horn)) {
            const auto n = static_cast<std::size_t>(note.duration * 48000);
            const auto pause = static_cast<std::size_t>(note.pauseAfter * 48000);
            EXPECT_LT(std::fabs(samples[at + n - 1]), 0.01f) << static_cast<int>(horn);
            // Pauses are compared exactly, while the end of a note only has to be close to zero.
            for (std::size_t i = 0; i < pause; ++i) ASSERT_EQ(samples[at + n + i], 0.0f) << static_cast<int>(horn);
            at += n + pause;
        }
        // Notes and pauses together must account for the whole buffer, including any pause after
        // the last note.
        EXPECT_EQ(at, samples.size());
    }
    // The first beep note: 5,760 samples and then 3,360 zeros.
    const auto beep = RacerSynth::hornSamples(HornSound::beep);
    // The check sits 100 samples before the end because the very last sample may be almost silent.
    EXPECT_NE(beep[5'759 - 100], 0.0f);
    EXPECT_EQ(beep[5'760], 0.0f);
    EXPECT_EQ(beep[5'760 + 3'359], 0.0f);
    EXPECT_NE(beep[5'760 + 3'360 + 100], 0.0f);
}

// Counts upward zero crossings in [from, to): a pitch estimate.
int crossings(const std::vector<float>& x, std::size_t from, std::size_t to) {
    int count = 0;
    // Strict on one side only, so a sample of exactly zero is not counted twice.
    for (std::size_t i = from + 1; i < to; ++i) count += (x[i - 1] < 0 && x[i] >= 0) ? 1 : 0;
    return count;
}

TEST(RacerSynthTest, BoingGlidesDownThenStraightBackUp) {
    const auto boing = RacerSynth::hornSamples(HornSound::boing);
    const std::size_t first = 8'640;  // 0.18 s, then no pause
    // 0.1 s windows: the pitch glides linearly from 330 Hz to 165 Hz over the first note
    // (about 278 Hz, then 211 Hz on average) and back up over the second (289 Hz at its end).
    const int early = crossings(boing, 480, 480 + 4'800);
    // In a window of 0.1 s each crossing stands for 10 Hz, so 21 means about 210 Hz. The tolerance
    // of one allows for the phase at which the window cuts in.
    const int late = crossings(boing, first - 4'800, first);
    const int rising = crossings(boing, boing.size() - 1'920 - 4'800, boing.size() - 1'920);
    EXPECT_NEAR(early, 28, 1);
    EXPECT_NEAR(late, 21, 1);
    EXPECT_NEAR(rising, 29, 1);
    EXPECT_NE(boing[first + 10], 0.0f);  // pause 0: the second note follows at once
}

TEST(RacerSynthTest, RecipesOfTheEngineSounds) {
    EXPECT_EQ(RacerSynth::recipe(EngineSound::rumble), (RacerSynth::EngineRecipe{RacerVehicleBody::rugged, 0.75f, 700.0}));
    EXPECT_EQ(RacerSynth::recipe(EngineSound::whoosh), (RacerSynth::EngineRecipe{RacerVehicleBody::handling, 1.1f, 2000.0}));
    EXPECT_EQ(RacerSynth::recipe(EngineSound::purr), (RacerSynth::EngineRecipe{RacerVehicleBody::balanced, 0.85f, 1200.0}));
    EXPECT_EQ(RacerSynth::recipe(EngineSound::buzz), (RacerSynth::EngineRecipe{RacerVehicleBody::speed, 1.25f, 4000.0}));
    // The cutoff takes part in the comparison: a recipe without one is not equal to one with 4,000
    // Hz.
    EXPECT_NE(RacerSynth::recipe(EngineSound::buzz), (RacerSynth::EngineRecipe{RacerVehicleBody::speed, 1.25f, std::nullopt}));
}

TEST(RacerSynthTest, LowPassOfAConstantIsThatConstantFromTheFirstSample) {
    const std::vector<float> constant(48'000, 0.37f);
    for (double cutoff : {700.0, 1200.0, 2000.0, 4000.0}) {
        const auto out = RacerSynth::lowPass(constant, cutoff);
        ASSERT_EQ(out.size(), constant.size());
        // A filter starting from zero would fade in: at 700 Hz its first output would be only
        // about 0.032. Matching from the first sample shows that its state is set up beforehand.
        for (float v : out) ASSERT_NEAR(v, 0.37f, 1e-6f) << cutoff;
    }
    // Empty input has no last sample to start from and has to come back empty.
    EXPECT_TRUE(RacerSynth::lowPass({}, 700).empty());
}

TEST(RacerSynthTest, AFilteredLoopRepeatsWithoutAClick) {
    // A square wave whose period does not divide the loop: its raw seam jumps.
    std::vector<float> loop(4'801);
    for (std::size_t i = 0; i < loop.size(); ++i) loop[i] = (i / 100) % 2 ? 0.5f : -0.5f;
    const auto out = RacerSynth::lowPass(loop, 700);
    float largestStep = 0;
    for (std::size_t i = 1; i < out.size(); ++i) largestStep = std::max(largestStep, std::fabs(out[i] - out[i - 1]));
    // Across the seam the filter continues as if the loop went on.
    const float k = static_cast<float>(1.0 - std::exp(-2 * std::numbers::pi * 700 / 48000.0));
    // One filter step moves the output by k, about 0.088 at 700 Hz, of its distance to the input.
    // Applied to the last output and the first input, it must give the first output.
    EXPECT_NEAR(out[0], out.back() + (loop[0] - out.back()) * k, 1e-6f);
    EXPECT_LE(std::fabs(out[0] - out.back()), largestStep);
}

TEST(RacerSynthTest, EngineVoiceFiltersOnlyAMonoBufferWithACutoff) {
    const auto mono = RacerPcmBuffer::make(effectAudioFormat, std::vector<float>(960, 0.25f));
    const auto stereo = RacerPcmBuffer::make(AudioFormat{48000, 2}, std::vector<float>(960, 0.25f));
    // These compare pointers: with no cutoff, or with two channels, the very same buffer is
    // returned and not a copy.
    EXPECT_EQ(RacerSynth::engineVoice(mono, std::nullopt), mono);
    EXPECT_EQ(RacerSynth::engineVoice(stereo, 700.0), stereo);
    const auto voice = RacerSynth::engineVoice(mono, 700.0);
    ASSERT_TRUE(voice);
    EXPECT_NE(voice, mono);
    EXPECT_EQ(voice->format(), effectAudioFormat);
    EXPECT_EQ(voice->frameLength(), 960u);
    // A constant passes the filter unchanged, so the level is already right at frame 0.
    EXPECT_NEAR(voice->sample(0, 0), 0.25f, 1e-6f);
}

TEST(RacerSynthTest, HornBuffersAreMono48kHz) {
    const auto bell = RacerSynth::hornBuffer(HornSound::bell);
    ASSERT_TRUE(bell);
    EXPECT_EQ(bell->format(), effectAudioFormat);
    EXPECT_EQ(bell->frameLength(), 40'320u);
}

}  // namespace
}  // namespace RacerRendering
