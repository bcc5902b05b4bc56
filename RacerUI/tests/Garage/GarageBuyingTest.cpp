// Buying in the garage, without QML: the card grid's arithmetic, the coin-shop sheet's texts,
// rows and button for every phase and balance, what its buttons do, and the vehicles hero's
// button and purchase celebration on a stepped timer, all over a scripted host on the shipped
// catalogue.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QLocale>

#include "RacerUI/Garage/CardGrid.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Garage/PurchaseSheet.h"
#include "RacerUI/Garage/RacerGarageHeroPresenter.h"
#include "RacerUI/Garage/RacerPurchaseSheetPresenter.h"
#include "RacerUI/Garage/VehiclesHero.h"
#include "RacerUI/Kit/Announcer.h"
#include "ScriptedGarageHost.h"

namespace RacerUI {
namespace {

using namespace GarageTests;
using RacerStorage::ProfileState;
using RavuzUzov::Uuid;
using RavuzUzov::VehicleCharacteristic;
using TestBuilders::uuid;
using Phase = GarageConfirmation::Phase;
using Action = PurchaseSheetButton::Action;
using Kind = GarageHeroAction::Kind;

// Balances and prices are whole sixteenths of a coin, so this is 1600 units, and one unit more or
// less is the smallest step a test can take across a price.
constexpr std::int64_t balancedUnits = 100 * 16;  // "balanced", 100 coins
// The true minus sign, not the hyphen on the keyboard; an expected text written with a hyphen
// would not match.
const QString minusSign = QStringLiteral("\u2212");

// The default locale is shared by the whole process, so it is put back to C afterwards. As a base
// class it is set up before the members of the fixtures derived from it, which therefore already
// start out in English.
class InEnglish : public ::testing::Test {
protected:
    InEnglish() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~InEnglish() override { QLocale::setDefault(QLocale::c()); }
};

// A racer with this balance in units, not coins.
ProfileState racerWith(std::int64_t units, const std::vector<std::string>& owned = {}) {
    ProfileState state = TestBuilders::racer(1);
    state.economy.availablePointsUnits = units;
    // An entry in the map is what makes a vehicle owned; its upgrade levels stay at their defaults
    // until a test sets them.
    for (const auto& vehicle : owned) state.economy.vehicles[vehicle] = {};
    return state;
}

// Built by hand instead of through the model, so a test can pair any price with any phase,
// whatever the racer holds.
GarageConfirmation vehicleOffer(const std::string& vehicleID, std::int64_t price, Phase phase = Phase::ready()) {
    return {{uuid(0x77), uuid(1), vehicleID, GarageOffer::Item::vehicle(), price}, phase};
}

// The level is the one being bought, not the one the racer has. Nothing checks it here, which lets
// a test offer a level past the last.
GarageConfirmation upgradeOffer(VehicleCharacteristic c, std::int64_t level, std::int64_t price,
                                Phase phase = Phase::ready()) {
    return {{uuid(0x78), uuid(1), "balanced", GarageOffer::Item::upgrade(c, level), price}, phase};
}

// Joins each row into one string, so a single comparison covers the number of rows, their order
// and their amounts.
std::vector<QString> labels(const PurchaseSheetValues& values) {
    std::vector<QString> out;
    for (const auto& row : values.costRows) out.push_back(row.label + "=" + row.amount);
    return out;
}

// --- The card grid ----------------------------------------------------------------------------

TEST(CardGrid, TwoColumnsFromTwoNarrowestCardsAndTheGapRowsAsTallAsTheirTallestCard) {
    // The lambda ignores the width it is given, so these heights stay the same for one column and
    // for two.
    const std::vector<double> heights{100, 140, 90};
    const auto heightOf = [&](std::size_t i, double) { return heights[i]; };
    // Exactly two cards and the gap: two columns; a point less: one.
    const auto two = cardGridLayout(314, 150, 14, 3, heightOf);
    // 2 x 150 + 14 = 314, so the bound itself still counts as wide enough.
    EXPECT_EQ(two.columns, 2);
    EXPECT_DOUBLE_EQ(two.cardWidth, 150);
    // Three cards make two rows; the last sits alone in the left column at the card width.
    EXPECT_EQ(two.rowHeights, (std::vector<double>{140, 90}));
    // The first row is as tall as its 140 card and the second is 90; with one gap between them
    // that makes 244.
    EXPECT_DOUBLE_EQ(two.height, 140 + 14 + 90);
    const auto one = cardGridLayout(313, 150, 14, 3, heightOf);
    EXPECT_EQ(one.columns, 1);
    EXPECT_DOUBLE_EQ(one.cardWidth, 313);
    EXPECT_EQ(one.rowHeights, (std::vector<double>{100, 140, 90}));
    // Gaps stand only between rows: three rows have two of them, 330 + 28 = 358.
    EXPECT_DOUBLE_EQ(one.height, 100 + 140 + 90 + 2 * 14);
    // No cards: nothing high. No width proposed: two of the narrowest and the gap.
    EXPECT_DOUBLE_EQ(cardGridLayout(500, 150, 14, 0, heightOf).height, 0);
    // Without a width the grid picks its own, 2 x 150 + 14, and reports it in the layout.
    const auto unproposed = cardGridLayout(std::nullopt, 150, 14, 2, heightOf);
    EXPECT_DOUBLE_EQ(unproposed.width, 314);
    EXPECT_EQ(unproposed.columns, 2);
}

TEST(CardGrid, EachCardIsAskedAtTheCardWidth) {
    // Keeps every width the layout asks about, so the comparison below also fails if a card is
    // asked twice or first at another width.
    std::vector<double> asked;
    const auto heightOf = [&](std::size_t, double width) {
        asked.push_back(width);
        return 2000 / width;  // a card that wraps grows as it narrows
    };
    const auto layout = cardGridLayout(414, 150, 14, 2, heightOf);
    // (414 - 14) / 2 = 200 for each card, and 2000 / 200 gives the height of 10. Measured at the
    // full 414, a card would come out under 5 and its row too low.
    EXPECT_EQ(asked, (std::vector<double>{200, 200}));
    EXPECT_DOUBLE_EQ(layout.rowHeights.front(), 10);
}

// --- The coin-shop sheet -----------------------------------------------------------------------

struct PurchaseSheetTest : InEnglish {
    ScriptedGarageHost host;
    // Works the values out afresh from the host on each call, so a test changes the host first and
    // then asks. The default of 700 is wide enough not to be compact.
    PurchaseSheetValues sheet(const GarageConfirmation& confirmation, double width = 700) {
        return purchaseSheetValues(host, confirmation, width);
    }
};

TEST_F(PurchaseSheetTest, AVehiclePricedExactlyAtTheBalanceLeavesNothingAndBuys) {
    host.current = racerWith(balancedUnits);
    const auto values = sheet(vehicleOffer("balanced", balancedUnits));
    ASSERT_TRUE(values.shown);
    EXPECT_EQ(values.title, "Buy Balanced?");
    EXPECT_FALSE(values.upgrade);
    // A racer who can pay gets three rows, the last being what is left: 1600 - 1600 units.
    EXPECT_EQ(labels(values), (std::vector<QString>{"Coins now=100", "Price=" + minusSign + "100", "Coins left after=0"}));
    // The spoken label says minus as a word, where the row shows the sign.
    EXPECT_EQ(values.costRows[1].accessibilityLabel, "Price: minus 100 coins");
    EXPECT_EQ(values.costRows[2].identifier, "purchase.coinsAfter");
    EXPECT_TRUE(values.costRows[2].emphasised);
    // A balance equal to the price is enough, so no need row appears.
    EXPECT_FALSE(values.need);
    EXPECT_EQ(values.button, (PurchaseSheetButton{Action::confirm, "Buy for 100 coins", "cart.fill", "hero",
                                                  "purchase.confirm", true}));
}

TEST_F(PurchaseSheetTest, ShortOfTheOfferTheNeedRowTheHintAndTheButtonFollowTheOffer) {
    struct Case {
        const char* what;
        GarageConfirmation confirmation;
        bool gold;  // the racer won the Gold Cup and owns the starter
        QString title, need, hint, button, identifier;
        Action action;
    };
    // The missing amounts are 1, 16 and 8 units, which are 0.0625, 1 and 0.5 coins; the first is
    // shown rounded to 0.06. The sentence about saving appears only where the button sets a goal.
    const Case cases[] = {
        {"a vehicle one unit short", vehicleOffer("balanced", balancedUnits + 1), false, "Buy Balanced?",
         "Need 0.06 more coins", "Keep practicing to earn them. Saving never spends coins.", "Save for Balanced",
         "purchase.saveGoal", Action::saveGoal},
        {"an ordinary upgrade", upgradeOffer(VehicleCharacteristic::handling, 1, balancedUnits + 16), false,
         "Upgrade Handling?", "Need 1 more coins", "Keep practicing to earn them.", "Earn coins", "purchase.earn",
         Action::earnCoins},
        {"a Turbo upgrade", upgradeOffer(VehicleCharacteristic::speed, 4, balancedUnits + 8), true, "Turbo Top speed?",
         "Need 0.5 more coins", "Keep practicing to earn them. Saving never spends coins.", "Save for Turbo",
         "purchase.saveGoal", Action::saveGoal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new racer for each case, so the cup and the vehicle of one do not reach the next.
        host.current = racerWith(balancedUnits, c.gold ? std::vector<std::string>{"balanced"} : std::vector<std::string>{});
        if (c.gold) host.current->completedWins = 12;
        const auto values = sheet(c.confirmation);
        EXPECT_EQ(values.title, c.title);
        // A missing need row then fails as a readable difference between two texts.
        EXPECT_EQ(values.need.value_or("(none)"), c.need);
        EXPECT_EQ(values.needHint, c.hint);
        EXPECT_EQ(values.button.label, c.button);
        EXPECT_EQ(values.button.identifier, c.identifier);
        EXPECT_EQ(values.button.action, c.action);
        EXPECT_TRUE(values.button.enabled);
        // Short of coins: no divider and nothing left after.
        ASSERT_EQ(values.costRows.size(), 2u);
        // The assertion above guards this index. A vehicle has a price, an upgrade a cost.
        EXPECT_EQ(values.costRows[1].label, c.confirmation.offer.item.isVehicle() ? "Price" : "Cost");
    }
}

TEST_F(PurchaseSheetTest, AnUpgradeShowsItsLevelPipsAndChangeAndATurboLevelInGold) {
    // 25600 units, or 1600 coins: far more than either offer costs, so both sheets show their
    // buying button.
    host.current = racerWith(100 * 16 * 16, {"balanced"});
    // Level 3 is owned and level 4 offered, the first level that counts as Turbo.
    host.current->economy.vehicles["balanced"].speed = 3;
    host.current->completedWins = 12;
    const auto turbo = sheet(upgradeOffer(VehicleCharacteristic::speed, 4, 300 * 16));
    ASSERT_TRUE(turbo.upgrade);
    EXPECT_TRUE(turbo.turboOffer);
    EXPECT_EQ(turbo.upgrade->levelLine, "Turbo \u00B7 level 4 of 5");
    EXPECT_TRUE(turbo.upgrade->turboLevel);
    EXPECT_EQ(turbo.upgrade->turboFrom, 4);
    EXPECT_EQ(turbo.upgrade->count, 5);
    EXPECT_EQ(turbo.upgrade->changeText, "60 \u2192 66");
    EXPECT_EQ(turbo.upgrade->changeAccessibilityLabel, "Top speed goes from 60 to 66");
    // The shares are the two strengths out of 100, so the bar agrees with the text 60 to 66.
    EXPECT_DOUBLE_EQ(turbo.upgrade->nowShare, 0.6);
    EXPECT_DOUBLE_EQ(turbo.upgrade->nextShare, 0.66);
    EXPECT_FALSE(turbo.upgrade->noChange);
    EXPECT_EQ(turbo.button.label, "Turbo for 300 coins");
    EXPECT_EQ(turbo.button.symbol, "bolt.fill");

    // The same racer, cup included, gets the plain wording here: the level on offer decides, not
    // the cup alone.
    const auto ordinary = sheet(upgradeOffer(VehicleCharacteristic::handling, 1, 40 * 16));
    EXPECT_EQ(ordinary.upgrade->levelLine, "Level 1 of 5");
    EXPECT_FALSE(ordinary.upgrade->turboLevel);
    EXPECT_EQ(ordinary.button.label, "Upgrade for 40 coins");
    EXPECT_EQ(ordinary.button.symbol, "arrow.up.circle.fill");
    EXPECT_EQ(labels(ordinary)[1], "Cost=" + minusSign + "40");
}

TEST_F(PurchaseSheetTest, ALevelThatAddsNothingSaysSoAndItsBarHasNoTranslucentPart) {
    // A level past the vehicle's last one counts as its last: the strength cannot rise.
    host.current = racerWith(100 * 16 * 16, {"balanced"});
    // Already at the last of the five levels, so the offered sixth is worked out as the fifth
    // again and both strengths are 72.
    host.current->economy.vehicles["balanced"].speed = 5;
    host.current->completedWins = 12;
    const auto values = sheet(upgradeOffer(VehicleCharacteristic::speed, 6, 16));
    ASSERT_TRUE(values.upgrade);
    EXPECT_EQ(values.upgrade->changeText, "72 \u2192 72");
    // Equal shares leave no stretch between now and next for the bar to draw.
    EXPECT_DOUBLE_EQ(values.upgrade->nowShare, values.upgrade->nextShare);
    EXPECT_EQ(values.upgrade->noChange.value_or(""),
              "Already 72, the top! This level fills an upgrade pip but adds no more.");
}

TEST_F(PurchaseSheetTest, PhasesSavingChangedAndSaveFailed) {
    host.current = racerWith(balancedUnits);
    const auto saving = sheet(vehicleOffer("balanced", balancedUnits, Phase::saving()));
    EXPECT_EQ(saving.phase, "saving");
    EXPECT_FALSE(saving.button.enabled);  // only the confirm button, only while saving
    EXPECT_EQ(saving.button.identifier, "purchase.confirm");

    const auto failed = sheet(vehicleOffer("balanced", balancedUnits, Phase::notice(GarageOfferNote::saveFailed)));
    // A failed save keeps the whole offer standing: all three cost rows stay, and the button
    // confirms again.
    EXPECT_EQ(failed.note.value_or(""), "That didn't save. Nothing was spent. Try again.");
    EXPECT_EQ(failed.noteSymbol, "exclamationmark.arrow.circlepath");
    EXPECT_EQ(failed.costRows.size(), 3u);
    EXPECT_TRUE(failed.button.enabled);  // a retry
    EXPECT_EQ(failed.button.action, Action::confirm);

    // The other edition has its own word for the garage, which the back button below must use.
    host.edition = RavuzUzov::RacerTheme::space;
    // The price is one unit above the balance, which in the ready phase would show a need row.
    // Once the offer has changed, its price no longer counts, so the rows and the need are both
    // gone.
    const auto changed = sheet(vehicleOffer("balanced", balancedUnits + 1, Phase::notice(GarageOfferNote::changed)));
    EXPECT_EQ(changed.note.value_or(""), "This changed while you were looking. Nothing was spent.");
    EXPECT_TRUE(changed.costRows.empty());
    EXPECT_FALSE(changed.need);
    EXPECT_EQ(changed.button, (PurchaseSheetButton{Action::back, "Back to the Hangar", "", "secondaryFill",
                                                   "purchase.back", true}));
}

TEST_F(PurchaseSheetTest, TheErrorShowsInEveryPhase) {
    host.current = racerWith(balancedUnits);
    // The error is set on the host, not in the offer, so it must come through even in the phase
    // that hides the cost rows.
    host.error = "A grown-up needs to choose.";
    for (const auto& phase : {Phase::ready(), Phase::saving(), Phase::notice(GarageOfferNote::changed),
                              Phase::notice(GarageOfferNote::saveFailed)}) {
        EXPECT_EQ(sheet(vehicleOffer("balanced", balancedUnits, phase)).error.value_or(""), "A grown-up needs to choose.");
    }
}

TEST_F(PurchaseSheetTest, WithoutARacerTheBalanceAndLevelsAreNoneAndTextIsRegular) {
    // No racer is set yet: the balance reads as 0 and the upgrade as starting from no levels, 45
    // to 50, instead of the sheet staying empty.
    const auto values = sheet(upgradeOffer(VehicleCharacteristic::speed, 1, 640));
    ASSERT_TRUE(values.shown);
    EXPECT_EQ(labels(values)[0], "Coins now=0");
    EXPECT_EQ(values.upgrade->changeText, "45 \u2192 50");
    EXPECT_FALSE(values.largerText);
    host.current = racerWith(0);
    host.current->settings.largerText = true;
    EXPECT_TRUE(sheet(vehicleOffer("balanced", 1)).largerText);
}

TEST_F(PurchaseSheetTest, EmptyWithoutAnOfferACatalogueOrTheVehicleAndCompactBelow600) {
    host.current = racerWith(balancedUnits);
    // Each missing piece alone hides the sheet. The catalogue goes last, since the width checks
    // need it to find the vehicle.
    EXPECT_FALSE(purchaseSheetValues(host, std::nullopt, 700).shown);
    EXPECT_FALSE(sheet(vehicleOffer("no-such-car", 1)).shown);
    // 600 is the first width that is not compact.
    EXPECT_TRUE(sheet(vehicleOffer("balanced", 1), 599).compact);
    EXPECT_FALSE(sheet(vehicleOffer("balanced", 1), 600).compact);
    host.catalogue = nullptr;
    EXPECT_FALSE(sheet(vehicleOffer("balanced", 1)).shown);
}

// What the sheet's buttons do, through its presenter over the garage model.
struct PurchaseSheetButtons : InEnglish {
    // The order matters: the model holds the host and the presenter is given the model, and
    // members are destroyed in reverse, so each goes before what it uses.
    ScriptedGarageHost host;
    GarageModel model{host};
    RacerPurchaseSheetPresenter presenter;
    int closes = 0;

    // Plays the part of the window. The presenter only asks to be closed; clearing the
    // confirmation is what takes the offer away, and it happens inside the signal, before
    // pressButton goes on.
    PurchaseSheetButtons() {
        QObject::connect(&presenter, &RacerPurchaseSheetPresenter::closeRequested, [this] {
            ++closes;
            host.calls.push_back("close");
            model.setGarageConfirmation(std::nullopt);
        });
        presenter.setSheetWidth(700);
        presenter.setModel(&model);
    }
};

TEST_F(PurchaseSheetButtons, EarnCoinsClosesThenShowsPracticeOnlyWhenItIsNotShown) {
    host.current = racerWith(0, {"balanced"});
    ASSERT_TRUE(model.offerUpgrade("balanced", VehicleCharacteristic::handling, host.current->id));
    EXPECT_EQ(presenter.button()["identifier"], "purchase.earn");
    presenter.pressButton();
    // The sheet must be gone before practice is shown, so the order of the calls is part of the
    // check.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close", "practice"}));

    ASSERT_TRUE(model.offerUpgrade("balanced", VehicleCharacteristic::handling, host.current->id));
    // Cleared after the new offer, so that only what the press itself does is compared.
    host.calls.clear();
    presenter.pressButton();  // practice shows already: only the close
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close"}));
}

TEST_F(PurchaseSheetButtons, SaveForSetsTheGoalAndNotNowOnlyCloses) {
    host.current = racerWith(0);
    ASSERT_TRUE(model.offerVehicle("speed", host.current->id));
    EXPECT_EQ(presenter.button()["label"], "Save for Speed");
    presenter.pressButton();
    // No close in the list: setting the goal takes the offer away by itself, without
    // closeRequested. The count of one further down, after cancel, confirms it.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"goal speed"}));
    EXPECT_FALSE(model.garageConfirmation());
    ASSERT_TRUE(model.offerVehicle("speed", host.current->id));
    presenter.cancel();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(host.calls.back(), "close");
}

TEST_F(PurchaseSheetButtons, FollowsTheBalanceWhileOpen) {
    // 1584 units, one coin short of the 1600 asked.
    host.current = racerWith(balancedUnits - 16);
    ASSERT_TRUE(model.offerVehicle("balanced", host.current->id));
    EXPECT_EQ(presenter.need(), "Need 1 more coins");
    host.current->economy.availablePointsUnits = balancedUnits;
    // The racer is plain data in the host and tells no one when it changes, so the test sends the
    // signal that makes the presenter look again.
    emit model.surroundingsChanged();
    EXPECT_EQ(presenter.need(), "");
    EXPECT_EQ(presenter.button()["label"], "Buy for 100 coins");
}

// --- The vehicles hero ------------------------------------------------------------------------

TEST(GarageHeroChoice, FollowsTheTabsOnlyWithDepthAndARaceVehicle) {
    EXPECT_EQ(garageHeroChoice(true, true, GarageTab::customize), GarageHeroChoice::customize);
    EXPECT_EQ(garageHeroChoice(true, true, GarageTab::pitStop), GarageHeroChoice::none);
    EXPECT_EQ(garageHeroChoice(true, true, GarageTab::vehicles), GarageHeroChoice::vehicles);
    // With either flag false the tab no longer matters and the vehicles hero stays.
    for (auto tab : {GarageTab::customize, GarageTab::pitStop}) {
        EXPECT_EQ(garageHeroChoice(true, false, tab), GarageHeroChoice::vehicles);
        EXPECT_EQ(garageHeroChoice(false, true, tab), GarageHeroChoice::vehicles);
    }
}

// A session that accepts every command, charging a fixed amount.
struct AcceptingSession final : GarageCommandSession {
    // 1920 units are 120 coins, on purpose not the 100 that Balanced is offered for: a banner that
    // says 120 must have taken its amount from the receipt, not from the price.
    std::int64_t delta = -1920;
    // Succeeds at once and changes no racer: the balance and the vehicles in the host stay as they
    // were after a purchase.
    RacerStorage::MutationReceipt performGarage(const RacerStorage::ProfileCommand& command, const Uuid&,
                                                const Uuid& commandID) override {
        RacerStorage::MutationReceipt receipt;
        receipt.commandID = commandID;
        receipt.command = command;
        receipt.pointsDelta = delta;
        return receipt;
    }
};

struct VehiclesHeroTest : InEnglish {
    ScriptedGarageHost host;
    AcceptingSession session;
    GarageModel model{host};
    RacerGarageHeroPresenter hero;
    // The test's own clock in seconds, moved only by advance.
    double now = 0;
    // A scheduled callback and the moment on that clock when it is due. Once run, its function is
    // empty but the entry stays.
    struct Due {
        double at;
        std::function<void()> done;
    };
    std::vector<Due> timers;

    VehiclesHeroTest() {
        host.session = &session;
        // Takes the place of real timers, so nothing waits. A delay of 3000 ms asked for at 1 is
        // due at 4.
        hero.setSchedule([this](std::chrono::milliseconds delay, std::function<void()> done) {
            timers.push_back({now + static_cast<double>(delay.count()) / 1000, std::move(done)});
        });
        // The announcer is shared by the whole process; words left by an earlier test would
        // otherwise count in this one.
        Announcer::shared().clear();
    }
    // Runs the timers due by `seconds` from now, in order.
    void advance(double seconds) {
        now += seconds;
        // Goes by index and reads the size anew each time, because a callback may schedule another
        // timer and make the vector move.
        for (std::size_t i = 0; i < timers.size(); ++i) {
            // The function is taken out of its slot before it is called, so it runs only once, and
            // it stays valid even if the vector grows meanwhile.
            if (timers[i].done && timers[i].at <= now) std::exchange(timers[i].done, nullptr)();
        }
    }
    // Offers and confirms in one go, leaving the event in the model. The assertions here end only
    // this helper, not the test that called it.
    void buy(const std::string& vehicleID) {
        ASSERT_TRUE(model.offerVehicle(vehicleID, host.current->id));
        model.confirmGarageOffer(model.garageConfirmation()->offer.id, host.current->id);
        ASSERT_TRUE(model.garageEvent());
    }
};

TEST_F(VehiclesHeroTest, TheButtonFollowsTheFocusedVehicleAndTheBalance) {
    struct Case {
        const char* what;
        std::int64_t units;
        std::vector<std::string> owned;
        std::optional<std::string> selected, goal;
        QString label, symbol, hint;
    };
    // Around the price a single unit decides, 1600 against 1599. The owned rows have no coins at
    // all, to show that the balance plays no part once the vehicle is owned.
    const Case cases[] = {
        {"exactly the price", balancedUnits, {}, {}, {}, "Buy for 100 coins", "cart.fill", ""},
        {"one unit short", balancedUnits - 1, {}, {}, {}, "Save for Balanced", "target", ""},
        {"short, the goal already", balancedUnits - 1, {}, {}, "balanced", "Earn coins", "plus.forwardslash.minus",
         "Practice math to earn coins for Balanced"},
        {"owned", 0, {"balanced"}, {}, {}, "Select Balanced", "checkmark.circle.fill", ""},
        {"owned and selected", 0, {"balanced"}, "balanced", {}, "Race with this", "flag.checkered",
         "Shows the next showdown"},
    };
    hero.setModel(&model);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the racer whole, so the selection and the goal of the case before are gone as
        // well.
        host.current = racerWith(c.units, c.owned);
        host.current->selectedVehicleID = c.selected;
        host.current->savingsGoalVehicleID = c.goal;
        emit model.surroundingsChanged();
        EXPECT_TRUE(hero.hasAction());
        EXPECT_EQ(hero.actionLabel(), c.label);
        EXPECT_EQ(hero.actionSymbol(), c.symbol);
        EXPECT_EQ(hero.actionHint(), c.hint);
    }
    // A focus the garage does not know: no button.
    host.catalogue = nullptr;
    // The hero is told again, as it was after each case, and now has no catalogue to find the
    // vehicle in.
    emit model.surroundingsChanged();
    EXPECT_FALSE(hero.hasAction());
}

TEST_F(VehiclesHeroTest, ClicksOfferSaveRouteAndSelect) {
    hero.setModel(&model);
    host.current = racerWith(balancedUnits);
    emit model.surroundingsChanged();
    // True means that a sheet was opened. The later presses do their work too, yet return false
    // because none opens one.
    EXPECT_TRUE(hero.activate());  // the sheet opens
    EXPECT_TRUE(model.garageConfirmation());
    // While it saves, the button is off.
    auto saving = *model.garageConfirmation();
    // Put in by hand, since the accepting session finishes at once and would never leave the offer
    // in this phase.
    saving.phase = Phase::saving();
    model.setGarageConfirmation(saving);
    EXPECT_FALSE(hero.actionEnabled());
    EXPECT_FALSE(hero.activate());
    model.setGarageConfirmation(std::nullopt);

    host.current = racerWith(balancedUnits - 1);
    emit model.surroundingsChanged();
    EXPECT_FALSE(hero.activate());
    host.current = racerWith(0, {"balanced"});
    emit model.surroundingsChanged();
    EXPECT_FALSE(hero.activate());
    host.current->selectedVehicleID = "balanced";
    emit model.surroundingsChanged();
    EXPECT_FALSE(hero.activate());
    // One entry each for the last three presses; the one that opened the sheet made no call on the
    // host.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"goal balanced", "select balanced", "preview"}));
}

TEST_F(VehiclesHeroTest, ACelebrationOnlyForANewPurchaseOfTheCurrentRacer) {
    host.current = racerWith(balancedUnits * 10);
    buy("balanced");  // before the hero exists: not celebrated
    // By the time the event arrives another racer is current, then none: no banner, no words.
    std::optional<Uuid> switchTo;
    // Connected before the hero gets its model. Qt calls slots in the order they were connected,
    // so this one changes the racer first and the hero then sees an event that is not the current
    // racer's.
    QObject::connect(&model, &GarageModel::garageEventChanged, [&] {
        if (!switchTo) return;
        // uuid(0) serves only as a marker for having no racer at all.
        if (*switchTo == uuid(0)) host.current.reset();
        else host.current->id = *switchTo;
    });
    hero.setModel(&model);
    emit model.garageEventChanged();  // the same event again
    EXPECT_FALSE(hero.shown());
    switchTo = uuid(2);
    buy("speed");
    EXPECT_FALSE(hero.shown());
    // The purchase before left the racer with another id, so a fresh one is set up for the last
    // case.
    host.current = racerWith(balancedUnits * 10);
    switchTo = uuid(0);
    buy("handling");
    EXPECT_FALSE(hero.shown());
    EXPECT_TRUE(Announcer::shared().recentTexts().isEmpty());
    // No timer either: an event that is not celebrated must leave nothing waiting to run.
    EXPECT_TRUE(timers.empty());
}

TEST_F(VehiclesHeroTest, TwoPurchasesASecondApartTheSecondReplacesTheFirstAndLeaves3sLater) {
    host.current = racerWith(balancedUnits * 100);
    hero.setModel(&model);
    buy("balanced");
    ASSERT_TRUE(hero.shown());
    EXPECT_TRUE(hero.bannerVisible());
    EXPECT_EQ(hero.bannerTitle(), "Balanced is yours!");
    // 1920 units from the receipt, divided by 16.
    EXPECT_EQ(hero.bannerAmount(), minusSign + "120 coins");
    EXPECT_EQ(Announcer::shared().lastText(), "Balanced: 120 coins spent");
    // The banner stays with its vehicle: another focus hides it without forgetting it.
    model.setGarageFocus("speed", host.current->id, false);
    EXPECT_FALSE(hero.bannerVisible());
    model.setGarageFocus("balanced", host.current->id, false);
    EXPECT_TRUE(hero.bannerVisible());

    advance(1);
    // The session does not hand over the vehicle, so it is entered here; an upgrade is for a
    // vehicle the racer owns.
    host.current->economy.vehicles["balanced"] = {};
    session.delta = -640;
    ASSERT_TRUE(model.offerUpgrade("balanced", VehicleCharacteristic::speed, host.current->id));
    model.confirmGarageOffer(model.garageConfirmation()->offer.id, host.current->id);
    EXPECT_EQ(hero.bannerTitle(), "Top speed upgraded!");
    EXPECT_EQ(hero.bannerAmount(), minusSign + "40 coins");
    // Kept to tell the two purchases apart, since the banner being shown would not say which one
    // it is.
    const Uuid second = hero.shown()->id;
    // The clock is at 3, when the first timer is due. The second began at 1 and lasts until 4, so
    // the first must compare ids and leave it alone.
    advance(2);  // the first timer ends and finds another purchase
    ASSERT_TRUE(hero.shown());
    EXPECT_EQ(hero.shown()->id, second);
    advance(0.999);
    EXPECT_TRUE(hero.shown());
    advance(0.001);  // 3 s after the second
    EXPECT_FALSE(hero.shown());
    EXPECT_FALSE(hero.bannerVisible());
}

TEST_F(VehiclesHeroTest, ReducedMotionFromTheDesktopOrTheRacer) {
    host.current = racerWith(0);
    hero.setModel(&model);
    EXPECT_FALSE(hero.reducedMotion());
    host.current->settings.reducedMotion = true;
    // No signal is sent before this: the racer's setting is read at the moment of asking.
    EXPECT_TRUE(hero.reducedMotion());
    host.current->settings.reducedMotion = false;
    // The racer's own setting is off again, so the desktop's alone is enough.
    hero.setSystemReducedMotion(true);
    EXPECT_TRUE(hero.reducedMotion());
}

TEST_F(VehiclesHeroTest, TheBannerAndAnnouncementOfAComet) {
    // The event is made by hand and no racer is set: the name comes from the catalogue and the
    // amount from the event, -1920 units or 120 coins.
    GaragePurchaseEvent comet{uuid(5), uuid(1), "comet", GarageOffer::Item::vehicle(), -1920};
    EXPECT_EQ(celebrationTitle(host, comet), "Comet is yours!");
    EXPECT_EQ(celebrationAmount(comet), minusSign + "120 coins");
    EXPECT_EQ(celebrationAnnouncement(host, comet), "Comet: 120 coins spent");
    host.current = racerWith(0, {"balanced"});
    GaragePurchaseEvent turbo{uuid(6), uuid(1), "balanced", GarageOffer::Item::upgrade(VehicleCharacteristic::speed, 4),
                              -4800};
    // Twelve wins and level 4 together give the Turbo title; the level 1 upgrade in the test of
    // two purchases reads as upgraded instead.
    host.current->completedWins = 12;
    EXPECT_EQ(celebrationTitle(host, turbo), "Turbo Top speed!");
}

}  // namespace
}  // namespace RacerUI
