#pragma once
// The garage's advice for a showdown: a sentence naming the strengths that help on its
// course, those strengths, and a symbol shown beside the sentence.

#include <string>
#include <vector>

#include "RavuzUzov/Economy/UpgradeLevels.h"

namespace RacerUI {

struct ShowdownHint {
    std::string text;
    std::vector<RavuzUzov::VehicleCharacteristic> stats;
    std::string symbol;

    friend bool operator==(const ShowdownHint&, const ShowdownHint&) = default;
};

}  // namespace RacerUI
