// The pit-stop card and sheet: their values from the catalogue, a racer and the basket's
// state (tables), and their presenters over the shell model and a real store: a purchase
// confirmed on screen and announced once, only for the current racer.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <optional>
#include <string>
#include <vector>

#include "ItemsTestSupport.h"
#include "RacerUI/Items/PitStop.h"
#include "RacerUI/Items/RacerPitStopPresenters.h"
#include "RacerUI/Kit/Announcer.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"

namespace RacerUI {
namespace {

using namespace ItemTests;
using RavuzUzov::RacerTheme;

// Builds racer 1 with the three values these tables vary. Units are sixteenths of a coin, so 500 *
// 16 is 500 coins and 40 is 2.5; leaving them out gives a racer who can afford nothing.
RacerStorage::ProfileState racerWith(std::int64_t wins, std::map<std::string, std::int64_t> inventory,
                                     std::int64_t units = 0) {
    auto racer = TestBuilders::racer(1);
    racer.completedWins = wins;
    racer.inventory = std::move(inventory);
    racer.economy.availablePointsUnits = units;
    return racer;
}

// Keeps the chips' order, so comparing the result with a list checks the order as well as the
// choice of items.
std::vector<QString> chipIDs(const PitStopCardValues& values) {
    std::vector<QString> out;
    for (const auto& chip : values.chips) out.push_back(chip.itemID);
    return out;
}

// Returns a reference into the values passed in, so it must not outlive them. A missing row
// throws, which fails the test at once instead of handing back an empty row that could match by
// accident.
const PitStopRow& rowOf(const PitStopSheetValues& values, const QString& itemID) {
    for (const auto& row : values.rows) {
        if (row.itemID == itemID) return row;
    }
    throw std::logic_error("no row for the item");
}

// The same function is run with the catalogue, the racer or the win missing in turn. The closed
// racer already holds two boosters, which shows that the win opens the card and the stock does
// not.
TEST(PitStopCard, ClosedOpenAndHeldItemsInCatalogueOrder) {
    const auto& content = itemsContent();
    const auto closed = racerWith(0, {{"booster", 2}});
    // A stored count of 0 differs from a missing entry: the key is there, yet it must not produce
    // a chip.
    const auto empty = racerWith(1, {{"grip", 0}});
    // Bought camera first, then a booster: the chips still follow the catalogue.
    const auto holding = racerWith(1, {{"race-camera", 1}, {"booster", 2}, {"grip", 0}});
    // The pointers refer to the locals above, and a null one stands for a missing catalogue or
    // racer. Such a case expects the same closed card as a racer without a win, even for the racer
    // who holds items.
    struct Case {
        const char* name;
        const RavuzUzov::GameContent* content;
        const RacerStorage::ProfileState* racer;
        bool open;
        QString symbol;
        QString locked;
        QString empty;
        QString button;
        std::vector<QString> chips;
    };
    const std::vector<Case> cases{
        {"closed", &content, &closed, false, "lock.fill", "Locked", "", "", {}},
        {"no racer", &content, nullptr, false, "lock.fill", "Locked", "", "", {}},
        {"no catalogue", nullptr, &holding, false, "lock.fill", "Locked", "", "", {}},
        {"open, nothing held (a count of 0 is no chip)", &content, &empty, true, "wrench.and.screwdriver.fill", "",
         "Your pit is empty.", "Open the pit stop", {}},
        {"open, held items", &content, &holding, true, "wrench.and.screwdriver.fill", "", "", "Open the pit stop",
         {"booster", "race-camera"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto values = pitStopCardValues(c.content, RacerTheme::street, c.racer);
        EXPECT_EQ(values.open, c.open);
        EXPECT_EQ(values.symbol, c.symbol);
        EXPECT_EQ(values.title, "Pit stop");
        EXPECT_EQ(values.locked, c.locked);
        EXPECT_EQ(values.empty, c.empty);
        EXPECT_EQ(values.button, c.button);
        EXPECT_EQ(chipIDs(values), c.chips);
        // The sentence and the spoken label depend on openness alone, so they are checked here and
        // not repeated in the table. An open card leaves its own label empty, and each chip
        // carries one instead.
        if (c.open) {
            EXPECT_EQ(values.sentence, "Items for one race. They never run out on their own.");
            EXPECT_EQ(values.accessibilityLabel, "");
        } else {
            // Closed, the card is one element.
            EXPECT_EQ(values.sentence, "Win Zero's Bronze Cup to open the pit stop!");
            EXPECT_EQ(values.accessibilityLabel, "Pit stop, Locked, Win Zero's Bronze Cup to open the pit stop!");
        }
    }
    // The theme changes the item's name but not its ID or count: the booster becomes Boost Jet.
    // The label joins name and count, as in "Boost Jet, 2".
    const auto space = pitStopCardValues(&content, RacerTheme::space, &holding);
    // Stops the test before the indexing below if a chip is missing.
    ASSERT_EQ(space.chips.size(), 2u);
    EXPECT_EQ(space.chips[0], (PitStopChip{"booster", "2", "Boost Jet, 2"}));
    EXPECT_EQ(space.chips[1], (PitStopChip{"race-camera", "1", "Space Camera, 1"}));
}

// A stepper may add while held plus basket is below the limit, and may remove while the basket has
// one of that item. Both the limit and the rows come from the catalogue passed in.
TEST(PitStopSheet, RowsFollowTheCatalogueAndTheLimit) {
    const auto& content = itemsContent();
    // The two counts reach the limit of 9 in different ways: boosters by stock alone, grips as 7
    // held plus 2 in the basket. With 500 coins the racer is well funded.
    const auto racer = racerWith(1, {{"booster", 9}, {"grip", 7}}, 500 * 16);
    const auto values =
        pitStopSheetValues(&content, RacerTheme::street, &racer, {{"grip", 2}}, std::nullopt, false, std::nullopt);
    // Every catalogue item has a row, whatever its kind, in catalogue order.
    ASSERT_EQ(values.rows.size(), content.depth->items.size());
    // Compares position by position, so a row that is present but out of order fails too.
    for (std::size_t i = 0; i < values.rows.size(); ++i) {
        EXPECT_EQ(values.rows[i].itemID.toStdString(), content.depth->items[i].id);
    }
    EXPECT_EQ(values.title, "Pit stop");
    EXPECT_EQ(values.intro, "Up to 9 of each. Items never expire, and a tie gives them back.");

    const auto& booster = rowOf(values, "booster");  // 9 of 9 held: no plus from the start
    EXPECT_FALSE(booster.canAdd);
    // Removing takes from the basket and not from the pit, so nine held boosters still give
    // nothing to remove.
    EXPECT_FALSE(booster.canRemove);
    EXPECT_EQ(booster.held, "In the pit: 9");
    const auto& grip = rowOf(values, "grip");  // 7 held, 2 in the basket: full
    // The row counts the basket apart from the stock: the held text stays at 7 while these 2 wait
    // to be bought.
    EXPECT_EQ(grip.inBasket, 2);
    EXPECT_FALSE(grip.canAdd);
    EXPECT_TRUE(grip.canRemove);
    EXPECT_EQ(grip.name, "Sticky Tyres");
    EXPECT_EQ(grip.price, "40 coins");
    EXPECT_EQ(grip.accessibilityLabel, "Sticky Tyres. Hugs the corners!. 40 coins. In the pit: 7.");
    EXPECT_EQ(grip.countLabel, "2 Sticky Tyres in your basket");
    EXPECT_EQ(grip.removeLabel, "One less Sticky Tyres");
    EXPECT_EQ(grip.addLabel, "One more Sticky Tyres");
    const auto oneIn = pitStopSheetValues(&content, RacerTheme::street, &racer, {{"grip", 1}}, std::nullopt, false,
                                          std::nullopt);
    // 7 held and 1 in the basket make 8, one below the limit, so the plus is enabled again.
    EXPECT_TRUE(rowOf(oneIn, "grip").canAdd);

    // The sentence says the limit the steppers keep to.
    auto five = content;
    // Changes a copy, so the catalogue used by the other checks keeps its limit of 9.
    five.depth->itemRules.maximumOwned = 5;
    EXPECT_EQ(pitStopSheetValues(&five, RacerTheme::street, &racer, {}, std::nullopt, false, std::nullopt).intro,
              "Up to 5 of each. Items never expire, and a tie gives them back.");
    const auto bare = pitStopSheetValues(nullptr, RacerTheme::street, &racer, {}, std::nullopt, false, std::nullopt);
    // Without a catalogue the sheet still has its texts, with 9 as the limit in the sentence, but
    // it offers no rows and nothing to buy.
    EXPECT_TRUE(bare.rows.empty());
    EXPECT_EQ(bare.intro, "Up to 9 of each. Items never expire, and a tie gives them back.");
    EXPECT_EQ(bare.buy, "Add items to your basket");
    EXPECT_FALSE(bare.buyEnabled);
}

// Each case changes one input of the bottom bar: the basket, the coins, the note, the busy flag or
// the confirmed event. The button is enabled when the basket has something in it, the racer can
// pay and no purchase is running.
TEST(PitStopSheet, BottomBarFollowsTheBasketCoinsNoteAndConfirmation) {
    // Fireworks at 3 coins, so the basket costs 3 coins.
    auto content = itemsContent();
    for (auto& item : content.depth->items) {
        // A price of 3 coins is 48 units, which lets the two racers below sit just under the price
        // and exactly on it.
        if (item.id == "fireworks") item.pricePoints = 3;
    }
    const auto short_ = racerWith(1, {}, 40);  // 2.5 coins
    // 48 units equal the price to the unit, so this racer checks that having exactly enough is
    // enough.
    const auto exact = racerWith(1, {}, 48);
    const ItemBasket three{{"fireworks", 1}};
    // A purchase carries its change in units as a negative number: -48 is 3 coins spent. The
    // profile ID ties it to one racer, and it is the field that separates this event from the next
    // one.
    const ItemPurchaseEvent mine{TestBuilders::uuid(50), short_.id, {{"fireworks", 1}}, -48};
    const ItemPurchaseEvent theirs{TestBuilders::uuid(51), TestBuilders::uuid(2), {{"fireworks", 1}}, -48};
    // The racer may be null, which counts as having no coins: the need is then the whole price.
    // The note, its ID and the need are empty strings when the bar has nothing to say there.
    struct Case {
        const char* name;
        const RacerStorage::ProfileState* racer;
        ItemBasket basket;
        std::optional<ItemNote> note;
        bool busy;
        std::optional<ItemPurchaseEvent> shown;
        QString bought, note_, noteID, need, buy;
        bool enabled;
    };
    const std::vector<Case> cases{
        {"empty basket", &short_, {}, std::nullopt, false, std::nullopt, "", "", "", "", "Add items to your basket",
         false},
        {"3 coins against 2.5", &short_, three, std::nullopt, false, std::nullopt, "", "", "",
         "Need 0.5 more coins", "Buy for 3 coins", false},
        {"exactly 3", &exact, three, std::nullopt, false, std::nullopt, "", "", "", "", "Buy for 3 coins", true},
        {"busy", &exact, three, std::nullopt, true, std::nullopt, "", "", "", "", "Buy for 3 coins", false},
        {"no racer: no coins", nullptr, three, std::nullopt, false, std::nullopt, "", "", "", "Need 3 more coins",
         "Buy for 3 coins", false},
        {"refused", &exact, three, ItemNote::changed, false, std::nullopt, "",
         "Something changed. Check your pit and try again.", "pit.changedNote", "", "Buy for 3 coins", true},
        {"outcome unknown", &exact, three, ItemNote::saveFailed, false, std::nullopt, "",
         "Your basket didn't save. Your coins are safe. Tap Buy again.", "pit.retryNote", "", "Buy for 3 coins",
         true},
        {"confirmed for this racer", &short_, {}, std::nullopt, false, mine, "In the pit!", "", "", "",
         "Add items to your basket", false},
        {"another racer's purchase", &short_, {}, std::nullopt, false, theirs, "", "", "", "",
         "Add items to your basket", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The event is passed in for both racers' purchases, so the function itself must drop the
        // one whose profile differs from the racer shown.
        const auto values = pitStopSheetValues(&content, RacerTheme::street, c.racer, c.basket, c.note, c.busy, c.shown);
        EXPECT_EQ(values.bought, c.bought);
        EXPECT_EQ(values.note, c.note_);
        EXPECT_EQ(values.noteID, c.noteID);
        EXPECT_EQ(values.need, c.need);
        EXPECT_EQ(values.buy, c.buy);
        // A note does not disable the button, since the racer is asked to try again; a purchase in
        // progress does.
        EXPECT_EQ(values.buyEnabled, c.enabled);
    }
    // The spoken amount comes from the units, here 64 / 16 = 4 coins: the event's list of items is
    // empty.
    EXPECT_EQ(pitStopAnnouncement({TestBuilders::uuid(52), short_.id, {}, -64}), "In the pit: 4 coins spent");
    // An event is taken when it exists, a racer exists and the two IDs agree. The three checks
    // below break one of these conditions each.
    EXPECT_TRUE(pitStopTakesEvent(mine, &short_));
    EXPECT_FALSE(pitStopTakesEvent(theirs, &short_));
    EXPECT_FALSE(pitStopTakesEvent(std::nullopt, &short_));
    EXPECT_FALSE(pitStopTakesEvent(mine, nullptr));
}

// Card and sheet share one model, so a purchase made through the sheet must also show on the card.
// The second half feeds events into the model by hand to see which ones the sheet ignores.
TEST(PitStopPresenters, APurchaseIsConfirmedAndAnnouncedOnceForTheCurrentRacer) {
    ItemsRig rig;
    RacerPitStopCardPresenter card;
    card.setModel(&rig.items);
    EXPECT_TRUE(card.values().open);
    EXPECT_EQ(card.values().empty, "Your pit is empty.");

    RacerPitStopSheetPresenter sheet;
    sheet.setModel(&rig.items);
    // The spy must be connected before the purchase, as it counts only signals sent after its
    // creation.
    QSignalSpy confirmed(&sheet, &RacerPitStopSheetPresenter::confirmed);
    // The announcer is shared by the whole process, so texts left by earlier tests would break the
    // exact comparison below.
    Announcer::shared().clear();
    const double coinsBefore = sheet.coinUnits();
    EXPECT_EQ(coinsBefore, static_cast<double>(rig.storedUnits()));
    // Each call puts one more into the basket: two boosters and a camera, 110 coins together.
    sheet.add("booster");
    sheet.add("booster");
    sheet.add("race-camera");
    EXPECT_EQ(sheet.values().buy, "Buy for 110 coins");
    sheet.buyBasket();

    // The checks follow the call directly, without running an event loop, so in this rig the
    // purchase is complete when buyBasket returns.
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_EQ(sheet.values().bought, "In the pit!");
    EXPECT_EQ(Announcer::shared().recentTexts(), QStringList{"In the pit: 110 coins spent"});
    EXPECT_EQ(rowOf(sheet.values(), "booster").held, "In the pit: 2");
    // A confirmed purchase empties the basket, so the button is back to its text for an empty one.
    EXPECT_EQ(sheet.values().buy, "Add items to your basket");
    // 110 coins are 1760 units, and they are taken once.
    EXPECT_EQ(sheet.coinUnits(), coinsBefore - 110 * 16);
    // The card follows the racer's pit.
    EXPECT_EQ(chipIDs(card.values()), (std::vector<QString>{"booster", "race-camera"}));

    // Another racer's purchase, a cleared event and the same event again change nothing.
    const auto event = *rig.items.itemEvent();
    auto theirs = event;
    // The copy gets a new ID as well as another racer, so it is a new event and is turned away for
    // its racer, not as a repeat.
    theirs.id = TestBuilders::uuid(77);
    theirs.profileID = TestBuilders::uuid(78);
    rig.items.setItemEvent(theirs);
    rig.items.setItemEvent(std::nullopt);
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_EQ(Announcer::shared().recentTexts().size(), 1);
    // Clearing the model's event does not clear the sheet's confirmation: it still holds the
    // purchase it took.
    EXPECT_EQ(sheet.shown(), event);

    // A new sheet does not confirm a purchase made before it came.
    rig.items.setItemEvent(event);
    RacerPitStopSheetPresenter later;
    later.setModel(&rig.items);
    EXPECT_EQ(later.values().bought, "");
    EXPECT_FALSE(later.shown());
}

// An empty basket must stop the purchase before a command is sent, and a real one must reach the
// store under the right racer.
TEST(PitStopPresenters, BuyingPassesTheRacerLastDrawnAndNeedsAnEnabledButton) {
    ItemsRig rig;
    RacerPitStopSheetPresenter sheet;
    sheet.setModel(&rig.items);
    // Nothing in the basket: the button does nothing.
    sheet.buyBasket();
    EXPECT_FALSE(rig.items.itemEvent());
    // Checks the commands as well as the event: a command that was sent and then refused would
    // leave no event either.
    EXPECT_TRUE(rig.commands.sent.empty());

    sheet.add("grip");
    sheet.buyBasket();
    // The next line dereferences the event, so the test has to stop here when there is none.
    ASSERT_TRUE(rig.items.itemEvent());
    EXPECT_EQ(rig.items.itemEvent()->profileID, rig.mia);
    // Reads the count from the store and not from the sheet, so the purchase is known to have been
    // saved.
    EXPECT_EQ(rig.stored().inventory.at("grip"), 1);
}

}  // namespace
}  // namespace RacerUI
