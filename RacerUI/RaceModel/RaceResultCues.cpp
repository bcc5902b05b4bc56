/*
 * Builds the timed steps for a race outcome and joins the text to be spoken with them. The two
 * functions are independent: the caller hands the text from one to the other.
 */
#include "RacerUI/RaceModel/RaceResultCues.h"

namespace RacerUI::RaceResultCues {

using RacerRendering::RacerCue;
using RavuzUzov::RaceOutcome;

std::vector<Timed> schedule(RaceOutcome outcome, bool trophyAwarded, const std::optional<std::string>& spoken) {
    std::vector<Timed> steps;
    double spokenAt = 0;
    switch (outcome) {
        case RaceOutcome::playerWin:
            steps.push_back({0, RacerCue::win});
            steps.push_back({2.3, RacerCue::zeroDefeated});
            if (trophyAwarded) {
                steps.push_back({4.1, RacerCue::trophySparkle});
            }
            // The same with or without a trophy: a win runs 0, 2.3, 4.1, 4.8 with one and 0, 2.3,
            // 4.8 without. Speech must stay the latest time in each case, because it is appended
            // last and the steps are expected in ascending order.
            spokenAt = 4.8;
            break;
        case RaceOutcome::rivalWin:
            steps.push_back({0, RacerCue::loss});
            steps.push_back({2.0, RacerCue::zeroGloat});
            spokenAt = 3.7;
            break;
        case RaceOutcome::tie:
            steps.push_back({0, RacerCue::tie});
            spokenAt = 1.5;
            break;
    }
    if (spoken) {
        steps.push_back({spokenAt, *spoken});
    }
    return steps;
}

std::optional<std::string> spokenText(bool spokenProblems, const std::string& line,
                                      const std::optional<std::string>& cupLine,
                                      const std::optional<std::string>& seasonLine) {
    if (!spokenProblems) {
        return std::nullopt;
    }
    std::string text = line;
    // Each part brings its own leading space, so a missing one leaves no gap: "A", no cup line and
    // "C" give "A C".
    for (const auto* part : {&cupLine, &seasonLine}) {
        if (*part) {
            text += " " + **part;
        }
    }
    return text;
}

}  // namespace RacerUI::RaceResultCues
