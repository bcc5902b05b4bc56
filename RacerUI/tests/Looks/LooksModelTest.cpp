// The looks model over a scripted host on the shipped catalogue: try-ons and when they
// count, the main action's offer, the racing number and Shine, the look a vehicle is drawn
// in with its description and names, the racer's own style, name plates and sounds.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RacerUI/Looks/LooksModel.h"
#include "ScriptedLooksHost.h"

namespace RacerUI {
namespace {

using namespace LooksTests;
using RavuzUzov::CosmeticSlot;
using Kind = CustomizeOffer::Kind;

// Puts the model through its public calls with no views involved. Each Rig has its own scripted
// host and a model that refers to it, so the host is declared first. Tests edit the host's racer,
// catalogue, edition or failure switches directly, call the model, then compare its answers and
// the cues, sounds and saves the host recorded. The model looks at the host when asked, so such
// edits count at once. The catalogue is held by pointer, so a changed copy must live as long as it
// is used.
struct Rig {
    ScriptedLooksHost host;
    LooksModel looks{host};
    Rig() { host.current = racerWithCar(); }
    // Needs a current racer: it must not be called after host.current has been reset.
    RacerStorage::ProfileState& racer() { return *host.current; }
};

// The model keeps a stored preview and separately decides whether it is active. Each case makes
// one change after the try-on that must stop it from counting, while the stored preview stays as
// it was.
TEST(LooksModel, TryOnsCountOnlyWhereTheyWereMade) {
    Rig rig;
    rig.looks.tryOnCosmetic("paint-cherry", CosmeticSlot::paint);
    ASSERT_TRUE(rig.looks.activeLookPreview());
    EXPECT_TRUE(rig.looks.isTryingOn("paint-cherry", CosmeticSlot::paint));
    EXPECT_EQ(rig.host.cues, std::vector<std::string>{"select"});

    struct Case {
        const char* name;
        std::function<void(Rig&)> change;
    };
    const std::vector<Case> leaks{
        {"another tab or route", [](Rig& r) { r.host.customizeShown = false; }},
        {"another racer", [](Rig& r) { r.racer().id = TestBuilders::uuid(2); }},
        {"another vehicle", [](Rig& r) {
             // The vehicle is added before it gets the focus, so the focus lands on one the racer
             // really has.
             r.racer().economy.vehicles["speed"] = {};
             r.host.focused = "speed";
         }},
        {"a cosmetic gone from the catalogue", [](Rig& r) {
             // Static because the host keeps a pointer to it after this lambda returns; a local
             // copy would be gone by the time the model reads it.
             static auto content = shippedContent();
             std::erase_if(content.depth->cosmetics, [](const auto& c) { return c.id == "paint-cherry"; });
             r.host.catalogue = &content;
         }},
        {"a cosmetic that no longer fits", [](Rig& r) {
             static auto content = shippedContent();
             for (auto& c : content.depth->cosmetics) {
                 // Leaves the paint in the catalogue but only for the space edition, so it is
                 // found and still does not fit the edition in use.
                 if (c.id == "paint-cherry") c.themes = std::vector{RavuzUzov::RacerTheme::space};
             }
             r.host.catalogue = &content;
         }},
    };
    for (const auto& c : leaks) {
        SCOPED_TRACE(c.name);
        Rig leak;
        leak.looks.tryOnCosmetic("paint-cherry", CosmeticSlot::paint);
        // A copy taken before the change, to compare with what is stored afterwards.
        const auto stored = leak.looks.lookPreview();
        c.change(leak);
        EXPECT_FALSE(leak.looks.activeLookPreview());
        EXPECT_FALSE(leak.looks.tryOnOffer());
        EXPECT_TRUE(leak.looks.vehicleLook("balanced").isStandard());
        // Ignored, not cleared.
        EXPECT_EQ(leak.looks.lookPreview(), stored);
    }
}

TEST(LooksModel, NothingToTryWithoutACarOrWhenTheTryOnIsWhatIsWorn) {
    Rig rig;
    rig.racer().economy.vehicles.clear();
    rig.looks.tryOnCosmetic("paint-cherry", CosmeticSlot::paint);
    EXPECT_FALSE(rig.looks.lookPreview());
    EXPECT_FALSE(rig.looks.customizeVehicleID());
    // A try-on refused for want of a vehicle also makes no sound.
    EXPECT_TRUE(rig.host.cues.empty());

    Rig worn;
    // Owned and equipped, so trying it would change nothing and no preview is kept.
    worn.racer().ownedCosmetics.insert("paint-cherry");
    worn.racer().vehicleLooks["balanced"].equipped["paint"] = "paint-cherry";
    worn.looks.tryOnCosmetic("paint-cherry", CosmeticSlot::paint);
    EXPECT_FALSE(worn.looks.lookPreview());
    EXPECT_FALSE(worn.looks.tryOnOffer());
    worn.looks.tryOnCosmetic(std::nullopt, CosmeticSlot::stripe);  // an empty slot tried empty
    EXPECT_FALSE(worn.looks.lookPreview());
    // Of another slot, or unknown: nothing at all.
    worn.looks.tryOnCosmetic("paint-mint", CosmeticSlot::stripe);
    worn.looks.tryOnCosmetic("mystery", CosmeticSlot::paint);
    EXPECT_FALSE(worn.looks.lookPreview());
    // The worn paint and the empty stripe each gave a cue although neither left a preview; the two
    // refused calls gave none.
    EXPECT_EQ(worn.host.cues.size(), 2u);
}

TEST(LooksModel, TheRacingNumberStartsAtSevenAndWraps) {
    Rig rig;
    // With no number chosen and nothing tried on, 7 is shown.
    EXPECT_EQ(rig.looks.shownRacingNumber(), 7);
    rig.looks.tryOnCosmetic("number-classic", CosmeticSlot::number);
    EXPECT_EQ(rig.looks.activeLookPreview()->number, 7);
    // The third argument picks the number, here the low end of the range 0 to 99. One step down
    // from 0 gives 99, and one step up from there gives 0 again.
    rig.looks.tryOnCosmetic("number-classic", CosmeticSlot::number, 0);
    rig.looks.stepRacingNumber(-1);
    EXPECT_EQ(rig.looks.shownRacingNumber(), 99);
    rig.looks.stepRacingNumber(1);
    EXPECT_EQ(rig.looks.shownRacingNumber(), 0);

    // Without a priced number cosmetic the steppers do nothing.
    auto content = shippedContent();
    for (auto& c : content.depth->cosmetics) {
        // Takes the price off each number cosmetic but leaves them in the catalogue, so the
        // missing price alone is what stops the stepper.
        if (c.slot == CosmeticSlot::number) c.pricePoints.reset();
    }
    Rig bare;
    bare.host.catalogue = &content;
    bare.looks.stepRacingNumber(1);
    EXPECT_FALSE(bare.looks.lookPreview());
}

TEST(LooksModel, OffersFollowTheTryOnAndTheBalance) {
    // The price of 80 points in the units the balance is counted in, 16 to a point: 1280.
    const auto cherry = 80 * 16;
    struct Case {
        const char* name;
        std::optional<std::string> cosmetic;
        bool owned;
        std::int64_t balance;
        std::optional<CustomizeOffer> offer;
    };
    // The two unowned cases sit on either side of the limit: 1280 units just buy the paint, while
    // 1275 fall short by exactly 5. The owned case has a balance of 0 to show that ownership makes
    // the price irrelevant.
    const std::vector<Case> cases{
        {"owned: use it", "paint-cherry", true, 0, CustomizeOffer::useIt()},
        {"balance equal to the price", "paint-cherry", false, cherry, CustomizeOffer::canBuy(cherry)},
        {"the exact shortfall", "paint-cherry", false, cherry - 5, CustomizeOffer::needsMore(5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.racer().economy.availablePointsUnits = c.balance;
        if (c.owned) rig.racer().ownedCosmetics.insert(*c.cosmetic);
        rig.looks.tryOnCosmetic(c.cosmetic, CosmeticSlot::paint);
        EXPECT_EQ(rig.looks.tryOnOffer(), c.offer);
    }
    // The slot worn, then tried empty.
    Rig empty;
    empty.racer().ownedCosmetics.insert("paint-cherry");
    empty.racer().vehicleLooks["balanced"].equipped["paint"] = "paint-cherry";
    // No cosmetic means the slot tried empty. Taking something off costs nothing, so the offer is
    // to use it.
    empty.looks.tryOnCosmetic(std::nullopt, CosmeticSlot::paint);
    EXPECT_EQ(empty.looks.tryOnOffer(), CustomizeOffer::useIt());

    // Shine: the next level's price, or what is missing for it.
    Rig shine;
    shine.racer().economy.availablePointsUnits = 10;
    shine.looks.tryNextShine();
    // Level 1 costs 25 * 16 = 400 units, and with 10 in hand 390 are missing.
    EXPECT_EQ(shine.looks.tryOnOffer(), CustomizeOffer::needsMoreForShine(1, 25 * 16 - 10));
    // Only the balance changes, not the try-on; the offer is worked out anew on each call and
    // turns into a purchase.
    shine.racer().economy.availablePointsUnits = 25 * 16;
    EXPECT_EQ(shine.looks.tryOnOffer(), CustomizeOffer::canBuyShine(1, 25 * 16));
    // At the highest level nothing more is offered.
    Rig top;
    // Level 10 is the highest in the shipped catalogue, so there is no next level to try.
    top.racer().shine["balanced"] = 10;
    top.looks.tryNextShine();
    EXPECT_FALSE(top.looks.lookPreview());
    EXPECT_FALSE(top.looks.tryOnOffer());
    // Levels outside 1 to 10 are priced 0, which here means not for sale rather than free. Inside
    // the range the price grows with the level: level 3 costs 1200 units.
    EXPECT_EQ(top.looks.shinePriceUnits(11), 0);
    EXPECT_EQ(top.looks.shinePriceUnits(0), 0);
    EXPECT_EQ(top.looks.shinePriceUnits(3), 3 * 25 * 16);
}

TEST(LooksModel, ShinePricesStopBeforeTheyPass64Bits) {
    auto content = shippedContent();
    // This is 2^58 points a level. Level 1 comes to 2^62 units, which still fits in a signed
    // 64-bit value; level 2 would be 2^63, one more than the largest, and is priced 0 instead.
    content.depth->shine->pricePerLevel = (std::int64_t{1} << 59) / 2;
    // Keeps level 2 within the allowed levels, so its price of 0 can only come from the overflow
    // check.
    content.depth->shine->maximumLevel = 3;
    Rig rig;
    rig.host.catalogue = &content;
    EXPECT_EQ(rig.looks.shinePriceUnits(1), ((std::int64_t{1} << 59) / 2) * 16);
    EXPECT_EQ(rig.looks.shinePriceUnits(2), 0);
}

TEST(LooksModel, DescriptionsAndNames) {
    Rig rig;
    EXPECT_EQ(rig.looks.lookDescription("balanced"), "as it came");
    // Indexing creates the vehicle's look if it has none yet, and the reference lets the test fill
    // it in place.
    auto& look = rig.racer().vehicleLooks["balanced"];
    // "wings" is no known slot, so its entry must be passed over without spoiling the rest.
    look.equipped = {{"paint", "paint-cherry"}, {"plate", "plate-classic"}, {"number", "number-classic"},
                     {"wings", "paint-mint"}};
    rig.racer().shine["balanced"] = 3;
    // The number comes before the plate whatever order they were equipped in. A number cosmetic
    // worn without a chosen number reads 0, unlike the 7 a try-on starts with.
    EXPECT_EQ(rig.looks.lookDescription("balanced"), "Cherry paint, number 0, name plate Mia, Shine 3");
    const auto drawn = rig.looks.vehicleLook("balanced");
    EXPECT_EQ(drawn.shine, 3);

    // The inner braces are the set of hidden name plates, here just this racer's.
    rig.looks.setCustomizeMetadata({{rig.racer().id}});
    EXPECT_TRUE(rig.looks.isNamePlateHidden());
    EXPECT_EQ(rig.looks.lookDescription("balanced"), "Cherry paint, number 0, name plate hidden, Shine 3");
    EXPECT_NE(rig.looks.vehicleLook("balanced"), drawn);  // drawn without the name

    rig.host.edition = RavuzUzov::RacerTheme::space;
    EXPECT_EQ(rig.looks.categoryTitle(CustomizeCategory::ofSlot(CosmeticSlot::plate)), "Lettering");
    EXPECT_EQ(rig.looks.categoryTitle(CustomizeCategory::ofSlot(CosmeticSlot::horn)), "Beeper");
    EXPECT_EQ(rig.looks.categoryTitle(CustomizeCategory::ofSlot(CosmeticSlot::garageBackdrop)), "Hangar");
    EXPECT_EQ(categorySymbolName(CustomizeCategory::shine()), "star.circle.fill");
    EXPECT_EQ(CustomizeCategory::shine().id(), "shine");
    EXPECT_EQ(CustomizeCategory::ofSlot(CosmeticSlot::trailStyle).id(), "trailStyle");

    rig.host.catalogue = nullptr;
    // With no catalogue there are no names to look up, so the id itself is shown. The slot and
    // category titles still have words of their own, and these differ.
    EXPECT_EQ(rig.looks.cosmeticName("paint-cherry"), "paint-cherry");
    EXPECT_EQ(rig.looks.slotTitle(CosmeticSlot::bodyKit), "Bodykit");
    EXPECT_EQ(rig.looks.categoryTitle(CustomizeCategory::ofSlot(CosmeticSlot::bodyKit)), "Body kit");
    // An unknown slot with no catalogue to consult adds nothing, so the result equals the standard
    // look.
    EXPECT_EQ(makeRaceVehicleLook({{"wings", "paint-mint"}}, std::nullopt, 0, nullptr, std::nullopt),
              RacerRendering::RaceVehicleLook::standard());
}

TEST(LooksModel, TheRacersStyleResolvesEachSlotWithTheTryOn) {
    Rig rig;
    // One entry that fits, one that names a cosmetic of another slot and one made for avatar-2.
    // The last two stay equipped but must not be shown.
    rig.racer().profileLook.equipped = {{"frame", "frame-gold-ring"}, {"badge", "frame-dashed"},
                                        {"helmet", "helmet-avatar-2-comet"}};
    EXPECT_EQ(rig.looks.profileCosmetic(CosmeticSlot::frame)->id, "frame-gold-ring");
    // A sample reads the slot's title and the cosmetic's name, or "the usual one" for a slot
    // that shows nothing of the racer's own.
    EXPECT_EQ(rig.looks.styleSampleLabel(CosmeticSlot::frame), "Frame: Gold Ring");
    EXPECT_EQ(rig.looks.styleSampleLabel(CosmeticSlot::badge), "Badge: the usual one");
    EXPECT_FALSE(rig.looks.profileCosmetic(CosmeticSlot::badge));   // another slot's cosmetic
    EXPECT_FALSE(rig.looks.profileCosmetic(CosmeticSlot::helmet));  // made for another avatar
    // A changed copy, passed in explicitly: the helmet is judged by the avatar of the racer given,
    // not of the current one.
    auto other = rig.racer();
    other.settings.avatar = "avatar-2";
    EXPECT_EQ(rig.looks.cosmetic(CosmeticSlot::helmet, other)->id, "helmet-avatar-2-comet");

    rig.looks.setCustomizeScope(CustomizeScope::profile);
    rig.looks.tryOnProfileCosmetic(std::nullopt, CosmeticSlot::frame);  // tried empty
    // Trying the slot empty hides the worn frame, though the racer's stored look is untouched.
    // That is why the gold ring is back once the Customize screen is no longer shown.
    EXPECT_FALSE(rig.looks.profileCosmetic(CosmeticSlot::frame));
    EXPECT_EQ(rig.looks.profileTryOnOffer(), CustomizeOffer::useIt());
    rig.host.customizeShown = false;
    EXPECT_EQ(rig.looks.profileCosmetic(CosmeticSlot::frame)->id, "frame-gold-ring");

    // The worn celebration is no try-on, yet tapping it plays it again.
    Rig party;
    party.racer().ownedCosmetics.insert("celebration-confetti");
    party.racer().profileLook.equipped["celebration"] = "celebration-confetti";
    party.looks.setCustomizeScope(CustomizeScope::profile);
    party.looks.tryOnProfileCosmetic("celebration-confetti", CosmeticSlot::celebration);
    EXPECT_FALSE(party.looks.profilePreview());
    // The run goes from 0 to 1 although no preview was stored; views can watch this count to start
    // the celebration again.
    EXPECT_EQ(party.looks.celebrationRun(), 1);
    party.looks.tryOnProfileCosmetic("paint-cherry", CosmeticSlot::paint);  // a vehicle slot
    EXPECT_EQ(party.looks.celebrationRun(), 1);

    Rig nobody;
    nobody.host.current.reset();
    EXPECT_EQ(nobody.looks.styleSampleLabel(CosmeticSlot::frame), "Frame: the usual one");
    EXPECT_FALSE(nobody.looks.isNamePlateHidden());
    EXPECT_FALSE(nobody.looks.profileCosmetic(CosmeticSlot::frame));
    // With no current racer there is nobody to keep a try-on for, so the call reports false
    // whatever id it gets.
    EXPECT_FALSE(nobody.looks.keepProfileTryOn(TestBuilders::uuid(1)));
}

TEST(LooksModel, SoundsPlayForKnownHornsAndEngines) {
    Rig rig;
    EXPECT_FALSE(rig.looks.previewSound("paint-cherry", CosmeticSlot::paint));
    EXPECT_TRUE(rig.looks.previewSound("horn-beep", CosmeticSlot::horn));
    EXPECT_TRUE(rig.looks.previewSound("engine-purr", CosmeticSlot::engine));
    EXPECT_FALSE(rig.looks.previewSound("mystery", CosmeticSlot::horn));
    auto content = shippedContent();
    for (auto& c : content.depth->cosmetics) {
        // A horn style that has no sound.
        if (c.id == "horn-beep") c.style = "kazoo";
    }
    rig.host.catalogue = &content;
    // Still true, yet the list below holds only the two earlier sounds. The result says that the
    // cosmetic is a known horn or engine, not that something was heard.
    EXPECT_TRUE(rig.looks.previewSound("horn-beep", CosmeticSlot::horn));
    EXPECT_EQ(rig.host.sounds, (std::vector<std::string>{"horn", "engine"}));
    // A horn try-on plays the horn instead of the select cue.
    rig.host.catalogue = &shippedContent();
    // The shipped catalogue is put back first, because the copy above still has the altered horn.
    rig.looks.tryOnCosmetic("horn-toot", CosmeticSlot::horn);
    EXPECT_EQ(rig.host.sounds.back(), "horn");
    EXPECT_TRUE(rig.host.cues.empty());
}

TEST(LooksModel, NamePlatesAndTheRecordAcrossStores) {
    Rig rig;
    const auto mia = rig.racer().id;
    rig.looks.setNamePlateHidden(true, mia);
    EXPECT_TRUE(rig.host.stored.hiddenNamePlates.contains(mia));
    EXPECT_TRUE(rig.looks.isNamePlateHidden());
    rig.host.saveFails = true;
    rig.looks.setNamePlateHidden(false, mia);
    // The save failed, so the plate stays hidden as before instead of memory and store drifting
    // apart, and the host gets an error to show.
    EXPECT_TRUE(rig.looks.isNamePlateHidden());
    EXPECT_EQ(rig.host.error, "sentence: unwritable");
    rig.host.saveFails = false;

    // Another store opens: the plates of racers listed in both stay hidden.
    const auto gone = TestBuilders::uuid(9);
    // Only Mia is listed in the store now opening, whose own record is empty.
    rig.host.listed = {rig.racer()};
    rig.host.stored = {};
    rig.host.saves = 0;
    // The argument holds the hidden plates to carry over from the store before. The id that is not
    // listed here is dropped, and the merged record is written back in one save.
    rig.looks.reloadCustomizeMetadata(std::set{mia, gone});
    EXPECT_EQ(rig.looks.customizeMetadata().hiddenNamePlates, std::set{mia});
    EXPECT_EQ(rig.host.stored.hiddenNamePlates, std::set{mia});
    EXPECT_EQ(rig.host.saves, 1);
    // A save that fails keeps the merge in memory; a read that fails changes nothing.
    rig.host.stored = {};
    rig.host.saveFails = true;
    // Clears the model's own record too, so the hidden plate after the reload can only come from
    // the argument.
    rig.looks.setCustomizeMetadata({});
    rig.looks.reloadCustomizeMetadata(std::set{mia});
    EXPECT_TRUE(rig.looks.isNamePlateHidden());
    rig.host.readFails = true;
    rig.looks.reloadCustomizeMetadata(std::nullopt);
    EXPECT_TRUE(rig.looks.isNamePlateHidden());
    // The first load takes the record as stored.
    rig.host.readFails = false;
    // Without plates to carry over, the stored record replaces the one in memory. It is still
    // empty, since the last save failed, so the plate shows again.
    rig.looks.reloadCustomizeMetadata(std::nullopt);
    EXPECT_FALSE(rig.looks.isNamePlateHidden());
}

}  // namespace
}  // namespace RacerUI
