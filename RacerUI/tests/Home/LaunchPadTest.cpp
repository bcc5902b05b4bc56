// The launch pad's rules over plain facts: the header, the status line and the hero by the
// racer's state, the vehicle block, the tiles, the goal chip, Zarov Edur's wanted card and
// the symbol picker's cells.

#include <gtest/gtest.h>

#include <QLocale>

#include "ExperienceFixtures.h"
#include "RacerUI/Home/AgentZeroRules.h"
#include "RacerUI/Home/LaunchPad.h"
#include "RacerUI/Kit/Fnv1aIndex.h"
#include "RavuzUzov/Catalogue/CatalogueQueries.h"

namespace RacerUI {
namespace {

using namespace ExperienceTests;
using RavuzUzov::RacerTheme;

// Each test builds facts, changes them or the racer, and calls one launch pad rule directly, with
// no model, host or QML. GoogleTest makes a fresh fixture for each test, so a balance, goal or
// trophy set in one test does not reach the next.
class LaunchPad : public ::testing::Test {
protected:
    // The default locale belongs to the whole process, and expected texts such as "1.5 coins" need
    // a point as the decimal sign. Setting it before each test keeps the results independent of
    // the machine's locale and of other tests in the same executable.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Mia with no coins, no vehicle and nothing won, over the shipped catalogue.
    LaunchPadFacts facts() {
        LaunchPadFacts f;
        // Only the id, name and avatar are set again on each call. The balance, trophies, folded
        // races and settings stay as the test left them, so a loop that calls facts() per case
        // must write every racer field its cases depend on.
        racer.id = uuid(7);
        racer.settings.name = "Mia";
        racer.settings.avatar = "avatar-1";
        // A pointer to the fixture's racer, not a copy: a later change to racer shows in the next
        // rule call without building the facts again.
        f.profile = &racer;
        f.content = &shippedContent();
        // Only the starter gets a real-looking name. Any other id is echoed as "Name of ...", so
        // an expected text proves which id the rule looked up.
        f.vehicleName = [](const std::string& id) { return id == "balanced" ? std::string("Comet") : "Name of " + id; };
        f.lookDescription = [](const std::string&) { return std::string("as it came"); };
        // No picture exists by default, so a test that wants a course picture has to replace this
        // function.
        f.hasPicture = [](const std::string&) { return false; };
        return f;
    }

    // The facts point here, so they must not be used after the fixture is gone.
    ProfileState racer;
};

TEST_F(LaunchPad, TheHeaderGreetsTheRacerWithTheRingAndTheSymbolButton) {
    auto f = facts();
    // 25 experience in a level that runs from 20 to 60: (25 - 20) / (60 - 20) = 5 / 40 = 0.125,
    // spoken as 13 percent because 12.5 rounds up.
    f.progress = RavuzUzov::ExperienceRules::Progress{25, 2, "Rookie", 20, 60};
    auto header = homeHeader(f);
    EXPECT_EQ(header.greeting, "Ready, Mia?");
    EXPECT_TRUE(header.showsRing);
    EXPECT_DOUBLE_EQ(header.ringFraction, 0.125);
    EXPECT_EQ(header.ringLabel, "Experience ring, level 2");
    EXPECT_EQ(header.ringValue, "13 percent of the way to level 3");
    EXPECT_EQ(header.symbolLabel, "Your racer, Owl. Change it");
    EXPECT_TRUE(header.symbolEditable);
    EXPECT_EQ(header.symbolValue, "");

    // Paused: no pencil, disabled, and no invitation to change it; a plain symbol by its id.
    racer.settings.avatar = "star";
    f.paused = true;
    f.frameName = "Gold";
    f.outfitName = "Racing";
    header = homeHeader(f);
    EXPECT_FALSE(header.symbolEditable);
    EXPECT_EQ(header.symbolLabel, "Your symbol, star");
    // The frame and the outfit are joined with a comma. With neither given, as in the first
    // header, the value is an empty string.
    EXPECT_EQ(header.symbolValue, "Gold frame, Racing outfit");

    // Without a racer: the racer's word, the first avatar, no ring.
    f.profile = nullptr;
    f.progress.reset();
    header = homeHeader(f);
    EXPECT_EQ(header.greeting, "Ready, racer?");
    EXPECT_EQ(header.avatarID, "avatar-1");
    EXPECT_FALSE(header.showsRing);
}

TEST_F(LaunchPad, TheRingsFractionIsClampedAndItsPercentRoundsHalvesAwayFromZero) {
    using Progress = RavuzUzov::ExperienceRules::Progress;
    // Each progress is experience, level, title, the level's start and the next level's start. The
    // fraction is (experience - start) / (next - start), held between 0 and 1; for 45 between 40
    // and 80 that is 5 / 40 = 0.125.
    struct Case {
        Progress progress;
        double fraction;
        std::int64_t percent;
    } cases[] = {
        {{40, 3, "", 40, 40}, 0, 0},        // no span: empty
        {{90, 3, "", 40, 80}, 1, 100},      // past the next level: full
        {{45, 3, "", 40, 80}, 0.125, 13},   // 12.5 goes up
        {{1, 1, "", 0, 200}, 0.005, 1},     // 0.5 goes up
        {{30, 3, "", 40, 80}, 0, 0},        // below the level's start
    };
    for (const auto& c : cases) {
        // The experience value labels a failing case, so it should stay different from case to
        // case.
        EXPECT_DOUBLE_EQ(levelFraction(c.progress), c.fraction) << c.progress.experience;
        EXPECT_EQ(levelPercent(levelFraction(c.progress)), c.percent) << c.progress.experience;
    }
    // INT64_MAX - INT64_MIN does not fit in 64 signed bits, and signed overflow is undefined in
    // C++. The rule has to notice this before subtracting, and gives the same empty ring as for a
    // level with no span.
    EXPECT_EQ(levelFraction(Progress{0, 1, "", INT64_MIN, INT64_MAX}), 0);  // a span that overflows
}

TEST_F(LaunchPad, TheStatusLineShowsTheFirstThatApplies) {
    using Kind = HomeStatusLine::Kind;
    // The upper cases set several causes at once and expect only the strongest, which pins the
    // order: paused, waiting race, welcome, step. The step's place gives the symbol's number, from
    // 1 for earnCoins to 5 for raceNow.
    struct Case {
        const char* name;
        bool paused, race;
        std::optional<std::string> welcome;
        std::optional<HomeRaceStatus> step;
        HomeStatusLine expected;
    } cases[] = {
        {"paused beats a waiting race", true, true, "Welcome!", HomeRaceStatus::fillMeter, {Kind::paused, "", "", ""}},
        {"a waiting race beats the welcome and the steps", false, true, "Welcome!", HomeRaceStatus::fillMeter,
         {Kind::raceWaiting, "flag.checkered", "Your race is saved. Finish it to see who won!", "home.hint"}},
        {"the welcome beats the steps", false, false, "Welcome!", HomeRaceStatus::fillMeter,
         {Kind::welcome, "star.circle.fill", "Welcome!", "home.welcome"}},
        {"the first step", false, false, std::nullopt, HomeRaceStatus::earnCoins,
         {Kind::step, "1.circle.fill", "the line", "home.hint"}},
        {"the last step", false, false, std::nullopt, HomeRaceStatus::raceNow,
         {Kind::step, "5.circle.fill", "the line", "home.hint"}},
        {"a trophy or a win ends the steps", false, false, std::nullopt, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        auto f = facts();
        f.paused = c.paused;
        f.hasActiveRace = c.race;
        f.welcomeLine = c.welcome;
        f.raceStatus = c.step;
        // Given in every case, also where it must not show, so a rule that let the step's line
        // through too early would fail.
        f.raceStatusLine = "the line";
        EXPECT_EQ(homeStatusLine(f), c.expected) << c.name;
    }
}

TEST_F(LaunchPad, TheHeroShowsTheFirstCaseThatApplies) {
    // The default member values let a case leave out trailing fields. The expected identifiers are
    // in display order, and an empty list means the hero offers no button.
    struct Case {
        const char* name;
        bool paused = false, race = false, vehicle = false, meterFull = false;
        std::int64_t units = 0;
        std::optional<HomeRaceStatus> step;
        std::vector<std::string> identifiers;
        bool firstIsHero = true;
    } cases[] = {
        {"paused beats a waiting race", true, true, false, false, 0, std::nullopt, {}},
        {"a waiting race", false, true, true, true, 0, std::nullopt, {"home.finish"}},
        {"no vehicle and fewer coins than the starter: practice, even with a full meter", false, false, false, true,
         1599, HomeRaceStatus::earnCoins, {"nav.practice"}},
        {"exactly the starter's price", false, false, false, false, 1600, HomeRaceStatus::buyVehicle, {"home.getVehicle"}},
        {"the speed upgrade first, the race second", false, false, true, true, 400, HomeRaceStatus::upgradeSpeed,
         {"home.upgradeSpeed", "home.race"}},
        {"a full meter after the first trophy", false, false, true, true, 0, std::nullopt, {"home.race", "nav.practice"}},
        {"a vehicle and a meter to fill", false, false, true, false, 0, HomeRaceStatus::fillMeter, {"nav.practice"}},
    };
    for (const auto& c : cases) {
        auto f = facts();
        f.paused = c.paused;
        f.hasActiveRace = c.race;
        f.hasRaceVehicle = c.vehicle;
        f.meterFull = c.meterFull;
        // Balances are in units, 16 to a coin. The starter costs 100 coins, or 1600 units, so 1599
        // still leads to practice and 1600 offers the vehicle. It is written for every case
        // because the racer is shared by the whole loop.
        racer.economy.availablePointsUnits = c.units;
        f.raceStatus = c.step;
        const auto hero = homeHero(f);
        EXPECT_EQ(hero.paused, c.paused) << c.name;
        std::vector<std::string> identifiers;
        for (const auto& b : hero.buttons) identifiers.push_back(b.identifier);
        EXPECT_EQ(identifiers, c.identifiers) << c.name;
        // The paused hero has no buttons, so the first may be read only after this check.
        if (!hero.buttons.empty()) {
            EXPECT_TRUE(hero.buttons[0].hero) << c.name;
        }
        if (hero.buttons.size() == 2) {
            EXPECT_FALSE(hero.buttons[1].hero) << c.name << ": the second is secondary";
        }
    }

    // The words of each button, by edition.
    auto f = facts();
    // The facts are new but the racer still holds the last case's balance, so it is set again
    // before the starter button is expected.
    racer.economy.availablePointsUnits = 1600;
    EXPECT_EQ(homeHero(f).buttons.at(0).title, "Get your first car!");
    f.theme = RacerTheme::space;
    EXPECT_EQ(homeHero(f).buttons.at(0).title, "Get your first ship!");
    racer.economy.availablePointsUnits = 0;
    EXPECT_EQ(homeHero(f).buttons.at(0),
              (HomeHeroButton{"Practice", "plus.forwardslash.minus", true, "practice", "nav.practice",
                              "Answer math to earn coins and Energy"}));
    f.hasActiveRace = true;
    EXPECT_EQ(homeHero(f).buttons.at(0).hint, "Your saved race plays from the start. Its result is already decided.");
    f.hasActiveRace = false;
    // The balance is still 0 here, so it is the step in the facts, not the coins, that brings up
    // the upgrade button.
    f.raceStatus = HomeRaceStatus::upgradeSpeed;
    f.hasRaceVehicle = true;
    EXPECT_EQ(homeHero(f).buttons.at(0).title, "Upgrade Top speed!");
    EXPECT_EQ(homeHero(f).buttons.at(1).title, "Race Zarov Edur!");
}

TEST_F(LaunchPad, TheVehicleBlockShowsTheStarterOrTheSelectedVehicle) {
    auto f = facts();
    f.coinsNeededLine = "100 more coins for Comet!";
    // 24 units / 16 = 1.5 coins, shown with its fraction rather than rounded to whole coins.
    racer.economy.availablePointsUnits = 24;
    auto block = homeVehicleBlock(f, false);
    EXPECT_FALSE(block.hasVehicle);
    EXPECT_EQ(block.vehicleID, "balanced");
    EXPECT_EQ(block.pictureLabel, "Comet");
    EXPECT_EQ(block.caption, "Your first car is waiting!");
    EXPECT_EQ(block.starterCaption, "100 more coins for Comet!");
    EXPECT_EQ(block.coinText, "1.5");
    EXPECT_EQ(block.coinLabel, "1.5 coins");
    EXPECT_EQ(block.fullMark, 1600);
    EXPECT_EQ(block.courseStyle, "");  // no picture: the gradient
    EXPECT_TRUE(block.motion);
    f.theme = RacerTheme::space;
    EXPECT_EQ(homeVehicleBlock(f, false).caption, "Your first spacecraft is waiting!");

    // A selected vehicle in its look, the meter's mark after the first won showdown, a course
    // picture when the bundle has it, and motion off by either setting.
    racer.selectedVehicleID = "speed";
    // One completed win moves the full mark from 1600 to 6400 units, from 100 to 400 coins.
    racer.completedWins = 1;
    f.nextCourseStyle = RavuzUzov::CourseStyle::rough;
    // The picture is looked up as "CourseFar-" followed by the style's name. Only when it is found
    // does the block carry the style; otherwise the style stays empty, as above.
    f.hasPicture = [](const std::string& name) { return name == "CourseFar-rough"; };
    block = homeVehicleBlock(f, true);
    EXPECT_TRUE(block.hasVehicle);
    EXPECT_EQ(block.pictureLabel, "Name of speed: as it came");
    EXPECT_EQ(block.caption, "Name of speed");
    EXPECT_EQ(block.starterCaption, "");
    EXPECT_EQ(block.fullMark, 6400);
    EXPECT_EQ(block.courseStyle, "rough");
    EXPECT_FALSE(block.motion);
    racer.settings.reducedMotion = true;
    EXPECT_FALSE(homeVehicleBlock(f, false).motion);
}

TEST_F(LaunchPad, TheTilesCountVehiclesTrophiesAndStickers) {
    auto f = facts();
    // Reads f and racer by reference, so each call builds the tiles again from their present
    // state.
    auto subtitles = [&] {
        std::vector<std::string> out;
        for (const auto& t : homeTiles(f)) out.push_back(t.subtitle);
        return out;
    };
    EXPECT_EQ(subtitles(), (std::vector<std::string>{"Pick your ride", "None yet", "Start collecting"}));
    EXPECT_EQ(homeTiles(f)[0].title, "Garage");

    // A vehicle the catalogue dropped is owned but has no card: it is not counted.
    racer.economy.vehicles["balanced"] = {};
    racer.economy.vehicles["dropped"] = {};
    // The tile takes its numbers from these counts. The racer's own map holds two vehicles here,
    // yet the tile says 1 of 2.
    f.ownedGarageEntryCount = 1;
    f.garageEntryCount = 2;
    fold(racer, 3, 0, 0);
    racer.stickers["first-win"] = RavuzUzov::Timestamp{1};
    EXPECT_EQ(subtitles(), (std::vector<std::string>{"1 of 2 owned", "3 won", "1 sticker"}));
    // Eleven more stickers, 2 to 12, join the first one to make 12.
    for (int n = 2; n <= 12; ++n) racer.stickers["sticker-" + std::to_string(n)] = RavuzUzov::Timestamp{1};
    EXPECT_EQ(subtitles()[2], "12 stickers");

    f.theme = RacerTheme::space;
    EXPECT_EQ(homeTiles(f)[0].title, "Hangar");
    EXPECT_EQ(homeTiles(f)[2], (HomeTile{"seal.fill", "Stickers", "12 stickers", "nav.stickers", "stickers"}));
}

TEST_F(LaunchPad, TheTrophyTileCountsWinsAndCups) {
    // First-season cups are the tier trophies the racer holds.
    const auto withTrophies = [&](std::int64_t wins, std::vector<std::int64_t> tiers) {
        racer.history.foldedRaces.clear();
        // Without this the trophies of the previous call would stay: the call with tier 1 alone
        // follows one with tiers 1 and 2 and would count 2 cups.
        racer.trophies.clear();
        fold(racer, wins, 0, 0);
        for (const auto tier : tiers) {
            const std::string id = "tier-" + std::to_string(tier);
            racer.trophies[id] = RacerStorage::SavedTrophy{id, uuid(50), "harbour-1", tier, RavuzUzov::Timestamp{1}};
        }
        return homeTiles(facts())[1].subtitle;
    };
    // Cups are added only after a count of wins, so two trophies without a win still read as none.
    EXPECT_EQ(withTrophies(0, {1, 2}), "None yet");
    EXPECT_EQ(withTrophies(3, {1}), "3 won \u00B7 1 cup");
    EXPECT_EQ(withTrophies(3, {1, 2}), "3 won \u00B7 2 cups");
    EXPECT_EQ(withTrophies(3, {}), "3 won");
}

TEST_F(LaunchPad, TheGoalChipSavesForTurboThenTheGoalVehicleElseOffersAGoal) {
    using Kind = GoalChip::Kind;
    auto f = facts();
    const auto definitions = RavuzUzov::vehicleDefinitions(shippedContent());
    // The starter is passed over because its stubbed name is "Comet", while the texts below expect
    // "Name of " and the id.
    const auto goal = std::find_if(definitions.begin(), definitions.end(), [](const auto& d) { return d.id != "balanced"; });
    ASSERT_NE(goal, definitions.end());
    // The catalogue prices vehicles in coins and the balance is in units, hence the factor of 16.
    const std::int64_t price = goal->pricePoints * 16;

    // No goal: the button, named by the chip.
    EXPECT_EQ(goalChip(f, "home.goal"), (GoalChip{Kind::pickGoal, "Pick a goal to save for", "home.chooseGoal"}));
    EXPECT_EQ(goalChip(f, "practice.goal").identifier, "practice.chooseGoal");

    racer.savingsGoalVehicleID = goal->id;
    racer.economy.availablePointsUnits = price;
    EXPECT_EQ(goalChip(f, "home.goal"), (GoalChip{Kind::vehicle, "Enough coins for Name of " + goal->id + "!", "home.goal"}));
    // One coin short of the price; the Turbo checks below still use this balance.
    racer.economy.availablePointsUnits = price - 16;
    EXPECT_EQ(goalChip(f, "home.goal").text, "1 more coins for Name of " + goal->id + "!");
    EXPECT_EQ(goalChip(f, "practice.goal").identifier, "practice.goal");

    // Turbo wins over the vehicle goal; the missing coins never go below 0.
    f.goalTurboPriceUnits = price - 32;
    EXPECT_EQ(goalChip(f, "home.goal"), (GoalChip{Kind::turbo, "Enough coins for Turbo!", "home.goal"}));
    // The balance is price - 16, so price + 40 - (price - 16) = 56 units are missing, and 56 / 16
    // = 3.5 coins. The price before it, price - 32, lies 16 units under the balance and is
    // therefore met.
    f.goalTurboPriceUnits = price + 40;
    EXPECT_EQ(goalChip(f, "home.goal").text, "3.5 more coins for Turbo!");
    // Turbo comes first while it has a price, so it must go before the vehicle goal can be checked
    // again.
    f.goalTurboPriceUnits.reset();

    // A goal the racer owns before the Gold Cup: no car to save for, a new goal is offered.
    racer.economy.vehicles[goal->id] = {};
    EXPECT_EQ(goalChip(f, "home.goal").kind, Kind::pickGoal);
    // The same goal returns below with no catalogue. If it were still owned, that check would pass
    // for the wrong reason.
    racer.economy.vehicles.clear();

    // A goal the catalogue no longer lists, or no catalogue yet: the button.
    racer.savingsGoalVehicleID = "retired";
    EXPECT_EQ(goalChip(f, "home.goal").kind, Kind::pickGoal);
    racer.savingsGoalVehicleID = goal->id;
    f.content = nullptr;
    EXPECT_EQ(goalChip(f, "home.goal").kind, Kind::pickGoal);

    // Without a racer: nothing.
    f.profile = nullptr;
    EXPECT_EQ(goalChip(f, "home.goal").kind, Kind::none);
}

TEST_F(LaunchPad, TheWantedCardAnnouncesTheNextShowdown) {
    auto f = facts();
    f.profile = nullptr;
    auto card = wantedCard(f, false);
    // Nothing given: the first event's machine and a tier-1 line picked by its seed.
    EXPECT_EQ(card.machineName, "Zero Trainer");
    // The expected line is picked as the rule picks it: the seed is the event's id followed by the
    // edition, hashed to an index into the list. The same event therefore shows the same line each
    // time, and the test does not depend on the wording or the list's length.
    const auto lines = zeroLine(AgentZeroSituation::preview, RacerTheme::street, 1, f.nextEventName, 1, 1);
    EXPECT_EQ(card.line, lines[static_cast<std::size_t>(fnv1aIndex("event-01street", static_cast<std::int64_t>(lines.size())))]);
    EXPECT_EQ(card.headline, "Next showdown: Your first event");
    EXPECT_EQ(card.showdownLine, "Showdown 1 of 12");
    EXPECT_FALSE(card.record);
    EXPECT_EQ(card.accessibilityLabel, "Wanted: Zarov Edur. Next showdown: Your first event. He drives the Zero Trainer. "
                                       "He says: " + card.line);
    EXPECT_EQ(card.portraitSize, 120);

    // The showdown's number and the season's length come from the season position.
    f.profile = &racer;
    racer.completedWins = 1;
    f.showdown = 2;
    f.nextEventName = "Harbour Loop";
    f.zeroLevel = 3;
    fold(racer, 1, 2, 0);
    card = wantedCard(f, true);
    EXPECT_EQ(card.showdownLine, "Showdown 2 of 12");
    ASSERT_TRUE(card.record);
    // The level follows the name only when it is given, and the record comes last, after a full
    // stop that is absent when there is no record.
    EXPECT_EQ(card.accessibilityLabel, "Wanted: Zarov Edur, level 3. Next showdown: Harbour Loop. He drives the " +
                                           card.machineName + ". He says: " + card.line + ". " + *card.record);
    // The compact card's measures; the portrait shrinks from 120 to 92.
    EXPECT_EQ((std::vector<double>{card.portraitSize, card.rowSpacing, card.inset, card.nameBase, card.headlineBase}),
              (std::vector<double>{92, 12, 14, 24, 15}));

    // A season headline replaces both; a given machine is shown instead of the event's.
    f.season = 2;
    f.seasonHeadline = "Season 2 · Showdown 2: Harbour Loop";
    f.machine = AgentZeroMachine{"Zero Boulder Basher", "rugged"};
    card = wantedCard(f, false);
    EXPECT_EQ(card.headline, "Season 2 · Showdown 2: Harbour Loop");
    // The season headline already names the showdown, so the separate line is left out.
    EXPECT_FALSE(card.showdownLine);
    EXPECT_EQ(card.machineName, "Zero Boulder Basher");
    EXPECT_NE(card.accessibilityLabel.find(". Season 2 · Showdown 2: Harbour Loop. He drives the Zero Boulder Basher."),
              std::string::npos);
    // From season 2 the line's seed carries the season.
    const auto seasonLines = zeroLine(AgentZeroSituation::preview, RacerTheme::street, 1, "Harbour Loop", 2, 1);
    // Only the event's name was changed above, not its id, so the seed still begins with event-01;
    // season 2 adds "-2" to it.
    EXPECT_EQ(card.line, seasonLines[static_cast<std::size_t>(
                             fnv1aIndex("event-01street-2", static_cast<std::int64_t>(seasonLines.size())))]);
}

TEST(LaunchPadSymbols, ThePickerMarksTheRacersChoice) {
    ProfileState racer;
    racer.settings.avatar = "star";
    auto cells = symbolPickerCells(&racer);
    // These stop the test if a size is wrong, since the cells are then read by index.
    ASSERT_EQ(cells.racers.size(), 8u);
    ASSERT_EQ(cells.symbols.size(), 6u);
    // A chosen symbol is marked as selected but keeps the border of 1, while a chosen racer,
    // checked below, gets a border of 4.
    EXPECT_EQ(cells.symbols[0], (SymbolCell{"star", "", false, true, 80, 1, "Star", "symbol.star"}));
    for (const auto& cell : cells.racers) EXPECT_FALSE(cell.selected) << cell.id;

    racer.settings.avatar = "avatar-3";
    cells = symbolPickerCells(&racer);
    EXPECT_EQ(cells.racers[2], (SymbolCell{"avatar-3", "Bear", true, true, 96, 4, "Bear", "symbol.avatar-3"}));
    EXPECT_EQ(cells.racers[0].borderWidth, 1);
    EXPECT_FALSE(cells.symbols[0].selected);

    // No racer means no choice is marked. The header differs: without a racer it falls back to
    // avatar-1.
    cells = symbolPickerCells(nullptr);
    for (const auto& cell : cells.racers) EXPECT_FALSE(cell.selected);
    for (const auto& cell : cells.symbols) EXPECT_FALSE(cell.selected);
}

}  // namespace
}  // namespace RacerUI
