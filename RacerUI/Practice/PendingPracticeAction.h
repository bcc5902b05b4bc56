#pragma once
// A practice command that was started and not yet confirmed by the store. Its operation ID
// is the command ID the store sees, so repeating the same command with it is recognised by
// the store's ledger instead of being applied twice.

#include <optional>

#include "RacerStorage/Profile/ProfileCommand.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct PendingPracticeAction {
    RavuzUzov::Uuid operationID;
    RavuzUzov::Uuid profileID;
    // For a next-problem request: the racer's current problem at the time, if any.
    std::optional<RavuzUzov::Uuid> problemID;
    // nextProblem, submitAnswer or showAnswer.
    RacerStorage::ProfileCommand command;

    friend bool operator==(const PendingPracticeAction&, const PendingPracticeAction&) = default;
};

}  // namespace RacerUI
