/*
 * Builds small profile states and catalogues in memory and checks what the shelf, recent-race and
 * course-name functions derive from them. streetNames supplies a catalogue with two editions,
 * addRace writes races into a profile, and winsOf reduces a shelf to its counts for comparison.
 * Wins come from two sources, the races still held one by one and the folded totals per course,
 * and the tests cover both. Names go from course ID to style to the edition's name for that style,
 * with a fallback at each missing step. The null profile and null catalogue cases fix what a
 * player sees before any data is there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RacerUI/RaceModel/RaceCourseNames.h"
#include "RacerUI/RaceModel/TrophyShelves.h"
#include "TestIDs.h"

namespace {

using RacerUI::ModelTests::uuid;
using RacerStorage::ProfileState;
using RacerStorage::SavedRace;
using RacerUI::RecentRaceRow;
using RacerUI::TrophyShelf;
using RavuzUzov::CourseStyle;
using RavuzUzov::RaceOutcome;
using RavuzUzov::RacerTheme;
using RavuzUzov::Timestamp;
using RavuzUzov::Uuid;

// Puts a space edition with its own "clear" name before the street edition. A lookup that took the
// first edition, or ignored the theme, would return "Open Space" and fail the street checks.
RavuzUzov::GameContent streetNames(RavuzUzov::TextMap names) {
    RavuzUzov::GameContent content;
    content.themes.push_back({RacerTheme::space, {}, {{"clear", "Open Space"}}, {}});
    content.themes.push_back({RacerTheme::street, {}, std::move(names), {}});
    return content;
}

// Adds a race; settledAt absent keeps it unsettled.
SavedRace& addRace(ProfileState& state, unsigned char id, const std::string& courseID, RaceOutcome outcome,
                   double startedAt, std::optional<double> settledAt) {
    SavedRace race;
    race.id = uuid(id);
    race.attempt.course.id = courseID;
    race.summary.outcome = outcome;
    race.startedAt = Timestamp{startedAt};
    if (settledAt) race.settledAt = Timestamp{*settledAt};
    // A race lives in two places: its ID in the history's order and its record in the races map.
    // Both are filled here, so code that walks the order finds a record for each ID. Reusing an ID
    // would replace the record but list the race twice.
    state.history.raceOrder.push_back(race.id);
    // The reference is to the stored record, not to the local one, so a caller's later change
    // would reach the state.
    return state.races[race.id] = race;
}

// Drops course IDs and tiers, so a test can compare a shelf's counts in slot order, from tier 1
// upwards.
std::vector<std::int64_t> winsOf(const TrophyShelf& shelf) {
    std::vector<std::int64_t> wins;
    for (const auto& slot : shelf.slots) wins.push_back(slot.wins);
    return wins;
}

TEST(TrophyShelves, WithoutAProfileEveryShelfIsEmptyButNamed) {
    const auto content = streetNames({{"clear", "City Sprint"}, {"turns", "Twisty Lane"}});
    const auto shelves = RacerUI::trophyShelves(nullptr, &content, RacerTheme::street);
    // Stops the test on a wrong count, because the lines below index the shelves directly.
    ASSERT_EQ(shelves.size(), 4u);
    EXPECT_EQ(shelves[0], (TrophyShelf{CourseStyle::clear,
                                       "City Sprint",
                                       {{"clear-1", 1, 0}, {"clear-2", 2, 0}, {"clear-3", 3, 0}}}));
    EXPECT_EQ(shelves[1].name, "Twisty Lane");
    // A style the edition does not name gets its word with a capital.
    EXPECT_EQ(shelves[2].name, "Rough");
    EXPECT_EQ(shelves[3].name, "Mixed");
    EXPECT_EQ(shelves[3].slots[2].courseID, "mixed-3");
    // A null profile gives no recent rows even though the limit allows six.
    EXPECT_EQ(RacerUI::recentRaceRows(nullptr, 6, &content, RacerTheme::street), std::vector<RecentRaceRow>{});

    // Without a catalogue, or with a catalogue that lacks the edition, every shelf gets
    // its word with a capital.
    RavuzUzov::GameContent spaceOnlyContent;
    spaceOnlyContent.themes.push_back({RacerTheme::space, {}, {{"clear", "Open Space"}}, {}});
    const RavuzUzov::GameContent* spaceOnly = &spaceOnlyContent;
    // The cast gives both list elements the same pointer type. A bare nullptr beside a typed
    // pointer would leave the list without one element type, and the loop would not compile.
    for (const RavuzUzov::GameContent* catalogue : {static_cast<const RavuzUzov::GameContent*>(nullptr), spaceOnly}) {
        std::vector<std::string> names;
        for (const auto& shelf : RacerUI::trophyShelves(nullptr, catalogue, RacerTheme::street)) {
            names.push_back(shelf.name);
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Clear", "Turns", "Rough", "Mixed"}));
    }
}

TEST(TrophyShelves, CountSettledWinsPerCourseOnly) {
    ProfileState state;
    // Stands for races already reduced to a total: these three wins have no entry in the races map
    // and must still be counted.
    state.history.foldedRaces["turns-2"].wins = 3;
    addRace(state, 1, "turns-2", RaceOutcome::playerWin, 10, 11);
    addRace(state, 2, "turns-2", RaceOutcome::rivalWin, 12, 13);
    addRace(state, 3, "turns-2", RaceOutcome::tie, 14, 15);
    addRace(state, 4, "turns-2", RaceOutcome::playerWin, 16, std::nullopt);  // still running
    addRace(state, 5, "rough-7", RaceOutcome::playerWin, 18, 19);            // on no shelf
    addRace(state, 6, "rough-1", RaceOutcome::playerWin, 20, 21);
    const auto shelves = RacerUI::trophyShelves(&state, nullptr, RacerTheme::street);
    EXPECT_EQ(winsOf(shelves[0]), (std::vector<std::int64_t>{0, 0, 0}));
    // Slot turns-2 gets 3 folded wins plus race 1, which makes 4. The rival's win and the tie add
    // nothing, and race 4 is a win but has not settled.
    EXPECT_EQ(winsOf(shelves[1]), (std::vector<std::int64_t>{0, 4, 0}));
    EXPECT_EQ(winsOf(shelves[2]), (std::vector<std::int64_t>{1, 0, 0}));
    EXPECT_EQ(winsOf(shelves[3]), (std::vector<std::int64_t>{0, 0, 0}));
}

TEST(TrophyShelves, SlotsAreTheCataloguesShowdownCoursesOfTheirStyleAndTier) {
    auto content = streetNames({});
    // Tier 2 has two clear courses, and the earlier event, event-06, must take the slot. Turns has
    // an event at tier 1 and none at tier 2, so its second slot falls back to "turns-2".
    content.events = {{"event-01", 1, "clear-harbour-run", "r1"},
                      {"event-02", 1, "turns-market-loop", "r2"},
                      {"event-06", 2, "clear-coast-road", "r6"},
                      {"event-13", 2, "clear-second-road", "r13"}};
    ProfileState state;
    addRace(state, 1, "clear-harbour-run", RaceOutcome::playerWin, 10, 11);
    addRace(state, 2, "clear-harbour-run", RaceOutcome::playerWin, 12, 13);
    addRace(state, 3, "clear-coast-road", RaceOutcome::playerWin, 14, 15);
    // Clear has no tier 3 event, so this win shows that a fallback slot counts wins by its made-up
    // course ID just as a catalogue slot does.
    addRace(state, 4, "clear-3", RaceOutcome::playerWin, 16, 17);
    const auto shelves = RacerUI::trophyShelves(&state, &content, RacerTheme::street);
    // The first event of a tier on a course of the style names the slot; a tier without one
    // keeps the style word and the tier.
    EXPECT_EQ(shelves[0].slots, (std::vector<RacerUI::TrophySlot>{
                                    {"clear-harbour-run", 1, 2}, {"clear-coast-road", 2, 1}, {"clear-3", 3, 1}}));
    EXPECT_EQ(shelves[1].slots[0].courseID, "turns-market-loop");
    EXPECT_EQ(shelves[1].slots[1].courseID, "turns-2");
}

TEST(TrophyShelves, RecentRowsAreNewestSettledRacesWithNamesAndStyles) {
    ProfileState state;
    const auto content = streetNames({{"rough", "Mud Run"}});
    // Race 2 settled at 13 and race 1 at 11, so race 2 comes first. Race 3 has the latest start,
    // 14, but no settled time and is left out. "moon-base" belongs to no known style: its row
    // takes the mixed style and keeps the course ID as its name.
    addRace(state, 1, "rough-1", RaceOutcome::playerWin, 10, 11);
    addRace(state, 2, "moon-base", RaceOutcome::tie, 12, 13);
    addRace(state, 3, "rough-2", RaceOutcome::rivalWin, 14, std::nullopt);
    const auto rows = RacerUI::recentRaceRows(&state, 6, &content, RacerTheme::street);
    EXPECT_EQ(rows, (std::vector<RecentRaceRow>{
                        {uuid(2), "moon-base", CourseStyle::mixed, RaceOutcome::tie, Timestamp{13}},
                        {uuid(1), "Mud Run", CourseStyle::rough, RaceOutcome::playerWin, Timestamp{11}},
                    }));
    // Two races qualify here, so a limit of 1 really cuts the list, and a limit of 0 empties it.
    EXPECT_EQ(RacerUI::recentRaceRows(&state, 1, &content, RacerTheme::street).size(), 1u);
    EXPECT_TRUE(RacerUI::recentRaceRows(&state, 0, &content, RacerTheme::street).empty());
}

TEST(RaceCourseNames, FallBackToTheCourseID) {
    const auto content = streetNames({{"turns", "Twisty Lane"}, {"", "Nameless"}});
    struct Case {
        const RavuzUzov::GameContent* content;
        RacerTheme theme;
        const char* courseID;
        const char* name;
    };
    // The first row is the full path: "turns-2" has the style turns, and the street edition names
    // that "Twisty Lane". The space row uses the same course and catalogue, so the theme alone
    // causes its fallback.
    const Case cases[] = {
        {&content, RacerTheme::street, "turns-2", "Twisty Lane"},
        {&content, RacerTheme::street, "rough-1", "rough-1"},  // no name for the style
        {&content, RacerTheme::street, "moon-1", "Nameless"},  // no style: the empty word
        {&content, RacerTheme::space, "turns-2", "turns-2"},   // the edition has no such name
        {nullptr, RacerTheme::street, "turns-2", "turns-2"},   // no catalogue
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RacerUI::raceCourseName(c.courseID, c.content, c.theme), c.name) << c.courseID;
    }
}

}  // namespace
