/*
 * Frames the chase camera from the gap between the vehicles. A per-theme table and the rival's art
 * metrics feed one solver, which picks the distance back first and the sideways position second,
 * because the latter depends on the resulting rival depth. The visibility query reruns that
 * solver, so its answer matches the framing. Nothing is stored between calls.
 */
#include "RacerRendering/SpriteRaceRenderer/RaceCameraRig.h"

#include <algorithm>
#include <cmath>

#include "RacerRendering/RacePresentation/VehicleArtIdentity.h"
#include "RacerRendering/SpriteRaceRenderer/LayoutEasing.h"

namespace RacerRendering::RaceChaseFraming {

using RavuzUzov::RacerTheme;

namespace {

using LayoutEasing::clamp01;
using LayoutEasing::smoothstep;

struct Constants {
    double lane, width, lift, minimumBack, base, floor;
};

Constants constants(RacerTheme theme) {
    if (theme == RacerTheme::street) return {1.3, 2.75, 1.05, 5.8, -1.6, 4.5};
    return {1.9, std::nextafter(3.85, 4.0), 2.4, 7.6, -0.2, 5.0};
}

// Smooth maximum, so the camera does not jerk when the larger input changes. It overshoots most at
// equal inputs: smax(1, 1) is 1.05.
double smax(double x, double y) { return (x + y + std::sqrt((x - y) * (x - y) + 0.01)) / 2; }

// Visibility of the rival at depth z in front of the camera (steps 3 to 5).
double visibilityAt(const Constants& k, double m1, double z, const PerspectiveProjection& p) {
    const double lowerEdge = p.horizon + p.focal * (k.base - k.lift - k.width * m1) / z;
    // Fades in over depths 1.4 to 2.8; callers must pass a positive z, since the line above
    // divides by it.
    const double s1 = smoothstep(clamp01((z - 1.4) / 1.4));
    const double s2 = smoothstep(clamp01((lowerEdge - visibleFloor * p.height) / (0.06 * p.height)));
    const double v = std::min(s1, s2);
    return v > 0.01 ? v : 0;
}

}  // namespace

std::pair<double, double> rivalArtMetrics(RacerTheme theme, RacerVehicleBody body,
                                          std::optional<std::string_view> artID) {
    // Street ignores both body and art.
    if (theme == RacerTheme::street) return {0.44, 0};
    if (artID && VehicleArtIdentity::hasOwnArt(*artID)) return {0.44, 0.4};
    switch (body) {
    case RacerVehicleBody::balanced: return {0.44, 0.18};
    case RacerVehicleBody::speed: return {0.44, 0.26};
    case RacerVehicleBody::handling: return {0.42, 0.4};
    case RacerVehicleBody::rugged: return {0.44, 0.29};
    }
    return {0.44, 0.18};
}

RaceCameraRig rig(RacerTheme theme, RacerVehicleBody rivalBody, std::optional<std::string_view> rivalArtID,
                  double g, const PerspectiveProjection& p) {
    const Constants k = constants(theme);
    const auto [m0, m1] = rivalArtMetrics(theme, rivalBody, rivalArtID);
    const double W = p.width, H = p.height, h = p.horizon, f = p.focal;
    const double a = k.lane, w = k.width, c = k.lift;
    // Keeps the player's outer edge within 46% of the view width from the centre; for street that
    // edge is 1.21 + 1.3 + 0.15 = 2.66.
    const double b0 = std::max(k.minimumBack, (0.44 * w + a + 0.15) * f / (0.46 * W));
    // Full pull-back down to a gap of -14, none from -24, where the rival is left behind.
    const double fade = 1 - smoothstep(clamp01((-14 - g) / 10));
    const double pull = k.floor * smoothstep(clamp01((-1 - g) / 7));
    // Smooth minimum of -g and 7.5; the shortcut keeps exp from overflowing at large gaps.
    const double near = (g + 7.5) / 0.3 > 30 ? -g : 7.5 - 0.3 * std::log1p(std::exp((g + 7.5) / 0.3));
    // 0.175 is visibleFloor plus the 0.06 fade band, so the rival's lower edge clears both.
    const double lowest = std::max(0.05 * H, h - 0.175 * H);
    const double vertical = (c - k.base + m1 * w) * f / lowest + near - b0;
    const double rr = 0.48 * W / f, rp = 0.46 * W / f;
    const double horizontal = (near * rr + (m0 + 0.44) * w + 2 * a) / (rr + rp) - b0;
    const double need = smax(smax(pull, vertical), horizontal);

    RaceCameraRig result;
    result.back = b0 + fade * std::max(need, 0.0);
    result.lift = c;
    result.playerLane = -a;
    result.rivalLane = a;
    const double z = g + result.back;
    const double rest = -0.6 * a * smoothstep(clamp01((std::fabs(g) - 6) / 12));
    result.x = rest;
    if (z > 1.2) {
        const double v = visibilityAt(k, m1, z, p);
        const double q = v > 0.01 ? std::min(3 * v, 1.0) : 0;
        // The first term keeps the rival's right edge in view, the second the player's left; min
        // favours the player.
        const double limit = std::min(a + w * m0 - z * rr, result.back * rp - (0.44 * w + a));
        result.x = rest + q * (smax(rest, limit) - rest);
    }
    return result;
}

double rivalVisibility(RacerTheme theme, RacerVehicleBody rivalBody, std::optional<std::string_view> rivalArtID,
                       double gap, double width, double height) {
    // The negated comparisons also reject NaN sizes.
    if (!std::isfinite(gap) || !(width > 0) || !(height > 0)) return 0;
    const PerspectiveProjection p(RaceCameraMode::chase, std::max(width, 1.0), std::max(height, 1.0));
    const double z = gap + rig(theme, rivalBody, rivalArtID, gap, p).back;
    if (!(z > 1.2)) return 0;
    const auto m1 = rivalArtMetrics(theme, rivalBody, rivalArtID).second;
    return visibilityAt(constants(theme), m1, z, p);
}

}  // namespace RacerRendering::RaceChaseFraming
