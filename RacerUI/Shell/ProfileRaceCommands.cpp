/*
 * Forwards a race command to the shared profile session and returns its receipt unchanged.
 */
#include "RacerUI/Shell/ProfileRaceCommands.h"

#include "RacerStorage/Session/RacerProfileSession.h"

namespace RacerUI {

// The session must not be null: performRace dereferences it without a check.
ProfileRaceCommands::ProfileRaceCommands(std::shared_ptr<RacerStorage::RacerProfileSession> session)
    : session_(std::move(session)) {}

RacerStorage::MutationReceipt ProfileRaceCommands::performRace(const RacerStorage::ProfileCommand& command,
                                                               const RavuzUzov::Uuid& profileID,
                                                               const RavuzUzov::Uuid& commandID) {
    // The session takes the command last. Both identifiers have the same type, so swapping them
    // would still compile.
    return session_->performRace(profileID, commandID, command);
}

}  // namespace RacerUI
