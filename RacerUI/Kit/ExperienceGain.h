#pragma once
// The racing experience one settled race added: the points and the progress before and
// after it.

#include <cstdint>

#include "RavuzUzov/Catalogue/ExperienceRules.h"

namespace RacerUI {

struct ExperienceGain {
    std::int64_t points = 0;
    RavuzUzov::ExperienceRules::Progress before;
    RavuzUzov::ExperienceRules::Progress after;

    friend bool operator==(const ExperienceGain&, const ExperienceGain&) = default;
};

}  // namespace RacerUI
