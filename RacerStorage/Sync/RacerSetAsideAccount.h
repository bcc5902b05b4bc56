#pragma once
// The saves of another account scope kept on this computer, and their live racers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RavuzUzov/Base/Timestamp.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

// One live racer of a set-aside store, from its profile summary.
struct RacerSetAsideProfile {
    RavuzUzov::Uuid id;
    std::string name;
    std::string avatar;
    std::int64_t coinsUnits = 0;
    std::int64_t trophies = 0;
    RavuzUzov::Timestamp lastPlayed;

    friend bool operator==(const RacerSetAsideProfile&, const RacerSetAsideProfile&) = default;
};

struct RacerSetAsideAccount {
    // The account's folder name, or "local" for the racers made before any account.
    std::string id;
    bool isLocalOnly = false;
    std::optional<RavuzUzov::Timestamp> lastActive;  // none for "local"
    std::vector<RacerSetAsideProfile> profiles;

    friend bool operator==(const RacerSetAsideAccount&, const RacerSetAsideAccount&) = default;
};

}  // namespace RacerStorage
