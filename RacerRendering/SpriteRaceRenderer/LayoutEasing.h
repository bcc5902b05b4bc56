#pragma once
// The easing arithmetic the scene's layouts and the camera rig share.

#include <algorithm>
#include <cmath>

namespace RacerRendering::LayoutEasing {

inline double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// Hermite smoothstep of t in [0, 1].
inline double smoothstep(double t) { return (3 - 2 * t) * t * t; }
// The fractional part, with the sign of v.
inline double frac(double v) { return v - std::trunc(v); }

}  // namespace RacerRendering::LayoutEasing
