#pragma once
// The words the grown-up pages and the racer editor choose by edition, age band, operation and
// level, and the effort rules they share.

#include <cstdint>
#include <string>
#include <string_view>

#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RavuzUzov/Practice/PracticeSelection.h"

namespace RacerUI {

// "Ages 4–6", "Ages 7–9" (en dashes), "Ages 10 and older".
std::string_view ageBandLabel(RavuzUzov::AgeBand band);
// "car" in the street edition, "spacecraft" in the space edition.
std::string_view namePlateVehicleWord(RavuzUzov::RacerTheme theme);
// "Garage" in the street edition, "Hangar" in the space edition.
std::string_view preferencesGarageWord(RavuzUzov::RacerTheme theme);

// The first letter of every word in upper case ("star" → "Star", "hot rod" → "Hot Rod").
std::string capitalisedWords(std::string_view text);
// "Addition", "Subtraction", …; "Easy", "Medium", "Difficult".
std::string operationTitle(RavuzUzov::MathOperation operation);
std::string levelTitle(RavuzUzov::EffortLevel level);

// The multiplier an age band starts from, in quarter units: 8 − 2 × the band's position.
std::int64_t ageDefaultEffort(RavuzUzov::AgeBand band);
// Multipliers the grown-up may save, in quarter units.
inline constexpr std::int64_t minimumEffort = 2;
inline constexpr std::int64_t maximumEffort = 12;

}  // namespace RacerUI
