#pragma once
// The garage's comparison of a vehicle with the machine Zarov Edur drives at the racer's next
// showdown, and the advice of which strengths help on its course.

#include <cstdint>
#include <optional>
#include <string>

#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Economy/VehicleDefinition.h"
#include "RacerUI/Kit/AgentZeroMachine.h"
#include "RacerUI/Kit/ShowdownHint.h"

namespace RacerUI {

// Both racers' levels and the strength each level gives (0 ≤ s < 1).
struct TapeExperience {
    std::int64_t childLevel = 1;
    std::int64_t zeroLevel = 1;
    double childStrength = 0;
    double zeroStrength = 0;

    friend bool operator==(const TapeExperience&, const TapeExperience&) = default;
};

struct TaleOfTheTape {
    std::string vehicleID;
    RavuzUzov::VehicleStatistics player;
    AgentZeroMachine machine;
    RavuzUzov::VehicleStatistics rival;
    ShowdownHint hint;
    // None when either level is not known.
    std::optional<TapeExperience> experience;

    friend bool operator==(const TaleOfTheTape&, const TaleOfTheTape&) = default;
};

// The course name followed by the sentence of its style; a course without a style reads as
// mixed.
ShowdownHint showdownHint(std::optional<RavuzUzov::CourseStyle> style, const std::string& courseName);

// The strength a level gives against the catalogue's half level h: k / (h + k) with
// k = max(level, 1) − 1, so level 1 gives 0 and level h + 1 one half.
double levelStrength(std::int64_t level, double halfLevel);

}  // namespace RacerUI
