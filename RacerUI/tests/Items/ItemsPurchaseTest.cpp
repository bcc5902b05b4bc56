// Buying race items through the shell model, a real profile session and a store in a
// temporary folder: the purchase runner's outcomes (commits that fail before or after their
// save, refusals of the rules and the store, reloads that fail), the retry that charges once,
// the basket's limits and the purchase for a slot.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ItemsTestSupport.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerUI/Shell/ProfileActionErrors.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RacerUI {
namespace {

using namespace ItemTests;
using RacerStorage::StorageError;
using RacerStorage::StoreCommitPoint;
using Step = ScriptedItemCommands::Step;

// Wraps a typed error for a script step. The step hands it to SessionError::from before throwing,
// so the runner meets it as a session error.
template <class E>
std::exception_ptr error(E value) {
    return std::make_exception_ptr(std::move(value));
}

// Each case ends in one of three ways: bought, dropped, or kept pending for a retry. Bought and
// kept never go together, and only a purchase that was bought empties the basket.
TEST(ItemsPurchase, EachOutcomeOfTheRunner) {
    struct Case {
        const char* name;
        ItemBasket basket;
        // Where the store's commit fails. The rig hangs its faults on the store's commit hook, so
        // this acts inside the real save.
        std::optional<StoreCommitPoint> fault;
        // What the command path does instead of simply passing the command on. Without a step the
        // default one applies it through the real session and reports no error.
        std::optional<Step> step;
        bool bought;
        // Whether the purchase stays pending, so that its outcome can still be settled later.
        bool pendingKept;
        std::optional<ItemNote> note;
        std::optional<std::string_view> error;
        std::vector<std::string> cues;
    };
    // The two faults differ in what reached the store. After the save the receipt exists, so the
    // purchase counts as bought despite the error; before it nothing was stored, and the purchase
    // is kept with a note that saving failed.
    const std::vector<Case> cases{
        {"applied and reloaded", {{"booster", 2}}, std::nullopt, std::nullopt, true, false, std::nullopt,
         std::nullopt, {"purchase"}},
        // Kept, unlike a dropped operation whose next Buy would charge again under a new ID.
        {"applied, reload failed", {{"booster", 2}}, std::nullopt, Step{true, nullptr, true}, false, true,
         std::nullopt, std::nullopt, {}},
        {"failed, reload failed", {{"booster", 2}}, std::nullopt,
         Step{false, error(StorageError::injectedFailure()), true}, false, true, std::nullopt, std::nullopt, {}},
        {"failed after the save: the receipt is found", {{"booster", 2}}, StoreCommitPoint::afterSave,
         std::nullopt, true, false, std::nullopt, std::nullopt, {"purchase"}},
        // The prepared racer's coins cover any basket: the rules' refusal comes through the path.
        {"too few coins", {{"booster", 2}}, std::nullopt,
         Step{false, error(RavuzUzov::GameRuleError::insufficientPoints()), false}, false, false, std::nullopt,
         std::nullopt, {}},
        {"refused by the rules", {{"mystery", 1}}, std::nullopt, std::nullopt, false, false, ItemNote::changed,
         std::nullopt, {}},
        {"a grown-up must choose a save", {{"booster", 2}}, std::nullopt,
         Step{false, error(StorageError::conflictRequiresAdult()), false}, false, false, ItemNote::changed,
         ActionSentence::conflict, {}},
        {"outcome unknown", {{"booster", 2}}, StoreCommitPoint::beforeSave, std::nullopt, false, true,
         ItemNote::saveFailed, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemsRig rig;
        rig.faults.fault = c.fault;
        if (c.step) rig.commands.script.push_back(*c.step);
        rig.items.setPitBasket(c.basket);
        // Read before buying, since a step may close the store that this figure comes from.
        const auto before = rig.storedUnits();

        EXPECT_EQ(rig.items.buyPitBasket(rig.mia), c.bought);
        EXPECT_EQ(rig.items.pendingItemPurchase().has_value(), c.pendingKept);
        EXPECT_EQ(rig.items.itemNote(), c.note);
        EXPECT_EQ(rig.model.error(), c.error ? std::optional(std::string(*c.error)) : std::nullopt);
        // A failed reload shows its own sentence.
        const bool reloadFailed = c.step && c.step->closesStore;
        EXPECT_EQ(rig.model.loadState().isFailed(), reloadFailed);
        if (reloadFailed) {
            EXPECT_EQ(rig.model.loadState().failure, ActionSentence::refreshFailed);
        }
        EXPECT_EQ(rig.cues(), c.cues);
        EXPECT_FALSE(rig.items.isItemBusy());
        EXPECT_EQ(rig.items.pitBasket().empty(), c.bought);
        if (c.bought) {
            // The event carries the cost as a negative change in units: two boosters at 40 coins
            // of 16 units give -1280.
            ASSERT_TRUE(rig.items.itemEvent());
            EXPECT_EQ(rig.items.itemEvent()->profileID, rig.mia);
            EXPECT_EQ(rig.items.itemEvent()->items, c.basket);
            EXPECT_EQ(rig.items.itemEvent()->pointsDelta, -basketCostUnits(&itemsContent(), c.basket));
            // Both cases that end in a purchase buy two boosters, which is why the count can be
            // fixed here.
            EXPECT_EQ(rig.model.profile()->inventory.at("booster"), 2);
        }
        if (c.pendingKept) {
            EXPECT_EQ(rig.items.pendingItemPurchase()->basket, c.basket);
        }
        // The stored figure can't be read from a closed store, so the cases with a failed reload
        // skip this check. In the others that were not bought, the balance must not have moved.
        if (!rig.store->closed()) {
            EXPECT_EQ(rig.storedUnits(), before - (c.bought ? basketCostUnits(&itemsContent(), c.basket) : 0));
        }
    }
}

// Each refusal is set up so that only one reason for it remains; hence the busy flag is cleared
// and the basket refilled between the calls.
TEST(ItemsPurchase, NothingWithoutASessionOrWhileBusyOrForAnotherRacer) {
    ItemsRig rig;
    rig.items.setPitBasket({{"booster", 1}});
    rig.items.setIsItemBusy(true);
    EXPECT_FALSE(rig.items.buyPitBasket(rig.mia));
    rig.items.setIsItemBusy(false);
    EXPECT_FALSE(rig.items.buyPitBasket(TestBuilders::uuid(999)));
    EXPECT_FALSE(rig.items.buyPitBasket(std::nullopt));
    rig.items.setPitBasket({});
    EXPECT_FALSE(rig.items.buyPitBasket(rig.mia));
    rig.items.setPitBasket({{"booster", 1}});
    const auto session = rig.model.session();
    rig.model.setSession(nullptr);
    EXPECT_FALSE(rig.items.buyPitBasket(rig.mia));
    rig.model.setSession(session);
    // The path records a command ID before doing anything else, so an empty list shows that no
    // refusal got as far as sending.
    EXPECT_TRUE(rig.commands.sent.empty());
    EXPECT_FALSE(rig.items.pendingItemPurchase());
}

TEST(ItemsPurchase, ARetryOfTheSameBasketIsChargedOnce) {
    ItemsRig rig;
    const auto before = rig.storedUnits();
    // The fault is not cleared before the second purchase, which must succeed: it has to fire once
    // only.
    rig.faults.fault = StoreCommitPoint::beforeSave;
    rig.items.setPitBasket({{"booster", 2}});
    EXPECT_FALSE(rig.items.buyPitBasket(rig.mia));
    EXPECT_EQ(rig.items.itemNote(), ItemNote::saveFailed);

    EXPECT_TRUE(rig.items.buyPitBasket(rig.mia));
    ASSERT_EQ(rig.commands.sent.size(), 2u);
    // Sending the same command ID again is what ties the retry to the first attempt, so both
    // together cost 2 * 40 * 16 = 1280 units.
    EXPECT_EQ(rig.commands.sent[0], rig.commands.sent[1]);
    EXPECT_EQ(rig.storedUnits(), before - 2 * 40 * 16);
    EXPECT_EQ(rig.stored().inventory.at("booster"), 2);
    EXPECT_EQ(rig.cues(), std::vector<std::string>{"purchase"});
    // The same receipt noted again celebrates nothing more.
    rig.items.noteItemPurchase(rig.stored().transactions.at(rig.commands.sent[0]));
    EXPECT_EQ(rig.cues(), std::vector<std::string>{"purchase"});
}

TEST(ItemsPurchase, AChangedBasketGetsANewOperation) {
    ItemsRig rig;
    rig.faults.fault = StoreCommitPoint::beforeSave;
    rig.items.setPitBasket({{"booster", 2}});
    EXPECT_FALSE(rig.items.buyPitBasket(rig.mia));
    // The basket no longer matches the pending purchase, so the next attempt needs its own ID. The
    // change also takes away the note about the failed save.
    rig.items.addToPitBasket("grip");
    EXPECT_FALSE(rig.items.itemNote());
    EXPECT_TRUE(rig.items.buyPitBasket(rig.mia));
    ASSERT_EQ(rig.commands.sent.size(), 2u);
    EXPECT_NE(rig.commands.sent[0], rig.commands.sent[1]);
    EXPECT_EQ(rig.stored().inventory.at("grip"), 1);
}

TEST(ItemsPurchase, ABasketAppliedButNotReloadedIsBoughtOnceTheRacerShowsIt) {
    ItemsRig rig;
    const auto before = rig.storedUnits();
    // The command is applied without error, but the store closes before the model can reload.
    rig.commands.script.push_back({true, nullptr, true});
    rig.items.setPitBasket({{"booster", 2}});
    EXPECT_FALSE(rig.items.buyPitBasket(rig.mia));
    EXPECT_FALSE(rig.model.profile());

    // The saved data is opened again and shows the purchase: the basket was bought.
    rig.open();
    // Opening the rig again loads the racer from the same folder, and that load settles the
    // pending purchase and empties the basket. The next Buy is therefore refused for want of items
    // and sends nothing.
    EXPECT_TRUE(rig.items.pitBasket().empty());
    EXPECT_FALSE(rig.items.pendingItemPurchase());
    EXPECT_FALSE(rig.items.buyPitBasket(rig.mia));
    EXPECT_EQ(rig.commands.sent.size(), 1u);
    EXPECT_EQ(rig.storedUnits(), before - 2 * 40 * 16);
    EXPECT_EQ(rig.stored().inventory.at("booster"), 2);
}

// Once the racer shows a kept purchase, the same items bought again are bought again.
TEST(ItemsPurchase, TheSameItemBoughtAfterTheKeptPurchaseShowedIsANewPurchase) {
    ItemsRig rig;
    rig.commands.script.push_back({true, nullptr, true});
    EXPECT_FALSE(rig.items.buyItemForSlot("booster", std::nullopt, rig.mia));
    ASSERT_TRUE(rig.items.pendingItemPurchase());
    rig.open();
    ASSERT_EQ(rig.model.profile()->inventory.at("booster"), 1);
    EXPECT_FALSE(rig.items.pendingItemPurchase());

    // Taken after the first booster was paid for, so only the second one's 40 * 16 = 640 units may
    // be missing below.
    const auto before = rig.storedUnits();
    EXPECT_TRUE(rig.items.buyItemForSlot("booster", std::nullopt, rig.mia));
    ASSERT_EQ(rig.commands.sent.size(), 2u);
    EXPECT_NE(rig.commands.sent[0], rig.commands.sent[1]);
    EXPECT_EQ(rig.stored().inventory.at("booster"), 2);
    EXPECT_EQ(rig.storedUnits(), before - 40 * 16);
}

TEST(ItemsPurchase, TheBasketKeepsToTheRoomAndEveryChangeClearsTheNote) {
    ItemsRig rig;
    const auto limit = itemsContent().depth->itemRules.maximumOwned;
    // A note is put up first so that the adds below can be seen to clear it.
    rig.items.setItemNote(ItemNote::saveFailed);
    // The last two adds go past the limit and must leave the count alone.
    for (int i = 0; i < limit + 2; ++i) rig.items.addToPitBasket("grip");
    EXPECT_EQ(rig.items.pitBasket().at("grip"), limit);
    EXPECT_FALSE(rig.items.itemNote());
    // At the limit nothing changes, and a note shown stays.
    rig.items.setItemNote(ItemNote::changed);
    rig.items.addToPitBasket("grip");
    EXPECT_EQ(rig.items.itemNote(), ItemNote::changed);
    EXPECT_EQ(rig.items.pitBasketCount(), limit);
    EXPECT_EQ(rig.items.pitBasketCostUnits(), limit * 40 * 16);

    rig.items.removeFromPitBasket("grip");
    EXPECT_FALSE(rig.items.itemNote());
    // Removing the last one takes the entry out altogether instead of leaving a count of 0, and
    // removing from an empty basket does nothing.
    rig.items.setPitBasket({{"grip", 1}});
    rig.items.removeFromPitBasket("grip");
    EXPECT_TRUE(rig.items.pitBasket().empty());
    rig.items.removeFromPitBasket("grip");
    EXPECT_TRUE(rig.items.pitBasket().empty());

    // Three held: the room is what is left.
    rig.items.setPitBasket({{"grip", 3}});
    ASSERT_TRUE(rig.items.buyPitBasket(rig.mia));
    EXPECT_EQ(rig.items.ownedItemCount("grip"), 3);
    // Room is the limit less what the racer owns; the basket is empty here, as the purchase has
    // just cleared it.
    EXPECT_EQ(rig.items.itemRoomLeft("grip"), limit - 3);
    for (int i = 0; i < limit; ++i) rig.items.addToPitBasket("grip");
    EXPECT_EQ(rig.items.pitBasket().at("grip"), limit - 3);
}

// With a slot number the bought item goes into that slot; without one it joins the race as an
// extra.
TEST(ItemsPurchase, BuyingForASlotPacksTheItem) {
    ItemsRig rig;
    EXPECT_FALSE(rig.items.buyItemForSlot("grip", 0, TestBuilders::uuid(999)));
    EXPECT_TRUE(rig.items.buyItemForSlot("grip", 0, rig.mia));
    EXPECT_EQ(rig.items.raceItemSlots(), std::vector<std::string>{"grip"});
    EXPECT_EQ(rig.items.previewItemSlots().front().itemID, "grip");
    // The refused purchase for another racer made no sound, so there is one cue.
    EXPECT_EQ(rig.cues(), std::vector<std::string>{"purchase"});
    // An extra is toggled out and back in.
    EXPECT_TRUE(rig.items.buyItemForSlot("fireworks", std::nullopt, rig.mia));
    // The purchase has already packed the fireworks, so the first toggle takes them out.
    rig.items.toggleExtraItem("fireworks");
    EXPECT_EQ(rig.items.raceItemSlots(), std::vector<std::string>{"grip"});
    rig.items.toggleExtraItem("fireworks");
    // Items in slots come before the extras.
    EXPECT_EQ(rig.items.raceItemSlots(), (std::vector<std::string>{"grip", "fireworks"}));
    rig.items.toggleExtraItem("spare-parts");  // not held: never added
    EXPECT_EQ(rig.items.raceItemSlots(), (std::vector<std::string>{"grip", "fireworks"}));
    // Emptying the slot leaves no gap in the list: the extra moves up to first place.
    rig.items.clearItemSlot(0);
    EXPECT_EQ(rig.items.raceItemSlots(), std::vector<std::string>{"fireworks"});
}

}  // namespace
}  // namespace RacerUI
