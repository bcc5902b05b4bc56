// The Customize tab's presenters over the looks model on a scripted host: the faces and their
// measures, the vehicle chips and their tap, the notes, the panel card's forms, the Shine
// panel, the Style screen's chips and hints, the scope switch, the sound button and the
// name-plate note.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Looks/CustomizeTab.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Looks/RacerCustomizeTabPresenters.h"
#include "ScriptedLooksHost.h"

namespace RacerUI {
namespace {

using namespace LooksTests;
using RavuzUzov::CosmeticSlot;
using RavuzUzov::RacerTheme;
using RavuzUzov::ShineLook;

// A model on a scripted host whose current racer owns one car. The host is declared before the
// model because the model's constructor takes it. Presenters are created after the rig in the
// tests, so they are destroyed while the model still exists.
struct TabRig {
    ScriptedLooksHost host;
    LooksModel looks{host};
    TabRig() { host.current = racerWithCar(); }
    // Needs a current racer; it must not be called after host.current has been reset.
    RacerStorage::ProfileState& racer() { return *host.current; }
};

// Checks the choice of face first as a plain function, then through a presenter as the racer gains
// a vehicle, loses all of them and finally goes away.
TEST(CustomizeTab, FacesForEveryRacer) {
    // Locked comes before everything else, even with a vehicle and the vehicle scope.
    EXPECT_EQ(customizeFace(false, CustomizeScope::vehicle, true), CustomizeFace::locked);
    EXPECT_EQ(customizeFace(true, CustomizeScope::profile, true), CustomizeFace::profile);
    // Without a vehicle the vehicle scope has nothing to show, so the profile face takes its
    // place.
    EXPECT_EQ(customizeFace(true, CustomizeScope::vehicle, false), CustomizeFace::profile);
    EXPECT_EQ(customizeFace(true, CustomizeScope::vehicle, true), CustomizeFace::vehicle);

    TabRig rig;
    RacerCustomizeViewPresenter view;
    view.setModel(&rig.looks);
    EXPECT_EQ(view.face(), "vehicle");
    EXPECT_TRUE(view.vehicleChips().isEmpty());  // one vehicle: no picker
    EXPECT_EQ(view.vehicleID(), "balanced");
    EXPECT_EQ(view.stageLabel().toStdString(), "Car balanced: " + rig.looks.lookDescription("balanced"));

    rig.racer().economy.vehicles["speed"] = {};
    // The racer was edited directly, which tells nobody. Detaching the model and attaching it
    // again makes the presenter start from the new state; further down surroundingsChanged() is
    // used for that.
    view.setModel(nullptr);
    view.setModel(&rig.looks);
    const auto chips = view.vehicleChips();
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0].toMap()["identifier"].toString(), "customize.vehicle.balanced");
    // Gaining a second vehicle brings up the picker but does not move the selection.
    EXPECT_TRUE(chips[0].toMap()["selected"].toBool());
    EXPECT_FALSE(chips[1].toMap()["selected"].toBool());

    // A vehicle chip moves the garage's focus with its cue and drops both try-ons.
    rig.looks.tryOnCosmetic("paint-cherry", CosmeticSlot::paint);
    rig.looks.setProfilePreview(ProfilePreview{rig.racer().id, CosmeticSlot::frame, std::nullopt});
    // Both previews were set just before, so finding them gone afterwards is the work of this tap.
    view.pickVehicle("speed");
    ASSERT_EQ(rig.host.focusMoves.size(), 1u);
    EXPECT_EQ(rig.host.focusMoves[0], "speed");
    EXPECT_FALSE(rig.looks.lookPreview());
    EXPECT_FALSE(rig.looks.profilePreview());

    rig.racer().economy.vehicles.clear();
    // Tells the model that the racer changed behind it.
    rig.looks.surroundingsChanged();
    EXPECT_EQ(view.face(), "profile");
    rig.host.current.reset();
    rig.looks.surroundingsChanged();
    EXPECT_EQ(view.face(), "locked");
}

// Covers the fixed measures and words, then the presenter values that depend on compact layout,
// reduced motion and the current note.
TEST(CustomizeTab, MeasuresMotionWordsAndNotes) {
    // True means compact, which tightens the spacing and lowers the stage.
    EXPECT_EQ(customizeStackSpacing(true), 14);
    EXPECT_EQ(customizeStackSpacing(false), 18);
    EXPECT_EQ(customizeStageHeight(true), 220);
    EXPECT_EQ(customizeStageHeight(false), 300);
    EXPECT_EQ(customizeLockedText(RacerTheme::street),
              "Win Zero's Bronze Cup to open Customize! Then paint your car, add pictures and trails, and make it shine.");
    EXPECT_EQ(customizeLockedText(RacerTheme::space),
              "Win Zero's Bronze Cup to open Customize! Then paint your spacecraft, add pictures and trails, and make it shine.");
    EXPECT_EQ(customizeNoteText(ItemNote::saveFailed), "That didn't save. Your coins are safe. Tap again.");
    EXPECT_EQ(customizeNoteText(ItemNote::changed), "Something changed. Take another look.");
    EXPECT_FALSE(customizeNoteText(std::nullopt));

    TabRig rig;
    RacerCustomizeViewPresenter view;
    view.setModel(&rig.looks);
    // The art is 20 lower than the stage: 300 - 20 = 280, and 220 - 20 = 200 when compact.
    EXPECT_DOUBLE_EQ(view.artHeight(), 280);
    RacerEnvironment::shared().setCompact(true);
    EXPECT_DOUBLE_EQ(view.stageHeight(), 220);
    EXPECT_DOUBLE_EQ(view.artHeight(), 200);
    // The environment is shared by the whole process, so the flag has to be put back or later
    // tests would run in compact layout.
    RacerEnvironment::shared().setCompact(false);
    EXPECT_TRUE(view.motion());
    rig.racer().settings.reducedMotion = true;
    // The setting takes effect without a change notice, because motion() reads it when called.
    EXPECT_FALSE(view.motion());
    // Turned off again so that the next check depends on the system flag alone; either one is
    // enough to stop motion.
    rig.racer().settings.reducedMotion = false;
    RacerEnvironment::shared().setSystemReducedMotion(true);
    EXPECT_FALSE(view.motion());
    RacerEnvironment::shared().setSystemReducedMotion(false);

    rig.looks.setCustomizeNote(ItemNote::saveFailed);
    EXPECT_EQ(view.note(), "That didn't save. Your coins are safe. Tap again.");
    rig.looks.setCustomizeNote(std::nullopt);
    // With no note, the text function returns an empty optional and the presenter turns that into
    // an empty string.
    EXPECT_EQ(view.note(), "");

    // The category chips: identifiers by raw value, the chosen one selected, a tap selects.
    const auto categories = view.categories();
    // The last index is computed from the size below, so an empty list must stop the test here.
    ASSERT_FALSE(categories.isEmpty());
    bool sawShine = false;
    for (const auto& chip : categories) sawShine |= chip.toMap()["identifier"].toString() == "customize.chip.shine";
    EXPECT_TRUE(sawShine);
    // Shine is the last chip, so selecting the last index has to land on it.
    view.selectCategory(int(categories.size()) - 1);
    EXPECT_TRUE(rig.looks.customizeCategory().isShine());
}

// The number category has two forms. It is an ordinary slot until the racer owns a number item,
// and then becomes a stepper.
TEST(CustomizePanel, FormsHintsAndTheNumberStepper) {
    TabRig rig;
    RacerCustomizePanelPresenter panel;
    panel.setModel(&rig.looks);

    rig.looks.selectCustomizeCategory(CustomizeCategory::ofSlot(CosmeticSlot::number));
    EXPECT_EQ(panel.form(), "slot");  // not owned yet
    EXPECT_EQ(panel.hint(), "Tap one to try it on. It's free to try!");
    const auto numbers = rig.host.catalogue->depth->cosmeticsIn(CosmeticSlot::number);
    ASSERT_FALSE(numbers.empty());
    // Any owned item of the slot would do; the first in the catalogue is taken so that no id is
    // written into the test.
    rig.racer().ownedCosmetics.insert(numbers.front().id);
    rig.looks.surroundingsChanged();
    EXPECT_EQ(panel.form(), "number");
    ASSERT_EQ(panel.choices().size(), 2);
    // The first choice carries no value, so code that reads the list has to allow for an invalid
    // QVariant.
    EXPECT_FALSE(panel.choices()[0].isValid());
    EXPECT_EQ(panel.numberText(), QString::number(rig.looks.shownRacingNumber()));
    const std::int64_t before = rig.looks.shownRacingNumber();
    panel.stepNumber(1);
    // The second step counts on from the number now shown, so two taps add 2.
    panel.stepNumber(1);
    // Numbers wrap at 100: from 98 two steps lead to 0, and from 99 to 1.
    EXPECT_EQ(rig.looks.shownRacingNumber(), (before + 2) % 100);
    EXPECT_EQ(panel.numberLabel(), "Number " + QString::number((before + 2) % 100));

    rig.looks.selectCustomizeCategory(CustomizeCategory::ofSlot(CosmeticSlot::horn));
    // Sound slots are heard rather than worn, so the hint changes and the sound button appears.
    // The plate slot swaps that button for its note.
    EXPECT_EQ(panel.hint(), "Tap one to hear it. It's free to try!");
    EXPECT_TRUE(panel.showsSound());
    EXPECT_FALSE(panel.showsPlateNote());
    rig.looks.selectCustomizeCategory(CustomizeCategory::ofSlot(CosmeticSlot::plate));
    EXPECT_TRUE(panel.showsPlateNote());
    EXPECT_FALSE(panel.showsSound());
    EXPECT_EQ(panel.heading().toStdString(), rig.looks.slotTitle(CosmeticSlot::plate));
}

// The arguments are the current level, the next tier that brings a new look, the highest level,
// the price in units and the theme. The panel offers the current level plus one.
TEST(CustomizePanel, ShineAtEveryStage) {
    using Tier = RavuzUzov::ShineRules::Tier;
    // The tier is at level 1, the very level on offer, so its look is named in the offer and no
    // later line is needed.
    const ShinePanel none = shinePanel(0, Tier{1, ShineLook::gloss}, 10, 25 * 16, RacerTheme::street);
    EXPECT_EQ(none.levelText, "No Shine yet");
    EXPECT_EQ(none.offerTitle, "Shine 1");
    EXPECT_EQ(none.tierTitle, "A glossy shine");
    EXPECT_EQ(none.offerLabel, "Shine 1, " + coinAmountText(25 * 16).toStdString() + " coins. A glossy shine");
    EXPECT_FALSE(none.laterLine);
    EXPECT_EQ(none.explanation, "Each level makes your car shine more. Shine never ends!");

    // The offer is Shine 3 but the next look comes at 4. The look moves to the later line and the
    // offer label ends after the price.
    const ShinePanel later = shinePanel(2, Tier{4, ShineLook::glint}, 10, 75 * 16, RacerTheme::space);
    EXPECT_EQ(later.levelText, "Shine 2");
    EXPECT_FALSE(later.tierTitle);
    EXPECT_EQ(later.laterLine, "At Shine 4: a flash of light");
    EXPECT_EQ(later.offerLabel, "Shine 3, " + coinAmountText(75 * 16).toStdString() + " coins");
    EXPECT_EQ(later.explanation, "Each level makes your spacecraft shine more. Shine never ends!");

    // Level 9 of 10 with no look ahead is still for sale; having no tier does not mean that the
    // levels have run out.
    const ShinePanel noTier = shinePanel(9, std::nullopt, 10, 250 * 16, RacerTheme::street);
    EXPECT_TRUE(noTier.offers);
    EXPECT_FALSE(noTier.tierTitle);
    EXPECT_FALSE(noTier.laterLine);

    // At the highest level nothing is offered; the level and the words stay.
    const ShinePanel top = shinePanel(10, std::nullopt, 10, 0, RacerTheme::street);
    EXPECT_FALSE(top.offers);
    EXPECT_EQ(top.levelText, "Shine 10");

    // Through the model: the shipped rules offer Shine 1 with its look; the offer tries it on.
    TabRig rig;
    RacerCustomizePanelPresenter panel;
    panel.setModel(&rig.looks);
    rig.looks.selectCustomizeCategory(CustomizeCategory::shine());
    EXPECT_EQ(panel.form(), "shine");
    const auto shine = panel.shinePanelValue();
    ASSERT_TRUE(shine);
    EXPECT_EQ(shine->next, 1);
    // The price must be the model's own for that level, so the panel and the purchase cannot name
    // different sums.
    EXPECT_EQ(shine->priceUnits, rig.looks.shinePriceUnits(1));
    // Read before and after the tap, to show that trying on is what sets the flag.
    EXPECT_FALSE(panel.shine()["triedOn"].toBool());
    panel.tryNextShine();
    EXPECT_TRUE(panel.shine()["triedOn"].toBool());
}

// Words and symbols are checked as plain functions first, then the presenter's chips and the
// repair of a category that is not listed.
TEST(ProfileCustomize, ChipsHintsAndTheCategoryKeptUsable) {
    // The last argument is the ordinary title, used for slots without a themed word. It is empty
    // here to show that the backdrop does not depend on it.
    EXPECT_EQ(styleSlotTitle(CosmeticSlot::garageBackdrop, RacerTheme::street, ""), "Garage");
    EXPECT_EQ(styleSlotTitle(CosmeticSlot::garageBackdrop, RacerTheme::space, ""), "Hangar");
    EXPECT_EQ(styleSlotTitle(CosmeticSlot::paint, RacerTheme::street, "Paint"), "Paint");
    EXPECT_EQ(styleSlotSymbol(CosmeticSlot::meter, RacerTheme::street), "fuelpump.fill");
    EXPECT_EQ(styleSlotSymbol(CosmeticSlot::meter, RacerTheme::space), "bolt.fill");
    EXPECT_EQ(styleSlotSymbol(CosmeticSlot::paint, RacerTheme::space), "paintpalette.fill");
    EXPECT_EQ(styleHint(CosmeticSlot::celebration), "Tap one to see it. It plays when you win!");
    EXPECT_EQ(styleHint(CosmeticSlot::frame), "Tap one to try it on. It's free to try!");

    TabRig rig;
    // The scope is switched before the presenter is attached, so it begins on the profile side.
    rig.looks.selectCustomizeScope(CustomizeScope::profile);
    RacerProfileCustomizePresenter style;
    style.setModel(&rig.looks);
    const auto chips = style.chips();
    ASSERT_FALSE(chips.isEmpty());
    QStringList identifiers;
    for (const auto& chip : chips) identifiers << chip.toMap()["identifier"].toString();
    EXPECT_TRUE(identifiers.contains("customize.chip.launchBackdrop"));
    EXPECT_TRUE(identifiers.contains("customize.chip.garageBackdrop"));
    // Chips pass the slot as its raw string, and the presenter turns it back into the enum value
    // for the model.
    style.selectCategory("celebration");
    EXPECT_EQ(rig.looks.profileCategory(), CosmeticSlot::celebration);
    EXPECT_EQ(style.hint(), "Tap one to see it. It plays when you win!");
    EXPECT_EQ(style.slot(), "celebration");

    // A category the racer cannot use moves to the first listed one when the screen appears.
    rig.looks.setProfileCategory(CosmeticSlot::paint);
    // Setting the category does not check it against the list; the correction happens when the
    // screen appears, so the order of these two calls matters.
    style.appeared();
    EXPECT_EQ(rig.looks.profileCategory(), rig.looks.styleCategories().front());
}

// Both chips stay in the list whatever the racer owns. Without a vehicle the first one is
// disabled, not removed, so positions 0 and 1 keep their meaning.
TEST(ScopeSwitch, ChipsAndTheVehicleChipWithoutAVehicle) {
    TabRig rig;
    RacerScopeSwitchPresenter scope;
    scope.setModel(&rig.looks);
    auto chips = scope.chips();
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0].toMap()["title"].toString(), "Your car");
    EXPECT_EQ(chips[0].toMap()["identifier"].toString(), "customize.scope.vehicle");
    EXPECT_TRUE(chips[0].toMap()["selected"].toBool());
    EXPECT_EQ(chips[1].toMap()["title"].toString(), "You");
    // Selects by the raw string of the scope, the same word that ends the chip's identifier.
    scope.select("profile");
    EXPECT_EQ(rig.looks.customizeScope(), CustomizeScope::profile);
    rig.racer().economy.vehicles.clear();
    rig.looks.surroundingsChanged();
    chips = scope.chips();
    EXPECT_FALSE(chips[0].toMap()["enabled"].toBool());
    EXPECT_TRUE(chips[1].toMap()["enabled"].toBool());
    rig.host.edition = RacerTheme::space;
    // No notice is sent after the edition changes: chips() builds its words from the host when it
    // is called.
    EXPECT_EQ(scope.chips()[0].toMap()["title"].toString(), "Your ship");
    EXPECT_EQ(scope.chips()[0].toMap()["symbol"].toString(), "airplane");
}

// The button plays what is being tried on, so it needs a pick but no purchase. The plate note
// cleans up the racer's name or explains why it is hidden.
TEST(SoundButtonAndPlateNote, WhatTheyPlayAndSay) {
    TabRig rig;
    RacerSoundButtonPresenter sound;
    sound.setModel(&rig.looks);
    sound.setSlot("horn");
    EXPECT_FALSE(sound.enabled());
    EXPECT_EQ(sound.label(), "Hear the horn. Pick one first");
    // Returns false when there is nothing to play, so the caller can tell a dead tap from a sound.
    EXPECT_FALSE(sound.play());
    rig.looks.tryOnCosmetic("horn-toot", CosmeticSlot::horn);
    EXPECT_TRUE(sound.enabled());
    EXPECT_EQ(sound.label().toStdString(), "Hear the horn: " + rig.looks.cosmeticName("horn-toot"));
    // Counted after the try-on, so sounds made up to that point do not affect the check that
    // play() adds exactly one.
    const std::size_t played = rig.host.sounds.size();
    EXPECT_TRUE(sound.play());
    ASSERT_EQ(rig.host.sounds.size(), played + 1);
    EXPECT_EQ(rig.host.sounds.back(), "horn");
    // Passing no id takes the horn off again, which also disables the button.
    rig.looks.tryOnCosmetic(std::nullopt, CosmeticSlot::horn);
    EXPECT_FALSE(sound.enabled());
    rig.host.edition = RacerTheme::space;
    // The horn has another word in space, while the engine keeps its name in both editions.
    EXPECT_EQ(sound.title(), "Hear the beeper");
    sound.setSlot("engine");
    EXPECT_EQ(sound.title(), "Hear the engine");

    // Spaces at both ends are removed and the rest is put in capitals.
    EXPECT_EQ(plateNote(false, "  Mia Rose  ").text, "It shows your name: MIA ROSE");
    // The name is cut to 12 characters: 11 letters and the space. That space stays, so trimming
    // happens before the cut and not after it.
    EXPECT_EQ(plateNote(false, "Maximiliana B").text, "It shows your name: MAXIMILIANA ");
    // A hidden plate gives a fixed sentence and its own symbol, and the name does not appear in
    // it.
    EXPECT_EQ(plateNote(true, "Mia"), (PlateNote{"A grown-up turned the name plate off on this device.", "eye.slash.fill"}));
    RacerPlateNotePresenter note;
    note.setModel(&rig.looks);
    EXPECT_EQ(note.text(), "It shows your name: MIA");
    EXPECT_EQ(note.symbol(), "character.textbox");
    // Hiding is stored by racer id, so the id must be that of the current racer for the note to
    // change.
    rig.looks.setNamePlateHidden(true, rig.racer().id);
    EXPECT_EQ(note.text(), "A grown-up turned the name plate off on this device.");
}

}  // namespace
}  // namespace RacerUI
