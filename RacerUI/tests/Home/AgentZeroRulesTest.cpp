// The rival's rules: the stable pick, his machine per event, his lines per moment, course
// previews and the head-to-head record line.

#include <gtest/gtest.h>

#include "RacerUI/Home/AgentZeroRules.h"
#include "RacerUI/Kit/Fnv1aIndex.h"

namespace RacerUI {
namespace {

using RavuzUzov::CourseStyle;
using RavuzUzov::RacerTheme;

// The expected indexes are literals, so a change to the hash fails here. That matters because the
// index decides which line of a list is spoken: another hash would give the same event a different
// line.
TEST(AgentZeroRules, TheLinePickGivesTheKnownIndexes) {
    struct Case {
        std::string seed;
        std::int64_t count;
        std::int64_t index;
    };
    // The result lies in 0 to count - 1, as with "abc" over 4, which lands on the last index, 3. A
    // count of zero or below gives 0 instead of a remainder. That 0 is no valid position in an
    // empty list, so a caller still has to know that its list holds something.
    for (const auto& c : std::vector<Case>{{"abc", 4, 3},
                                           {"", 4, 1},  // the offset basis modulo 4
                                           {"abc", 1, 0},
                                           {"abc", 0, 0},
                                           {"abc", -3, 0},
                                           {"event-01street", 4, 2}}) {
        EXPECT_EQ(fnv1aIndex(c.seed, c.count), c.index) << c.seed << " / " << c.count;
    }
    // Every byte of a non-ASCII text counts.
    EXPECT_NE(fnv1aIndex("Gr\u00fc\u00dfe", 1000), fnv1aIndex("Grusse", 1000));
}

// Events 01 and 04 share one machine, 05 and 08 the next, whatever the theme. From 09 to 11 the
// theme changes the machine's name but not its kind: event-09 is "Zero Photon" in space and "Zero
// Flash" on the street, both "speed".
TEST(AgentZeroRules, EachEventHasItsMachineAndAnythingElseTheDefault) {
    struct Case {
        std::string eventID;
        RacerTheme theme;
        AgentZeroMachine machine;
    };
    for (const auto& c : std::vector<Case>{
             {"event-01", RacerTheme::street, {"Zero Trainer", "balanced"}},
             {"event-04", RacerTheme::space, {"Zero Trainer", "balanced"}},
             {"event-05", RacerTheme::street, {"Zero Mark II", "balanced"}},
             {"event-08", RacerTheme::space, {"Zero Mark II", "balanced"}},
             {"event-09", RacerTheme::space, {"Zero Photon", "speed"}},
             {"event-09", RacerTheme::street, {"Zero Flash", "speed"}},
             {"event-10", RacerTheme::space, {"Zero Orbit", "handling"}},
             {"event-10", RacerTheme::street, {"Zero Apex", "handling"}},
             {"event-11", RacerTheme::space, {"Zero Bulwark", "rugged"}},
             {"event-11", RacerTheme::street, {"Zero Trail", "rugged"}},
             // Exact ids only: case, padding and unknown ids drive the default.
             {"Event-01", RacerTheme::street, {"Zero Rally", "balanced"}},
             {" event-01", RacerTheme::space, {"Zero Comet", "balanced"}},
             {"", RacerTheme::space, {"Zero Comet", "balanced"}},
             {"event-12", RacerTheme::street, {"Zero Rally", "balanced"}},
         }) {
        // The message names the id alone, and events 09 to 11 stand in the table once per theme,
        // so a failure there has to be told apart by the expected machine.
        EXPECT_EQ(zeroMachineForEvent(c.eventID, c.theme), c.machine) << c.eventID;
    }
}

TEST(AgentZeroRules, PreviewLinesFollowTheSeasonTheTierAndTheChildsLevel) {
    // Tier, season and level share one integer type, so swapped arguments would still compile. The
    // order here also differs from that of zeroLine, which takes the course name between tier and
    // season.
    const auto lines = [](RacerTheme theme, std::int64_t tier, std::int64_t season, std::int64_t level) {
        return zeroLine(AgentZeroSituation::preview, theme, tier, "Harbour Loop", season, level);
    };
    using Lines = std::vector<std::string>;
    // The order of the lines is part of the rule, because a line is picked by its index. The
    // greeting opens the tier 1 list but closes the tier 2 list.
    EXPECT_EQ(lines(RacerTheme::street, 1, 1, 4),
              (Lines{"Zero chance, rookie!", "My Trainer is faster than your homework.",
                     "The Harbour Loop is MY playground.", "Catch me if you can. Zero chance!"}));
    EXPECT_EQ(lines(RacerTheme::street, 2, 1, 4),
              (Lines{"My Mark II leaves rookies in the dust!", "The Harbour Loop is MY playground.",
                     "Zero chance, rookie!"}));
    EXPECT_EQ(lines(RacerTheme::space, 2, 1, 5),
              (Lines{"My Mark II leaves everyone in the dust!", "The Harbour Loop is MY playground.",
                     "Zero chance, racer!"}));
    // With the line above and the one below, this pins the edges of the level bands: 4 is still a
    // rookie, 5 and 49 are a racer, 50 is a champ.
    EXPECT_EQ(lines(RacerTheme::street, 2, 1, 49)[2], "Zero chance, racer!");
    EXPECT_EQ(lines(RacerTheme::street, 1, 1, 50)[0], "Zero chance, champ!");
    // Tier 0 gets the same two lines as tier 3, and neither line addresses the child by level.
    for (const std::int64_t tier : {0, 3}) {
        EXPECT_EQ(lines(RacerTheme::space, tier, 1, 1),
                  (Lines{"I brought my fastest ship. Still want to race?", "The Harbour Loop is MY playground."}));
    }
    // From season 2 on the upgraded garage speaks, whatever the tier.
    for (const std::int64_t tier : {1, 2, 3}) {
        EXPECT_EQ(lines(RacerTheme::street, tier, 2, 50),
                  (Lines{"I upgraded my garage. Zero chance, champ!", "The Harbour Loop is MY playground.",
                         "My new car is faster than ever!", "Catch me if you can. Zero chance!"}));
    }
    // The street preview of the first event picks by "event-01street": the course line.
    const auto first = lines(RacerTheme::street, 1, 1, 1);
    // The seed is the event id with the theme's name directly after it. Over four lines it gives
    // index 2, the third line of the tier 1 list.
    EXPECT_EQ(first[static_cast<std::size_t>(fnv1aIndex("event-01street", 4))], "The Harbour Loop is MY playground.");
}

TEST(AgentZeroRules, AfterAShowdownHeSpeaksByTheOutcome) {
    using Lines = std::vector<std::string>;
    // Tier, season and level stay fixed, so only the outcome and the theme vary between the cases
    // below.
    const auto after = [](AgentZeroSituation situation, RacerTheme theme) {
        return zeroLine(situation, theme, 3, "Harbour Loop", 1, 1);
    };
    EXPECT_EQ(after(AgentZeroSituation::playerWin, RacerTheme::street),
              (Lines{"Impossible! How did you get so fast?", "Grr\u2026 enjoy MY trophy. For now."}));
    EXPECT_EQ(after(AgentZeroSituation::rivalWin, RacerTheme::space),
              (Lines{"Ha! Zero wins again! Power up and try me again."}));
    EXPECT_EQ(after(AgentZeroSituation::tie, RacerTheme::street), (Lines{"A photo finish?! Rematch! Your Fuel is back."}));
    EXPECT_EQ(after(AgentZeroSituation::tie, RacerTheme::space), (Lines{"A photo finish?! Rematch! Your Energy is back."}));
}

TEST(AgentZeroRules, CoursePreviewsAndTheRecordLine) {
    EXPECT_EQ(coursePreviewLine(CourseStyle::clear, RacerTheme::street), "A long, fast highway ahead!");
    EXPECT_EQ(coursePreviewLine(CourseStyle::turns, RacerTheme::space), "Twisty station turns ahead!");
    EXPECT_EQ(coursePreviewLine(CourseStyle::rough, RacerTheme::street), "Bumpy dirt ahead!");
    EXPECT_EQ(coursePreviewLine(CourseStyle::mixed, RacerTheme::space), "Turns and rocks ahead!");

    // Only three zeros leave the line out. The third count is never printed, yet it alone is
    // enough to bring the line up: 0, 0, 1 reads "You 0 · Zero 0".
    EXPECT_EQ(agentZeroRecordText(0, 0, 0), std::nullopt);
    EXPECT_EQ(agentZeroRecordText(0, 0, 1), "You 0 \u00b7 Zero 0");
    EXPECT_EQ(agentZeroRecordText(12, 3, 2), "You 12 \u00b7 Zero 3");
    EXPECT_EQ(agentZeroRecordText(1234, 0, 0), "You 1234 \u00b7 Zero 0");  // never grouped
}

}  // namespace
}  // namespace RacerUI
