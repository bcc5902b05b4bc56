#pragma once
// The weather and light of a race scene: the colours laid over it, the glow above the
// horizon and the weather motes.

#include <optional>
#include <span>
#include <string_view>

#include "RavuzUzov/Base/JsonRawValues.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerRendering {

enum class RaceLook { day, night, sunset, ionStorm, rain, nebula, snow };

// Raw values "day", "night", "sunset", "ion-storm", "rain", "nebula", "snow".
std::span<const RavuzUzov::Json::EnumEntry<RaceLook>> rawValues(RaceLook);
std::optional<RaceLook> raceLookFromRaw(std::string_view raw);
// Lenient: day for any text that is no raw value.
RaceLook raceLookOrDay(std::string_view raw);

enum class RaceLookParticles { none, stars, rain, snow, ions, clouds };
std::span<const RavuzUzov::Json::EnumEntry<RaceLookParticles>> rawValues(RaceLookParticles);

// Red, green, blue from 0 to 1 with an alpha.
struct LookColour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    friend bool operator==(const LookColour&, const LookColour&) = default;
};

// One weather mote: x and y as fractions of the view (y = 0 at the bottom), size in points
// for a 390-point-wide view, alpha 0 hides it, rotation in radians.
struct WeatherMote {
    double x = 0;
    double y = 0;
    double size = 0;
    double alpha = 0;
    double rotation = 0;
    friend bool operator==(const WeatherMote&, const WeatherMote&) = default;
};

namespace RaceLooks {
RaceLookParticles particles(RaceLook look);
int moteCount(RaceLook look);
bool motesHideWhenMotionReduced(RaceLook look);
// The colour laid over the whole scene (alpha 1); night and sunset differ by edition.
LookColour tint(RaceLook look, RavuzUzov::RacerTheme theme);
double tintBlend(RaceLook look);
// The glow band above the horizon; alpha 0 is not shown.
LookColour glow(RaceLook look);
double coverAlpha(RaceLook look);
LookColour moteTint(RaceLook look);

// Mote `index` of a look at time t: a stateless hash of the index, so every mote is placed
// from its index alone each frame. The hash goes through sin(), whose last bits differ
// between C libraries: only the picture depends on it.
WeatherMote mote(int index, RaceLook look, double time);
}  // namespace RaceLooks

}  // namespace RacerRendering
