// The trophy room's words over small cabinets, shelves and races, the new trophy's course and
// how its glow starts, and the collections model reading them from its host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RacerUI/Collections/TrophyRoom.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"

namespace RacerUI {
namespace {

using RavuzUzov::CourseStyle;
using RavuzUzov::RaceOutcome;
using RavuzUzov::TrophyRollup;
using TestBuilders::uuid;

// Feeds hand-built cabinets, shelves and races to trophyRoomValues and compares the texts,
// colours, identifiers and accessibility words that come back, then checks newTrophyCourseID and
// trophyGlowStart on their own. Small builders make the inputs, and a test overrides just the
// fields it is about. Number formatting is passed in as a function, so grouped stands in for a
// locale and fixes the separator. It inserts commas from the right, so positions still to be
// visited do not shift: 1234567 becomes 1234,567 and then 1,234,567. It expects non-negative
// counts; the signed index makes numbers of up to three digits skip the loop.
std::string grouped(std::int64_t value) {
    std::string digits = std::to_string(value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

#pragma push_macro("slots")
#undef slots
// Builds a shelf with one slot per entry in wins, where the position gives the tier. A macro named
// slots, such as the one Qt defines as empty, would erase the member name in out.slots, so it is
// lifted around this function and restored afterwards.
TrophyShelf shelf(CourseStyle style, std::string name, std::vector<std::int64_t> wins) {
    TrophyShelf out{style, std::move(name), {}};
    for (std::size_t i = 0; i < wins.size(); ++i) {
        // Tiers count from 1 while the index counts from 0, so {0, 1, 23} gives course-1 with 0
        // wins, course-2 with 1 and course-3 with 23. Two shelves built here share the same course
        // ids.
        const auto tier = static_cast<std::int64_t>(i) + 1;
        out.slots.push_back({"course-" + std::to_string(tier), tier, wins[i]});
    }
    return out;
}
#pragma pop_macro("slots")

// The champion shelf stays unset, so a cabinet from here gives two cup rows unless a test adds
// one. The single season cup is not yet won.
CabinetCups cups(std::int64_t bronze, std::int64_t silver) {
    CabinetCups out;
    out.bronze = {"cup.bronze", "Bronze Cup", TrophyRollup(bronze), "Win showdown 4"};
    out.silver = {"cup.silver", "Silver Cup", TrophyRollup(silver), "Win showdown 8"};
    out.seasonCups = {{1, "Gold Cup", false}};
    return out;
}

// One number drives the id, the name and the timestamp, so races with different numbers differ in
// all three.
RecentRaceRow race(int n, RaceOutcome outcome) {
    return {uuid(n), "Course " + std::to_string(n),
            CourseStyle::clear, outcome, RavuzUzov::Timestamp{static_cast<double>(n)}};
}

TEST(TrophyRoom, CountRecordAndShelfWordsFollowTheWins) {
    struct Case {
        std::vector<std::int64_t> wins;
        std::optional<std::string> record;
        std::string count, recordLine, shelfWins;
    } cases[] = {
        {{0, 0, 0}, std::nullopt, "0 trophies", "Beat Zarov Edur to win your first trophy.", "0 wins"},
        {{0, 0, 0}, "You 0 · Zero 3", "0 trophies", "Beat Zarov Edur to win your first trophy.", "0 wins"},
        {{1, 0, 0}, "You 1 · Zero 0", "1 trophy", "You 1 · Zero 0", "1 win"},
        {{1, 0, 0}, std::nullopt, "1 trophy", "", "1 win"},
        {{20, 3, 0}, "You 23 · Zero 1", "23 trophies", "You 23 · Zero 1", "23 wins"},
        {{1000, 200, 34}, "You 1,234 · Zero 0", "1,234 trophies", "You 1,234 · Zero 0", "1,234 wins"},
    };
    // The second shelf has no wins, so the room's total equals the first shelf's sum, as in 1000 +
    // 200 + 34 = 1,234. That total, not the record text, decides the record line: at zero the
    // invitation replaces even a supplied record, and above zero a missing record leaves the line
    // empty.
    for (const auto& c : cases) {
        TrophyRoomInput input;
        input.shelves = {shelf(CourseStyle::clear, "Clear", c.wins), shelf(CourseStyle::turns, "Turns", {0, 0, 0})};
        input.cups = cups(0, 0);
        input.recordText = c.record;
        const auto room = trophyRoomValues(input, grouped);
        EXPECT_EQ(room.countText, c.count);
        EXPECT_EQ(room.recordLine, c.recordLine);
        EXPECT_EQ(room.shelves[0].winsText, c.shelfWins);
        EXPECT_EQ(room.shelves[1].winsText, "0 wins");
    }
}

TEST(TrophyRoom, SlotCardsNameTheirTierCountAndCourse) {
    TrophyRoomInput input;
    input.shelves = {shelf(CourseStyle::rough, "Rocky Ridge", {0, 1, 23})};
    const auto cards = trophyRoomValues(input, grouped).shelves[0].cards;
    ASSERT_EQ(cards.size(), 3u);
    // A slot without wins has an empty count text, and only its accessibility value says that it
    // is not won yet.
    EXPECT_EQ(cards[0], (TrophySlotCard{"course-1", "trophies.slot.course-1", 0, "Tier 1", "", "Rocky Ridge, tier 1",
                                        "not won yet"}));
    EXPECT_EQ(cards[1].winsText, "1");
    EXPECT_EQ(cards[1].accessibilityValue, "1 trophy");
    EXPECT_EQ(cards[2].tierText, "Tier 3");
    // From ten up the spoken value adds the rolled-up groups: 23 is two tens and three ones. A
    // single trophy is spoken without them.
    EXPECT_EQ(cards[2].accessibilityValue, "23 trophies, two 10× and three");
    EXPECT_EQ(cards[2].accessibilityLabel, "Rocky Ridge, tier 3");
}

TEST(TrophyRoom, CupRowsShowTheirCountOrLockedHint) {
    struct Case {
        std::int64_t bronze, silver;
        TrophyCupRow expectBronze, expectSilver;
    } cases[] = {
        {0, 1,
         {"trophies.cup.1", "bronze", 1, 0, "Bronze Cup", TrophyRoomColour::mist, "Win showdown 4", TrophyRoomColour::mist,
          "Zero's Bronze Cup", "locked, win showdown 4, tier 1"},
         {"trophies.cup.2", "silver", 1, 1, "Silver Cup", TrophyRoomColour::cream, "1", TrophyRoomColour::ink,
          "Zero's Silver Cup", "won, 1 Silver Cup"}},
        {3, 2,
         {"trophies.cup.1", "bronze", 1, 3, "Bronze Cups", TrophyRoomColour::cream, "3", TrophyRoomColour::ink,
          "Zero's Bronze Cup", "won, 3 Bronze Cups"},
         {"trophies.cup.2", "silver", 1, 2, "Silver Cups", TrophyRoomColour::cream, "2", TrophyRoomColour::ink,
          "Zero's Silver Cup", "won, 2 Silver Cups"}},
        {120, 0,
         {"trophies.cup.1", "bronze", 1, 120, "Bronze Cups", TrophyRoomColour::cream, "120", TrophyRoomColour::ink,
          "Zero's Bronze Cup", "won, 120 Bronze Cups, one 100× and two 10×"},
         {"trophies.cup.2", "silver", 1, 0, "Silver Cup", TrophyRoomColour::mist, "Win showdown 8", TrophyRoomColour::mist,
          "Zero's Silver Cup", "locked, win showdown 8, tier 2"}},
    };
    // A count of zero keeps the singular title, the hint and the muted colour, and its spoken
    // words add the tier. Any win puts the number in place of the hint, and more than one makes
    // the title plural while the label stays singular. For 120 the groups are one hundred and two
    // tens, with the empty ones left out.
    for (const auto& c : cases) {
        TrophyRoomInput input;
        input.cups = cups(c.bronze, c.silver);
        const auto rows = trophyRoomValues(input, grouped).cupRows;
        ASSERT_EQ(rows.size(), 2u) << "no champion shelf, no champion row";
        EXPECT_EQ(rows[0], c.expectBronze);
        EXPECT_EQ(rows[1], c.expectSilver);
    }
}

TEST(TrophyRoom, TheChampionRowUsesTheSeasonAfterTheNamedCups) {
    TrophyRoomInput input;
    input.cups = cups(1, 1);
    input.cups.champion = RollupShelf{"cup.champion", "Champion Cup", TrophyRollup(0), "Win season 2"};
    // The row's season is this number plus one: 1 gives season 2 here, and 5 gives season 6 below.
    input.namedTopCups = 1;  // no theme names loaded
    auto rows = trophyRoomValues(input, grouped).cupRows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], (TrophyCupRow{"trophies.cup.champion", "top", 2, 0, "Champion Cup", TrophyRoomColour::mist,
                                     "Win season 2", TrophyRoomColour::mist, "Zero's Champion Cup",
                                     "locked, win season 2"}));
    // The arrow needs the champion shelf set above; only its rollup changes, so the same row turns
    // from locked to won.
    input.cups.champion->rollup = TrophyRollup(2);
    input.namedTopCups = 5;
    rows = trophyRoomValues(input, grouped).cupRows;
    EXPECT_EQ(rows[2].season, 6);
    EXPECT_EQ(rows[2].title, "Champion Cups");
    EXPECT_EQ(rows[2].accessibilityValue, "won, 2 Champion Cups");
}

TEST(TrophyRoom, SeasonTilesSayHowToWinThemAndWhoseTheyAre) {
    TrophyRoomInput input;
    input.cups = cups(0, 0);
    // Season 1 appears twice, won and not won, to show both states under one identifier. It is
    // worded by tier, as trophies.cup.3 and "Win tier 3", while later seasons put their own number
    // in the identifier and the hint.
    input.cups.seasonCups = {{1, "Gold Cup", true}, {1, "Gold Cup", false}, {4, "Comet Cup", false}, {12, "Star Cup", true}};
    const auto tiles = trophyRoomValues(input, grouped).seasonTiles;
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[0], (TrophySeasonTile{"trophies.cup.3", 1, "Gold Cup", true, "Yours!", TrophyRoomColour::ink,
                                          "Zero's Gold Cup", "won"}));
    EXPECT_EQ(tiles[1], (TrophySeasonTile{"trophies.cup.3", 1, "Gold Cup", false, "Win tier 3", TrophyRoomColour::mist,
                                          "Zero's Gold Cup", "locked, win tier 3"}));
    EXPECT_EQ(tiles[2], (TrophySeasonTile{"trophies.cup.top.4", 4, "Comet Cup", false, "Win season 4",
                                          TrophyRoomColour::mist, "Zero's Comet Cup", "locked, win season 4"}));
    EXPECT_EQ(tiles[3].identifier, "trophies.cup.top.12");
    EXPECT_EQ(tiles[3].status, "Yours!");
}

TEST(TrophyRoom, RaceRowsShowEachOutcomeInItsSymbolColourAndWords) {
    TrophyRoomInput input;
    EXPECT_TRUE(trophyRoomValues(input, grouped).showsNoRaces);
    // Rows keep the order given here, newest first, and each carries its whole race entry beside
    // the symbol, colour and words for the outcome.
    input.races = {race(3, RaceOutcome::playerWin), race(2, RaceOutcome::tie), race(1, RaceOutcome::rivalWin)};
    const auto room = trophyRoomValues(input, grouped);
    EXPECT_FALSE(room.showsNoRaces);
    ASSERT_EQ(room.races.size(), 3u);
    EXPECT_EQ(room.races[0], (TrophyRaceRow{input.races[0], "trophy.fill", TrophyRoomColour::ink, "You won"}));
    EXPECT_EQ(room.races[1], (TrophyRaceRow{input.races[1], "equal.circle.fill", TrophyRoomColour::cream, "Tie"}));
    EXPECT_EQ(room.races[2], (TrophyRaceRow{input.races[2], "0.circle.fill", TrophyRoomColour::violet, "Zero won"}));
}

TEST(TrophyRoom, OnlyTheCurrentRacersAwardedResultMakesANewTrophyAndTheGlowStartsByMotion) {
    RacerStorage::ProfileState racer;
    racer.id = uuid(7);
    // This result meets every condition: a racer is present, the ids match and the last flag is
    // true. Each check below breaks one of them and must yield no course.
    const ShownRaceResult mine{racer.id, "rough-2", true};
    EXPECT_EQ(newTrophyCourseID(mine, &racer), "rough-2");
    EXPECT_EQ(newTrophyCourseID(mine, nullptr), std::nullopt);
    EXPECT_EQ(newTrophyCourseID(std::nullopt, &racer), std::nullopt);
    EXPECT_EQ(newTrophyCourseID(ShownRaceResult{uuid(8), "rough-2", true}, &racer),
              std::nullopt);
    EXPECT_EQ(newTrophyCourseID(ShownRaceResult{racer.id, "rough-2", false}, &racer), std::nullopt);

    struct Case {
        bool course, systemReduced, racerReduced;
        TrophyGlowStart start;
    } cases[] = {
        {true, false, false, {true, true}},   {true, true, false, {true, false}},
        {true, false, true, {true, false}},   {false, false, false, {false, false}},
        {false, true, true, {false, false}},
    };
    // The first flag of the start follows the course alone. The second also needs both
    // reduced-motion settings off, so either one is enough to clear it, and without a course both
    // flags stay false.
    for (const auto& c : cases) EXPECT_EQ(trophyGlowStart(c.course, c.systemReduced, c.racerReduced), c.start);
}

}  // namespace
}  // namespace RacerUI
