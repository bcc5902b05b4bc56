#pragma once
// A problem attempt written straight to its JSON text, for the writer of a racer's stored
// state, which holds dozens of them (see RacerStorage/Profile/ProfileStateText.h).

#include <string>

#include "RavuzUzov/Practice/ProblemAttempt.h"

namespace RavuzUzov {

// `Json::dump(toJson(attempt))` appended to `out`. Kept in step with the attempt's `toJson`,
// member for member.
void appendProblemAttemptText(std::string& out, const ProblemAttempt& attempt);

}  // namespace RavuzUzov
