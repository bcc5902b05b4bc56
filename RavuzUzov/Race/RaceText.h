#pragma once
// A race's records written straight to their JSON text, for the writer of a racer's stored
// state (see RacerStorage/Profile/ProfileStateText.h), which keeps the attempt and summary
// of each recent race. Each writes exactly `Json::dump(toJson(value))` and is kept in step
// with its type's `toJson`, member for member, beside it in the type's own file.

#include <string>

#include "RavuzUzov/Race/RaceRecords.h"
#include "RavuzUzov/Race/RaceSimulationResult.h"

namespace RavuzUzov {

void appendRaceAttemptText(std::string& out, const RaceAttempt& attempt);
void appendRaceSummaryText(std::string& out, const RaceSimulationSummary& summary);

}  // namespace RavuzUzov
