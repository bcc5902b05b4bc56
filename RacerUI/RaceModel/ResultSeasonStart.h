#pragma once
// What the result's season card tells of the season start it shows: the seasons finished, the
// season that begins and the name of its top cup, the season's length and the rival's line.

#include <cstdint>
#include <string>

namespace RacerUI {

struct ResultSeasonStart {
    std::int64_t finished = 1;
    std::int64_t season = 2;
    std::int64_t showdownsPerSeason = 12;
    std::string topCupName;
    std::string line;
};

}  // namespace RacerUI
