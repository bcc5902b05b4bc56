/*
 * Classifies a course section by testing roughness before turn severity, so roughness 0.6 with
 * severity 0.9 comes out as rough, not turns.
 */
#include "RacerUI/Kit/RaceGround.h"

namespace RacerUI {

namespace {
constexpr double kRoughThreshold = 0.5;
constexpr double kTurnsThreshold = 0.3;
constexpr double kTolerance = 1e-9;
}  // namespace

RaceGround classifyRaceGround(double roughness, double turnSeverity) {
    if (roughness >= kRoughThreshold - kTolerance) {
        return RaceGround::rough;
    }
    if (turnSeverity >= kTurnsThreshold - kTolerance) {
        return RaceGround::turns;
    }
    return RaceGround::straights;
}

}  // namespace RacerUI
