#pragma once
// The one call a garage purchase makes of the profile session: apply a garage command in one
// store transaction. The profile session implements it; tests script it.

#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerStorage/Profile/ProfileCommand.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

class GarageCommandSession {
public:
    virtual ~GarageCommandSession() = default;
    // Applies buyVehicle or buyUpgrade and returns its receipt. A command ID already applied
    // with the same command answers the receipt stored then. Throws the session's error
    // (RacerStorage::SessionError) otherwise.
    virtual RacerStorage::MutationReceipt performGarage(const RacerStorage::ProfileCommand& command,
                                                        const RavuzUzov::Uuid& profileID,
                                                        const RavuzUzov::Uuid& commandID) = 0;
};

}  // namespace RacerUI
