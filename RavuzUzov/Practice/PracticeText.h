#pragma once
// The practice values written straight to their JSON text, for the writer of a racer's
// stored state (see RacerStorage/Profile/ProfileStateText.h), which holds dozens of
// attempts and an observation per live problem. Each writes exactly
// `Json::dump(toJson(value))` and is kept in step with its type's `toJson`, member for
// member, beside it in the type's own file.

#include <string>

#include "RavuzUzov/Practice/MathFact.h"
#include "RavuzUzov/Practice/PracticeGenerator.h"
#include "RavuzUzov/Practice/PracticeSelection.h"
#include "RavuzUzov/Practice/PracticeStatistics.h"
#include "RavuzUzov/Practice/ProblemAttempt.h"
#include "RavuzUzov/Practice/ProblemReward.h"

namespace RavuzUzov {

void appendProblemAttemptText(std::string& out, const ProblemAttempt& attempt);
void appendMathFactText(std::string& out, const MathFact& fact);
void appendSelectionText(std::string& out, const PracticeSelection& selection);
void appendMultiplierText(std::string& out, const EffortMultiplier& multiplier);
void appendGeneratorText(std::string& out, const PracticeGenerator& generator);
void appendStatisticsText(std::string& out, const PracticeStatistics& statistics);

}  // namespace RavuzUzov
