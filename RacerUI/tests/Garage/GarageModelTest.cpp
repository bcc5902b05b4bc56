// The garage model over a scripted host and the shipped catalogue: the list of vehicles and
// the focus, the hero button's choice, the offers and their confirmation, the savings goal,
// what closes when the current racer changes, and the comparison with Zarov Edur's machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "RacerUI/Garage/GarageModel.h"
#include "ScriptedGarageHost.h"

namespace RacerUI {
namespace {

using namespace GarageTests;
using RacerRendering::RacerCue;
using RacerStorage::ProfileState;
using RavuzUzov::GameContent;
using RavuzUzov::UpgradeLevels;
using RavuzUzov::Uuid;
using RavuzUzov::VehicleCharacteristic;
using TestBuilders::uuid;
using Focus = GarageModel::GarageFocus;
using Kind = GarageHeroAction::Kind;
using Phase = GarageConfirmation::Phase;

// A racer who owns the vehicles named, at no upgrade.
ProfileState racer(int id, const std::vector<std::string>& owned = {}) {
    // Each key in economy.vehicles stands for one owned vehicle, and {} gives it zeroed levels.
    // Ownership is therefore the presence of the key, not the size of its levels.
    ProfileState state = TestBuilders::racer(id);
    for (const auto& vehicle : owned) state.economy.vehicles[vehicle] = {};
    return state;
}

// Keeps the order of the entries, so a comparison with a literal list checks the sorting as well
// as the membership.
std::vector<std::string> ids(const std::vector<GarageEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& entry : entries) out.push_back(entry.id);
    return out;
}

// The model is built on a reference to the host, so host has to be declared before it. Tests set
// up the host, call the model, then read host.cues, host.calls and heard for the side effects. The
// model asks the host afresh at each call, which is why a test can change host.current without
// rebuilding anything.
struct GarageModelTest : ::testing::Test {
    ScriptedGarageHost host;
    GarageModel model{host};
    std::vector<std::string> heard;

    GarageModelTest() {
        // Takes the signal as a member pointer and appends its short name to heard on each
        // emission. The list therefore shows how often and in what order signals fired, not just
        // that they did.
        const auto record = [this](void (GarageModel::*signal)(), const char* name) {
            QObject::connect(&model, signal, [this, name] { heard.emplace_back(name); });
        };
        record(&GarageModel::garageFocusChanged, "focus");
        record(&GarageModel::garageConfirmationChanged, "confirmation");
        record(&GarageModel::pendingGarageChanged, "pending");
        record(&GarageModel::garageEventChanged, "event");
        record(&GarageModel::garageTabChanged, "tab");
    }
    std::optional<Uuid> currentID() const { return host.current ? std::optional(host.current->id) : std::nullopt; }
};

// --- Entries -----------------------------------------------------------------------------------

TEST_F(GarageModelTest, WithoutACatalogueThereIsNothingAndTheFocusIsTheStarter) {
    // The racer owns "speed", yet without a catalogue that ownership yields no entry. The focused
    // id still has a fixed fallback, so callers get an id even when there is no entry to go with
    // it.
    host.catalogue = nullptr;
    host.current = racer(1, {"speed"});
    EXPECT_TRUE(model.garageEntries().empty());
    EXPECT_EQ(model.focusedVehicleID(), "balanced");
    EXPECT_FALSE(model.focusedGarageEntry());
}

TEST_F(GarageModelTest, WithoutARacerTheOpenClassIsListedUnownedWithBaseStrengths) {
    // host.current is left unset here, so these four cards come from the catalogue alone, in its
    // own order rather than alphabetically.
    const auto entries = model.garageEntries();
    EXPECT_EQ(ids(entries), (std::vector<std::string>{"balanced", "speed", "handling", "rugged"}));
    for (const auto& entry : entries) {
        EXPECT_TRUE(entry.isShowable()) << entry.id;
        // An empty levels means "not owned". An owned vehicle without upgrades has levels that are
        // present but all zero, so the two must not be confused.
        EXPECT_FALSE(entry.levels || entry.isSelected || entry.isGoal) << entry.id;
    }
    const auto& speed = shippedContent().depth->garageVehicle("speed");
    EXPECT_EQ(entries[1].statistics, speed.base);
    EXPECT_EQ(model.focusedVehicleID(), "balanced");

    // With nobody current, uuid(1) cannot match, so the request is dropped whole: no focus is
    // stored and no cue plays, although the chime was asked for.
    model.setGarageFocus("speed", uuid(1), true);
    EXPECT_FALSE(model.garageFocus());
    EXPECT_TRUE(host.cues.empty());
}

TEST_F(GarageModelTest, VehiclesTheListDoesNotCoverFollowSortedByCodePointWithoutDefinition) {
    // Three sources feed the tail of the list: an owned id the catalogue does not know, a second
    // one starting with a capital, and a savings goal in a closed class. By code point 'Z' (0x5A)
    // comes before 'p' (0x70) and 'r' (0x72), giving Zeta, pro-speed, retired-kart. A sort that
    // ignored case would put Zeta last.
    auto mia = racer(1, {"balanced", "retired-kart", "Zeta"});
    mia.economy.vehicles["balanced"].speed = 2;
    mia.selectedVehicleID = "balanced";
    mia.savingsGoalVehicleID = "pro-speed";  // a closed class
    host.current = mia;

    const auto entries = model.garageEntries();
    EXPECT_EQ(ids(entries),
              (std::vector<std::string>{"balanced", "speed", "handling", "rugged", "Zeta", "pro-speed", "retired-kart"}));
    // The two lists split the seven entries without overlap: four that have a card, then three
    // that do not. The first list holds cards, not possessions, so it includes "speed", "handling"
    // and "rugged", which this racer does not own.
    EXPECT_EQ(ids(model.ownedVehicleEntries()), (std::vector<std::string>{"balanced", "speed", "handling", "rugged"}));
    EXPECT_EQ(ids(model.unavailableGarageEntries()), (std::vector<std::string>{"Zeta", "pro-speed", "retired-kart"}));

    // Owned and raised by its level; selected.
    const auto& balanced = entries[0];
    EXPECT_EQ(balanced.levels, mia.economy.vehicles["balanced"]);
    EXPECT_TRUE(balanced.isSelected);
    ASSERT_TRUE(balanced.statistics);
    // Only the direction is checked: two levels of speed must lift the figure above the base. The
    // exact gain is left to the catalogue, so retuning it does not break this test.
    EXPECT_GT(balanced.statistics->speed, shippedContent().depth->garageVehicle("balanced").base.speed);
    // The goal in a closed class: no definition, not owned.
    const auto& goal = entries[5];
    EXPECT_TRUE(goal.isGoal);
    EXPECT_FALSE(goal.definition || goal.levels || goal.statistics);
    // The vehicle the catalogue dropped keeps its levels.
    EXPECT_EQ(entries[6].levels, UpgradeLevels{});
    EXPECT_FALSE(entries[6].definition);
    // An unowned vehicle of a closed class that is neither selected nor the goal has no entry.
    const auto listed = ids(entries);
    // The goal "pro-speed" got its entry only because the racer points at it. "legend-speed" is
    // just as closed, but nothing in the profile refers to it, so it must not appear at all.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "legend-speed"), 0);
}

// --- Focus ---------------------------------------------------------------------------------------

TEST_F(GarageModelTest, AFocusCountsOnlyForItsRacerThenSelectedGoalAndFirst) {
    // This focus is stored under racer 1 and stays there while the cases below make racer 2
    // current. Each lookup has to ignore it, because its racer id does not match.
    host.current = racer(1, {"balanced", "speed"});
    model.setGarageFocus("speed", uuid(1), false);
    EXPECT_EQ(model.garageFocus(), (Focus{uuid(1), "speed"}));

    struct Case {
        const char* name;
        std::optional<std::string> selected;
        std::optional<std::string> goal;
        std::string focused;
    };
    // The rows drop one candidate at a time. The first sets both a selection and a goal, so only
    // precedence can explain "handling". In the third, "pro-speed" does get an entry as the goal,
    // but that entry cannot be shown, so the lookup passes on to the first card.
    const Case cases[] = {
        {"selected first", "handling", "rugged", "handling"},
        {"then the goal", std::nullopt, "rugged", "rugged"},
        {"a goal without a card", std::nullopt, "pro-speed", "balanced"},
        {"then the first card", std::nullopt, std::nullopt, "balanced"},
    };
    for (const auto& c : cases) {
        auto leo = racer(2, {"balanced", "handling"});
        leo.selectedVehicleID = c.selected;
        leo.savingsGoalVehicleID = c.goal;
        host.current = leo;
        EXPECT_EQ(model.focusedVehicleID(), c.focused) << c.name;
        EXPECT_EQ(model.focusedGarageEntry()->id, c.focused) << c.name;
    }
    // Racer 1 finds the old focus again without setting it. Whether a focus counts is decided on
    // reading, so switching racers must not erase it.
    host.current = racer(1, {"balanced", "speed"});
    EXPECT_EQ(model.focusedVehicleID(), "speed");
}

TEST_F(GarageModelTest, SettingTheFocusTakesAnyCardOfTheCurrentRacerAndChimesOnlyOnAMove) {
    host.current = racer(1, {"balanced"});
    model.setGarageFocus("legend-speed", uuid(1), true);  // no card
    model.setGarageFocus("speed", uuid(2), true);         // another racer
    EXPECT_FALSE(model.garageFocus());

    model.setGarageFocus("speed", uuid(1), true);  // not owned, but it has a card
    EXPECT_EQ(model.garageFocus(), (Focus{uuid(1), "speed"}));
    // Three requests are accepted but only one cue is due: the first moves and chimes, this one
    // moves nowhere, and the next moves with its chime flag off.
    model.setGarageFocus("speed", uuid(1), true);  // already there
    model.setGarageFocus("rugged", uuid(1), false);
    EXPECT_EQ(host.cues, std::vector<RacerCue>{RacerCue::select});
    EXPECT_EQ(model.focusedVehicleID(), "rugged");
}

TEST_F(GarageModelTest, MovingTheFocusWrapsBothWays) {
    host.current = racer(1, {"balanced"});
    // Nothing is focused, selected or saved for, so counting starts at "balanced", index 0 of
    // four. One step back has to land on index 3, "rugged".
    model.moveGarageFocus(-1, uuid(1));
    EXPECT_EQ(model.focusedVehicleID(), "rugged");
    model.moveGarageFocus(1, uuid(1));
    EXPECT_EQ(model.focusedVehicleID(), "balanced");
    // -9 modulo 4 is 3, which is "rugged". In C++ -9 % 4 gives -1, so the result has to be brought
    // back into 0 to 3 before it can serve as an index; adding the count just once to -9 would
    // still leave it negative.
    model.moveGarageFocus(-9, uuid(1));  // nine back from the first of four
    EXPECT_EQ(model.focusedVehicleID(), "rugged");
    EXPECT_EQ(host.cues.size(), 3u);

    // One card: the focus stays and nothing plays.
    GameContent single = shippedContent();
    // Without depth the cards come from the plain vehicles list, cut here to its first element.
    // The "rugged" focus left by the moves above has no card in this catalogue, so the focus reads
    // as "balanced". With a single card a step either way ends where it began.
    single.depth.reset();
    single.vehicles.resize(1);
    host.catalogue = &single;
    host.cues.clear();
    model.moveGarageFocus(1, uuid(1));
    model.moveGarageFocus(-1, uuid(1));
    EXPECT_EQ(model.focusedVehicleID(), "balanced");
    EXPECT_TRUE(host.cues.empty());
}

// The Pro and Legend sections lead to an owned vehicle of their class, only while it is open.
TEST_F(GarageModelTest, TheWayToAnOwnedClassVehicleNeedsTheOpenClassAndAnOwnedCard) {
    const UpgradeLevels maxed{5, 5, 5, 5};
    // Maxed vehicles are written into the same map as the owned ones, so each id in maxedIDs
    // becomes owned too and need not be repeated in the second list.
    const auto maxedRacer = [&](std::vector<std::string> maxedIDs, std::vector<std::string> owned) {
        auto state = racer(1, owned);
        for (const auto& id : maxedIDs) state.economy.vehicles[id] = maxed;
        return state;
    };
    const std::vector<std::string> standard{"balanced", "speed", "handling", "rugged"};
    auto standardAndPro = standard;
    standardAndPro.insert(standardAndPro.end(), {"pro-balanced", "pro-speed", "pro-handling", "pro-rugged"});

    struct Case {
        const char* name;
        ProfileState racer;
        bool legend;
        std::optional<std::string> focused;
    };
    // Owning a card and having its class open are separate conditions, and each row breaks at most
    // one of them. In the first, "rugged" is owned but not maxed, which alone keeps Pro shut. In
    // the third, the racer's ids are given with "pro-handling" first, which is also their
    // alphabetical order, so the answer "pro-speed" can only come from the garage's order. Legend
    // needs the four Pro vehicles maxed on top of the standard four.
    const Case cases[] = {
        // Pro is closed until every standard vehicle is maxed, even with a Pro card owned.
        {"pro closed", maxedRacer({"balanced", "speed", "handling"}, {"rugged", "pro-speed"}), false, std::nullopt},
        // Open, its cards are for sale, but none is the racer's.
        {"no pro owned", maxedRacer(standard, {"legend-speed"}), false, std::nullopt},
        {"first owned in garage order", maxedRacer(standard, {"pro-handling", "pro-speed"}), false, "pro-speed"},
        {"legend closed", maxedRacer(standard, {"pro-speed", "legend-speed"}), true, std::nullopt},
        {"legend open", maxedRacer(standardAndPro, {"legend-rugged"}), true, "legend-rugged"},
    };
    for (const auto& c : cases) {
        // A new model for each case starts with no focus, so an expected empty focus cannot be
        // hidden by the case before. The host is shared, which is why its cues are cleared by
        // hand.
        GarageModel fresh{host};
        host.current = c.racer;
        host.cues.clear();
        if (c.legend) {
            fresh.focusFirstOwnedLegend(uuid(1));
        } else {
            fresh.focusFirstOwnedPro(uuid(1));
        }
        EXPECT_EQ(fresh.garageFocus(), c.focused ? std::optional(Focus{uuid(1), *c.focused}) : std::nullopt) << c.name;
        EXPECT_EQ(host.cues, c.focused ? std::vector{RacerCue::select} : std::vector<RacerCue>{}) << c.name;
    }

    // Another racer's buttons leave the focus alone.
    host.current = maxedRacer(standard, {"pro-speed"});
    model.focusFirstOwnedPro(uuid(2));
    EXPECT_FALSE(model.garageFocus());
    model.focusFirstOwnedPro(uuid(1));
    EXPECT_EQ(model.garageFocus(), (Focus{uuid(1), "pro-speed"}));
}

TEST_F(GarageModelTest, TheRaceScreensWayInFocusesSilentlyAndShowsTheGarage) {
    auto mia = racer(1, {"speed"});
    host.current = mia;
    model.showStarterInGarage();  // the starter, though not owned
    EXPECT_EQ(model.garageFocus(), (Focus{uuid(1), "balanced"}));

    mia.selectedVehicleID = "speed";
    host.current = mia;
    model.showSelectedVehicleInGarage();
    EXPECT_EQ(model.garageFocus(), (Focus{uuid(1), "speed"}));

    host.current.reset();
    // Without a racer there is nobody to focus for, so the stored focus stays as it was. The
    // garage is still shown, hence four "garage" calls for four ways in, two of them made with no
    // racer.
    model.showStarterInGarage();
    model.showSelectedVehicleInGarage();
    EXPECT_EQ(model.garageFocus(), (Focus{uuid(1), "speed"}));
    EXPECT_TRUE(host.cues.empty());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"garage", "garage", "garage", "garage"}));
}

// --- Hero action and offers ----------------------------------------------------------------------

// The shipped catalogue with "speed" priced at 250 coins: 4000 points units.
const GameContent& pricedContent() {
    // Built once on first use and kept until the program ends, so a host may hold its address
    // across tests. The shipped catalogue itself is copied, never altered.
    static const GameContent content = [] {
        GameContent out = shippedContent();
        for (auto& vehicle : out.depth->garage) {
            // One coin is 16 points units, so 250 coins cost 250 * 16 = 4000 units. The cases
            // around 3999 and 4000 rest on this figure.
            if (vehicle.id == "speed") vehicle.pricePoints = 250;
        }
        return out;
    }();
    return content;
}

TEST_F(GarageModelTest, TheHeroButtonRacesSelectsBuysOrSavesByTheLastUnit) {
    host.catalogue = &pricedContent();
    struct Case {
        const char* name;
        std::string vehicle;
        std::int64_t units;
        std::optional<std::string> goal;
        std::optional<GarageHeroAction> action;
    };
    // Affording means holding at least the price: 4000 units buy, 3999 do not. Below the price the
    // goal decides between saveFor and earnCoins. The owned rows hold 0 units to show that money
    // plays no part there, and the last two hold 99999 so that an empty action cannot be put down
    // to a lack of coins.
    const Case cases[] = {
        {"exactly enough", "speed", 4000, std::nullopt, GarageHeroAction::buy(4000)},
        {"one unit short", "speed", 3999, std::nullopt, GarageHeroAction::of(Kind::saveFor)},
        {"short, saving for it", "speed", 3999, "speed", GarageHeroAction::of(Kind::earnCoins)},
        {"owned and driven", "balanced", 0, std::nullopt, GarageHeroAction::of(Kind::race)},
        {"owned", "handling", 0, std::nullopt, GarageHeroAction::of(Kind::select)},
        {"no card", "pro-speed", 99999, std::nullopt, std::nullopt},
        {"unknown", "kart", 99999, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto mia = racer(1, {"balanced", "handling"});
        mia.selectedVehicleID = "balanced";
        mia.savingsGoalVehicleID = c.goal;
        mia.economy.availablePointsUnits = c.units;
        host.current = mia;
        EXPECT_EQ(model.heroAction(c.vehicle), c.action) << c.name;
    }
    host.current.reset();
    EXPECT_EQ(model.heroAction("speed"), GarageHeroAction::of(Kind::saveFor));  // no racer, no coins
}

TEST_F(GarageModelTest, AVehicleOfferOpensUnpaidAndFocusesItsVehicleSilently) {
    host.catalogue = &pricedContent();
    auto mia = racer(1, {"balanced"});
    mia.economy.availablePointsUnits = 10;
    host.current = mia;

    // The racer has 10 units against a price of 4000, and the offer still opens. Opening one does
    // not check the balance.
    ASSERT_TRUE(model.offerVehicle("speed", uuid(1)));
    // The scripted host hands out ids from 0x500 upwards, so the first offer of a test carries
    // uuid(0x500) and the second uuid(0x501).
    const GarageOffer offer{uuid(0x500), uuid(1), "speed", GarageOffer::Item::vehicle(), 4000};
    EXPECT_EQ(model.garageConfirmation(), (GarageConfirmation{offer, Phase::ready()}));
    EXPECT_EQ(model.garageFocus(), (Focus{uuid(1), "speed"}));
    EXPECT_TRUE(host.cues.empty());

    // Each refusal leaves the open confirmation as it was.
    heard.clear();
    EXPECT_FALSE(model.offerVehicle("balanced", uuid(1))) << "owned";
    EXPECT_FALSE(model.offerVehicle("handling", uuid(2))) << "another racer";
    EXPECT_FALSE(model.offerVehicle("handling", std::nullopt)) << "no racer named";
    EXPECT_FALSE(model.offerVehicle("pro-speed", uuid(1))) << "no card";
    // "handling" has a card and is not owned, and the "balanced" upgrade is an ordinary one, so
    // only the saving phase can explain the two refusals below. Replacing the offer now would
    // detach the sheet from the purchase being saved.
    model.setGarageConfirmation(GarageConfirmation{offer, Phase::saving()});
    // setGarageConfirmation has itself changed the confirmation, so the log is emptied again
    // before checking that the refusals stay silent.
    heard.clear();
    EXPECT_FALSE(model.offerVehicle("handling", uuid(1))) << "saving";
    EXPECT_FALSE(model.offerUpgrade("balanced", VehicleCharacteristic::speed, uuid(1))) << "saving";
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(model.garageConfirmation(), (GarageConfirmation{offer, Phase::saving()}));
}

TEST_F(GarageModelTest, AVehicleWhosePriceHasNoUnitsIsNeverOffered) {
    GameContent huge = shippedContent();
    for (auto& vehicle : huge.depth->garage) {
        // A price of max / 8 coins times 16 units is about twice the largest int64, so it cannot
        // be expressed in units. The model has to notice this before multiplying and give no
        // action, rather than work with an overflowed price. The balance is set to the maximum so
        // that lack of money is ruled out as the cause.
        if (vehicle.id == "speed") vehicle.pricePoints = std::numeric_limits<std::int64_t>::max() / 8;
    }
    host.catalogue = &huge;
    auto mia = racer(1, {"balanced"});
    mia.economy.availablePointsUnits = std::numeric_limits<std::int64_t>::max();
    host.current = mia;
    EXPECT_EQ(model.heroAction("speed"), std::nullopt);
    EXPECT_FALSE(model.offerVehicle("speed", uuid(1)));
    EXPECT_FALSE(model.garageConfirmation());
}

TEST_F(GarageModelTest, TheLastOpenLevelWaitsForTheGoldCupThenSellsAtItsTurboPrice) {
    auto mia = racer(1, {"balanced"});
    mia.economy.vehicles["balanced"].speed = 3;  // the last level before the Turbo stage
    host.current = mia;
    EXPECT_FALSE(model.offerUpgrade("balanced", VehicleCharacteristic::speed, uuid(1)));
    EXPECT_FALSE(model.offerUpgrade("speed", VehicleCharacteristic::speed, uuid(1))) << "not owned";

    // Handling goes from 0 to 1 for 40 coins, or 640 units. The id is still uuid(0x500), so the
    // two refused offers above used none up.
    ASSERT_TRUE(model.offerUpgrade("balanced", VehicleCharacteristic::handling, uuid(1)));
    EXPECT_EQ(model.garageConfirmation()->offer,
              (GarageOffer{uuid(0x500), uuid(1), "balanced", GarageOffer::Item::upgrade(VehicleCharacteristic::handling, 1),
                           40 * 16}));

    mia.completedWins = shippedContent().depth->seasons.showdownsPerSeason;  // Zero's Gold Cup
    host.current = mia;
    // The same request that was refused at the start now passes, with only completedWins changed.
    // It replaces the handling offer, which is still in its ready phase, and costs 300 * 16 = 4800
    // units for level 4.
    ASSERT_TRUE(model.offerUpgrade("balanced", VehicleCharacteristic::speed, uuid(1)));
    EXPECT_EQ(model.garageConfirmation()->offer,
              (GarageOffer{uuid(0x501), uuid(1), "balanced", GarageOffer::Item::upgrade(VehicleCharacteristic::speed, 4),
                           300 * 16}));
    mia.economy.vehicles["balanced"].speed = 5;
    host.current = mia;
    EXPECT_FALSE(model.offerUpgrade("balanced", VehicleCharacteristic::speed, uuid(1))) << "the last level";
}

TEST_F(GarageModelTest, SavingForAnOfferTakesAVehicleOrATurboLevelAndClosesOnceSaved) {
    auto mia = racer(1, {"balanced"});
    mia.economy.vehicles["balanced"].speed = 3;
    mia.completedWins = shippedContent().depth->seasons.showdownsPerSeason;
    host.current = mia;

    // A normal level: nothing.
    ASSERT_TRUE(model.offerUpgrade("balanced", VehicleCharacteristic::handling, uuid(1)));
    // Level 1 of handling is no Turbo level, so the call changes nothing and the sheet stays open.
    // The empty host.calls checked further down covers this call as well.
    model.saveForGarageOffer(uuid(1));
    EXPECT_TRUE(model.garageConfirmation());

    // A Turbo level: the goal, and the sheet closes.
    ASSERT_TRUE(model.offerUpgrade("balanced", VehicleCharacteristic::speed, uuid(1)));
    model.saveForGarageOffer(uuid(2));  // not the offer's racer
    EXPECT_TRUE(host.calls.empty());
    model.saveForGarageOffer(uuid(1));
    // The goal names only the vehicle. Which characteristic the Turbo level was for is not passed
    // on to the host.
    EXPECT_EQ(host.calls, std::vector<std::string>{"goal balanced"});
    EXPECT_FALSE(model.garageConfirmation());

    // A vehicle, with an old sentence on screen: the goal saved, so the sheet closes.
    ASSERT_TRUE(model.offerVehicle("speed", uuid(1)));
    // An error left over from earlier must not be taken for a failure of this save. It has to be
    // gone afterwards, or the sheet would stay open although the goal was stored.
    host.error = "an older failure";
    model.saveForGarageOffer(uuid(1));
    EXPECT_FALSE(model.garageConfirmation());
    EXPECT_FALSE(host.error);

    // A goal that fails keeps the sheet open with its sentence.
    ASSERT_TRUE(model.offerVehicle("speed", uuid(1)));
    host.goal = [this](const std::string&) { host.error = "could not save"; };
    model.saveForGarageOffer(uuid(1));
    EXPECT_TRUE(model.garageConfirmation());
    EXPECT_EQ(host.error, "could not save");
}

TEST_F(GarageModelTest, AnotherRacerClosesOnlyThePurchaseConfirmation) {
    host.current = racer(1, {"speed"});
    ASSERT_TRUE(model.offerVehicle("rugged", uuid(1)));
    model.setGarageTab(GarageTab::customize);

    host.current = racer(2);
    heard.clear();
    // Changing host.current sends no signal of its own; the model learns of the switch through
    // this call. Only "confirmation" may be heard, because an offer belongs to the racer who
    // opened it, while the tab is shared and the focus, set to "rugged" by the offer, carries its
    // own racer id.
    model.currentRacerChanged();
    EXPECT_EQ(heard, std::vector<std::string>{"confirmation"});
    EXPECT_FALSE(model.garageConfirmation());
    // The focus names its racer.
    EXPECT_EQ(model.garageFocus(), (Focus{uuid(1), "rugged"}));
    EXPECT_EQ(model.garageTab(), GarageTab::customize);

    // Nothing open: nothing to say.
    heard.clear();
    model.currentRacerChanged();
    EXPECT_TRUE(heard.empty());
}

// --- Tale of the tape and the showdown hint -------------------------------------------------------

TEST(ShowdownHint, EachStyleNamesItsStrengthsAndAMissingStyleReadsAsMixed) {
    using RavuzUzov::CourseStyle;
    using Strengths = std::vector<VehicleCharacteristic>;
    struct Case {
        std::optional<CourseStyle> style;
        ShowdownHint hint;
    };
    // The name passed in becomes the start of the sentence, and the verb follows the number of
    // strengths: "helps" for one, "help" for the two of a mixed course.
    const Case cases[] = {
        {CourseStyle::clear, {"N is straight and fast: Top speed helps!", Strengths{VehicleCharacteristic::speed}, "wind"}},
        {CourseStyle::turns,
         {"N is full of turns: Handling helps!", Strengths{VehicleCharacteristic::handling}, "arrow.turn.up.right"}},
        {CourseStyle::rough,
         {"N is rough: Ruggedness helps!", Strengths{VehicleCharacteristic::ruggedness}, "mountain.2.fill"}},
        {CourseStyle::mixed,
         {"N has turns and bumps: Handling and Ruggedness help!",
          Strengths{VehicleCharacteristic::handling, VehicleCharacteristic::ruggedness},
          "point.topleft.down.to.point.bottomright.curvepath.fill"}},
    };
    for (const auto& c : cases) EXPECT_EQ(GarageModel::showdownHint(c.style, "N"), c.hint);
    EXPECT_EQ(GarageModel::showdownHint(std::nullopt, "Your first event"),
              GarageModel::showdownHint(CourseStyle::mixed, "Your first event"));
}

TEST(ShowdownHint, ALevelsStrengthApproachesOneFromLevelOne) {
    // These values fit n / (n + 10) with n = level - 1: level 1 gives 0 / 10 = 0 and level 11
    // gives 10 / 20 = 0.5. Levels below 1 count as 0 instead of turning negative, and a very high
    // level comes close to 1 without reaching it.
    EXPECT_EQ(levelStrength(1, 10), 0);
    EXPECT_EQ(levelStrength(11, 10), 0.5);
    EXPECT_EQ(levelStrength(0, 10), 0);
    EXPECT_EQ(levelStrength(-3, 10), 0);
    EXPECT_GT(levelStrength(1'000'000, 10), 0.99);
    EXPECT_LT(levelStrength(1'000'000, 10), 1);
}

// A racer who owns the starter, before a rough course where Zarov Edur drives a season machine,
// on a catalogue whose half level is 10.
struct TapeRig {
    // The host keeps the address of this member, and the model refers to the host, so a rig is
    // built in place and handed on by reference. As a QObject the model cannot be copied anyway.
    GameContent halfTen = [] {
        GameContent out = shippedContent();
        out.depth->experience.halfLevel = 10;
        return out;
    }();
    RavuzUzov::RaceParticipant rival = [] {
        RavuzUzov::RaceParticipant out;
        out.vehicleID = "season-speed";
        out.statistics = {40, 41, 42, 43};
        return out;
    }();

    ScriptedGarageHost host;
    GarageModel model{host};

    TapeRig() {
        host.catalogue = &halfTen;
        host.current = racer(1, {"balanced"});
        host.event = RavuzUzov::AssignedEvent{"event-01", 1, "gravel", "zero"};
        host.courseStyle = RavuzUzov::CourseStyle::rough;
        host.eventName = "Gravel Gulch";
        host.zero = rival;
        RavuzUzov::ExperienceRules::Progress progress;
        // Level 1 against the rival's 11, with a half level of 10, gives the strengths 0 and 0.5
        // expected on the tape.
        progress.level = 1;
        host.progress = progress;
        host.zeroLevel = 11;
    }
};

TEST(TaleOfTheTape, AnUnownedVehicleMeetsTheRivalsMachineWithBothLevels) {
    TapeRig rig;
    auto& halfTen = rig.halfTen;
    auto& host = rig.host;
    auto& model = rig.model;
    // "speed" is not owned, so the player's side shows the base figures. The rival's side takes
    // its four numbers from the participant as they are, not from the catalogue.
    const TaleOfTheTape expected{"speed",
                                 halfTen.depth->garageVehicle("speed").base,
                                 AgentZeroMachine{"Zero at event-01", "season-speed"},
                                 {40, 41, 42, 43},
                                 GarageModel::showdownHint(RavuzUzov::CourseStyle::rough, "Gravel Gulch"),
                                 TapeExperience{1, 11, 0, 0.5}};
    EXPECT_EQ(model.taleOfTheTape("speed"), expected);

    // An owned vehicle brings its raised strengths.
    auto mia = racer(1, {"balanced"});
    mia.economy.vehicles["balanced"].ruggedness = 2;
    host.current = mia;
    // With no focus, selection or goal the focused entry is the first card, "balanced". The tape
    // must show the same raised figures as the garage does for that vehicle.
    EXPECT_EQ(model.taleOfTheTape("balanced")->player, *model.focusedGarageEntry()->statistics);
}

TEST(TaleOfTheTape, TheTapeNeedsEveryPieceAndTheLevelsOnlyForTheirPair) {
    struct Case {
        const char* name;
        std::function<void(TapeRig&)> change;
        std::string vehicle;
        bool tape;
        bool experience;
    };
    // The event, the rival's machine and a vehicle with statistics are required; a level gap
    // removes only the experience pair. "pro-speed" as the goal does get an entry, but one without
    // statistics, so there is still no tape.
    const Case cases[] = {
        {"everything", [](TapeRig&) {}, "balanced", true, true},
        {"no next event", [](TapeRig& t) { t.host.event.reset(); }, "balanced", false, false},
        {"no rival machine", [](TapeRig& t) { t.host.zero.reset(); }, "balanced", false, false},
        {"an unknown vehicle", [](TapeRig&) {}, "kart", false, false},
        {"an unavailable vehicle", [](TapeRig& t) { t.host.current->savingsGoalVehicleID = "pro-speed"; }, "pro-speed",
         false, false},
        {"no course", [](TapeRig& t) { t.host.courseStyle.reset(); }, "balanced", true, true},
        {"no racer level", [](TapeRig& t) { t.host.progress.reset(); }, "balanced", true, false},
        {"no rival level", [](TapeRig& t) { t.host.zeroLevel.reset(); }, "balanced", true, false},
        {"no depth catalogue",
         [](TapeRig& t) {
             // The half level lives in depth, so without it no strengths can be worked out. The
             // vehicle's own figures still come from the plain list, so the tape itself remains.
             t.halfTen.depth.reset();
         },
         "balanced", true, false},
    };
    for (const auto& c : cases) {
        TapeRig fresh;
        c.change(fresh);
        const auto tape = fresh.model.taleOfTheTape(c.vehicle);
        EXPECT_EQ(tape.has_value(), c.tape) << c.name;
        // EXPECT_EQ does not stop the test, so this check keeps an empty tape from being
        // dereferenced after a failure.
        if (tape) {
            EXPECT_EQ(tape->experience.has_value(), c.experience) << c.name;
        }
    }
    TapeRig noCourse;
    // Losing the course style costs only the specific advice: the hint falls back to the mixed
    // wording and keeps the event's name.
    noCourse.host.courseStyle.reset();
    EXPECT_EQ(noCourse.model.taleOfTheTape("balanced")->hint,
              GarageModel::showdownHint(RavuzUzov::CourseStyle::mixed, "Gravel Gulch"));
}

}  // namespace
}  // namespace RacerUI
