#pragma once
// A level reached in a settled race, waiting to be celebrated: the home model publishes it
// and the race result card shows it for its own race and racer.

#include <cstdint>
#include <optional>
#include <string>

#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct LevelUpEvent {
    RavuzUzov::Uuid raceID;
    RavuzUzov::Uuid profileID;
    std::int64_t level = 1;  // reached after the race
    std::string label;       // that level's title
    // The title again when it differs from the one before the race.
    std::optional<std::string> newLabel;

    friend bool operator==(const LevelUpEvent&, const LevelUpEvent&) = default;
};

}  // namespace RacerUI
