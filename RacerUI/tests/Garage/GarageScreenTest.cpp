// The garage screen's rules without QML: the tabs and the tab area, the class banner, the
// cards, the cards' narrowest width and the swipes; the detail panel's badges, need row,
// strengths, upgrade controls, Turbo note and hints; the tale-of-the-tape card; and what the
// screen's buttons do, over a scripted host on the shipped catalogue.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QLocale>

#include "RacerUI/Garage/GarageDetailPanel.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Garage/GarageScreen.h"
#include "RacerUI/Garage/GarageTapeCard.h"
#include "RacerUI/Garage/RacerGarageScreenPresenter.h"
#include "ScriptedGarageHost.h"

namespace RacerUI {
namespace {

using namespace GarageTests;
using RacerStorage::ProfileState;
using RavuzUzov::UpgradeLevels;
using RavuzUzov::VehicleCharacteristic;
using Control = GarageStrengthRow::Control;

// Checks what the garage shows and does at the level of plain values, with no QML loaded. Small
// pure functions run over tables of cases; the other tests change the scripted host's racer,
// edition or course, then ask for screen, detail or tape values again, since each result is a
// snapshot that later changes do not reach. Button tests go through a presenter that moves the
// focus held by the shared model. A test that sets a focus needs a racer first, and the English
// locale fixes how numbers are written in the expected texts.
class ScreenInEnglish : public ::testing::Test {
protected:
    // The default locale belongs to the whole process, so the destructor has to put the C locale
    // back or later tests would format numbers the American way. The members below are built
    // before this body runs.
    ScreenInEnglish() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~ScreenInEnglish() override { QLocale::setDefault(QLocale::c()); }

    // Must stay declared before the model: members are built in order of declaration and destroyed
    // in reverse, so the host exists for as long as the model made from it.
    ScriptedGarageHost host;
    GarageModel model{host};

    // A racer owning the vehicles named at these levels, with `units` to spend.
    ProfileState& racerOwning(const std::vector<std::string>& owned, UpgradeLevels levels = {}, std::int64_t units = 0) {
        // Replaces the whole racer, so a selection, a savings goal or wins set after an earlier
        // call are lost. The model is not touched here and keeps its tab and focus.
        host.current = TestBuilders::racer(1);
        // Sixteen units make one coin: a price of 500 coins is met by 500 * 16 = 8000 units.
        host.current->economy.availablePointsUnits = units;
        // Each vehicle gets the same levels; a repeated ID just writes the same entry again.
        for (const auto& id : owned) host.current->economy.vehicles[id] = levels;
        return *host.current;
    }
    // Reads the racer's ID through the optional, so racerOwning has to run first.
    void focus(const std::string& id) { model.setGarageFocus(id, host.current->id, false); }
    // Relies on the strengths standing in the order of the enumerators; at() throws if the row is
    // missing. The result points into the detail passed in, so keep that in a named variable while
    // the row is in use.
    const GarageStrengthRow& row(const GarageDetailValues& detail, VehicleCharacteristic c) {
        return detail.strengths.at(static_cast<std::size_t>(c));
    }
};

// Levels run top speed, acceleration, handling, ruggedness, and five is the last level of each.
const UpgradeLevels maxed{5, 5, 5, 5};
const std::vector<std::string> standardClass{"balanced", "speed", "handling", "rugged"};
const std::vector<std::string> proClass{"pro-balanced", "pro-speed", "pro-handling", "pro-rugged"};

// --- The screen ---------------------------------------------------------------------------------

TEST(GarageTabsRule, ShownOnlyWithDepthAndARaceVehicleThenTheTabChoosesTheArea) {
    // The first three rows each lack one of the two conditions, so the chosen tab is ignored and
    // the area falls back to the vehicles. With both met, the area follows the tab.
    struct Case {
        bool depth, raceVehicle;
        GarageTab tab;
        bool shown;
        GarageTabArea area;
    } cases[] = {
        {true, false, GarageTab::customize, false, GarageTabArea::vehicles},
        {true, false, GarageTab::pitStop, false, GarageTabArea::vehicles},
        {false, true, GarageTab::pitStop, false, GarageTabArea::vehicles},
        {true, true, GarageTab::customize, true, GarageTabArea::customize},
        {true, true, GarageTab::pitStop, true, GarageTabArea::pitStop},
        {true, true, GarageTab::vehicles, true, GarageTabArea::vehicles},
    };
    for (const auto& c : cases) EXPECT_EQ(garageTabs(c.depth, c.raceVehicle, c.tab), (GarageTabs{c.shown, c.area}));
}

// The larger setting multiplies the scaled size by 1.2, and the result is then held between 150
// and 204.8. So 128 becomes 153.6, while 172 would give 206.4 and is cut to 204.8; 100 is raised
// to 150.
TEST(GarageCardWidth, GrowsWithTheTextSizeFrom150To204Point8) {
    struct Case {
        double scaled;
        bool larger;
        double width;
    } cases[] = {{128, false, 150},  {128, true, 153.6}, {160, false, 160},   {100, false, 150},
                 {172, true, 204.8}, {204.8, false, 204.8}, {204.7, false, 204.7}, {400, false, 204.8}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(garageCardMinimumWidth(c.scaled, c.larger), c.width) << c.scaled;
}

// The sideways distance must exceed 40 and also exceed the vertical one, so exactly 40 and a 60 by
// 60 diagonal both give 0. The step is opposite in sign to the drag: a drag to the left (-41)
// moves on to the next card (+1).
TEST(GarageSwipe, MovesOnlyForAMainlySidewaysDragOfMoreThan40) {
    struct Case {
        double dx, dy;
        int step;
    } cases[] = {{-40, 0, 0}, {40, 0, 0},  {-41, 10, 1}, {41, 10, -1}, {-60, 60, 0},
                 {-60, 61, 0}, {0, 90, 0}, {-300, 0, 1}, {120, -119, -1}};
    for (const auto& c : cases) EXPECT_EQ(garageSwipeStep(c.dx, c.dy), c.step) << c.dx << ", " << c.dy;
}

TEST_F(ScreenInEnglish, WithoutARaceVehicleTheVehiclesAreaShowsWhateverTheTab) {
    racerOwning({});
    for (auto tab : {GarageTab::customize, GarageTab::pitStop}) {
        model.setGarageTab(tab);
        const auto values = garageScreenValues(model);
        EXPECT_FALSE(values.tabs.shown);
        EXPECT_TRUE(values.showsVehicles);
    }
    // A fresh racer with a selected vehicle meets the condition that failed above, so the same
    // model now follows its tab.
    racerOwning({"balanced"}).selectedVehicleID = "balanced";
    model.setGarageTab(GarageTab::pitStop);
    EXPECT_FALSE(garageScreenValues(model).showsVehicles);  // nor the unavailable cards
}

TEST_F(ScreenInEnglish, HeadingCardsAndUnavailableVehiclesInBothEditions) {
    // The second ID gets no card: it is expected in the unavailable list, and the four cards are
    // the standard class.
    auto& racer = racerOwning({"balanced", "retired-car"});
    racer.selectedVehicleID = "balanced";
    racer.savingsGoalVehicleID = "speed";
    const auto street = garageScreenValues(model);
    EXPECT_EQ(street.title, "Garage");
    EXPECT_EQ(street.subtitle, "Spend coins on cars you keep forever.");
    ASSERT_EQ(street.cards.size(), 4u);
    EXPECT_EQ(street.cards[0].accessibilityLabel, "Balanced, selected");
    EXPECT_EQ(street.cards[0].badges, (std::vector<GarageBadge>{{"selected", "Selected", "star.fill", "Selected"}}));
    EXPECT_TRUE(street.cards[0].focused);
    EXPECT_EQ(street.cards[1].accessibilityLabel, "Speed, 500 coins");
    EXPECT_EQ(street.cards[1].badges.size(), 2u);  // the price and the goal
    EXPECT_EQ(street.cards[1].badges[0].text, "500 coins");
    EXPECT_EQ(street.cards[1].shortBadges[0].text, "500");
    EXPECT_EQ(street.cards[1].badges[1], (GarageBadge{"goal", "Goal", "target", "Goal"}));
    // Five levels with Turbo from the fourth: levels 4 and 5 stay locked because this racer has
    // not won the Gold Cup.
    EXPECT_EQ(street.cards[1].pipCount, 5);
    EXPECT_EQ(street.cards[1].turboFrom, 4);
    EXPECT_TRUE(street.cards[1].turboLocked);
    EXPECT_EQ(street.unavailable, std::vector<std::string>{"retired-car"});
    EXPECT_EQ(street.unavailableText,
              "A saved car needs a newer version of Kerb Dash. Your coins and other cars are safe.");
    // The theme is read anew for each set of values, so switching the host is enough; racer and
    // focus stay as they were.
    host.edition = RavuzUzov::RacerTheme::space;
    const auto space = garageScreenValues(model);
    EXPECT_EQ(space.title, "Hangar");
    EXPECT_EQ(space.subtitle, "Spend coins on ships you keep forever.");
    EXPECT_EQ(space.nextLabel, "Next spacecraft");
    EXPECT_EQ(space.artHint, "Swipe or use the arrows to see other ships");
}

TEST_F(ScreenInEnglish, TheLegendBannerReplacesTheProOneAndHidesItsWayWhileALegendIsInFocus) {
    // A single strength one level short, on each car, is enough to keep the pro class closed.
    racerOwning(standardClass, {5, 5, 5, 4});
    EXPECT_FALSE(garageScreenValues(model).banner);  // nothing open beyond the standard class yet

    // Every standard vehicle at its last level opens the pro class.
    racerOwning(standardClass, maxed);
    const auto pro = garageScreenValues(model).banner;
    ASSERT_TRUE(pro);
    EXPECT_EQ(pro->label, "Pro cars unlocked!");
    EXPECT_EQ(pro->seeIdentifier, "garage.seePro");
    EXPECT_TRUE(pro->showsSee);

    // "See Pro cars" focuses the first pro card, owned or for sale.
    RacerGarageScreenPresenter presenter;
    presenter.setModel(&model);
    presenter.seeClass();
    EXPECT_EQ(model.focusedVehicleID(), "pro-balanced");
    EXPECT_FALSE(garageScreenValues(model).banner->showsSee);

    // Added to the same racer in place, because racerOwning would start a new one without the
    // maxed standard cars. The focus is still on a pro card, so the legend banner keeps its button
    // until the focus moves below.
    for (const auto& id : proClass) host.current->economy.vehicles[id] = maxed;
    const auto legend = garageScreenValues(model).banner;
    ASSERT_TRUE(legend);
    EXPECT_EQ(legend->identifier, "garage.legendUnlocked");
    EXPECT_EQ(legend->seeTitle, "See Legend cars");
    focus("legend-speed");
    EXPECT_FALSE(garageScreenValues(model).banner->showsSee);
}

TEST_F(ScreenInEnglish, ArrowsAndSwipesWrapAndASmallDragDoesNothing) {
    racerOwning({});
    RacerGarageScreenPresenter presenter;
    presenter.setModel(&model);
    focus("rugged");  // the last card
    presenter.move(1);
    EXPECT_EQ(model.focusedVehicleID(), "balanced");
    presenter.move(-1);
    EXPECT_EQ(model.focusedVehicleID(), "rugged");
    // One point over the threshold, to the left: a step of +1 from the last card wraps to the
    // first.
    presenter.swipe(-41, 10);
    EXPECT_EQ(model.focusedVehicleID(), "balanced");
    // Neither drag counts: the first is exactly 40, and the second goes further down (80) than
    // sideways (50).
    presenter.swipe(40, 0);
    presenter.swipe(-50, 80);
    EXPECT_EQ(model.focusedVehicleID(), "balanced");
    presenter.focusCard("handling");
    EXPECT_EQ(model.focusedVehicleID(), "handling");
    presenter.leave();
    EXPECT_EQ(host.calls.back(), "end try-ons");
}

// The cards, the carousel and the tale of the tape draw the racer's vehicle in the look the
// shell gives it; a vehicle the racer has not dressed keeps the standard look.
TEST_F(ScreenInEnglish, EveryPictureOfAVehicleWearsItsLook) {
    racerOwning({"balanced", "speed"}).selectedVehicleID = "balanced";
    RacerRendering::RaceVehicleLook painted;
    painted.paint = RavuzUzov::CosmeticColour::fromHex("#E63946");
    // Only this vehicle has an entry; the host answers with the standard look for the others,
    // which is what the speed car must show.
    host.looks["balanced"] = painted;
    RacerGarageScreenPresenter presenter;
    presenter.setModel(&model);
    // QVariant::value gives a default-constructed look when the variant holds none, so a missing
    // key shows up as a failed comparison with the painted look, not as an error here.
    const auto lookOf = [](const QVariant& value) { return value.value<RacerRendering::RaceVehicleLook>(); };
    for (const auto& card : presenter.cards()) {
        const auto map = card.toMap();
        EXPECT_EQ(lookOf(map["look"]), map["id"] == "balanced" ? painted : RacerRendering::RaceVehicleLook::standard())
            << map["id"].toString().toStdString();
    }
    EXPECT_EQ(lookOf(presenter.looks()["balanced"]), painted);
    EXPECT_EQ(lookOf(presenter.looks()["speed"]), RacerRendering::RaceVehicleLook::standard());
    if (presenter.hasTape()) {
        EXPECT_EQ(lookOf(presenter.tape()["look"]), painted);
    }
}

// --- The detail panel --------------------------------------------------------------------------------

TEST(GarageRoleLine, FollowsTheBodyAndTheClass) {
    // A balanced body takes its class as a suffix, while the other bodies read as specialists in
    // whatever class. An unknown ID falls back to the starter's line.
    EXPECT_EQ(garageRoleLine("pro-balanced"), "Balanced Pro");
    EXPECT_EQ(garageRoleLine("legend-balanced"), "Balanced Legend");
    EXPECT_EQ(garageRoleLine("balanced"), "Balanced starter");
    EXPECT_EQ(garageRoleLine("speed"), "Speed specialist");
    EXPECT_EQ(garageRoleLine("legend-rugged"), "Rugged specialist");
    EXPECT_EQ(garageRoleLine("pro-handling"), "Handling specialist");
    EXPECT_EQ(garageRoleLine("mystery"), "Balanced starter");
}

TEST_F(ScreenInEnglish, AVehicleForSaleShowsItsPriceTheCoinsMissingAndTheBuyHint) {
    // Eight units below the price of 8000, which is half a coin and gives the "0.5 more coins"
    // expected below.
    racerOwning({}, {}, 500 * 16 - 8);
    focus("speed");
    const auto regular = garageDetailValues(model, false);
    EXPECT_EQ(regular.nameSize, 30);
    EXPECT_EQ(garageDetailValues(model, true).nameSize, 26);
    EXPECT_EQ(regular.priceLabel, "500 coins");
    EXPECT_EQ(regular.need.value_or(""), "Need 0.5 more coins");
    EXPECT_EQ(regular.buyHint.value_or(""), "Buy it to unlock upgrades: three for each strength.");
    EXPECT_FALSE(regular.turboNote);
    for (const auto& row : regular.strengths) EXPECT_EQ(row.control, Control::none);

    // Exactly the price: the need row goes away at equality, not just above it.
    host.current->economy.availablePointsUnits = 500 * 16;
    EXPECT_FALSE(garageDetailValues(model, false).need);
    // With 12 completed wins the Gold Cup counts as won, so the hint's count rises from three
    // upgrades to five.
    host.current->completedWins = 12;
    EXPECT_EQ(garageDetailValues(model, false).buyHint.value_or(""),
              "Buy it to unlock upgrades: five for each strength, two of them Turbo.");
    focus("pro-balanced");  // not showable while pro is closed: the focus stays
    EXPECT_EQ(model.focusedVehicleID(), "speed");
}

TEST_F(ScreenInEnglish, AtTheOpenMaximumMaxAndTurboLockedThenAfterTheCupATurboButton) {
    // Top speed stands at 3, the highest level open before the cup, and acceleration at 1. The
    // 100000 units are 6250 coins, so no price in this test is out of reach.
    racerOwning({"balanced"}, {3, 1, 0, 0}, 100000);
    focus("balanced");
    const auto before = garageDetailValues(model, false);
    const auto& speed = row(before, VehicleCharacteristic::speed);
    EXPECT_EQ(speed.control, Control::max);
    EXPECT_EQ(speed.maxLabel, "Top speed is at max");
    EXPECT_TRUE(speed.turboLocked);
    // The label counts against all five levels, not against the three that are open.
    EXPECT_EQ(speed.levelLabel, "level 3 of 5, Turbo locked");
    const auto& acceleration = row(before, VehicleCharacteristic::acceleration);
    EXPECT_EQ(acceleration.control, Control::upgrade);
    EXPECT_FALSE(acceleration.turboUpgrade);
    EXPECT_EQ(acceleration.upgradeLabel, "Upgrade Acceleration for 80 coins");
    EXPECT_EQ(acceleration.levelLabel, "level 1 of 5");
    EXPECT_TRUE(before.turboNote);
    EXPECT_EQ(before.turboNoteText, "Win Zero's Gold Cup to unlock Turbo!");
    EXPECT_FALSE(before.buyHint);

    host.current->completedWins = 12;
    const auto after = garageDetailValues(model, false);
    const auto& turbo = row(after, VehicleCharacteristic::speed);
    EXPECT_EQ(turbo.control, Control::upgrade);
    EXPECT_TRUE(turbo.turboUpgrade);
    EXPECT_EQ(turbo.upgradeLabel, "Turbo Top speed for 300 coins");
    EXPECT_FALSE(turbo.turboLocked);
    EXPECT_FALSE(after.turboNote);

    // While a purchase is saved every upgrade button is off.
    ASSERT_TRUE(model.offerUpgrade("balanced", VehicleCharacteristic::speed, host.current->id));
    // Valid because offerUpgrade has just succeeded and left a confirmation open. The copy is
    // moved to the saving phase by hand and put back, so no purchase runs; the host has no command
    // session here.
    auto saving = *model.garageConfirmation();
    saving.phase = GarageConfirmation::Phase::saving();
    model.setGarageConfirmation(saving);
    for (const auto& r : garageDetailValues(model, false).strengths) {
        if (r.control == Control::upgrade) {
            EXPECT_FALSE(r.upgradeEnabled) << r.key.toStdString();
        }
    }
}

TEST_F(ScreenInEnglish, HelpsOnlyOnTheHintsStrengthsAndTheRowsSpeakTheirValues) {
    racerOwning({"balanced"});
    // The course style decides which strengths the hint names: a rough course names ruggedness
    // alone, a mixed one handling and ruggedness.
    host.courseStyle = RavuzUzov::CourseStyle::rough;
    host.eventName = "Boulder Run";
    focus("balanced");
    const auto detail = garageDetailValues(model, false);
    for (const auto& r : detail.strengths) {
        EXPECT_EQ(r.helps, r.characteristic == VehicleCharacteristic::ruggedness) << r.key.toStdString();
    }
    EXPECT_EQ(row(detail, VehicleCharacteristic::ruggedness).helpsLabel, "Helps at Boulder Run");
    EXPECT_EQ(row(detail, VehicleCharacteristic::speed).valueLabel, "Top speed 45 of 100");
    EXPECT_EQ(detail.badges.size(), 1u);
    EXPECT_EQ(detail.badges[0].kind, "owned");
    host.current->selectedVehicleID = "balanced";
    EXPECT_EQ(garageDetailValues(model, false).badges.size(), 2u);
}

TEST_F(ScreenInEnglish, TheTurboNoteReadsTheStartersTurboLevelsOnlyForOwnedVehiclesBeforeTheCup) {
    racerOwning({"speed"});
    focus("speed");
    EXPECT_TRUE(garageDetailValues(model, false).turboNote);
    focus("handling");  // not owned
    EXPECT_FALSE(garageDetailValues(model, false).turboNote);
    // A catalogue whose starter has no Turbo stage: no note at all.
    RavuzUzov::GameContent plain = shippedContent();
    // This works on a copy; the shipped catalogue is one static object shared by the tests and
    // must not be changed.
    for (auto& vehicle : plain.depth->garage) {
        // Keeps the first stage and drops the Turbo one. Just the starter is cut, although the
        // speed car is in focus, which shows that the note follows the starter.
        if (vehicle.id == "balanced") vehicle.stages.resize(1);
    }
    // The host keeps a bare pointer to this local, so the catalogue has to outlive the last values
    // asked for below.
    host.catalogue = &plain;
    // Back to an owned car: with handling still in focus the note would be absent for the other
    // reason.
    focus("speed");
    EXPECT_FALSE(garageDetailValues(model, false).turboNote);
}

// --- The tale of the tape --------------------------------------------------------------------------

TaleOfTheTape proTape() {
    TaleOfTheTape tape;
    tape.vehicleID = "pro-balanced";
    // Same order as the upgrade levels: top speed, acceleration, handling, ruggedness.
    tape.player = {72.46, 70, 70, 70};
    tape.machine = {"Zero Rocket", "speed"};
    tape.rival = {72.5, 64, 50, 40};
    tape.hint = showdownHint(RavuzUzov::CourseStyle::mixed, "Canyon");
    return tape;
}

TEST_F(ScreenInEnglish, TapeRowsReadEachSideByItsOwnVehicleAndStarTheHelpingStrengths) {
    const auto values = garageTapeValues(host, proTape(), false);
    // The player's side is named by the host, which capitalises the vehicle ID; the rival's side
    // uses the machine's own name.
    EXPECT_EQ(values.matchup, "Pro-balanced vs. Zero Rocket");
    ASSERT_EQ(values.rows.size(), 4u);
    EXPECT_FALSE(values.hasExperience);
    // Each side has its own precision: the pro car's 72.46 is rounded to one decimal, 72.5, while
    // the rival drives a standard vehicle and its 72.5 is rounded to the whole number 73.
    EXPECT_EQ(values.rows[0].accessibilityLabel, "Top speed: Pro-balanced 72.5, Zero Rocket 73");
    EXPECT_EQ(values.rows[1].accessibilityLabel, "Acceleration: Pro-balanced 70, Zero Rocket 64");
    EXPECT_FALSE(values.rows[0].star);
    EXPECT_TRUE(values.rows[2].star);  // handling and ruggedness help on a mixed course
    EXPECT_TRUE(values.rows[3].star);
    EXPECT_EQ(values.pictureSize, 124);
    EXPECT_EQ(values.columnMaximum, 240);
    EXPECT_EQ(values.titleSize, 26);
    EXPECT_FALSE(values.turboHint);  // no racer: nothing to say about Turbo
    const auto compact = garageTapeValues(host, proTape(), true);
    EXPECT_EQ(compact.pictureSize, 100);
    EXPECT_FALSE(compact.columnMaximum);
    EXPECT_EQ(compact.titleSize, 22);
    EXPECT_EQ(compact.hintSize, 18);
}

TEST_F(ScreenInEnglish, TapeExperienceShowsBothLevels) {
    auto tape = proTape();
    // The two levels come first, then two fractions of one; the rival's 0.5 comes out as a
    // strength of 50. Without this value the card reports no experience, as in the test before.
    tape.experience = TapeExperience{3, 11, 0.2, 0.5};
    const auto values = garageTapeValues(host, tape, false);
    EXPECT_TRUE(values.hasExperience);
    EXPECT_EQ(values.childLevel, "Level 3");
    EXPECT_EQ(values.zeroLevel, "Level 11");
    EXPECT_DOUBLE_EQ(values.zeroStrength, 50);
    EXPECT_EQ(values.experienceLabel, "Experience: Pro-balanced level 3, Zero Rocket level 11");
}

}  // namespace
}  // namespace RacerUI
