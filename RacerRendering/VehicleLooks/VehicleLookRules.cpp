/*
 * Turns a vehicle's paint job into colour rules and bakes them into a colour lookup cube. A paint
 * job goes through rules, which asks colourTarget for each hue rule's target. The list then goes
 * to cubeData, which looks it up under cubeKey and calls buildCube on a miss. For each grid
 * colour, buildCube asks weight how strongly a rule applies and targetColour where it leads. The
 * cube cache and the build counter are the state shared between calls. tailLightRects stands apart
 * and yields rectangles, not colours.
 */
#include "RacerRendering/VehicleLooks/VehicleLookRules.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "RacerRendering/VehicleLooks/LruCache.h"

namespace RacerRendering::VehicleLookRenderer {

namespace {

using RavuzUzov::CosmeticColour;
using RavuzUzov::RacerTheme;

// One cube is 48 · 48 · 48 · 4 floats of 4 bytes, or 1,769,472 bytes. Only 18 of them fit into 32
// MiB, so the byte limit is reached well before the count of 64.
constexpr std::size_t cubeCountLimit = 64;
constexpr std::size_t cubeByteLimit = std::size_t{32} << 20;

// Relaxed order is enough because the number is a plain tally and no other data is published
// through it.
std::atomic<std::size_t> builtCount{0};

// The static is constructed on the first call, so the cache does not depend on the initialisation
// order of other globals.
LruCache<CubeData>& cubeCache() {
    static LruCache<CubeData> cache(cubeCountLimit, cubeByteLimit);
    return cache;
}

void mix(std::size_t& seed, std::uint64_t value) {
    seed ^= static_cast<std::size_t>(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

// A double by its bits, +0 and −0 alike.
void mixDouble(std::size_t& seed, double value) { mix(seed, std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value)); }

}  // namespace

double smoothStep(double e0, double e1, double x) {
    double t = (x - e0) / (e1 - e0);
    // Equal edges with x on them give 0/0, and clamp would pass the NaN on into the weights. With
    // equal edges and any other x the quotient is infinite and clamps to 0 or 1, a hard step.
    if (std::isnan(t)) t = 0;
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double weight(const Rule& rule, const CosmeticColour::HueSaturationValue& hsv) {
    if (rule.lowSat) {
        // In this branch centre is a brightness and minSat an upper bound. With centre 0.62 and
        // minSat 0.22, the weight rises over values 0.50 to 0.62 and falls over saturations 0.22
        // to 0.34, so a grey of value 0.56 gets 0.5.
        return smoothStep(rule.centre - 0.12, rule.centre, hsv.value) *
               (1 - smoothStep(rule.minSat, rule.minSat + 0.12, hsv.saturation));
    }
    double d = std::fmod(std::abs(hsv.hue - rule.centre), 360.0);
    // Takes the shorter way round the circle: hue 5 against centre 357 differs by 352, which
    // becomes 8.
    d = std::min(d, 360 - d);
    // Full weight holds to 60% of the width and then fades out. For width 26 that is full up to
    // 15.6° and nothing from 26° on. The saturation ramp lies below minSat, so minSat itself
    // already counts fully.
    double w = (1 - smoothStep(0.6 * rule.width, rule.width, d)) * smoothStep(rule.minSat - 0.1, rule.minSat, hsv.saturation);
    if (rule.maxValue < 1) {
        // The upper value limit touches only strongly saturated pixels. At saturation 0.75 or less
        // q is 0, which leaves w unchanged however bright the pixel is. A maxValue of 1.01 skips
        // the whole step.
        const double q = hsv.saturation > 0.75 ? hsv.value : 0;
        w *= 1 - smoothStep(rule.maxValue - 0.04, rule.maxValue, q);
    }
    if (rule.minValue > 0) w *= smoothStep(rule.minValue - 0.06, rule.minValue, hsv.value);
    return w;
}

Colour colourFromHSV(double h, double s, double v) {
    const double c = s * v;
    // The middle component, a triangle wave over 120° of hue: at h = 30 and at h = 90 it is half
    // of c. The hue is not wrapped here, so it should arrive within 0 to 360; both ends give the
    // same red.
    const double x = c * (1 - std::abs(h / 60 - 2 * std::trunc(h / 120) - 1));
    const double m = v - c;
    Colour out;
    if (h < 60) {
        out = {c, x, 0};
    } else if (h < 120) {
        out = {x, c, 0};
    } else if (h < 180) {
        out = {0, c, x};
    } else if (h < 240) {
        out = {0, x, c};
    } else if (h < 300) {
        out = {x, 0, c};
    } else {
        out = {c, 0, x};
    }
    return {out.red + m, out.green + m, out.blue + m};
}

Colour targetColour(const Target& target, double sat, double v) {
    switch (target.kind) {
        case Target::Kind::hue:
            return colourFromHSV(target.first, std::min(sat * target.second, 1.0), std::min(v * target.third, 1.0));
        case Target::Kind::shade: {
            const double g = std::min(target.first + target.second * v, 1.0);
            return {g, g, g};
        }
        case Target::Kind::tint:
            return {std::min(target.first * v, 1.0), std::min(target.second * v, 1.0), std::min(target.third * v, 1.0)};
    }
    return {};
}

Target colourTarget(const CosmeticColour& colour, double rv, double rs) {
    const auto hsv = colour.hueSaturationValue();
    if (hsv.saturation < 0.25) {
        const double k = 0.35 * hsv.value + 0.2;
        // The base is chosen so that a pixel of value rv lands on the chosen value. For white and
        // rv 0.86, k is 0.55 and the base 0.527, and 0.527 + 0.55 · 0.86 is 1. For black the base
        // would be negative, so the floor of 0.02 applies and some shading remains.
        return Target::shade(std::max(hsv.value - rv * k, 0.02), k);
    }
    // The factors scale the reference pixel to the chosen colour within limits. A chosen value of
    // 0.3 with rv 0.86 would need 0.349 but gets 0.45, so the art's shading is not crushed.
    return Target::hue(hsv.hue, std::clamp(hsv.saturation / rs, 0.35, 1.25), std::clamp(hsv.value / rv, 0.45, 1.25));
}

std::vector<Rule> rules(RacerTheme theme, const VehiclePaintJob& job) {
    std::vector<Rule> out;
    if (theme == RacerTheme::street) {
        if (job.paint) out.push_back({357, 26, 0.45, 1.01, -1, false, colourTarget(*job.paint, 0.84, 0.86)});
        // The paint window ends at hue 23° and this one starts at 22°, so they meet only where
        // both weights are close to zero.
        if (job.stripe) out.push_back({40, 18, 0.35, 1.01, -1, false, colourTarget(*job.stripe, 0.9, 0.62)});
        return out;
    }
    if (job.paint) {
        // The white body is multiplied by the paint, its brightest component lifted to v^0.8.
        const auto& p = *job.paint;
        const double v = p.hueSaturationValue().value;
        // The 0.001 keeps black paint from dividing by zero: f becomes 0 and the tint black. For a
        // paint whose largest component is 0.5, f is about 1.149 and lifts that component to about
        // 0.574.
        const double f = std::pow(v, 0.8) / std::max({p.red, p.green, p.blue, 0.001});
        out.push_back({0.62, 0, 0.22, 1.01, -1, true, Target::tint(p.red * f, p.green * f, p.blue * f)});
    }
    if (job.stripe) out.push_back({186, 22, 0.35, 1.01, -1, false, colourTarget(*job.stripe, 0.8, 0.8)});
    return out;
}

Rule broadStreetPaintRule(const Rule& paintRule) {
    Rule broad = paintRule;
    // At this width the window reaches hue 41° and takes in the stripe's centre, which is why the
    // rule needs a separate limit on where it is applied.
    broad.width = 44;
    broad.minSat = 0.1;
    return broad;
}

// The selecting numbers repeat those of the paint rules above and must change together with them,
// or the mask no longer matches what gets painted. The target is a filler, since mask mode reads
// only the weight.
Rule paintAreaRule(RacerTheme theme) {
    if (theme == RacerTheme::street) return {357, 26, 0.45, 1.01, -1, false, Target::shade(0, 0)};
    return {0.62, 0, 0.22, 1.01, -1, true, Target::shade(0, 0)};
}

Rule tailLightRule(double minValue) { return {357, 30, 0.45, 1.01, minValue, false, Target::shade(0, 0)}; }

CubeData buildCube(const std::vector<Rule>& ruleList, bool mask) {
    // Counted here and not in cubeData, so direct calls are included as well.
    builtCount.fetch_add(1, std::memory_order_relaxed);
    CubeData cube(cubeFloatCount);
    std::size_t at = 0;
    for (int k = 0; k < cubeDimension; ++k) {
        for (int j = 0; j < cubeDimension; ++j) {
            for (int i = 0; i < cubeDimension; ++i) {
                // Dividing by 47, one less than the dimension, puts the first and last grid points
                // exactly on 0 and 1. A change of cubeDimension has to be carried over here and to
                // cubeFloatCount.
                const CosmeticColour in{i / 47.0, j / 47.0, k / 47.0};
                const auto hsv = in.hueSaturationValue();
                if (mask) {
                    double w = 0;
                    // The largest weight keeps overlapping rules within 0 to 1, where a sum could
                    // exceed it. An empty list gives a black mask.
                    for (const auto& rule : ruleList) w = std::max(w, weight(rule, hsv));
                    const auto g = static_cast<float>(w);
                    cube[at++] = g;
                    cube[at++] = g;
                    cube[at++] = g;
                } else {
                    Colour out{in.red, in.green, in.blue};
                    for (const auto& rule : ruleList) {
                        // Weight and target both come from the input colour, not from what earlier
                        // rules made of it; only the blend below builds on their result. Two rules
                        // of weight 0.5 leave 0.25 of the input, 0.25 of the first target and 0.5
                        // of the second, so order matters.
                        const double w = weight(rule, hsv);
                        if (!(w > 0)) continue;
                        const Colour t = targetColour(rule.target, hsv.saturation, hsv.value);
                        out = {out.red * (1 - w) + t.red * w, out.green * (1 - w) + t.green * w,
                               out.blue * (1 - w) + t.blue * w};
                    }
                    cube[at++] = static_cast<float>(out.red);
                    cube[at++] = static_cast<float>(out.green);
                    cube[at++] = static_cast<float>(out.blue);
                }
                cube[at++] = 1.0f;
            }
        }
    }
    return cube;
}

// Equal hashes do not prove equal lists, which is why cubeKey writes out the fields after the
// hash.
std::size_t hashRules(const std::vector<Rule>& ruleList) {
    std::size_t seed = ruleList.size();
    for (const auto& rule : ruleList) {
        mixDouble(seed, rule.centre);
        mixDouble(seed, rule.width);
        mixDouble(seed, rule.minSat);
        mixDouble(seed, rule.maxValue);
        mixDouble(seed, rule.minValue);
        mix(seed, rule.lowSat ? 1 : 0);
        mix(seed, static_cast<std::uint64_t>(rule.target.kind));
        mixDouble(seed, rule.target.first);
        mixDouble(seed, rule.target.second);
        if (rule.target.kind == Target::Kind::tint) mixDouble(seed, rule.target.third);
    }
    return seed;
}

std::string cubeKey(const std::vector<Rule>& ruleList, bool mask) {
    std::string key = mask ? "true|" : "false|";
    key += std::to_string(hashRules(ruleList));
    key += '|';
    // Indexed by the enum's number, so the order must follow Target::Kind.
    static constexpr const char* kinds[] = {"hue", "shade", "tint"};
    // Eight doubles in %a form take at most 24 characters each and the fixed text about 62, so the
    // longest rule needs some 254. A new field must still fit, because snprintf would cut the text
    // and different rules could then share a key.
    char buffer[320];
    for (const auto& rule : ruleList) {
        // %a writes every double exactly, so lists that differ in any field differ here.
        std::snprintf(buffer, sizeof buffer, "[centre %a width %a minSat %a maxValue %a minValue %a lowSat %d %s %a %a %a]",
                      rule.centre, rule.width, rule.minSat, rule.maxValue, rule.minValue, rule.lowSat ? 1 : 0,
                      kinds[static_cast<int>(rule.target.kind)], rule.target.first, rule.target.second,
                      rule.target.third);
        key += buffer;
    }
    return key;
}

std::shared_ptr<const CubeData> cubeData(const std::vector<Rule>& ruleList, bool mask) {
    const std::string key = cubeKey(ruleList, mask);
    if (auto cached = cubeCache().find(key)) return cached;
    // The pointer shares ownership, so a caller can go on using the cube after the cache has
    // dropped it.
    auto cube = std::make_shared<const CubeData>(buildCube(ruleList, mask));
    cubeCache().insert(key, cube, cube->size() * sizeof(float));
    return cube;
}

std::size_t cubesBuilt() { return builtCount.load(std::memory_order_relaxed); }

std::vector<VehicleArtRect> tailLightRects(RacerVehicleBody body, std::optional<std::string_view> artID) {
    std::optional<VehicleArtPose> pose;
    if (artID && artID->starts_with("legend-")) {
        pose = legendPose(RacerTheme::street, body, VehicleArtKind::rear);
    } else if (artID && artID->starts_with("pro-")) {
        pose = proPose(RacerTheme::street, body, VehicleArtKind::rear);
    }
    // Any other ID, no ID, or a pose without tail lights falls through to the built-in table.
    if (pose && !pose->tailLights.empty()) return pose->tailLights;
    static constexpr VehicleArtRect builtIn[] = {
        {0.14, 0.49, 0.22, 0.07},
        {0.17, 0.56, 0.22, 0.07},
        {0.155, 0.5, 0.195, 0.075},
        {0.155, 0.4, 0.095, 0.1},
    };
    // The rows follow the order of RacerVehicleBody, and a new body needs a row of its own.
    const VehicleArtRect rect = builtIn[static_cast<std::size_t>(body)];
    return {rect, rect.mirrored()};
}

}  // namespace RacerRendering::VehicleLookRenderer
