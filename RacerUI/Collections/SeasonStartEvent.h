#pragma once
// A season start to show: the won showdown that finished a season, and the rival's line for
// the season that begins.

#include <cstdint>
#include <string>

#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct SeasonStartEvent {
    RavuzUzov::Uuid raceID;     // the race that finished the season
    RavuzUzov::Uuid profileID;
    std::int64_t finished = 0;  // seasons finished
    std::int64_t season = 0;    // the season that begins, finished + 1
    std::string line;           // the rival's line

    friend bool operator==(const SeasonStartEvent&, const SeasonStartEvent&) = default;
};

}  // namespace RacerUI
