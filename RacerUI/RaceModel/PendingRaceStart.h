#pragma once
// A race start the store has not confirmed, kept in memory per racer so that the next
// attempt with the same vehicle, wins and items resends the very same operation.

#include <cstdint>
#include <string>
#include <vector>

#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct PendingRaceStart {
    RavuzUzov::Uuid operationID;  // the same on every retry
    RavuzUzov::Uuid profileID;
    RavuzUzov::Uuid raceID;  // fixed for the life of the pending start
    std::uint64_t seed = 0;  // 8 secure random bytes, drawn once
    std::string vehicleID;
    std::int64_t winsAtStart = 0;
    std::vector<std::string> items;  // in slot order; may be empty

    friend bool operator==(const PendingRaceStart&, const PendingRaceStart&) = default;
};

}  // namespace RacerUI
