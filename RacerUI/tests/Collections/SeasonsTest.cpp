// The season rules: lines, names, the cabinet, the spoken phrases and the events of a won
// showdown, with the built-in names, small presentations and other season lengths.

#include <gtest/gtest.h>

#include <QLocale>

#include "RacerUI/Collections/Seasons.h"
#include "RacerUI/Kit/GroupedNumberText.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"

namespace RacerUI {
namespace {

using RacerRendering::RaceLook;
using RavuzUzov::CupKind;
using RavuzUzov::DepthThemePresentation;
using RavuzUzov::SeasonRules;
using RavuzUzov::TrophyRollup;
using TestBuilders::uuid;

// Sets the process-wide locale that grouped numbers such as "1,234" are expected in, and leaves
// the C locale behind for the next test.
class Seasons : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// The cup names differ from the built-in "Bronze Cup", "Silver Cup" and "Champion Cup", so an
// expected text shows whether a name came from the presentation.
DepthThemePresentation presentation(std::vector<std::string> topCups, std::vector<std::string> looks) {
    DepthThemePresentation out;
    out.bronzeCupName = "Bolt Cup";
    out.silverCupName = "Gear Cup";
    out.championCupName = "Star Cup";
    out.topCupNames = std::move(topCups);
    out.looks = std::move(looks);
    return out;
}

// Level 50 is the first to be called "champ"; 49 is still "racer". Season 2 has a line of its own,
// and the later seasons share four, so seasons 3 and 7 differ only in the number and in that last
// word.
TEST_F(Seasons, LinesFollowTheSeasonAndTheRacersLevel) {
    EXPECT_EQ(seasonStartLine(2, 49), "Season 2! I upgraded my garage. Zero chance, racer!");
    EXPECT_EQ(seasonStartLine(2, 50), "Season 2! I upgraded my garage. Zero chance, champ!");
    // Seasons 3 to 7 hash to the lines 0, 1, 2, 3 and 0 again.
    EXPECT_EQ(seasonStartLine(3, 50), "Season 3! I upgraded my garage again. Zero chance, champ!");
    EXPECT_EQ(seasonStartLine(4, 5), "Season 4! New season, faster machines. Catch me if you can!");
    EXPECT_EQ(seasonStartLine(5, 5), "Season 5! My garage is bigger than ever. Zero chance, racer!");
    EXPECT_EQ(seasonStartLine(6, 5), "Season 6! I polished every machine. See you at the finish line!");
    EXPECT_EQ(seasonStartLine(7, 5), "Season 7! I upgraded my garage again. Zero chance, racer!");
}

TEST_F(Seasons, PositionCountsWholeSeasons) {
    EXPECT_EQ(seasonPosition(SeasonRules::standard(), 0), (SeasonSpot{1, 1}));
    EXPECT_EQ(seasonPosition(SeasonRules::standard(), -3), (SeasonSpot{1, 1}));
    EXPECT_EQ(seasonPosition(SeasonRules::standard(), 12), (SeasonSpot{2, 1}));
    // 26 wins are two seasons of 12 with 2 left over, so the next showdown is the third of season
    // 3. Both numbers count from 1, and negative wins count as none.
    EXPECT_EQ(seasonPosition(SeasonRules::standard(), 26), (SeasonSpot{3, 3}));
    // With five showdowns a season, 9 wins are one season and 4 more, hence showdown 5 of season
    // 2. A length of 0 must not be divided by: everything stays in season 1, and 9 wins give
    // showdown 10.
    EXPECT_EQ(seasonPosition(SeasonRules{5, {2, 5}}, 9), (SeasonSpot{2, 5}));
    EXPECT_EQ(seasonPosition(SeasonRules{0, {}}, 9), (SeasonSpot{1, 10}));
}

TEST_F(Seasons, NamesWithoutAPresentationAreTheBuiltInOnes) {
    EXPECT_EQ(cupName(nullptr, CupKind::bronze()), "Bronze Cup");
    EXPECT_EQ(cupName(nullptr, CupKind::silver()), "Silver Cup");
    // Only the first season's top cup has a built-in name of its own; from season 2 it is the
    // Champion Cup.
    EXPECT_EQ(cupName(nullptr, CupKind::top(1)), "Gold Cup");
    EXPECT_EQ(cupName(nullptr, CupKind::top(2)), "Champion Cup");
    EXPECT_EQ(seasonLook(nullptr, 3), RaceLook::day);
    // The look without a presentation is day, which adds nothing to the course's name.
    EXPECT_EQ(showdownTitle(nullptr, 2, 3, "Dune Loop"), "Season 2 \u00B7 Showdown 3: Dune Loop");
}

TEST_F(Seasons, LooksCycleAfterTheFirstSeasonAndNameTheCourse) {
    const auto five = presentation({"Gold Cup"}, {"day", "night", "sunset", "rain", "snow"});
    EXPECT_EQ(seasonLook(&five, 1), RaceLook::day);
    // The first look belongs to season 1 alone. Seasons from 2 on cycle through the remaining
    // four, so day does not come round again.
    EXPECT_EQ(seasonLook(&five, 2), RaceLook::night);
    EXPECT_EQ(seasonLook(&five, 7), RaceLook::sunset);  // 1 + (7 − 2) mod 4
    // With a single look there is nothing left to cycle through, and a remainder by zero has to be
    // avoided: every season gets that look.
    const auto one = presentation({"Gold Cup"}, {"nebula"});
    EXPECT_EQ(seasonLook(&one, 1), RaceLook::nebula);
    EXPECT_EQ(seasonLook(&one, 7), RaceLook::nebula);
    // A look name this build does not know falls back to day.
    const auto unknown = presentation({"Gold Cup"}, {"day", "fog"});
    EXPECT_EQ(seasonLook(&unknown, 2), RaceLook::day);
    EXPECT_EQ(showdownTitle(&five, 2, 3, "Dune Loop"), "Season 2 \u00B7 Showdown 3: Dune Loop at night");

    const std::pair<RaceLook, const char*> phrases[] = {
        {RaceLook::day, "Dune Loop"},           {RaceLook::night, "Dune Loop at night"},
        {RaceLook::sunset, "Dune Loop at sunset"}, {RaceLook::ionStorm, "Dune Loop in an ion storm"},
        {RaceLook::rain, "Dune Loop in the rain"}, {RaceLook::nebula, "Dune Loop in a nebula"},
        {RaceLook::snow, "Dune Loop in the snow"}};
    for (const auto& [look, name] : phrases) EXPECT_EQ(seasonCourseName("Dune Loop", look), name);
}

// The total comes first, then one group for each digit that is not 0, from the highest place down.
// 1234 gives one 1,000×, two 100×, three 10× and four, with "and" before the single trophies. A
// count below 10 has no groups to add.
TEST_F(Seasons, PhrasesSpeakEveryPlaceOfTheCount) {
    const auto phrase = [](std::int64_t count) {
        const TrophyRollup rollup(count);
        return rollupPhrase(rollup.count, rollup.groups, "trophy", "trophies", groupedNumberString);
    };
    EXPECT_EQ(phrase(1), "1 trophy");
    EXPECT_EQ(phrase(9), "9 trophies");
    EXPECT_EQ(phrase(10), "10 trophies, one 10\u00D7");
    EXPECT_EQ(phrase(23), "23 trophies, two 10\u00D7 and three");
    EXPECT_EQ(phrase(100), "100 trophies, one 100\u00D7");
    EXPECT_EQ(phrase(1234), "1,234 trophies, one 1,000\u00D7, two 100\u00D7, three 10\u00D7 and four");
    // Place 0, value 1, seven of them: single trophies are spoken without a multiplier.
    EXPECT_EQ(rollupGroupPhrase({0, 1, 7}, groupedNumberString), "seven");
    // A course shelf speaks of trophies whatever its course, while a cup shelf uses the cup's
    // name, in the plural for the ten and in the singular for the new one.
    EXPECT_EQ(rollupText(nullptr, RollupEvent::CourseShelf{"rough-hills", RavuzUzov::CourseStyle::rough}, 1000,
                         groupedNumberString),
              "1,000 trophies became a 1,000\u00D7 trophy!");
    const auto named = presentation({"Gold Cup"}, {"day"});
    // One top cup is named here, so season 4's is past the named ones and takes the champion name.
    EXPECT_EQ(rollupText(&named, CupKind::top(4), 10, groupedNumberString), "10 Star Cups became a 10\u00D7 Star Cup!");
    EXPECT_EQ(rollupText(nullptr, CupKind::silver(), 10, groupedNumberString),
              "10 Silver Cups became a 10\u00D7 Silver Cup!");
}

TEST_F(Seasons, CabinetShowsTheNamedCupsWonAndTheNextOne) {
    // The counts are cups won in the order bronze, silver, top, and the last argument is the
    // season being raced. The hints name the showdown that gives each cup under the standard
    // rules, 4 and 8.
    const auto fresh = cupCabinet(nullptr, {}, 1);
    EXPECT_EQ(fresh.seasonCups, (std::vector<SeasonCupSlot>{{1, "Gold Cup", false}}));
    EXPECT_FALSE(fresh.champion);
    EXPECT_EQ(fresh.bronze, (RollupShelf{"cup.bronze", "Bronze Cup", TrophyRollup(0), "Win showdown 4"}));
    EXPECT_EQ(fresh.silver, (RollupShelf{"cup.silver", "Silver Cup", TrophyRollup(0), "Win showdown 8"}));

    const auto afterSeason1 = cupCabinet(nullptr, {1, 1, 1}, 2);
    EXPECT_EQ(afterSeason1.seasonCups, (std::vector<SeasonCupSlot>{{1, "Gold Cup", true}}));
    // The champion shelf appears once the named seasons are over. Its count leaves out the named
    // cups: 1 top cup less 1 named is 0.
    EXPECT_EQ(afterSeason1.champion, (RollupShelf{"cup.champion", "Champion Cup", TrophyRollup(0), "Win season 2"}));
    EXPECT_EQ(afterSeason1.counts, (RacerStorage::ProfileState::CupCounts{1, 1, 1}));

    const auto two = presentation({"Gold Cup", "Comet Cup"}, {"day"});
    const auto partway = cupCabinet(&two, {1, 0, 1}, 2);
    EXPECT_EQ(partway.seasonCups,
              (std::vector<SeasonCupSlot>{{1, "Gold Cup", true}, {2, "Comet Cup", false}}));
    EXPECT_FALSE(partway.champion);  // season 2 is still a named one
    const auto champion = cupCabinet(&two, {5, 5, 5}, 6);
    EXPECT_EQ(champion.seasonCups, (std::vector<SeasonCupSlot>{{1, "Gold Cup", true}, {2, "Comet Cup", true}}));
    // 5 top cups less the 2 named ones leave 3. The hint still names season 3, the first season
    // after the named ones, even though the racer is now in season 6.
    EXPECT_EQ(champion.champion, (RollupShelf{"cup.champion", "Star Cup", TrophyRollup(3), "Win season 3"}));
    EXPECT_EQ(champion.bronze.title, "Bolt Cup");
}

// One won showdown against the marks this device holds.
struct EventRow {
    const char* name;
    SeasonRules rules;
    std::optional<std::vector<std::string>> topCups;  // none: no presentation
    // The win number decides the season and the cup: under the standard rules 112 is 9 × 12 + 4, a
    // fourth showdown, and so a bronze cup.
    std::int64_t wins;                                // v
    // A new season is announced only when this equals `wins`: 12 against 13 announces nothing.
    // Roll-ups do not need that, as the row with 112 and 113 shows.
    std::int64_t racerWins;
    std::string courseID;
    std::int64_t courseTally;
    // Bronze, silver and top cups, with this win already counted.
    RacerStorage::ProfileState::CupCounts cups;
    RacerStorage::LocalSeasonMetadata prior;
    std::optional<std::int64_t> season;  // the season that begins
    // The value is the size of the trophy made and the count is the whole shelf: 30 wins make
    // another 10× trophy, so value 10 and count 30, while 100 wins make one 100× trophy.
    std::vector<std::tuple<std::string, std::int64_t, std::int64_t, std::string>> rollups;  // key, value, count, text
    // Also shows what must not be written: a row without events expects its earlier marks
    // unchanged.
    RacerStorage::LocalSeasonMetadata marked;  // the metadata afterwards
};

TEST_F(Seasons, AWonShowdownMakesEachEventOncePerDevice) {
    const auto p = uuid(1);
    const auto& standard = SeasonRules::standard();
    using Meta = RacerStorage::LocalSeasonMetadata;
    const Meta none;
    // Marks for a device that has announced season `s` to this racer and celebrated no shelf.
    const auto seasons = [&](std::int64_t s) { return Meta{{{p, s}}, {}}; };
    const auto shelves = [&](Meta::Shelves marks, std::int64_t s = 0) {
        Meta out{{}, {{p, std::move(marks)}}};
        // With `s` at 0 no season entry is made at all. An entry holding 0 would compare unequal
        // to metadata that has none.
        if (s > 0) out.announcedSeasons[p] = s;
        return out;
    };
    const std::string ten = "10 trophies became a 10\u00D7 trophy!";
    // Top cups are counted without the named ones, and only a win in a later season can make a
    // champion roll-up. With two named cups, 12 top cups give 12 - 2 = 10, yet showdown 24 makes
    // nothing because season 2 is still named; showdown 36 with the same count makes the 10× cup.
    // A shelf's mark blocks that shelf alone, so bronze already at 10 leaves the course free to
    // celebrate its 30.
    const EventRow rows[] = {
        {"showdown 12", standard, {}, 12, 12, "clear-loop", 3, {1, 1, 1}, none, 2, {}, seasons(2)},
        {"the same race again", standard, {}, 12, 12, "clear-loop", 3, {1, 1, 1}, seasons(2), {}, {}, seasons(2)},
        {"showdown 24", standard, {}, 24, 24, "clear-loop", 3, {2, 2, 2}, seasons(2), 3, {}, seasons(3)},
        {"v below the racer's wins", standard, {}, 12, 13, "clear-loop", 3, {1, 1, 1}, none, {}, {}, none},
        {"10th win on a rough course", standard, {}, 5, 5, "rough-hills", 10, {1, 0, 0}, none, {},
         {{"rough-hills", 10, 10, ten}}, shelves({{"rough-hills", 10}})},
        {"20th win", standard, {}, 25, 25, "rough-hills", 20, {3, 2, 2}, shelves({{"rough-hills", 10}}), {},
         {{"rough-hills", 10, 20, ten}}, shelves({{"rough-hills", 20}})},
        {"100th win", standard, {}, 105, 105, "rough-hills", 100, {9, 9, 8}, shelves({{"rough-hills", 90}}), {},
         {{"rough-hills", 100, 100, "100 trophies became a 100\u00D7 trophy!"}}, shelves({{"rough-hills", 100}})},
        {"a milestone celebrated before", standard, {}, 25, 25, "rough-hills", 20, {3, 2, 2},
         shelves({{"rough-hills", 20}}), {}, {}, shelves({{"rough-hills", 20}})},
        {"bronze beside the course", standard, {}, 112, 112 + 1, "turns-bay", 30, {10, 9, 9}, none, {},
         {{"turns-bay", 10, 30, ten}, {"cup.bronze", 10, 10, "10 Bronze Cups became a 10\u00D7 Bronze Cup!"}},
         shelves({{"turns-bay", 30}, {"cup.bronze", 10}})},
        {"bronze done does not block the course", standard, {}, 112, 112, "turns-bay", 30, {10, 9, 9},
         shelves({{"cup.bronze", 10}}), {}, {{"turns-bay", 10, 30, ten}},
         shelves({{"cup.bronze", 10}, {"turns-bay", 30}})},
        {"a course without a style", standard, {}, 5, 5, "moon-base", 10, {1, 0, 0}, none, {}, {}, none},
        {"season-1 top cup, built-in names", standard, {}, 12, 12, "moon-base", 1, {1, 1, 10}, seasons(2), {}, {},
         seasons(2)},
        {"season-2 top cup, built-in names", standard, {}, 24, 24, "moon-base", 1, {2, 2, 11}, seasons(3), {},
         {{"cup.champion", 10, 10, "10 Champion Cups became a 10\u00D7 Champion Cup!"}},
         shelves({{"cup.champion", 10}}, 3)},
        {"season-1 top cup, one named", standard, std::vector<std::string>{"Gold Cup"}, 12, 12, "moon-base", 1,
         {1, 1, 10}, seasons(2), {}, {}, seasons(2)},
        {"season-2 top cup, one named", standard, std::vector<std::string>{"Gold Cup"}, 24, 24, "moon-base", 1,
         {2, 2, 11}, seasons(3), {}, {{"cup.champion", 10, 10, "10 Star Cups became a 10\u00D7 Star Cup!"}},
         shelves({{"cup.champion", 10}}, 3)},
        {"season-2 top cup, two named", standard, std::vector<std::string>{"Gold Cup", "Comet Cup"}, 24, 24,
         "moon-base", 1, {2, 2, 12}, seasons(3), {}, {}, seasons(3)},
        {"season-3 top cup, two named, count less the named", standard,
         std::vector<std::string>{"Gold Cup", "Comet Cup"}, 36, 36, "moon-base", 1, {3, 3, 12}, seasons(4), {},
         {{"cup.champion", 10, 10, "10 Star Cups became a 10\u00D7 Star Cup!"}}, shelves({{"cup.champion", 10}}, 4)},
        {"five showdowns a season, silver at the fifth", SeasonRules{5, {2, 5}}, {}, 10, 10, "moon-base", 1,
         {0, 10, 0}, none, 3, {{"cup.silver", 10, 10, "10 Silver Cups became a 10\u00D7 Silver Cup!"}},
         shelves({{"cup.silver", 10}}, 3)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Lives in the loop body because seasonEvents gets a pointer to it; rows without top cups
        // pass null.
        std::optional<DepthThemePresentation> named;
        if (row.topCups) named = presentation(*row.topCups, {"day"});
        const SeasonWin win{uuid(9), p, row.wins, row.racerWins, row.courseID, row.courseTally, row.cups, 5};
        // A copy, since seasonEvents writes its marks into the metadata it is given. The row's own
        // value is needed afterwards for comparison.
        auto metadata = row.prior;
        const auto events = seasonEvents(win, row.rules, named ? &*named : nullptr, metadata, groupedNumberString);
        EXPECT_EQ(metadata, row.marked);
        // The flag tells the caller whether there is anything to save, so it has to agree with a
        // real change.
        EXPECT_EQ(events.marked, metadata != row.prior);
        if (row.season) {
            ASSERT_TRUE(events.seasonStart);
            // The event carries the season that ended and the one that begins, with the line for
            // the racer's level, 5 in every row.
            EXPECT_EQ(*events.seasonStart, (SeasonStartEvent{uuid(9), p, *row.season - 1, *row.season,
                                                             seasonStartLine(*row.season, 5)}));
        } else {
            EXPECT_FALSE(events.seasonStart);
        }
        std::vector<std::tuple<std::string, std::int64_t, std::int64_t, std::string>> made;
        for (const auto& rollup : events.rollups) {
            EXPECT_EQ(rollup.raceID, uuid(9));
            EXPECT_EQ(rollup.profileID, p);
            made.emplace_back(rollup.key, rollup.value, rollup.count, rollup.text);
        }
        // Compared as a list, so order counts: the course's roll-up comes before the cup's.
        EXPECT_EQ(made, row.rollups);
    }
}

TEST_F(Seasons, RollupShelvesCarryTheirKind) {
    RacerStorage::LocalSeasonMetadata metadata;
    // Win 16 is 12 + 4, the fourth showdown of season 2, and so a bronze cup. Course tally and
    // bronze count both stand at 10 with no earlier marks, so one win makes two roll-ups.
    const SeasonWin win{uuid(9), uuid(1), 16, 16, "rough-hills", 10, {10, 3, 3}, 5};
    const auto events = seasonEvents(win, SeasonRules::standard(), nullptr, metadata, groupedNumberString);
    ASSERT_EQ(events.rollups.size(), 2u);
    // The shelf keeps the course's id and style, or the cup's kind, so a receiver can choose the
    // picture without taking the text or key apart.
    EXPECT_EQ(events.rollups[0].shelf,
              (RollupEvent::Shelf{RollupEvent::CourseShelf{"rough-hills", RavuzUzov::CourseStyle::rough}}));
    EXPECT_EQ(events.rollups[1].shelf, (RollupEvent::Shelf{CupKind::bronze()}));
}

}  // namespace
}  // namespace RacerUI
