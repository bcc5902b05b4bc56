#pragma once
// A garage command's one call on the profile session, as the item and looks purchases run it.

#include <memory>
#include <utility>

#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Kit/PendingCommandRunner.h"

namespace RacerUI {

class SessionCommandPath final : public ProfileCommandPath {
public:
    explicit SessionCommandPath(std::shared_ptr<RacerStorage::RacerProfileSession> session)
        : session_(std::move(session)) {}

    RacerStorage::MutationReceipt performGarage(const RacerStorage::ProfileCommand& command,
                                                const RavuzUzov::Uuid& profileID,
                                                const RavuzUzov::Uuid& commandID) override {
        return session_->performGarage(profileID, commandID, command);
    }

private:
    std::shared_ptr<RacerStorage::RacerProfileSession> session_;
};

}  // namespace RacerUI
