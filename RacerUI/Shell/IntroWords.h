#pragma once
// The texts of the intro and of the profile chooser's welcome card that change with the
// edition.

#include <string>
#include <vector>

#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// The edition's words inside the intro's step texts.
struct IntroWords {
    std::string meterWord;  // "Fuel" / "Energy"
    std::string homeBase;   // "Garage" / "Hangar"
    std::string vehicles;   // "cars" / "spacecraft"

    static IntroWords of(RavuzUzov::RacerTheme theme);
    friend bool operator==(const IntroWords&, const IntroWords&) = default;
};

// One step card of the intro; `step` names its illustration ("answer", "build", "race").
struct IntroStep {
    std::string step;
    std::string title;
    std::string body;
    friend bool operator==(const IntroStep&, const IntroStep&) = default;
};

// The three step cards in order.
std::vector<IntroStep> introSteps(RavuzUzov::RacerTheme theme);

// The welcome card of an empty chooser, with the edition's vehicle word.
std::string firstAdventureText(RavuzUzov::RacerTheme theme);

}  // namespace RacerUI
