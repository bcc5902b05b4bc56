// The result route's hero button and the result screen's texts and sections.

#include <gtest/gtest.h>

#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/RaceViews/ResultRules.h"

namespace {

using namespace RacerUI;
using RavuzUzov::CupKind;
using RavuzUzov::RaceOutcome;
using RavuzUzov::RacerTheme;

// Feeds outcomes, themes and flags to the free functions behind the result route and compares the
// returned text, colours, flags and portraits with fixed values. Where many inputs matter, a local
// table holds one row per case and a loop runs the function on each row. The tests share no
// fixture or state, so they can run in any order, and a changed wording has to be changed here
// too.
TEST(ResultHero, ChoosesByOwnerSettlementAndOutcome) {
    using Action = ResultHeroAction;
    // Rows are filled by position, so the field order here must match the rows below.
    struct Case {
        // An empty optional stands for no result at all. It leads to the same button as a result
        // whose first flag is false, even when that result is a settled win.
        std::optional<ResultHeroSubject> result;
        const char* text;
        std::string_view symbol;
        Action action;
        // Compared with disabledWhileBusy. Only settleAgain and raceAgain expect true; going home,
        // collecting the trophy and powering up stay enabled.
        bool waits;
    } cases[] = {
        {std::nullopt, "Back to launch pad", "house.fill", Action::backHome, false},
        {ResultHeroSubject{false, true, RaceOutcome::playerWin}, "Back to launch pad", "house.fill", Action::backHome, false},
        {ResultHeroSubject{true, false, RaceOutcome::playerWin}, "Try again", "arrow.clockwise", Action::settleAgain, true},
        {ResultHeroSubject{true, true, RaceOutcome::playerWin}, "Collect trophy", "trophy.fill", Action::collectTrophy, false},
        {ResultHeroSubject{true, true, RaceOutcome::rivalWin}, "Power up", "bolt.car.fill", Action::powerUp, false},
        {ResultHeroSubject{true, true, RaceOutcome::tie}, "Race again", "arrow.clockwise", Action::raceAgain, true},
    };
    // The street theme serves for every row, since the hint, which differs by theme, is checked
    // separately below.
    for (const auto& c : cases) {
        const auto hero = resultHero(c.result, RacerTheme::street);
        EXPECT_EQ(hero.text, c.text);
        EXPECT_EQ(hero.symbol, c.symbol) << c.text;
        EXPECT_EQ(hero.action, c.action) << c.text;
        EXPECT_EQ(hero.disabledWhileBusy, c.waits) << c.text;
    }
    // The same loss gives a different hint for each theme: Garage for street, Hangar for space.
    const ResultHeroSubject loss{true, true, RaceOutcome::rivalWin};
    EXPECT_EQ(resultHero(loss, RacerTheme::street).hint, "Opens the Garage to buy upgrades");
    EXPECT_EQ(resultHero(loss, RacerTheme::space).hint, "Opens the Hangar to buy upgrades");
    // A tie leaves the hint empty, so callers must cope with a button that has none.
    EXPECT_TRUE(resultHero(ResultHeroSubject{true, true, RaceOutcome::tie}, RacerTheme::space).hint.isEmpty());
}

TEST(ResultTexts, TitlesColoursAndTheRevealAnnouncement) {
    EXPECT_EQ(resultTitle(RaceOutcome::playerWin), "You beat Zarov Edur!");
    EXPECT_EQ(resultTitle(RaceOutcome::rivalWin), "Zarov Edur won this time");
    EXPECT_EQ(resultTitle(RaceOutcome::tie), "A photo finish!");
    // The title takes the theme's ink on a win and the explanation takes it on a loss. In the
    // opposite cases checked here each falls back to cream.
    EXPECT_EQ(resultTitleColour(RaceOutcome::playerWin, RacerTheme::space), themeInk(RacerTheme::space));
    EXPECT_EQ(resultTitleColour(RaceOutcome::tie, RacerTheme::space), Palette::cream);
    EXPECT_EQ(resultExplanationColour(RaceOutcome::rivalWin, RacerTheme::street), themeInk(RacerTheme::street));
    EXPECT_EQ(resultExplanationColour(RaceOutcome::playerWin, RacerTheme::street), Palette::cream);
    // The announcement is the title, then a space and the trophy sentence if the flag is true.
    // With false, the same win gives the title alone.
    EXPECT_EQ(resultRevealAnnouncement(RaceOutcome::playerWin, true, "Rocky Ridge"),
              "You beat Zarov Edur! You won the Rocky Ridge trophy!");
    EXPECT_EQ(resultRevealAnnouncement(RaceOutcome::playerWin, false, "Rocky Ridge"), "You beat Zarov Edur!");
    EXPECT_EQ(resultTrophyText("Rocky Ridge"), "The Rocky Ridge trophy is yours!");
}

TEST(ResultTexts, CupHeadlines) {
    // Bronze is tier 1, silver tier 2 and top(1) tier 3. Bronze and silver add the season from
    // season 2 on, while top(2) and top(5) name the whole season instead of a tier.
    struct Case {
        CupKind cup;
        std::int64_t season;
        const char* headline;
    } cases[] = {
        {CupKind::bronze(), 1, "You finished tier 1!"},
        {CupKind::silver(), 1, "You finished tier 2!"},
        {CupKind::bronze(), 3, "You finished tier 1 of season 3!"},
        {CupKind::silver(), 2, "You finished tier 2 of season 2!"},
        {CupKind::top(1), 1, "You finished tier 3!"},
        {CupKind::top(2), 2, "You finished season 2!"},
        {CupKind::top(5), 5, "You finished season 5!"},
    };
    for (const auto& c : cases) EXPECT_EQ(cupHeadline(c.cup, c.season), c.headline);
    EXPECT_EQ(cupTitle("Gold Cup"), "Zero's Gold Cup is yours!");
}

TEST(ResultTexts, SeasonCardCountsTheCataloguesShowdowns) {
    // Only season 1 speaks of the showdown count, and it comes from the argument: 12 and 9 give
    // different texts. Season 2 ignores the 12 it is given.
    EXPECT_EQ(seasonFinishedText(1, 12), "You beat all 12 showdowns!");
    EXPECT_EQ(seasonFinishedText(1, 9), "You beat all 9 showdowns!");
    EXPECT_EQ(seasonFinishedText(2, 12), "You finished season 2!");
    EXPECT_EQ(seasonNextText(2, "Champion Cup"),
              "Season 2 starts now: a new look for every course, faster machines for Zarov Edur, and the Champion Cup to win!");
    EXPECT_EQ(fallbackTopCupName(1), "Gold Cup");
    EXPECT_EQ(fallbackTopCupName(3), "Champion Cup");
}

TEST(ResultTexts, UnderTheExplanation) {
    // The theme picks the meter's word, Fuel for street and Energy for space. Amounts arrive as
    // finished strings, and the refund text adds the plus sign itself.
    EXPECT_EQ(resultMeterUsedText(RacerTheme::street),
              "Your Fuel was used. This showdown waits for you, so power up and try again!");
    EXPECT_EQ(resultRefundText(RacerTheme::space, "100"), "Your Energy is back: +100");
    EXPECT_EQ(resultBiggerMeterText(RacerTheme::street, "400"), "Next race: fill 400 Fuel!");
}

TEST(ResultSections, SettledPiecesWaitForTheSettlement) {
    // Positional too: the outcome comes first, then seven flags. Each later variation copies this
    // all-true input and changes one field, so a failure points at that field.
    ResultSectionsInput win{RaceOutcome::playerWin, true, true, true, true, true, true, true};
    EXPECT_EQ(resultSections(win), (ResultSections{true, true, true, true, true, true}));
    auto unsettled = win;
    unsettled.isSettled = false;
    // Nothing that the settlement decides shows before it; the season start is its own event.
    EXPECT_EQ(resultSections(unsettled), (ResultSections{true, false, false, false, false, true}));
    auto loss = win;
    loss.outcome = RaceOutcome::rivalWin;
    // The trophy section needs both conditions: a rival's win hides it even with trophyAwarded
    // set, and a win without the award hides it as well.
    EXPECT_FALSE(resultSections(loss).trophy);
    auto noTrophy = win;
    noTrophy.trophyAwarded = false;
    EXPECT_FALSE(resultSections(noTrophy).trophy);
    auto noVehicle = win;
    noVehicle.racerHasSelectedVehicle = false;
    EXPECT_FALSE(resultSections(noVehicle).vehicle);
}

TEST(ResultLifecycle, RevealOnceWhenSettledAndClearOnlyAfterLeaving) {
    // Of these four calls only (true, true, false) runs the reveal; each of the others flips one
    // argument, and that alone stops it.
    EXPECT_TRUE(revealRuns(true, true, false));
    EXPECT_FALSE(revealRuns(true, false, false));
    EXPECT_FALSE(revealRuns(true, true, true));
    EXPECT_FALSE(revealRuns(false, true, false));
    EXPECT_FALSE(leavingResultClearsEvents(true));
    EXPECT_TRUE(leavingResultClearsEvents(false));
}

TEST(ResultPortraits, ZarovEdursMoodFollowsTheOutcome) {
    // The outcome picks the mood and compact picks the size, 132 or 104. The two playerWin rows
    // differ only in size, which shows that the choices are independent.
    struct Case {
        RaceOutcome outcome;
        bool compact;
        AgentZeroPortraitLook look;
    };
    const Case cases[] = {
        {RaceOutcome::playerWin, false, {AgentZeroMood::defeated, 132}},
        {RaceOutcome::rivalWin, false, {AgentZeroMood::victory, 132}},
        {RaceOutcome::tie, true, {AgentZeroMood::taunt, 104}},
        {RaceOutcome::playerWin, true, {AgentZeroMood::defeated, 104}},
    };
    for (const Case& c : cases) EXPECT_EQ(resultRivalPortrait(c.outcome, c.compact), c.look);
    // The season portrait takes no outcome: the mood stays defeated and only the size changes,
    // from 92 to 72 when compact.
    EXPECT_EQ(seasonRivalPortrait(false), (AgentZeroPortraitLook{AgentZeroMood::defeated, 92}));
    EXPECT_EQ(seasonRivalPortrait(true), (AgentZeroPortraitLook{AgentZeroMood::defeated, 72}));
}

}  // namespace
