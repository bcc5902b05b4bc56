#pragma once
// How a race ended. Only the simulation decides an outcome; everything else reads the
// stored value, whose coded form is the case name.

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

enum class RaceOutcome { playerWin, rivalWin, tie };

std::span<const Json::EnumEntry<RaceOutcome>> rawValues(RaceOutcome);

// The case name: "playerWin", "rivalWin", "tie".
std::string_view raceOutcomeText(RaceOutcome outcome);
// The outcome whose case name is exactly `text` (letter case counts), or none.
std::optional<RaceOutcome> raceOutcomeFromText(std::string_view text);

// Decides the outcome from the two finish times (seconds). Finish times less than a
// hundredth of a second apart tie; the window is narrowed by a few ulps so a computed
// margin that only rounds below 0.01 still counts as a win. Throws
// RaceSimulationError::invalidFinishTime for a negative or non-finite time, the
// player's checked first.
RaceOutcome decideRaceOutcome(double playerFinishTime, double rivalFinishTime);

// The spacing of doubles at |x|: 2^(E-52) for a normal x, the smallest subnormal for 0
// and subnormals. Only meaningful for finite x.
double unitInLastPlace(double x);

}  // namespace RavuzUzov

template <>
struct std::hash<RavuzUzov::RaceOutcome> {
    // An outcome hashes as its text form.
    std::size_t operator()(RavuzUzov::RaceOutcome outcome) const noexcept {
        return std::hash<std::string_view>{}(RavuzUzov::raceOutcomeText(outcome));
    }
};
