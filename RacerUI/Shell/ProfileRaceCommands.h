#pragma once
// The race commands' one call on the profile session: its race path.

#include <memory>

#include "RacerUI/RaceModel/RaceCommandSession.h"

namespace RacerStorage {
class RacerProfileSession;
}

namespace RacerUI {

class ProfileRaceCommands final : public RaceCommandSession {
public:
    explicit ProfileRaceCommands(std::shared_ptr<RacerStorage::RacerProfileSession> session);
    RacerStorage::MutationReceipt performRace(const RacerStorage::ProfileCommand& command,
                                              const RavuzUzov::Uuid& profileID,
                                              const RavuzUzov::Uuid& commandID) override;

private:
    std::shared_ptr<RacerStorage::RacerProfileSession> session_;
};

}  // namespace RacerUI
