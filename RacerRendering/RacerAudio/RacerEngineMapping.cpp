#include "RacerRendering/RacerAudio/RacerEngineMapping.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace RacerRendering::RacerEngineMapping {

namespace {

// The slopes are the spans computed in 32-bit floats (1.45 - 0.82 and 0.80 - 0.35).
constexpr float rateSlope = 0.63000005f;
constexpr float levelSlope = 0.45000002f;

// min(speed / fullSpeed, 1) as a 32-bit float, or none when the speed is not usable.
std::optional<float> narrowedFraction(double speed) {
    if (!std::isfinite(speed)) return std::nullopt;
    const double fraction = speed / fullSpeed;
    if (!(fraction >= 0)) return std::nullopt;
    return static_cast<float>(std::min(fraction, 1.0));
}

}  // namespace

double speedFraction(double speed) {
    if (!std::isfinite(speed)) return 0;
    const double fraction = speed / fullSpeed;
    if (!(fraction >= 0)) return 0;
    return std::min(fraction, 1.0);
}

float rate(double speed) {
    const auto fraction = narrowedFraction(speed);
    if (!fraction) return minimumRate;
    return *fraction * rateSlope + minimumRate;
}

float level(double speed) {
    const auto fraction = narrowedFraction(speed);
    if (!fraction) return minimumLevel;
    return *fraction * levelSlope + minimumLevel;
}

float rivalLevel(double gap) {
    if (!std::isfinite(gap)) return 0;
    const double closeness = 1 + std::fabs(gap) / -closeDistance;
    if (!(closeness >= 0)) return 0;
    return static_cast<float>(closeness) * rivalMaximum;
}

}  // namespace RacerRendering::RacerEngineMapping
