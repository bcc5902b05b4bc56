#pragma once
// The kind of ground of a course section: what the race explanation sums time over and
// what the race playback shows as the ground under the player. One classifier serves both.

#include <array>

namespace RacerUI {

// Raw values 0, 1, 2; the order is also the tie-break order of the explanation.
enum class RaceGround { straights = 0, turns = 1, rough = 2 };

inline constexpr std::array<RaceGround, 3> allRaceGrounds{RaceGround::straights, RaceGround::turns,
                                                          RaceGround::rough};

// Rough when roughness >= 0.5, otherwise turns when the turn severity (0 straight to 1
// sharpest) >= 0.3, otherwise straights. Both thresholds allow 1e-9 below them: the
// presentation's smoothed curves turn an authored 0.3 into 0.2999999999999999, and such a
// section must still read as turns. A NaN is below every threshold.
RaceGround classifyRaceGround(double roughness, double turnSeverity);

}  // namespace RacerUI
