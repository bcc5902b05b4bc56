#pragma once
// How a paint job recolours vehicle art: a short list of hue-window rules, each moving the
// pixels it selects towards a target colour, baked into a 48 × 48 × 48 colour cube. The
// rule constants fit the base art: street art has a red body (hue near 357°) with warm
// stripes (near 40°) and red tail lights; space art a near-white body with cyan stripes
// (near 186°).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/VehicleLooks/VehicleArtMeasure.h"
#include "RacerRendering/RacePresentation/VehiclePaintJob.h"
#include "RavuzUzov/Catalogue/CosmeticColour.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerRendering::VehicleLookRenderer {

// The colour a selected pixel of saturation sat and value v moves to:
// - hue(H, a, b): hue H with saturation min(sat·a, 1) and value min(v·b, 1), so the pixel
//   keeps its shading;
// - shade(base, gain): the grey min(base + gain·v, 1);
// - tint(r, g, b): (min(r·v, 1), min(g·v, 1), min(b·v, 1)).
struct Target {
    enum class Kind { hue, shade, tint };
    Kind kind = Kind::shade;
    double first = 0;
    double second = 0;
    double third = 0;  // tint only

    static Target hue(double degrees, double saturationFactor, double valueFactor) {
        return {Kind::hue, degrees, saturationFactor, valueFactor};
    }
    static Target shade(double base, double gain) { return {Kind::shade, base, gain, 0}; }
    static Target tint(double red, double green, double blue) { return {Kind::tint, red, green, blue}; }

    friend bool operator==(const Target&, const Target&) = default;
};

// A hue rule selects a window of hues (centre ± width degrees) from a saturation on, with
// optional value limits (maxValue active below 1, minValue above 0). A low-saturation rule
// (lowSat) selects bright, hardly saturated pixels: value from `centre` on, saturation up
// to `minSat`.
struct Rule {
    double centre = 0;
    double width = 0;
    double minSat = 0;
    double maxValue = 1.01;
    double minValue = -1;
    bool lowSat = false;
    Target target;

    friend bool operator==(const Rule&, const Rule&) = default;
};

struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// t²(3 − 2t) with t = (x − e0) / (e1 − e0) held to 0…1; a t that is not a number is 0.
double smoothStep(double e0, double e1, double x);
// How strongly a rule selects a colour of this hue, saturation and value (0…1). The hue
// distance wraps around the circle.
double weight(const Rule& rule, const RavuzUzov::CosmeticColour::HueSaturationValue& hsv);
// The colour of a hue (degrees), saturation and value.
Colour colourFromHSV(double hue, double saturation, double value);
Colour targetColour(const Target& target, double saturation, double value);

// The target that turns a base pixel of value rv and saturation rs into the chosen colour:
// a shade for a grey, white or black choice (saturation below 0.25), else a hue target.
Target colourTarget(const RavuzUzov::CosmeticColour& colour, double referenceValue, double referenceSaturation);
// The rules of a paint job in an edition: the paint rule (when there is a paint colour)
// before the stripe rule (when there is a stripe colour).
std::vector<Rule> rules(RavuzUzov::RacerTheme theme, const VehiclePaintJob& paintJob);
// The street paint rule widened to 44° and saturation 0.1, used inside the painted area.
Rule broadStreetPaintRule(const Rule& paintRule);
// The single mask-mode rule of the paint area, and the bright-red rule of the tail lights.
Rule paintAreaRule(RavuzUzov::RacerTheme theme);
Rule tailLightRule(double minValue);

inline constexpr int cubeDimension = 48;
inline constexpr std::size_t cubeFloatCount = std::size_t{48} * 48 * 48 * 4;
using CubeData = std::vector<float>;

// The cube of a rule list: for blue, then green, then red (fastest) index 0…47 the colour
// (i/47, j/47, k/47) recoloured by the rules in order (each acting on the result of the
// earlier ones) — or, in mask mode, the largest weight as a grey — stored as four 32-bit
// floats with alpha 1. Cubes are kept in a shared cache (64 cubes, 32 MiB) under cubeKey.
std::shared_ptr<const CubeData> cubeData(const std::vector<Rule>& rules, bool mask);
// The same without the cache.
CubeData buildCube(const std::vector<Rule>& rules, bool mask);
// "<true|false>|<hash of the list>|<every field of every rule, in order>".
std::string cubeKey(const std::vector<Rule>& rules, bool mask);
std::size_t hashRules(const std::vector<Rule>& rules);
// Cubes built since the process started (a cache hit builds none).
std::size_t cubesBuilt();

// The tail-light rectangles of street rear art: the pose's own for a "legend-" or "pro-"
// art ID that has them, else the body's built-in rectangle and its mirror image.
std::vector<VehicleArtRect> tailLightRects(RacerVehicleBody body, std::optional<std::string_view> artID);

}  // namespace RacerRendering::VehicleLookRenderer
