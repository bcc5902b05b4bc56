// The showdown preview's item section and the item picker: their values over an items model
// whose shell is a fake holding one racer (tables), and their presenters' buttons.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <optional>
#include <string>
#include <vector>

#include "ItemsTestSupport.h"
#include "RacerUI/Items/ItemChoices.h"
#include "RacerUI/Items/ItemsHost.h"
#include "RacerUI/Items/RacerItemChoicePresenters.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"

namespace RacerUI {
namespace {

using RavuzUzov::CourseStyle;

// The shell around the items model: a catalogue, one racer (or none) and the next course.
struct FakeItemsHost final : ItemsHost {
    // Held by value, so a test can drop an item or the whole `depth` from its own host's catalogue
    // without touching another test's.
    RavuzUzov::GameContent content_ = ItemTests::itemsContent();
    std::optional<RacerStorage::ProfileState> racer;
    std::optional<CourseStyle> nextStyle;
    RacerStorage::LocalExperienceMetadata metadata;

    // With no command path, the cases stay at choosing items and at what the Buy button shows;
    // none of them presses it while it reads Buy.
    ProfileCommandPath* commandPath() override { return nullptr; }
    bool reloadDurableState() override { return true; }
    // The pointer leads into the optional, so it sees edits made through Rig::racer() and turns
    // null once a test resets the racer. A pointer taken earlier must not be kept across that
    // reset.
    const RacerStorage::ProfileState* currentProfile() const override { return racer ? &*racer : nullptr; }
    std::string errorMessage(const std::exception& error) const override { return error.what(); }
    void setError(std::optional<std::string>) override {}
    RavuzUzov::Uuid newOperationID() override { return TestBuilders::uuid(900); }
    const RavuzUzov::GameContent* content() const override { return &content_; }
    RavuzUzov::RacerTheme theme() const override { return RavuzUzov::RacerTheme::street; }
    std::optional<CourseStyle> nextEventCourseStyle() const override { return nextStyle; }
    void playCue(RacerRendering::RacerCue) override {}
    std::optional<ExperienceGain> experienceGain(const RacerStorage::SavedRace&) const override { return std::nullopt; }
    const RacerStorage::LocalExperienceMetadata& experienceMetadata() const override { return metadata; }
    // Kept in memory, so experienceMetadata() hands back whatever was saved last.
    void saveExperienceMetadata(RacerStorage::LocalExperienceMetadata record) override { metadata = std::move(record); }
    void openPostcardAlbum() override {}
};

// Qt's keyword macro `slots` would rewrite the catalogue's member name; it is read without it.
#pragma push_macro("slots")
#undef slots
// Replaces the whole list of steps and needs `depth` to be set, since it is dereferenced. A count
// of 1 gives the steps {1, 1} and {6, 2}: one slot from level 1, two from level 6, which is where
// the tests' locked second slot comes from.
void openSlotsFromLevelOne(RavuzUzov::GameContent& content, std::int64_t count) {
    content.depth->itemRules.slots = {{1, count}, {6, count + 1}};
}
#pragma pop_macro("slots")

// A racer past the pit stop's opening with these items in its pit and `postcards` in its
// album; the catalogue opens `slots` slots from level 1 (one more at level 6).
struct Rig {
    FakeItemsHost host;
    // Must stay declared after `host`: members are built in order of declaration and destroyed in
    // reverse, so the model gets a finished host and is gone before it.
    ItemsModel items{host};

    explicit Rig(std::map<std::string, std::int64_t> inventory = {}, std::size_t postcards = 0,
                 std::int64_t openSlots = 1) {
        // The model already exists when this body runs, with no racer in the host yet. What is set
        // here reaches it later, through the host's getters.
        openSlotsFromLevelOne(host.content_, openSlots);
        auto racer = TestBuilders::racer(1);
        racer.completedWins = 1;
        racer.inventory = std::move(inventory);
        // Points are stored in sixteenths, so this is 500 coins. That covers every price the cases
        // meet unless a case lowers the balance itself.
        racer.economy.availablePointsUnits = 500 * 16;
        // Fills the album with default postcards; the cases depend on how many there are, not on
        // what they hold.
        racer.album.resize(postcards);
        host.racer = std::move(racer);
    }
    // Valid only while the host has a racer: after `host.racer.reset()` this would dereference an
    // empty optional.
    RacerStorage::ProfileState& racer() { return *host.racer; }
};

// Returns a reference into `values`, so the caller has to keep that object alive while using the
// chip. A missing ID throws, which fails the test at once where a default chip could let a
// comparison pass by accident.
const PreviewExtraChip& chipOf(const PreviewItemsValues& values, const QString& id) {
    for (const auto& chip : values.extras) {
        if (chip.itemID == id) return chip;
    }
    throw std::logic_error("no chip for the item");
}

const ItemPickerRow& rowOf(const ItemPickerValues& values, const QString& id) {
    for (const auto& row : values.rows) {
        if (row.itemID == id) return row;
    }
    throw std::logic_error("no row for the item");
}

// Keeps the rows' order, so comparing with a list of IDs checks which items are offered and in
// what sequence.
std::vector<QString> rowIDs(const ItemPickerValues& values) {
    std::vector<QString> out;
    for (const auto& row : values.rows) out.push_back(row.itemID);
    return out;
}

TEST(PreviewItems, SlotRowsInTheirThreeStates) {
    Rig rig({{"booster", 1}});
    // The flag shows up here in the heading's size alone: 22 when it is false, 20 when it is true.
    auto values = previewItemsValues(rig.items, false);
    EXPECT_EQ(values.heading, "Items for this race");
    EXPECT_EQ(values.headingSize, 22);
    EXPECT_EQ(previewItemsValues(rig.items, true).headingSize, 20);
    // An ASSERT, because the lines below index rows 0 and 1 and must not run on a shorter list.
    ASSERT_EQ(values.slotRows.size(), 2u);
    // Identifiers count from 0, spoken numbers from 1.
    EXPECT_EQ(values.slotRows[0], (PreviewSlotRow{0, "preview.slot.0", "empty", "", "Choose an item", "", false, 1.0,
                                              "Slot 1: empty. Choose an item", ""}));
    // A locked row says the same thing on screen and aloud and has no hint. Its level 6 comes from
    // the second step that the Rig sets up.
    EXPECT_EQ(values.slotRows[1], (PreviewSlotRow{1, "preview.slot.1", "locked", "", "Slot 2 opens at level 6", "", false,
                                              1.0, "Slot 2 opens at level 6", ""}));

    // One choice serves the three cases below; they differ in the course alone.
    rig.items.chooseItemForSlot("booster", 0);
    struct Case {
        const char* name;
        std::optional<CourseStyle> next;
        QString line;
        bool dimmed;
        double opacity;
    };
    const std::vector<Case> cases{
        {"no known course: it helps", std::nullopt, "Zooms along the straights!", false, 1.0},
        {"a course it helps on", CourseStyle::clear, "Zooms along the straights!", false, 1.0},
        {"a course it does not help on", CourseStyle::turns, "Not much help here", true, 0.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Changing the host is enough: the row is worked out afresh on each call, so the item
        // chosen above gets a new line and opacity as soon as the next course differs.
        rig.host.nextStyle = c.next;
        // Copies the row, since the values it comes from are a temporary that ends with this
        // statement.
        const auto filled = previewItemsValues(rig.items, false).slotRows.at(0);
        EXPECT_EQ(filled.state, "filled");
        EXPECT_EQ(filled.itemID, "booster");
        EXPECT_EQ(filled.name, "Booster");
        EXPECT_EQ(filled.line, c.line);
        EXPECT_EQ(filled.dimmed, c.dimmed);
        EXPECT_EQ(filled.opacity, c.opacity);
        // The label puts its own full stop after the line, even where the line ends in an
        // exclamation mark: "Slot 1: Booster. Zooms along the straights!."
        EXPECT_EQ(filled.accessibilityLabel, "Slot 1: Booster. " + c.line + ".");
        EXPECT_EQ(filled.hint, "Choose another item");
    }
}

TEST(PreviewItems, ExtrasAndTheAlbumWarning) {
    struct Case {
        const char* name;
        std::size_t postcards;
        bool noCamera;
        bool noRacer;
        bool warning;
    };
    // The limit is met at 240, not after it: 239 postcards still leave room for one more. The last
    // two cases keep 240 but take away the camera or the racer, and the warning goes with either.
    const std::vector<Case> cases{
        {"239 postcards", 239, false, false, false},
        {"240 postcards", 240, false, false, true},
        {"a catalogue without a camera", 240, true, false, false},
        {"no racer", 240, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig per case, because a case may cut the camera out of the catalogue or reset the
        // racer.
        Rig rig({{"race-camera", 2}}, c.postcards);
        if (c.noCamera) std::erase_if(rig.host.content_.depth->items, [](const auto& item) { return item.id == "race-camera"; });
        if (c.noRacer) rig.host.racer.reset();
        const auto values = previewItemsValues(rig.items, false);
        EXPECT_EQ(values.albumFull, c.warning ? "Your album is full. Make room first." : "");
        // chipOf() would throw here, as a catalogue without the camera yields no chip for it.
        if (c.noCamera) continue;
        const auto& camera = chipOf(values, "race-camera");
        EXPECT_EQ(camera.available, !c.warning);
        EXPECT_EQ(camera.opacity, c.warning ? 0.5 : 1.0);
        // Without a racer the camera's chip still exists at full opacity, as there is no album to
        // be full. Its label is not compared, because the expected text counts the racer's 2
        // cameras.
        if (c.noRacer) continue;
        EXPECT_EQ(camera.accessibilityLabel,
                  c.warning ? "Race Camera. Your album is full. Make room first. 2 in the pit"
                            : "Race Camera. Snap a postcard of your race!. 2 in the pit");
    }

    Rig rig({{"fireworks", 1}});
    auto values = previewItemsValues(rig.items, false);
    std::vector<QString> ids;
    for (const auto& chip : values.extras) ids.push_back(chip.itemID);
    // Spare parts come first although none are held: the extras are listed whether the racer owns
    // them or not.
    EXPECT_EQ(ids, (std::vector<QString>{"spare-parts", "fireworks", "race-camera"}));
    EXPECT_EQ(chipOf(values, "fireworks").symbol, "fireworks");
    EXPECT_EQ(chipOf(values, "fireworks").accessibilityValue, "Not taking it");

    // An owned extra goes along at once; an unowned one asks for the picker for extras.
    RacerPreviewItemsPresenter presenter;
    presenter.setModel(&rig.items);
    // A spy records signals from its creation on, so it has to exist before the first tap.
    QSignalSpy choose(&presenter, &RacerPreviewItemsPresenter::chooseRequested);
    presenter.tapExtra("fireworks");
    EXPECT_EQ(rig.items.raceItemSlots(), std::vector<std::string>{"fireworks"});
    const auto& taken = chipOf(presenter.values(), "fireworks");
    EXPECT_TRUE(taken.taking);
    EXPECT_EQ(taken.symbol, "checkmark.circle.fill");
    EXPECT_EQ(taken.accessibilityValue, "Taking it");
    EXPECT_EQ(choose.count(), 0);
    presenter.tapExtra("spare-parts");
    ASSERT_EQ(choose.count(), 1);
    // -1 stands for "no slot" in this signal, the same value that the picker's setSlotValue()
    // reads as an extras picker.
    EXPECT_EQ(choose.at(0).at(0).toInt(), -1);
    EXPECT_EQ(rig.items.raceItemSlots(), std::vector<std::string>{"fireworks"});
    // Open slots ask for the picker; locked ones are not buttons.
    presenter.chooseSlot(0);
    presenter.chooseSlot(1);
    // Spare parts and slot 0 make 2 signals. A third would mean that the locked slot 1 had
    // answered as well.
    ASSERT_EQ(choose.count(), 2);
    EXPECT_EQ(choose.at(1).at(0).toInt(), 0);
}

TEST(PreviewItems, NothingWithoutARacerOrCatalogue) {
    Rig rig;
    rig.host.racer.reset();
    EXPECT_TRUE(previewItemsValues(rig.items, false).slotRows.empty());
    // The racer stays reset, so both are missing from here on. The extras vanish with `depth`,
    // while the heading does not depend on either.
    rig.host.content_.depth.reset();
    const auto bare = previewItemsValues(rig.items, false);
    EXPECT_TRUE(bare.extras.empty());
    EXPECT_EQ(bare.heading, "Items for this race");
}

TEST(ItemPicker, RowsForASlotOrForExtras) {
    // 240 postcards fill the album and two slots are open from level 1, so one rig yields rows
    // that are selected, in use elsewhere, unowned and blocked by the album.
    Rig rig({{"booster", 1}, {"grip", 1}, {"fireworks", 1}}, 240, 2);
    rig.items.chooseItemForSlot("booster", 0);
    rig.items.chooseItemForSlot("grip", 1);
    rig.items.toggleExtraItem("fireworks");

    // The last argument is the item picked so far. With none, the slot's current item becomes the
    // target, so the button is ready at once.
    const auto forSlot = itemPickerValues(rig.items, 0, std::nullopt);
    EXPECT_EQ(forSlot.title, "Choose an item");
    EXPECT_EQ(forSlot.rule, "Items are used up in the race. A tie gives them back.");
    EXPECT_EQ(rowIDs(forSlot), (std::vector<QString>{"booster", "rocket-start", "grip", "shield", "lucky-charm",
                                                     "bubble-blaster"}));
    // The slot's own item starts as the target.
    EXPECT_TRUE(rowOf(forSlot, "booster").selected);
    // Choosing an item does not take it out of the pit: the one booster is still counted while it
    // sits in slot 0.
    EXPECT_EQ(rowOf(forSlot, "booster").status, "In the pit: 1");
    EXPECT_EQ(forSlot.clear, "Empty this slot");
    EXPECT_EQ(forSlot.confirmKind, "use");
    EXPECT_EQ(forSlot.confirm, "Use Booster");
    EXPECT_TRUE(forSlot.confirmEnabled);
    // Grip sits in slot 1, so slot 0 may not take it too: one held item cannot fill two slots.
    const auto& elsewhere = rowOf(forSlot, "grip");
    EXPECT_EQ(elsewhere.status, "In another slot");
    EXPECT_FALSE(elsewhere.available);
    EXPECT_TRUE(elsewhere.dimmed);
    EXPECT_EQ(elsewhere.opacity, 0.5);
    // An item that is not held shows its price where a held one shows its count.
    EXPECT_EQ(rowOf(forSlot, "shield").status, "40 coins");
    EXPECT_EQ(rowOf(forSlot, "shield").accessibilityLabel, "Bump Shield. Glides over the bumps!. 40 coins.");

    const auto extras = itemPickerValues(rig.items, std::nullopt, std::nullopt);
    EXPECT_EQ(extras.title, "Extras");
    EXPECT_EQ(extras.rule,
              "Items are used up in the race. A tie gives them back; the camera keeps its postcard.");
    EXPECT_EQ(rowIDs(extras), (std::vector<QString>{"spare-parts", "fireworks", "race-camera"}));
    EXPECT_EQ(rowOf(extras, "fireworks").status, "In another slot");
    EXPECT_EQ(rowOf(extras, "race-camera").status, "Your album is full. Make room first.");
    EXPECT_FALSE(rowOf(extras, "race-camera").available);
    // There is no slot to empty, so the text for that button is empty. With no target either, the
    // confirm button turns into a disabled prompt.
    EXPECT_EQ(extras.clear, "");
    EXPECT_EQ(extras.confirmKind, "pick");
    EXPECT_EQ(extras.confirm, "Pick an item");
    EXPECT_EQ(extras.confirmSymbol, "hand.tap.fill");
    EXPECT_FALSE(extras.confirmEnabled);

    // A race item that does not help stays selectable at 0.7.
    rig.host.nextStyle = CourseStyle::rough;
    const auto rough = itemPickerValues(rig.items, 0, std::nullopt);
    EXPECT_EQ(rowOf(rough, "booster").line, "Not much help here");
    // 0.7 marks poor help on this course and leaves the row selectable; 0.5, as for grip above,
    // goes with a row that cannot be chosen.
    EXPECT_EQ(rowOf(rough, "booster").opacity, 0.7);
    EXPECT_TRUE(rowOf(rough, "booster").available);
    EXPECT_TRUE(rowOf(rough, "booster").dimmed);
    EXPECT_EQ(rowOf(rough, "shield").opacity, 1.0);
}

TEST(ItemPicker, TheBottomButtonPicksUsesOrBuys) {
    // Each row sets balance, stock, busy state and note, then names the button's expected kind,
    // text and state. With 12 coins against a price of 20 the shortfall is 20 - 12 = 8 coins.
    // Holding one or more turns Buy into Use, so a full stock of 9 still leaves the button
    // enabled.
    struct Case {
        const char* name;
        std::int64_t units;
        std::int64_t heldFireworks;
        bool busy;
        std::optional<ItemNote> note;
        QString kind, confirm, need, noteID;
        bool enabled;
    };
    // Fireworks cost 20 coins.
    const std::vector<Case> cases{
        {"12 coins against 20", 12 * 16, 0, false, std::nullopt, "buy", "Buy Fireworks for 20 coins",
         "Need 8 more coins", "", false},
        {"exactly 20", 20 * 16, 0, false, std::nullopt, "buy", "Buy Fireworks for 20 coins", "", "", true},
        {"busy", 20 * 16, 0, true, std::nullopt, "buy", "Buy Fireworks for 20 coins", "", "", false},
        {"no room left", 20 * 16, 9, false, std::nullopt, "use", "Use Fireworks", "", "", true},
        {"a failed save", 20 * 16, 0, false, ItemNote::saveFailed, "buy", "Buy Fireworks for 20 coins", "",
         "items.retryNote", true},
        {"a refusal says so", 20 * 16, 0, false, ItemNote::changed, "buy", "Buy Fireworks for 20 coins", "",
         "items.changedNote", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A stored count of 0 reads as not held, so those cases offer Buy.
        Rig rig({{"fireworks", c.heldFireworks}});
        rig.racer().economy.availablePointsUnits = c.units;
        rig.items.setIsItemBusy(c.busy);
        // Either note leaves the button enabled, so the player can press it again; being busy is
        // what turns it off.
        rig.items.setItemNote(c.note);
        const auto values = itemPickerValues(rig.items, std::nullopt, std::string("fireworks"));
        EXPECT_EQ(values.confirmKind, c.kind);
        EXPECT_EQ(values.confirm, c.confirm);
        EXPECT_EQ(values.need, c.need);
        EXPECT_EQ(values.noteID, c.noteID);
        EXPECT_EQ(values.confirmEnabled, c.enabled);
    }
    // Room 0 with none in the pit (a race took them along): Buy stays off.
    Rig full({{"fireworks", 0}});
    // The rig's 500 coins cover the price of 20, so the missing room is the one thing that can
    // disable the button here.
    full.host.content_.depth->itemRules.maximumOwned = 0;
    EXPECT_FALSE(itemPickerValues(full.items, std::nullopt, std::string("fireworks")).confirmEnabled);
}

TEST(ItemPicker, PresenterSelectsUsesAndEmptiesTheSlot) {
    Rig rig({{"booster", 1}, {"grip", 1}});
    rig.items.chooseItemForSlot("booster", 0);
    RacerItemPickerPresenter picker;
    picker.setModel(&rig.items);
    // Ties the picker to the first slot, so its target starts as the booster chosen above.
    picker.setSlotValue(0);
    QSignalSpy closed(&picker, &RacerItemPickerPresenter::closeRequested);

    picker.select("grip");
    EXPECT_TRUE(rowOf(picker.values(), "grip").selected);
    // There is one target at a time: picking grip takes the mark off the slot's own item.
    EXPECT_FALSE(rowOf(picker.values(), "booster").selected);
    // Nothing changes until the button.
    EXPECT_EQ(rig.items.raceItemSlots(), std::vector<std::string>{"booster"});
    picker.pressConfirm();
    // Grip replaces the booster in slot 0, so the list still holds one item, and the picker asks
    // to be closed once.
    EXPECT_EQ(rig.items.raceItemSlots(), std::vector<std::string>{"grip"});
    EXPECT_EQ(closed.count(), 1);

    RacerItemPickerPresenter again;
    again.setModel(&rig.items);
    again.setSlotValue(0);
    QSignalSpy closedAgain(&again, &RacerItemPickerPresenter::closeRequested);
    // Clearing acts at once, with no press of the confirm button, and closes the picker in the
    // same way.
    again.clearSlot();
    EXPECT_TRUE(rig.items.raceItemSlots().empty());
    EXPECT_EQ(closedAgain.count(), 1);

    // An extras picker: no slot, and an undefined slot reads as none.
    RacerItemPickerPresenter extras;
    // Set up on the same model after the slot was emptied; the title alone shows which kind of
    // picker this is.
    extras.setModel(&rig.items);
    extras.setSlotValue(QVariant());
    EXPECT_EQ(extras.values().title, "Extras");
    extras.setSlotValue(-1);
    EXPECT_EQ(extras.values().title, "Extras");
}

}  // namespace
}  // namespace RacerUI
