#pragma once
// The rule core's practice values written straight to their JSON text, for the writer of a
// racer's stored state (see ProfileStateText.h), which holds dozens of attempts and an
// observation per live problem. Each writes exactly `Json::dump(toJson(value))`, member for
// member with its type's `toJson` in the rule core; the writer's tests and the profile_state
// fuzz target compare the two.

#include <string>

#include "RavuzUzov/Practice/MathFact.h"
#include "RavuzUzov/Practice/PracticeGenerator.h"
#include "RavuzUzov/Practice/PracticeSelection.h"
#include "RavuzUzov/Practice/PracticeStatistics.h"
#include "RavuzUzov/Practice/ProblemAttempt.h"
#include "RavuzUzov/Practice/ProblemReward.h"

namespace RacerStorage {

void appendProblemAttemptText(std::string& out, const RavuzUzov::ProblemAttempt& attempt);
void appendMathFactText(std::string& out, const RavuzUzov::MathFact& fact);
void appendSelectionText(std::string& out, const RavuzUzov::PracticeSelection& selection);
void appendMultiplierText(std::string& out, const RavuzUzov::EffortMultiplier& multiplier);
void appendGeneratorText(std::string& out, const RavuzUzov::PracticeGenerator& generator);
void appendStatisticsText(std::string& out, const RavuzUzov::PracticeStatistics& statistics);

}  // namespace RacerStorage
