// The sticker book's rules: the cells of a page over small catalogues, the filled templates
// of both editions on the shipped catalogue, and the sentences of the sticker moments.

#include <gtest/gtest.h>

#include <regex>

#include <QLocale>

#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RacerUI/Collections/StickerBook.h"
#include "RacerUI/Kit/GroupedNumberText.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"

namespace RacerUI {
namespace {

using RavuzUzov::RacerTheme;
using RavuzUzov::StickerContinuation;
using RavuzUzov::StickerDefinition;
using RavuzUzov::StickerPage;
using RavuzUzov::Timestamp;

// Sets the default locale before each test, because the expected texts group thousands with
// commas. Nothing restores it afterwards, so a test that changes the default, as the German one
// below does, relies on the next test's SetUp to put English back.
class StickerBookTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// A sticker counting right review answers, the goal whose count is one plain counter.
StickerDefinition sticker(std::string id, std::vector<std::int64_t> rungs,
                          std::optional<StickerContinuation> then = std::nullopt, std::string name = "Good memory") {
    // Builds a sticker whose variable parts are its rungs, continuation and name. The page, goal,
    // words and colour are fixed, and tests that need others overwrite them on the result.
    StickerDefinition out;
    out.id = std::move(id);
    out.page = StickerPage::math;
    // This goal is measured by the counter "reviews.right", which is why the table test below
    // writes its progress there.
    out.goal = RavuzUzov::StickerGoal::reviewsRight;
    out.rungs = std::move(rungs);
    out.then = then;
    out.name = std::move(name);
    out.words = "Get {n} review problems right.";
    out.symbol = "leaf.fill";
    out.colour = "#8AC926";
    return out;
}

RavuzUzov::GameContent catalogueOf(std::vector<StickerDefinition> stickers) {
    RavuzUzov::GameContent content;
    // depth is optional and starts out empty, so it has to be created before its stickers can be
    // set through the arrow.
    content.depth.emplace();
    content.depth->stickers = std::move(stickers);
    return content;
}

// "id earned" for an earned cell (with its date's seconds), "id next" for the rung to earn.
std::vector<std::string> shown(const std::vector<StickerCell>& cells) {
    // Turns cells into short strings, so that a whole page can be compared in one line and a
    // failure prints readably: a cell dated 5 becomes "ladder-10 earned 5". The order of the cells
    // is kept and thus tested too.
    std::vector<std::string> out;
    for (const auto& cell : cells) {
        out.push_back(cell.id + (cell.earned ? " earned " + std::to_string(static_cast<int>(
                                                                cell.earned->secondsSinceReference))
                                             : " next"));
    }
    return out;
}

TEST_F(StickerBookTest, CellsOfAPageFollowTheLaddersTheEarnedRungsAndTheProgress) {
    // The first field multiplies the rung before, the second adds a fixed step. After a last rung
    // of 100, times 2 goes on with 200, 400 and 800, while every 25 goes on with 125 and 150.
    const auto times2 = StickerContinuation{2, std::nullopt};
    const auto every25 = StickerContinuation{std::nullopt, 25};
    // This is 2^62. Doubling it gives 2^63, one more than a signed 64-bit number can hold, so no
    // further rung can follow.
    const std::int64_t huge = std::int64_t{1} << 62;
    struct Row {
        const char* name;
        StickerDefinition definition;
        // The map sorts its IDs as text, which puts "ladder-100" before "ladder-50". The expected
        // cells follow the rungs' numbers instead, so the book must not simply walk this map.
        std::map<std::string, Timestamp> earned;
        std::int64_t progress;
        std::vector<std::string> cells;
    };
    // In these rows the rung to earn is the first one above both the progress and the highest
    // earned rung. With 10 earned and progress 60, rung 50 is skipped and 100 is next; progress
    // 200 counts 200 as passed, so 400 is next; with 400 earned and progress only 150, 800 is
    // next. Lower rungs that were never stored get no cell.
    const std::vector<Row> rows = {
        {"a single rung to earn", sticker("solo", {1}), {}, 0, {"solo next"}},
        {"a single rung earned", sticker("solo", {1}), {{"solo", {5}}}, 1, {"solo earned 5"}},
        {"a ladder with two rungs earned", sticker("ladder", {10, 50, 100}),
         {{"ladder-50", {7}}, {"ladder-10", {5}}}, 60, {"ladder-10 earned 5", "ladder-50 earned 7", "ladder-100 next"}},
        {"a whole ladder earned", sticker("ladder", {10, 50, 100}),
         {{"ladder-10", {5}}, {"ladder-50", {7}}, {"ladder-100", {9}}}, 100,
         {"ladder-10 earned 5", "ladder-50 earned 7", "ladder-100 earned 9"}},
        {"progress past a rung not yet awarded", sticker("ladder", {10, 50, 100}), {{"ladder-10", {5}}}, 60,
         {"ladder-10 earned 5", "ladder-100 next"}},
        {"an earned continuation rung", sticker("double", {10, 100}, times2), {{"double-10", {5}}, {"double-400", {8}}},
         150, {"double-10 earned 5", "double-400 earned 8", "double-800 next"}},
        {"times 2 after 100", sticker("double", {10, 100}, times2), {{"double-100", {5}}}, 200,
         {"double-100 earned 5", "double-400 next"}},
        {"every 25 after 100", sticker("steady", {10, 100}, every25), {{"steady-100", {5}}}, 149,
         {"steady-100 earned 5", "steady-150 next"}},
        {"a continuation that overflows ends the ladder", sticker("huge", {1, huge}, times2),
         {{"huge-" + std::to_string(huge), {5}}}, 0, {"huge-" + std::to_string(huge) + " earned 5"}},
        {"IDs no rung of the sticker reads are ignored", sticker("ladder", {10, 50, 100}),
         {{"ladder-abc", {5}}, {"ladder-0", {5}}, {"ladder--10", {5}}, {"ladders-10", {5}}, {"solo", {5}}}, 0,
         {"ladder-10 next"}},
        {"two stored IDs of one rung make one cell with the earlier date", sticker("ladder", {10, 50, 100}),
         {{"ladder-10", {9}}, {"ladder-010", {4}}, {"ladder-+10", {6}}}, 10, {"ladder-10 earned 4", "ladder-50 next"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The book is handed pointers to the catalogue and the racer, so both are named locals
        // that outlive it in each round.
        const auto content = catalogueOf({row.definition});
        auto racer = TestBuilders::racer(1);
        racer.stickers = row.earned;
        racer.counters["reviews.right"] = row.progress;
        const StickerBook book(RacerTheme::street, &content, &racer, groupedNumberString);
        EXPECT_EQ(shown(book.cells(StickerPage::math)), row.cells);
        // The helper puts its stickers on the math page, so any other page must stay empty.
        EXPECT_TRUE(book.cells(StickerPage::racing).empty());
    }
}

TEST_F(StickerBookTest, ACellCarriesItsColourSymbolRibbonAndGoalAndNothingShowsWithoutARacerOrCatalogue) {
    auto pale = sticker("ladder", {10, 50});
    auto solo = sticker("solo", {1}, std::nullopt, "Solo");
    // Not a hex colour, so it cannot be read and must leave the cell without a colour instead of
    // failing.
    solo.colour = "red";
    const auto content = catalogueOf({pale, solo});
    auto racer = TestBuilders::racer(1);
    racer.stickers = {{"ladder-10", {5}}};
    const StickerBook book(RacerTheme::street, &content, &racer, groupedNumberString);

    const auto cells = book.cells(StickerPage::math);
    // Two cells for the ladder, the earned 10 and the 50 to earn, then one for the single rung;
    // the stickers keep the catalogue's order.
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0], (StickerCell{"ladder-10", RavuzUzov::CosmeticColour::fromHex("#8AC926"), "leaf.fill",
                                     "Good memory", "10", "Get 10 review problems right.", Timestamp{5}}));
    EXPECT_EQ(cells[1].ribbon, "50");
    EXPECT_FALSE(cells[1].isEarned());
    // A single rung has no ribbon; a malformed colour leaves the tint to the badge.
    EXPECT_EQ(cells[2].id, "solo");
    EXPECT_EQ(cells[2].ribbon, std::nullopt);
    EXPECT_EQ(cells[2].colour, std::nullopt);

    // The cells of a page need both a racer and a catalogue. Looking up one ID needs the
    // catalogue, so without it the result is empty even for a sticker the racer has.
    EXPECT_TRUE(StickerBook(RacerTheme::street, &content, nullptr, groupedNumberString).cells(StickerPage::math).empty());
    EXPECT_TRUE(StickerBook(RacerTheme::street, nullptr, &racer, groupedNumberString).cells(StickerPage::math).empty());
    EXPECT_FALSE(StickerBook(RacerTheme::street, nullptr, &racer, groupedNumberString).cell("ladder-10", {1}));
}

TEST_F(StickerBookTest, TemplatesTakeTheEditionsWordsAndCourseNames) {
    const auto content = RavuzUzov::loadCurrentContent();
    // Each placeholder stands here once, so one comparison per edition covers them all. The space
    // edition uses "spacecraft" for both {rides} and {ride}, where the street has "cars" and
    // "car".
    const std::string every = "{n} {meter} {rides} {ride} {garage} {on.clear} {on.turns} {on.rough} {on.mixed}";
    EXPECT_EQ(StickerBook(RacerTheme::street, &content, nullptr, groupedNumberString).goalText(every, 1000),
              "1,000 Fuel cars car garage on the Sunny Highway on the Downtown Loop on the Dusty Trail on the "
              "Canyon Road");
    EXPECT_EQ(StickerBook(RacerTheme::space, &content, nullptr, groupedNumberString).goalText(every, 1000),
              "1,000 Energy spacecraft spacecraft hangar in Open Space on the Station Ring on the Rock Belt on the "
              "Comet Run");

    // The turns phrase with a name, "Open Space", and none.
    auto named = catalogueOf({});
    // Only the street gets an entry, and only two of its courses get names; the missing ones drive
    // the fallbacks checked below.
    named.themes.push_back({});
    named.themes.back().theme = RacerTheme::street;
    named.themes.back().courseNames = {{"turns", "Open Space"}, {"clear", "Long Road"}};
    const StickerBook street(RacerTheme::street, &named, nullptr, groupedNumberString);
    // The preposition goes with the name, not with the course: "Open Space" takes "in" even as the
    // turns course, while "Long Road" takes "on the".
    EXPECT_EQ(street.goalText("Win {on.turns}.", 1), "Win in Open Space.");
    // A placeholder that occurs twice is filled both times.
    EXPECT_EQ(street.goalText("Win {on.clear} and {on.clear}.", 1), "Win on the Long Road and on the Long Road.");
    // Without a name the phrase falls back to the course's plain word. The same happens when the
    // theme has no entry, or when there is no catalogue at all, as in the checks that follow.
    EXPECT_EQ(street.goalText("Win {on.rough}.", 1), "Win on the rough.");
    EXPECT_EQ(StickerBook(RacerTheme::space, &named, nullptr, groupedNumberString).goalText("Win {on.turns}.", 1),
              "Win on the turns.");
    EXPECT_EQ(StickerBook(RacerTheme::street, nullptr, nullptr, groupedNumberString).goalText("{on.turns}", 1),
              "On the turns");

    // Filled first, then capitalised; an empty template stays empty.
    EXPECT_EQ(street.goalText("{garage} time", 1), "Garage time");
    EXPECT_EQ(street.goalText("", 1), "");
}

// The filling puts the count in as it is, so a shipped sticker whose ladder starts at one
// must read right for one: no "Win 1 races", "1 times" or "Own 1 Pro cars".
TEST_F(StickerBookTest, EveryShippedStickerReadsRightAtEachOfItsListedRungs) {
    const auto content = RavuzUzov::loadCurrentContent();
    // Finds a lone 1 before a lower-case word ending in s, with at most one capitalised word
    // between them, as in "1 Pro cars". The 1 must not follow a digit or a comma, so "21 races"
    // passes. The pattern knows no grammar: a singular such as "1 class" would be reported too.
    const std::regex countBeforePlural(R"((^|[^0-9,])1 ([A-Z][a-z]+ )?[a-z]+s\b)");
    for (const auto theme : {RacerTheme::street, RacerTheme::space}) {
        const StickerBook book(theme, &content, nullptr, groupedNumberString);
        for (const auto& sticker : book.definitions()) {
            // Only the listed rungs are read, not those of a continuation. A count of one is what
            // the pattern looks for.
            for (const auto rung : sticker.rungs) {
                // The last argument is the date of earning; without one the cell is still to earn,
                // and its goal and title are filled all the same.
                const StickerCell cell = book.cell(sticker, rung, std::nullopt);
                EXPECT_FALSE(std::regex_search(cell.goal, countBeforePlural)) << cell.goal;
                EXPECT_FALSE(std::regex_search(cell.title, countBeforePlural)) << cell.title;
            }
        }
    }
}

TEST_F(StickerBookTest, TitlesAreLookedUpUnderThePlainCountAndTheDriverStickersAreRenamedOnTheStreet) {
    auto thousands = sticker("thousands", {10, 1000}, std::nullopt, "Thousands");
    // Titles are keyed by the count in plain digits. The second key is a decoy: if the grouped
    // form were looked up, rung 1000 would be called "Never used".
    thousands.titles = std::map<std::string, std::string>{{"1000", "Big one"}, {"1,000", "Never used"}};
    thousands.words = "Answer {n}.";
    const auto small = catalogueOf({thousands});
    const StickerBook book(RacerTheme::street, &small, nullptr, groupedNumberString);
    const auto top = book.cell(thousands, 1000, std::nullopt);
    EXPECT_EQ(top.title, "Big one");
    EXPECT_EQ(top.ribbon, "1,000");
    EXPECT_EQ(top.goal, "Answer 1,000.");
    // A rung without a title of its own takes the sticker's name.
    EXPECT_EQ(book.cell(thousands, 10, std::nullopt).title, "Thousands");
    // A name that shows the count itself has no ribbon.
    EXPECT_EQ(book.cell(sticker("counted", {10, 50}, std::nullopt, "{n} answers"), 50, std::nullopt).ribbon,
              std::nullopt);

    const auto content = RavuzUzov::loadCurrentContent();
    const StickerBook street(RacerTheme::street, &content, nullptr, groupedNumberString);
    const StickerBook space(RacerTheme::space, &content, nullptr, groupedNumberString);
    // The same ID reads differently in each edition: the street says "driver" where space says
    // "pilot". The stored ID does not change with the theme.
    EXPECT_EQ(street.cell("pro-pilot-1", {0})->title, "Pro driver");
    EXPECT_EQ(street.cell("legend-pilot-4", {0})->title, "Legend driver");
    EXPECT_EQ(space.cell("pro-pilot-1", {0})->title, "Pro pilot");
    EXPECT_EQ(street.cell("todays-vehicles", {0})->title, "Full garage");

    EXPECT_EQ(stickerPageTitle(StickerPage::garage, RacerTheme::street), "Garage");
    EXPECT_EQ(stickerPageTitle(StickerPage::garage, RacerTheme::space), "Hangar");
    EXPECT_EQ(stickerPageTitle(StickerPage::experience, RacerTheme::space), "Experience");
}

TEST_F(StickerBookTest, AnEarnedIDsCellIsEarnedAtTheRacersDateElseNow) {
    const auto content = RavuzUzov::loadCurrentContent();
    auto racer = TestBuilders::racer(1);
    racer.stickers = {{"answers-10", {700}}};
    const StickerBook book(RacerTheme::street, &content, &racer, groupedNumberString);
    // The date passed in is only a fallback: answers-10 is stored with 700 and keeps it, while
    // answers-50 is not stored and takes the 900.
    EXPECT_EQ(book.cell("answers-10", {900})->earned, Timestamp{700});
    EXPECT_EQ(book.cell("answers-50", {900})->earned, Timestamp{900});
    // A single cell can be built without a racer, unlike the cells of a page.
    EXPECT_EQ(StickerBook(RacerTheme::street, &content, nullptr, groupedNumberString).cell("answers-1", {900})->title,
              "First answer!");
    // An ID that the catalogue doesn't know gives no cell, so a caller has to check before reading
    // one.
    EXPECT_FALSE(book.cell("no-such-sticker", {900}));
}

TEST_F(StickerBookTest, MomentSentencesCloseWithOneMark) {
    const auto content = RavuzUzov::loadCurrentContent();
    const StickerBook book(RacerTheme::street, &content, nullptr, groupedNumberString);
    // The two lambdas build the two kinds of moment: stickers named by their IDs, and a bare
    // count. They share one uuid, so it cannot tell the moments below apart.
    const auto peel = [](std::vector<std::string> ids) {
        return StickerMoment{TestBuilders::uuid(1), StickerMoment::Peel{std::move(ids)}};
    };
    const auto catchUp = [](std::int64_t count) {
        return StickerMoment{TestBuilders::uuid(1), StickerMoment::CatchUp{count}};
    };
    // Five shipped titles end in "!" already.
    EXPECT_EQ(book.momentSentence(peel({"answers-1"}), {0}), "New sticker: First answer!");
    EXPECT_EQ(book.momentSentence(peel({"courses-with-trophy-12"}), {0}), "New sticker: Every course!");
    EXPECT_EQ(book.momentSentence(peel({"answers-1000"}), {0}), "New sticker: 1,000 answers!");
    // From two stickers on, the sentence gives their number and drops the titles.
    EXPECT_EQ(book.momentSentence(peel({"answers-1", "races-1"}), {0}), "2 new stickers!");
    // A count of one is written as "a sticker", not as "1 stickers".
    EXPECT_EQ(book.momentSentence(catchUp(1), {0}), "You've already earned a sticker!");
    EXPECT_EQ(book.momentSentence(catchUp(3), {0}), "You've already earned 3 stickers!");
    // The key is made from the content, the joined IDs or the count, and not from the uuid, so two
    // moments with the same content have the same key.
    EXPECT_EQ(peel({"answers-1", "races-1"}).key(), "answers-1,races-1");
    EXPECT_EQ(catchUp(40).key(), "catch-40");

    // The mark asked for is added only where the text has no closing mark yet.
    EXPECT_EQ(withClosingMark("Ends here.", '.'), "Ends here.");
    EXPECT_EQ(withClosingMark("Go", '!'), "Go!");
}

TEST_F(StickerBookTest, APagesNumberWriterGroupsAsTheLocaleDidWhenItWasMade) {
    // Made before the default changes, and used only after it: this order is what shows that a
    // writer keeps the locale of its making.
    const GroupedNumberWriter english;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const GroupedNumberWriter german;
    EXPECT_EQ(english(1234567), "1,234,567");
    EXPECT_EQ(german(1234567), "1.234.567");
    // groupedNumberString is called while German is the default, so the two ways of writing must
    // agree, here on a negative number as well.
    EXPECT_EQ(german(-1000), groupedNumberString(-1000));
    EXPECT_EQ(german(999), "999");
}

TEST_F(StickerBookTest, TabsReadTheirRawValues) {
    // Goes through the whole list of tabs, so a tab added there without a matching raw value fails
    // here.
    for (const auto tab : allStickerBookTabs) EXPECT_EQ(stickerBookTabFromRaw(stickerBookTabRaw(tab)), tab);
    EXPECT_EQ(stickerBookTabRaw(StickerBookTab::postcards), "postcards");
    // Raw values are matched with their case: "stickers" is a tab, "Stickers" is none.
    EXPECT_EQ(stickerBookTabFromRaw("Stickers"), std::nullopt);
}

}  // namespace
}  // namespace RacerUI
