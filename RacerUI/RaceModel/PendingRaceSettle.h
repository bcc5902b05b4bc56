#pragma once
// A race settlement the store has not confirmed, kept in memory per racer and resent under
// the same operation ID.

#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct PendingRaceSettle {
    RavuzUzov::Uuid operationID;
    RavuzUzov::Uuid profileID;
    RavuzUzov::Uuid raceID;

    friend bool operator==(const PendingRaceSettle&, const PendingRaceSettle&) = default;
};

}  // namespace RacerUI
