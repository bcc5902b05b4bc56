// Buying and equipping looks through the shell model, a real profile session and a store in
// a temporary folder: a cosmetic bought and worn, an equip that fails after the purchase, a
// repeated unknown outcome charged once, Shine, and the racer's own style.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/RaceModel/RaceScreensModel.h"
#include "RacerUI/tests/Items/ItemsTestSupport.h"

namespace RacerUI {
namespace {

using namespace ItemTests;
using RacerStorage::StoreCommitPoint;
using RavuzUzov::CosmeticSlot;

// Puts a shell with the garage route and Customize tab already chosen in front of the looks, and
// lends the looks the rig's command path. The two references point into rig, so rig has to stay
// the first member.
struct LooksRig {
    ItemsRig rig;
    RacerShellModel& model = rig.model;
    LooksModel& looks = model.looks();

    LooksRig() {
        // The looks hold only a plain pointer to the rig's commands, and sent then records the ID
        // of each command the looks issue.
        looks.customizeCommands = &rig.commands;
        model.setRoute(RacerRoute::garage);
        model.selectGarageTab("customize");
    }
    // This body runs before rig is destroyed, so the looks drop the pointer while the commands it
    // names still exist.
    ~LooksRig() { looks.customizeCommands = nullptr; }
};

TEST(LooksPurchase, ACosmeticBoughtIsWornAndCelebratedOnce) {
    LooksRig r;
    const auto before = r.rig.storedUnits();
    r.looks.tryOnCosmetic("paint-cherry", CosmeticSlot::paint);
    // The price is in points units: 80 × 16 = 1280, the same amount taken from the stored balance
    // below.
    ASSERT_EQ(r.looks.tryOnOffer(), CustomizeOffer::canBuy(80 * 16));
    // A racer ID other than the rig's racer is turned down before a command goes out, so the empty
    // list proves that nothing was attempted, not merely that it failed.
    EXPECT_FALSE(r.looks.keepTryOn(TestBuilders::uuid(999)));
    EXPECT_TRUE(r.rig.commands.sent.empty());

    EXPECT_TRUE(r.looks.keepTryOn(r.rig.mia));
    const auto stored = r.rig.stored();
    EXPECT_TRUE(stored.ownedCosmetics.contains("paint-cherry"));
    EXPECT_EQ(stored.vehicleLooks.at("balanced").equippedIn(CosmeticSlot::paint), "paint-cherry");
    EXPECT_EQ(r.rig.storedUnits(), before - 80 * 16);
    EXPECT_EQ(r.rig.commands.sent.size(), 2u);  // bought, then worn: an ID each
    // Purchase and equip are separate commands. Sharing one ID would make the second look like a
    // repeat of the first.
    EXPECT_NE(r.rig.commands.sent[0], r.rig.commands.sent[1]);
    EXPECT_FALSE(r.looks.lookPreview());
    // Asserted rather than expected because the next line dereferences it.
    ASSERT_TRUE(r.looks.customizeEvent());
    EXPECT_EQ(r.looks.customizeEvent()->title, "Cherry is yours!");
    // The whole list is compared: one cue from trying on and one from buying. The refused keep and
    // the equip must add none.
    EXPECT_EQ(r.rig.cues(), (std::vector<std::string>{"select", "purchase"}));
    // Worn everywhere: the race flow draws the car in it.
    const auto drawn = r.model.raceScreens().vehicleLook("balanced").value<RacerRendering::RaceVehicleLook>();
    EXPECT_FALSE(drawn.isStandard());
}

TEST(LooksPurchase, AnEquipThatFailsLeavesTheCosmeticOwnedAndTheTryOnInPlace) {
    LooksRig r;
    // The first save, the purchase, goes through and the second, the equip, hits the fault. This
    // splits one keepTryOn call into a half that is stored and a half that is not.
    r.rig.faults.successfulSavesBeforeFault = 1;
    r.rig.faults.fault = StoreCommitPoint::beforeSave;
    r.looks.tryOnCosmetic("paint-cherry", CosmeticSlot::paint);
    EXPECT_FALSE(r.looks.keepTryOn(r.rig.mia));
    EXPECT_TRUE(r.rig.stored().ownedCosmetics.contains("paint-cherry"));
    // No entry for the vehicle exists at all, so the failed equip left no partial look behind.
    EXPECT_FALSE(r.rig.stored().vehicleLooks.contains("balanced"));
    EXPECT_TRUE(r.looks.activeLookPreview());
    EXPECT_EQ(r.looks.customizeNote(), ItemNote::saveFailed);
    // The offer has moved from buying to using, because the purchase was stored. A retry from here
    // must not charge again.
    EXPECT_EQ(r.looks.tryOnOffer(), CustomizeOffer::useIt());
    // Nothing in the test clears the fault, so this call counts on it having been spent by the
    // failed equip.
    EXPECT_TRUE(r.looks.keepTryOn(r.rig.mia));
    EXPECT_EQ(r.rig.stored().vehicleLooks.at("balanced").equippedIn(CosmeticSlot::paint), "paint-cherry");
}

TEST(LooksPurchase, ARepeatedUnknownOutcomeIsChargedOnce) {
    LooksRig r;
    const auto before = r.rig.storedUnits();
    // With no successful saves allowed first, the fault strikes the purchase itself, not the equip
    // as in the test above.
    r.rig.faults.fault = StoreCommitPoint::beforeSave;
    r.looks.tryOnCosmetic("paint-cherry", CosmeticSlot::paint);
    EXPECT_FALSE(r.looks.keepTryOn(r.rig.mia));
    // The unfinished purchase is remembered, which is what lets the next keepTryOn repeat it
    // instead of starting a new one.
    ASSERT_TRUE(r.looks.pendingCosmetic());
    EXPECT_TRUE(r.looks.keepTryOn(r.rig.mia));
    // At least two, not exactly two: the repeated purchase is followed by an equip command once it
    // succeeds.
    ASSERT_GE(r.rig.commands.sent.size(), 2u);
    // Both attempts carry the same ID, so the repeat is the same purchase and the balance falls by
    // 1280 once, not by 2560.
    EXPECT_EQ(r.rig.commands.sent[0], r.rig.commands.sent[1]);
    EXPECT_EQ(r.rig.storedUnits(), before - 80 * 16);
    const auto cues = r.rig.cues();
    EXPECT_EQ(std::count(cues.begin(), cues.end(), "purchase"), 1);
}

TEST(LooksPurchase, ShineIsBoughtByLevel) {
    LooksRig r;
    r.looks.tryNextShine();
    EXPECT_TRUE(r.looks.keepTryOn(r.rig.mia));
    // The racer starts without Shine on this vehicle, so the next level is 1. The stored record
    // and the model's own answer further down must agree on it.
    EXPECT_EQ(r.rig.stored().shine.at("balanced"), 1);
    EXPECT_FALSE(r.looks.lookPreview());
    EXPECT_EQ(r.looks.customizeEvent()->title, "Shine 1!");
    EXPECT_EQ(r.looks.shineLevel("balanced"), 1);
}

TEST(LooksPurchase, TheRacersStyleIsBoughtWornAndTakenOff) {
    LooksRig r;
    // The profile scope dresses the racer rather than a vehicle, so the result is stored in
    // profileLook and not under a vehicle ID.
    r.looks.selectCustomizeScope(CustomizeScope::profile);
    r.looks.tryOnProfileCosmetic("frame-gold-ring", CosmeticSlot::frame);
    EXPECT_EQ(r.looks.tryOnOffer(), CustomizeOffer::canBuy(100 * 16));
    EXPECT_TRUE(r.looks.keepTryOn(r.rig.mia));
    EXPECT_EQ(r.rig.stored().profileLook.equippedIn(CosmeticSlot::frame), "frame-gold-ring");
    EXPECT_EQ(r.model.profileCosmetic(CosmeticSlot::frame)->id, "frame-gold-ring");

    // No cosmetic in a slot is itself something to try on: it means the slot worn empty. It costs
    // nothing, so the offer is to use it, not to buy.
    r.looks.tryOnProfileCosmetic(std::nullopt, CosmeticSlot::frame);
    EXPECT_EQ(r.looks.tryOnOffer(), CustomizeOffer::useIt());
    EXPECT_TRUE(r.looks.keepTryOn(r.rig.mia));
    EXPECT_FALSE(r.rig.stored().profileLook.equippedIn(CosmeticSlot::frame));
    EXPECT_FALSE(r.looks.profilePreview());
}

TEST(LooksPurchase, AnotherTabClearsBothTryOnsSilently) {
    LooksRig r;
    r.looks.tryOnCosmetic("paint-cherry", CosmeticSlot::paint);
    // Set directly, this leaves the vehicle try-on standing, so both previews and a note exist
    // when the tab changes.
    r.looks.setProfilePreview(ProfilePreview{r.rig.mia, CosmeticSlot::frame, std::nullopt});
    r.looks.setCustomizeNote(ItemNote::changed);
    // Counted after the try-on, whose own cue is therefore left out. Any cue from clearing the
    // previews would raise the number.
    const auto cues = r.rig.cues().size();
    r.model.selectGarageTab("customize");  // the tab shown: nothing changes
    EXPECT_TRUE(r.looks.lookPreview());
    r.model.selectGarageTab("pitStop");
    EXPECT_EQ(r.model.garage().garageTab(), GarageTab::pitStop);
    EXPECT_FALSE(r.looks.lookPreview());
    EXPECT_FALSE(r.looks.profilePreview());
    EXPECT_FALSE(r.looks.customizeNote());
    EXPECT_EQ(r.rig.cues().size(), cues);
    // Tab names match by exact case, and one that does not match leaves the current tab alone
    // instead of falling back to a default.
    r.model.selectGarageTab("Customize");  // not a raw value
    EXPECT_EQ(r.model.garage().garageTab(), GarageTab::pitStop);
}

}  // namespace
}  // namespace RacerUI
