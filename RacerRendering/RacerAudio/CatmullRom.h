#pragma once
// The four-point cubic (Catmull-Rom) interpolation the resamplers use: the value at t in [0, 1]
// between p1 and p2, with p0 and p3 the samples on either side.

namespace RacerRendering {

inline float catmullRom(float p0, float p1, float p2, float p3, float t) {
    const float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
    const float b = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
    const float c = -0.5f * p0 + 0.5f * p2;
    return ((a * t + b) * t + c) * t + p1;
}

}  // namespace RacerRendering
