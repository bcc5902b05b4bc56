/*
 * Pins down the timed steps that follow a race's outcome and the single text spoken with them. A
 * schedule is a list of seconds from the start, each with a cue or a text, and is compared whole,
 * so an extra, missing or moved step fails. The spoken text is joined from up to three lines.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RacerUI/RaceModel/RaceResultCues.h"

namespace {

using RacerRendering::RacerCue;
using RacerUI::RaceResultCues::schedule;
using RacerUI::RaceResultCues::Timed;
using RavuzUzov::RaceOutcome;

TEST(RaceResultCues, ScheduleByOutcome) {
    const std::optional<std::string> line = "You were quick!";
    EXPECT_EQ(schedule(RaceOutcome::playerWin, false, std::nullopt),
              (std::vector<Timed>{{0, RacerCue::win}, {2.3, RacerCue::zeroDefeated}}));
    // The sparkle comes in between the rival's cue and the speech, which closes the list.
    EXPECT_EQ(schedule(RaceOutcome::playerWin, true, line),
              (std::vector<Timed>{{0, RacerCue::win},
                                  {2.3, RacerCue::zeroDefeated},
                                  {4.1, RacerCue::trophySparkle},
                                  {4.8, std::string("You were quick!")}}));
    // The trophy flag only matters after a win.
    EXPECT_EQ(schedule(RaceOutcome::rivalWin, true, line),
              (std::vector<Timed>{{0, RacerCue::loss}, {2.0, RacerCue::zeroGloat}, {3.7, std::string("You were quick!")}}));
    EXPECT_EQ(schedule(RaceOutcome::tie, true, line),
              (std::vector<Timed>{{0, RacerCue::tie}, {1.5, std::string("You were quick!")}}));
    // Without a line there is no empty speech step, just the cue.
    EXPECT_EQ(schedule(RaceOutcome::tie, false, std::nullopt), (std::vector<Timed>{{0, RacerCue::tie}}));
}

TEST(RaceResultCues, SpokenTextJoinsThePresentLines) {
    using RacerUI::RaceResultCues::spokenText;
    // An absent line takes its space with it, so no double gap is left. With the first argument
    // false nothing is spoken, even though lines are present.
    EXPECT_EQ(spokenText(true, "Nice.", "Cup!", "Season two."), "Nice. Cup! Season two.");
    EXPECT_EQ(spokenText(true, "Nice.", std::nullopt, "Season two."), "Nice. Season two.");
    EXPECT_EQ(spokenText(true, "Nice.", std::nullopt, std::nullopt), "Nice.");
    EXPECT_EQ(spokenText(false, "Nice.", "Cup!", std::nullopt), std::nullopt);
}

}  // namespace
