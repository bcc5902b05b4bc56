/*
 * Picks wording by edition and age band, and derives titles and starting efforts from raw enum
 * names and list positions.
 */
#include "RacerUI/GrownUps/GrownUpsWords.h"

#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerUI {

using RavuzUzov::AgeBand;
using RavuzUzov::RacerTheme;

std::string_view ageBandLabel(AgeBand band) {
    switch (band) {
        case AgeBand::fourToSix: return "Ages 4\u20136";
        case AgeBand::sevenToNine: return "Ages 7\u20139";
        case AgeBand::tenAndOlder: return "Ages 10 and older";
    }
    // Reached only by a value outside the three bands, which gets an empty label.
    return {};
}

std::string_view namePlateVehicleWord(RacerTheme theme) { return theme == RacerTheme::space ? "spacecraft" : "car"; }

std::string_view preferencesGarageWord(RacerTheme theme) { return theme == RacerTheme::space ? "Hangar" : "Garage"; }

std::string capitalisedWords(std::string_view text) {
    std::string out(text);
    bool wordStart = true;
    for (char& c : out) {
        // Only ASCII a to z change, so the bytes of multi-byte UTF-8 characters pass through
        // untouched. Only a space starts a new word: "hot-rod" becomes "Hot-rod".
        if (wordStart && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        wordStart = c == ' ';
    }
    return out;
}

std::string operationTitle(RavuzUzov::MathOperation operation) {
    return capitalisedWords(RavuzUzov::Json::rawValue(operation));
}

std::string levelTitle(RavuzUzov::EffortLevel level) { return capitalisedWords(RavuzUzov::Json::rawValue(level)); }

// Counts the bands listed before this one, so 8, 6 and 4 follow from positions 0, 1 and 2, and
// reordering allAgeBands changes the efforts.
std::int64_t ageDefaultEffort(AgeBand band) {
    std::int64_t position = 0;
    for (AgeBand each : RavuzUzov::allAgeBands) {
        if (each == band) break;
        ++position;
    }
    return 8 - 2 * position;
}

}  // namespace RacerUI
