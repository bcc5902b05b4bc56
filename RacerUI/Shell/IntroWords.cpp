/*
 * Builds the introduction's texts for a theme, taking the themed nouns from one word set so that
 * the steps agree with each other.
 */
#include "RacerUI/Shell/IntroWords.h"

#include <cctype>

namespace RacerUI {

IntroWords IntroWords::of(RavuzUzov::RacerTheme theme) {
    // Every theme other than space gets the car words.
    if (theme == RavuzUzov::RacerTheme::space) return {"Energy", "Hangar", "spacecraft"};
    return {"Fuel", "Garage", "cars"};
}

std::vector<IntroStep> introSteps(RavuzUzov::RacerTheme theme) {
    const IntroWords words = IntroWords::of(theme);
    std::string home = words.homeBase;
    // Lowercased for use mid-sentence: "Garage" becomes "Build your garage". The cast to unsigned
    // char matters because std::tolower is undefined for negative values other than EOF.
    for (char& c : home) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return {
        {"answer", "Answer math", "Take your time. Correct answers earn coins and fill your " + words.meterWord + "."},
        {"build", "Build your " + home, "Spend coins on " + words.vehicles + " and upgrades you keep forever."},
        {"race", "Beat Zarov Edur", "Fill your " + words.meterWord + ", then race Zarov Edur to win his trophies."},
    };
}

std::string firstAdventureText(RavuzUzov::RacerTheme theme) {
    // The singular is chosen here because the word set holds the plural "cars".
    const char* vehicle = theme == RavuzUzov::RacerTheme::space ? "spacecraft" : "car";
    return std::string("Ask a grown-up to create a profile. You start with zero coins and earn your first ") + vehicle +
           ".";
}

}  // namespace RacerUI
