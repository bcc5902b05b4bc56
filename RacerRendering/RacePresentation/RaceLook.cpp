/*
 * Keeps the picture settings of each look in one table and computes where a weather mote stands at
 * a given time. The accessors in RaceLooks read the table through values(), while mote() works
 * from index, look and time alone. The two must be kept in step: the looks with a mote count of 0
 * are the ones for which mote() has no placement.
 */
#include "RacerRendering/RacePresentation/RaceLook.h"

#include <cmath>

namespace RacerRendering {

namespace {

constexpr RavuzUzov::Json::EnumEntry<RaceLook> kLookNames[] = {
    {RaceLook::day, "day"},       {RaceLook::night, "night"}, {RaceLook::sunset, "sunset"},
    {RaceLook::ionStorm, "ion-storm"}, {RaceLook::rain, "rain"},   {RaceLook::nebula, "nebula"},
    {RaceLook::snow, "snow"},
};

constexpr RavuzUzov::Json::EnumEntry<RaceLookParticles> kParticleNames[] = {
    {RaceLookParticles::none, "none"}, {RaceLookParticles::stars, "stars"}, {RaceLookParticles::rain, "rain"},
    {RaceLookParticles::snow, "snow"}, {RaceLookParticles::ions, "ions"},   {RaceLookParticles::clouds, "clouds"},
};

struct LookValues {
    RaceLookParticles particles;
    int moteCount;
    bool motesHideWhenMotionReduced;
    LookColour spaceTint;
    LookColour streetTint;
    double tintBlend;
    LookColour glow;
    double coverAlpha;
    LookColour moteTint;
};

constexpr LookColour white{1, 1, 1, 1};
constexpr LookColour clear{0, 0, 0, 0};

// Rows are picked by the enum's numeric value, so their order must follow the declaration of
// RaceLook: night is 1 and has to be the second row. The table is static, so the returned
// reference stays valid.
const LookValues& values(RaceLook look) {
    using P = RaceLookParticles;
    static const LookValues table[] = {
        /* day */ {P::none, 0, false, white, white, 0, clear, 0, white},
        /* night */
        {P::stars, 40, false, {0.55, 0.62, 0.86, 1}, {0.42, 0.5, 0.78, 1}, 0.55, {0.2, 0.3, 0.65, 0.1}, 0, white},
        /* sunset */
        {P::none, 0, false, {1.0, 0.78, 0.66, 1}, {1.0, 0.74, 0.58, 1}, 0.55, {1.0, 0.55, 0.3, 0.38}, 0, white},
        /* ionStorm */
        {P::ions, 30, true, {0.62, 0.92, 0.88, 1}, {0.62, 0.92, 0.88, 1}, 0.55, {0.3, 0.95, 0.85, 0.22}, 0,
         {0.45, 1.0, 0.85, 1}},
        /* rain */
        {P::rain, 56, true, {0.6, 0.67, 0.76, 1}, {0.6, 0.67, 0.76, 1}, 0.55, clear, 0, {0.78, 0.86, 1.0, 1}},
        /* nebula */
        {P::clouds, 7, false, {0.98, 0.8, 0.84, 1}, {0.98, 0.8, 0.84, 1}, 0.55, {1.0, 0.45, 0.6, 0.26}, 0,
         {0.4, 0.85, 0.85, 1}},
        /* snow */
        {P::snow, 48, true, {0.86, 0.92, 1.0, 1}, {0.86, 0.92, 1.0, 1}, 0.55, clear, 0.3, white},
    };
    const auto index = static_cast<std::size_t>(look);
    // A value outside the enum falls back to the first row, day.
    return table[index < std::size(table) ? index : 0];
}

// Based on floor, so negative input wraps upwards: −0.25 gives 0.75, where cutting off the whole
// part would leave −0.25.
double fract(double v) { return v - std::floor(v); }
// The large factor blows tiny differences of the sine up into unrelated fractions; another offset
// gives the same index another number.
double hashed(int index, double offset) { return fract(43758.5453 * std::sin(12.9898 * index + offset)); }
// Swings between 0.45 and 0.85. The first argument shifts the phase, so motes do not pulse
// together.
double twinkle(double a, double time, double speed) { return 0.45 + 0.4 * (0.5 + 0.5 * std::sin(6.28 * a + time * speed)); }

}  // namespace

std::span<const RavuzUzov::Json::EnumEntry<RaceLook>> rawValues(RaceLook) { return kLookNames; }
std::span<const RavuzUzov::Json::EnumEntry<RaceLookParticles>> rawValues(RaceLookParticles) { return kParticleNames; }

std::optional<RaceLook> raceLookFromRaw(std::string_view raw) { return RavuzUzov::Json::enumFromRaw<RaceLook>(raw); }
RaceLook raceLookOrDay(std::string_view raw) { return raceLookFromRaw(raw).value_or(RaceLook::day); }

namespace RaceLooks {

RaceLookParticles particles(RaceLook look) { return values(look).particles; }
int moteCount(RaceLook look) { return values(look).moteCount; }
bool motesHideWhenMotionReduced(RaceLook look) { return values(look).motesHideWhenMotionReduced; }
LookColour tint(RaceLook look, RavuzUzov::RacerTheme theme) {
    // Any theme other than street takes the space tint.
    return theme == RavuzUzov::RacerTheme::street ? values(look).streetTint : values(look).spaceTint;
}
double tintBlend(RaceLook look) { return values(look).tintBlend; }
LookColour glow(RaceLook look) { return values(look).glow; }
double coverAlpha(RaceLook look) { return values(look).coverAlpha; }
LookColour moteTint(RaceLook look) { return values(look).moteTint; }

WeatherMote mote(int i, RaceLook look, double t) {
    // The three fractions are fixed for an index, so a mote keeps its size and pace from frame to
    // frame and only the terms with t move it.
    const double a = hashed(i, 78.233);
    const double g = hashed(i, 234.699);
    const double e = hashed(i, 156.466);
    switch (look) {
        case RaceLook::night:
            return {a, 0.62 + 0.38 * e, 1.5 + 2 * g, twinkle(a, t, g + 1.2), 0};
        case RaceLook::ionStorm: {
            // The drift grows by 0.04 to 0.09 a second, so it repeats after about 11 to 25
            // seconds.
            const double drift = fract(e + (0.05 * g + 0.04) * t);
            return {fract(0.3 * drift + a), 0.15 + 0.85 * fract(g + drift), 7 + 9 * g, twinkle(a, t, 2.4), 0};
        }
        case RaceLook::rain: {
            const double fall = fract(e + t * (0.5 * g + 1.25));
            // A drop falls from 1.08 to −0.08, so its jump back to the top happens outside the
            // view. At g = 0 one fall takes 1 / 1.25 = 0.8 s.
            return {fract(a + 0.18 * fall), 1.08 - 1.16 * fall, 16 + 14 * g, 0.3 + 0.25 * g, -1.25};
        }
        case RaceLook::nebula:
            return {fract(a + (0.5 + g) * 0.004 * t), 0.66 + 0.3 * e, 90 + 120 * g, 0.2 + 0.15 * g, 0};
        case RaceLook::snow:
            // The sine sways the flake sideways by at most 0.03 of the width, and the fall again
            // starts and ends just outside the view.
            return {fract(a + 0.03 * std::sin(6.28 * e + (0.8 + g) * t)), 1.04 - 1.08 * fract(e + (0.06 * g + 0.07) * t),
                    3 + 5 * g, 0.75 + 0.2 * g, 0};
        case RaceLook::day:
        case RaceLook::sunset: break;
    }
    // The default mote has alpha 0 and stays hidden.
    return {};
}

}  // namespace RaceLooks

}  // namespace RacerRendering
