#pragma once
// The short description of one live racer that the store lists for the chooser, built
// from the racer's current state.

#include <cstdint>
#include <string>

#include "RacerStorage/Profile/ProfileState.h"

namespace RacerStorage {

struct ProfileSummary {
    RavuzUzov::Uuid id;
    std::string name;
    std::string avatar;
    ProfileSettings settings;
    std::int64_t availablePointsUnits = 0;
    // Course wins plus bronze, silver and champion cups (saturating).
    std::int64_t trophyCount = 0;
    Timestamp updatedAt;

    static ProfileSummary of(const ProfileState& state);

    friend bool operator==(const ProfileSummary&, const ProfileSummary&) = default;
};

}  // namespace RacerStorage
