/*
 * Pins the audio arithmetic at exact float values, with no graph or sound device: the mix gains
 * from volume, mute and duck, the value of a linear fade over time, and the engine loops' rate and
 * level from speed and gap. Many expected values are written as the product or sum that yields
 * them, such as 0.5f * 0.7f, because EXPECT_EQ compares floats exactly and a rounded decimal could
 * miss by one step. Infinite, negative and not-a-number inputs are mixed in to fix the fallback
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RacerRendering/RacerAudio/GainRamp.h"
#include "RacerRendering/RacerAudio/RacerEngineMapping.h"
#include "RacerRendering/RacerAudio/RacerMixLevels.h"

namespace RacerRendering {
namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST(RacerMixLevelsTest, MusicGain) {
    struct Case {
        RacerMixLevels levels;
        float gain;
    };
    // Volume is held to 0..1 before the 0.7 factor, so 2.0 still gives 0.7. Infinity gives 0
    // rather than full volume, so an upper clamp alone would not pass.
    const Case cases[] = {
        {{false, 1.0f, 1.0f, false}, 0.7f},
        {{false, 1.0f, 1.0f, true}, 0.7f * 0.25118864f},
        {{false, 2.0f, 1.0f, false}, 0.7f},
        {{false, 0.5f, 1.0f, false}, 0.5f * 0.7f},
        {{false, -0.5f, 1.0f, false}, 0.0f},
        {{false, inf, 1.0f, false}, 0.0f},
        {{false, nan, 1.0f, false}, 0.0f},
        {{true, 1.0f, 1.0f, false}, 0.0f},
        {{true, 0.3f, 1.0f, true}, 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(c.levels.musicGain(), c.gain) << c.levels.musicVolume;
}

TEST(RacerMixLevelsTest, EffectsGainAndDuckGains) {
    EXPECT_EQ((RacerMixLevels{false, 1, 0.5f, true}).effectsGain(), 0.5f * 0.3548134f);
    // Effects have no 0.7 factor: 1.5 is held to 1 and comes out as 1.
    EXPECT_EQ((RacerMixLevels{false, 1, 1.5f, false}).effectsGain(), 1.0f);
    EXPECT_EQ((RacerMixLevels{false, 1, nan, false}).effectsGain(), 0.0f);
    EXPECT_EQ((RacerMixLevels{true, 1, 1, false}).effectsGain(), 0.0f);
    // Muting does not enter the duck gains.
    const RacerMixLevels mutedDucked{true, 1, 1, true};
    EXPECT_EQ(mutedDucked.musicDuckGain(), 0.25118864f);
    EXPECT_EQ(mutedDucked.effectsDuckGain(), 0.3548134f);
    EXPECT_EQ(RacerMixLevels{}.musicDuckGain(), 1.0f);
    EXPECT_EQ(RacerMixLevels{}.effectsDuckGain(), 1.0f);
}

TEST(RacerMixLevelsTest, LinearGainOfTheNamedLevels) {
    // Decibels to amplitude, 10^(dB / 20): -12 gives about 0.251, the music duck gain above, and
    // -9 gives about 0.355, the effects duck gain.
    EXPECT_EQ(linearGain(-12), 0.25118864f);
    EXPECT_EQ(linearGain(-9), 0.3548134f);
    EXPECT_EQ(linearGain(-2), 0.7943282f);
    EXPECT_EQ(linearGain(0), 1.0f);
}

TEST(GainRampTest, ValuesAcrossTheRamp) {
    const GainRamp ramp{1.0f, 0.0f, 10, 2};
    // The ramp starts at 10 and lasts 2, so at 11 the progress is 0.5. Outside that span the
    // nearer end value holds.
    const std::pair<double, float> cases[] = {{9, 1.0f}, {10, 1.0f}, {11, 0.5f}, {12, 0.0f}, {50, 0.0f}};
    for (const auto& [t, value] : cases) EXPECT_EQ(ramp.value(t), value) << t;
    EXPECT_TRUE(ramp.isRunning(11));
    EXPECT_FALSE(ramp.isRunning(12));
}

TEST(GainRampTest, NoLengthOrNotANumberGivesTheEnd) {
    // With a length of 0 the end value holds even at times before the start of 5.
    for (double t : {-100.0, 0.0, 5.0, 100.0}) EXPECT_EQ((GainRamp{0.2f, 0.9f, 5, 0}).value(t), 0.9f);
    EXPECT_EQ((GainRamp{0.2f, 0.9f, 5, -1}).value(0), 0.9f);
    EXPECT_EQ((GainRamp{0.2f, 0.9f, 5, std::nan("")}).value(0), 0.9f);
    EXPECT_EQ((GainRamp{0.2f, 0.9f, 5, 1}).value(std::nan("")), 0.9f);
    // The progress is narrowed to a float before it scales the span.
    const GainRamp third{0.0f, 1.0f, 0, 3};
    EXPECT_EQ(third.value(1), 0.0f + (1.0f - 0.0f) * static_cast<float>(1.0 / 3.0));
}

TEST(RacerEngineMappingTest, RatesAndLevelsBySpeed) {
    struct Case {
        double speed;
        float rate;
        float level;
    };
    // Speed 40 is half of the full-scale 80, so the rate is 0.5 * 0.63 + 0.82 = 1.135. Infinite
    // speed falls back to the standstill values, not the top ones.
    const Case cases[] = {
        {0, 0.82f, 0.35f},
        {40, 0.5f * 0.63000005f + 0.82f, 0.5f * 0.45000002f + 0.35f},
        {80, 1.45f, 0.80f},
        {200, 1.45f, 0.80f},
        {-10, 0.82f, 0.35f},
        {std::numeric_limits<double>::infinity(), 0.82f, 0.35f},
        {std::nan(""), 0.82f, 0.35f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RacerEngineMapping::rate(c.speed), c.rate) << c.speed;
        EXPECT_EQ(RacerEngineMapping::level(c.speed), c.level) << c.speed;
    }
    EXPECT_EQ(RacerEngineMapping::rate(40), 1.135f);
    EXPECT_EQ(RacerEngineMapping::speedFraction(40), 0.5);
    EXPECT_EQ(RacerEngineMapping::speedFraction(-1), 0.0);
    EXPECT_EQ(RacerEngineMapping::speedFraction(1000), 1.0);
}

TEST(RacerEngineMappingTest, RivalLevelByGapEitherWay) {
    // The level falls linearly with the distance: 20 of 40 leaves half of 0.7, and from 40 on it
    // is 0.
    const std::pair<double, float> cases[] = {
        {0, 0.7f}, {20, 0.35f}, {-20, 0.35f}, {40, 0.0f}, {-40, 0.0f}, {90, 0.0f},
        {std::numeric_limits<double>::infinity(), 0.0f}, {std::nan(""), 0.0f},
    };
    for (const auto& [gap, level] : cases) EXPECT_EQ(RacerEngineMapping::rivalLevel(gap), level) << gap;
}

}  // namespace
}  // namespace RacerRendering
