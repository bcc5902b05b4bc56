#pragma once
// A looks command kept under the command ID sent to the store until its outcome is known, so
// repeating the same command for the same racer never charges twice. In memory only.

#include "RacerStorage/Profile/ProfileCommand.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct PendingCosmeticPurchase {
    RavuzUzov::Uuid profileID;
    RavuzUzov::Uuid operationID;
    RacerStorage::ProfileCommand command;

    friend bool operator==(const PendingCosmeticPurchase&, const PendingCosmeticPurchase&) = default;
};

}  // namespace RacerUI
