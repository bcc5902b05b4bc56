#pragma once
// Where the practice runner sends its commands when something other than the profile
// session's practice path should answer them. The shell model uses the session's path
// unless one is installed; tests install a scripted one to make the store fail on cue.

#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerStorage/Profile/ProfileCommand.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

class PracticeCommandSession {
public:
    virtual ~PracticeCommandSession() = default;
    // Applies nextProblem, submitAnswer or showAnswer for the racer in one store transaction
    // and returns its receipt; a command ID already applied answers the stored receipt.
    // Throws the session's error (RacerStorage::SessionError) when it did not apply the command.
    virtual RacerStorage::MutationReceipt performPractice(const RavuzUzov::Uuid& profileID,
                                                          const RavuzUzov::Uuid& commandID,
                                                          const RacerStorage::ProfileCommand& command) = 0;
};

}  // namespace RacerUI
