#pragma once
// The fixed spreads the style drawings place their dots, stars and sparks by: no randomness,
// so a drawing is the same every time. Each drawing keeps its own range of indices.

#include <cmath>
#include <utility>

namespace RacerUI {

// Fractions (u, v) in [0, 1) for an index, evenly spread over a square; x − trunc(x).
inline std::pair<double, double> scatterPoint(int i) {
    const double a = 0.6180339887 * i;
    const double b = 0.7548776662 * i + 0.13;
    return {a - std::trunc(a), b - std::trunc(b)};
}

// A number in [0, 1) for a whole-number seed; x − floor(x).
inline double sineHash(double seed) {
    const double x = std::sin(12.9898 * seed) * 43758.5453;
    return x - std::floor(x);
}

}  // namespace RacerUI
