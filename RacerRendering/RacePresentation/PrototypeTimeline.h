#pragma once
// A fixed demonstration race that yields frames without any simulation: the scene shows
// its first frame until real frames arrive.

#include <array>

#include "RacerRendering/RacePresentation/RaceFrame.h"

namespace RacerRendering::PrototypeTimeline {

struct Keyframe {
    double time = 0;
    double player = 0;  // distance
    double rival = 0;
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

inline constexpr double duration = 26.0;
inline constexpr double countdown = 3.0;
inline constexpr double courseLength = 1300.0;
inline constexpr std::array<Keyframe, 9> keyframes{{
    {0, 0, 12},
    {4, 130, 153},
    {8, 340, 352},
    {11, 500, 493},
    {14, 650, 642},
    {17, 775, 792},
    {20, 940, 947},
    {23, 1120, 1114},
    {26, 1300, 1285},
}};

// The frame at t (held to 0…26): distances interpolated between the keyframes around t,
// both speeds the player's average over that interval, rough ground from 620 to 860.
RaceFrame frame(double t);
// 0.75 × sin((d − 180) / 145) strictly between 180 and 1100, else 0.
double curve(double distance);
// The sideways offset of the road centre at a depth: 0.0011 × curve × depth².
double roadBend(const RaceFrame& frame, double depth);

}  // namespace RacerRendering::PrototypeTimeline
