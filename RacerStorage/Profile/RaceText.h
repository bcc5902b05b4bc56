#pragma once
// The rule core's race records written straight to their JSON text, for the writer of a
// racer's stored state (see ProfileStateText.h), which keeps the attempt and summary of each
// recent race. Each writes exactly `Json::dump(toJson(value))`, member for member with its
// type's `toJson` in the rule core; the writer's tests and the profile_state fuzz target
// compare the two.

#include <string>

#include "RavuzUzov/Race/RaceRecords.h"
#include "RavuzUzov/Race/RaceSimulationResult.h"

namespace RacerStorage {

void appendRaceAttemptText(std::string& out, const RavuzUzov::RaceAttempt& attempt);
void appendRaceSummaryText(std::string& out, const RavuzUzov::RaceSimulationSummary& summary);

}  // namespace RacerStorage
