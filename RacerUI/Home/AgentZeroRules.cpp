/*
 * Picks the rival's machine, spoken lines and record text by comparing plain values; nothing is
 * kept between calls, so equal arguments give equal results. Space has its own words and names,
 * and any other theme gets the street wording. zeroLine hands the moment before a showdown to
 * previewLines, which looks at the season before the tier, and answers the other moments itself.
 */
#include "RacerUI/Home/AgentZeroRules.h"

namespace RacerUI {

namespace {

using RavuzUzov::RacerTheme;

bool isSpaceEdition(RacerTheme theme) { return theme == RacerTheme::space; }

std::string zeroVehicleWord(RacerTheme theme) { return isSpaceEdition(theme) ? "ship" : "car"; }
std::string zeroFuelWord(RacerTheme theme) { return isSpaceEdition(theme) ? "Energy" : "Fuel"; }

// What he calls the child, by the child's racing level.
std::string childWord(std::int64_t level) {
    // Levels up to 4 give rookie, 5 to 49 racer, and 50 upwards champ.
    if (level < 5) return "rookie";
    if (level < 50) return "racer";
    return "champ";
}

std::vector<std::string> previewLines(RacerTheme theme, std::int64_t tier, const std::string& courseName,
                                      std::int64_t season, std::int64_t childLevel) {
    const std::string playground = "The " + courseName + " is MY playground.";
    const std::string child = childWord(childLevel);
    // The season is tested first, so the tier has no effect from season 2 on: season 2 with tier 1
    // gives the garage lines, not the Trainer ones.
    if (season >= 2) {
        return {"I upgraded my garage. Zero chance, " + child + "!", playground,
                "My new " + zeroVehicleWord(theme) + " is faster than ever!", "Catch me if you can. Zero chance!"};
    }
    if (tier == 2) {
        // The bound of 5 matches childWord, so level 4 reads as a rookie in both the first and
        // last line; change the two together.
        return {childLevel < 5 ? "My Mark II leaves rookies in the dust!" : "My Mark II leaves everyone in the dust!",
                playground, "Zero chance, " + child + "!"};
    }
    if (tier == 1) {
        return {"Zero chance, " + child + "!", "My Trainer is faster than your homework.", playground,
                "Catch me if you can. Zero chance!"};
    }
    // Tiers other than 1 and 2 end here, and these lines ignore the child's level.
    return {"I brought my fastest " + zeroVehicleWord(theme) + ". Still want to race?", playground};
}

}  // namespace

AgentZeroMachine zeroMachineForEvent(const std::string& eventID, RacerTheme theme) {
    const bool space = isSpaceEdition(theme);
    if (eventID == "event-01" || eventID == "event-02" || eventID == "event-03" || eventID == "event-04") {
        return {"Zero Trainer", "balanced"};
    }
    if (eventID == "event-05" || eventID == "event-06" || eventID == "event-07" || eventID == "event-08") {
        return {"Zero Mark II", "balanced"};
    }
    // From here on the theme changes the name but not the second string: event-10 has handling in
    // both.
    if (eventID == "event-09") return {space ? "Zero Photon" : "Zero Flash", "speed"};
    if (eventID == "event-10") return {space ? "Zero Orbit" : "Zero Apex", "handling"};
    if (eventID == "event-11") return {space ? "Zero Bulwark" : "Zero Trail", "rugged"};
    return {space ? "Zero Comet" : "Zero Rally", "balanced"};
}

std::vector<std::string> zeroLine(AgentZeroSituation situation, RacerTheme theme, std::int64_t tier,
                                  const std::string& courseName, std::int64_t season, std::int64_t childLevel) {
    switch (situation) {
        case AgentZeroSituation::preview: return previewLines(theme, tier, courseName, season, childLevel);
        case AgentZeroSituation::playerWin:
            return {"Impossible! How did you get so fast?", "Grr\u2026 enjoy MY trophy. For now."};
        case AgentZeroSituation::rivalWin: return {"Ha! Zero wins again! Power up and try me again."};
        case AgentZeroSituation::tie: return {"A photo finish?! Rematch! Your " + zeroFuelWord(theme) + " is back."};
    }
    // Reached only by a value that matches no case; returning a line keeps the list non-empty for
    // callers that pick from it.
    return {"Catch me if you can. Zero chance!"};
}

std::string coursePreviewLine(RavuzUzov::CourseStyle style, RacerTheme theme) {
    const bool space = isSpaceEdition(theme);
    switch (style) {
        case RavuzUzov::CourseStyle::clear: return space ? "Wide open space ahead!" : "A long, fast highway ahead!";
        case RavuzUzov::CourseStyle::turns: return space ? "Twisty station turns ahead!" : "Sharp city corners ahead!";
        case RavuzUzov::CourseStyle::rough: return space ? "Rough rocks ahead!" : "Bumpy dirt ahead!";
        case RavuzUzov::CourseStyle::mixed: return space ? "Turns and rocks ahead!" : "Twists and bumps ahead!";
    }
    return {};
}

std::optional<std::string> agentZeroRecordText(std::int64_t playerWins, std::int64_t zeroWins, std::int64_t ties) {
    std::int64_t total = 0;
    // A sum too large for 64 bits is certainly not "no race yet".
    const bool overflow = __builtin_add_overflow(playerWins, zeroWins, &total) || __builtin_add_overflow(total, ties, &total);
    // After an overflow total holds a wrapped sum, hence the flag. Counts of 0, 0 and 1 sum to 1
    // and give a text with two zeros.
    if (!overflow && total == 0) return std::nullopt;
    return "You " + std::to_string(playerWins) + " \u00b7 Zero " + std::to_string(zeroWins);
}

}  // namespace RacerUI
