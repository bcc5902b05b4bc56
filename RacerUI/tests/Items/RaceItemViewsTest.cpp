// The race screen's item chips and the result's items card: their values from the
// catalogue, the playback's state and the result (tables), and the fireworks' still frame
// drawn into a recording paint device.

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ItemsTestSupport.h"
#include "RacerStorage/Profile/Postcard.h"
#include "RacerUI/Items/RaceItemChips.h"
#include "RacerUI/Items/ResultItemsCard.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"
#include "RacerUI/tests/Support/RecordingPaintEngine.h"

namespace RacerUI {
namespace {

using RavuzUzov::RacerTheme;

// Gives a race under way at its halfway point, so that neither the countdown nor the finish
// decides a chip's status unless a test sets it.
RaceItemPlayback playing(std::vector<std::string> items, std::set<std::string> active = {}) {
    RaceItemPlayback playback;
    playback.items = std::move(items);
    playback.activeEffects = std::move(active);
    playback.state = QStringLiteral("racing");
    playback.progress = 0.5;
    return playback;
}

// A chip needs a catalogue, an entry in it for the ID, and an item meant for the race. Items that
// fail are left out without disturbing the order of the rest.
TEST(RaceItemChips, OnlyKnownRaceItemsGetAChip) {
    const auto& content = ItemTests::itemsContent();
    auto unknownEffect = content;  // "shield" missing from this catalogue
    // Removes the entry from a copy, so the race names an item this catalogue cannot describe.
    std::erase_if(unknownEffect.depth->items, [](const auto& item) { return item.id == "shield"; });
    auto noEffect = content;  // a race item with no visible effect
    // Cloning an existing item and changing its ID alone keeps it a race item, while the new ID
    // has no effect tied to it.
    auto extra = noEffect.depth->items.front();
    extra.id = "mystery-wheel";
    noEffect.depth->items.push_back(extra);
    struct Case {
        const char* name;
        const RavuzUzov::GameContent* content;
        std::vector<std::string> items;
        std::vector<QString> chips;
    };
    const std::vector<Case> cases{
        {"extras only", &content, {"spare-parts", "fireworks", "race-camera"}, {}},
        {"no catalogue", nullptr, {"booster"}, {}},
        {"the race's order", &content, {"grip", "fireworks", "booster"}, {"grip", "booster"}},
        {"an ID the catalogue lacks", &unknownEffect, {"shield", "booster"}, {"booster"}},
        {"a race item without an effect", &noEffect, {"mystery-wheel"}, {"mystery-wheel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The playback reports the made-up item as active too, so its inactive chip below can come
        // only from its missing effect.
        std::set<std::string> everything{"booster", "grip", "shield", "mystery-wheel"};
        const auto chips = raceItemChips(c.content, RacerTheme::street, playing(c.items, everything));
        std::vector<QString> ids;
        for (const auto& chip : chips) ids.push_back(chip.itemID);
        // Compares the lists in order: grip comes before booster because the race has them so.
        EXPECT_EQ(ids, c.chips);
        for (const auto& chip : chips) {
            // Never active without one of the six effects.
            EXPECT_EQ(chip.active, chip.itemID != "mystery-wheel");
            EXPECT_EQ(chip.identifier, "race.item." + chip.itemID);
        }
    }
}

// The rows fix which status wins when several could apply: countdown, then finished, then paused,
// then active, then the start items, and waiting for what remains.
TEST(RaceItemChips, StatusWordsSparksAndLabels) {
    const auto& content = ItemTests::itemsContent();
    struct Case {
        const char* name;
        std::string item;
        bool active;
        QString state;
        double progress;
        bool countingDown;
        bool reducedMotion;
        QString status;
        bool spark;
    };
    // Finishing is tested by its two signs apart: the finished state at progress 0.9, and progress
    // 1 while the state is still racing. The first row sets both and is counting down, and the
    // countdown wins.
    const std::vector<Case> cases{
        {"counting down beats all", "booster", true, "finished", 1, true, false, "Ready for GO!", true},
        {"finished", "rocket-start", false, "finished", 0.9, false, false, "Used", false},
        {"past the line", "bubble-blaster", false, "racing", 1, false, false, "Used", false},
        {"paused while active: no spark", "booster", true, "paused", 0.5, false, false, "Paused", false},
        {"active", "booster", true, "racing", 0.5, false, false, "Active now!", true},
        {"active with reduced motion: no spark", "booster", true, "racing", 0.5, false, true, "Active now!", false},
        {"a start item", "rocket-start", false, "racing", 0.5, false, false, "Used at start", false},
        {"the bubble blaster", "bubble-blaster", false, "racing", 0.5, false, false, "Used at start", false},
        {"waiting", "grip", false, "racing", 0.5, false, false, "Waiting", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The item is marked active by its own ID, so an inactive case passes an empty set.
        auto playback = playing({c.item}, c.active ? std::set<std::string>{c.item} : std::set<std::string>{});
        playback.state = c.state;
        playback.progress = c.progress;
        playback.countingDown = c.countingDown;
        playback.reducedMotion = c.reducedMotion;
        const auto chips = raceItemChips(&content, RacerTheme::street, playback);
        // The checks below index the only chip, so a missing one must end the test.
        ASSERT_EQ(chips.size(), 1u);
        EXPECT_EQ(chips[0].status, c.status);
        EXPECT_EQ(chips[0].active, c.active);
        // The spark is stricter than being active: pausing or reduced motion turns it off while
        // the chip stays active.
        EXPECT_EQ(chips[0].spark, c.spark);
    }
    // The label joins the themed name, the status and a fixed sentence. The status keeps its
    // exclamation mark, hence the "!." in the middle.
    const auto chips = raceItemChips(&content, RacerTheme::space, playing({"booster"}, {"booster"}));
    EXPECT_EQ(chips.at(0).accessibilityLabel, "Boost Jet, Active now!. Works automatically.");
}

// Each row of the card has its own condition, and the card is shown when at least one row has
// something to say. The cases start from one settled input and change a copy.
TEST(ResultItemsCard, RowsFollowTheResultTheRacerAndTheSlotMoment) {
    const auto& content = ItemTests::itemsContent();
    const auto raceID = TestBuilders::uuid(10);
    const auto otherRace = TestBuilders::uuid(11);
    auto racer = TestBuilders::racer(1);
    racer.album.resize(1);
    // The album entry with this race's ID is what gives the racer a postcard for the race.
    racer.album[0].id = raceID;
    // The same racer with a postcard from another race, used wherever a case must have no postcard
    // row.
    auto elsewhere = racer;
    elsewhere.album[0].id = otherRace;

    ResultItemsInput settled;
    settled.settled = true;
    settled.profileID = racer.id;
    settled.raceID = raceID;
    // The slot event names a race, a racer and the new number of slots, and the first two must
    // match the result.
    const SlotOpenedEvent slot{raceID, racer.id, 2};

    // A settled result with nothing to say shows no card; an unsettled one shows none at all.
    EXPECT_FALSE(resultItemsCardValues(&content, RacerTheme::street, &elsewhere, std::nullopt, settled).shown);
    auto unsettled = settled;
    unsettled.settled = false;
    // Fireworks, a matching postcard and a matching slot are all on offer here, and the result
    // must still equal an empty value.
    unsettled.fireworks = true;
    EXPECT_EQ(resultItemsCardValues(&content, RacerTheme::street, &racer, slot, unsettled), ResultItemsCardValues{});

    // A tie gives the items back: the card with that row alone.
    auto tie = settled;
    // The items used and the items given back are separate lists; the row is made from the second
    // one.
    tie.items = {"booster", "grip"};
    tie.itemsBack = {"booster", "grip"};
    const auto back = resultItemsCardValues(&content, RacerTheme::street, &elsewhere, std::nullopt, tie);
    EXPECT_TRUE(back.shown);
    EXPECT_EQ(back.itemsBack, "Back in your pit: Booster and Sticky Tyres");
    EXPECT_EQ(back.itemLine, "");
    EXPECT_EQ(back.postcard, "");
    EXPECT_EQ(back.newSlot, "");

    // The postcard and the slot moment belong to this race and racer.
    const auto own = resultItemsCardValues(&content, RacerTheme::street, &racer, slot, settled);
    EXPECT_TRUE(own.shown);
    EXPECT_EQ(own.postcard, "A postcard for your album!");
    EXPECT_EQ(own.openAlbum, "See it");
    EXPECT_EQ(own.newSlot, "A new item slot! Take 2 items to a race.");
    // Without a racer there is no album to search, so the settled result has nothing to show.
    EXPECT_FALSE(resultItemsCardValues(&content, RacerTheme::street, nullptr, std::nullopt, settled).shown);
    // Each event is wrong in one field, first the race and then the racer, so both comparisons are
    // needed to pass.
    for (const auto& other : {SlotOpenedEvent{otherRace, racer.id, 2}, SlotOpenedEvent{raceID, TestBuilders::uuid(2), 2}}) {
        EXPECT_EQ(resultItemsCardValues(&content, RacerTheme::street, &elsewhere, other, settled).newSlot, "");
    }
    EXPECT_EQ(newSlotSentence(1), "The pit stop is open! Take an item to your next race.");
    // A count of 0 gets the opening sentence like 1 does; the numbered sentence starts at 2, as
    // the postcard case shows.
    EXPECT_EQ(newSlotSentence(0), "The pit stop is open! Take an item to your next race.");
    EXPECT_EQ(newSlotSentence(3), "A new item slot! Take 3 items to a race.");

    // The help line's badge: the first of the race's items named in it.
    auto won = settled;
    won.fireworks = true;
    // The race lists grip first while the sentence names the Booster first. The expected badge is
    // grip, so the search follows the race's list and not the order of the words.
    won.items = {"grip", "booster", "fireworks"};
    won.itemLine = "Your Booster and your Sticky Tyres zoomed!";
    const auto line = resultItemsCardValues(&content, RacerTheme::street, &elsewhere, std::nullopt, won);
    EXPECT_TRUE(line.fireworks);
    EXPECT_EQ(line.fireworksLabel, "Fireworks!");
    EXPECT_EQ(line.fireworksSpoken, "Fireworks for your win!");
    EXPECT_EQ(line.itemLine, "Your Booster and your Sticky Tyres zoomed!");
    EXPECT_EQ(line.lineItemID, "grip");

    // A line naming none of the race's items shows no row, and no card for it alone.
    auto unmatched = settled;
    // The race had a shield but the sentence speaks of a Booster, so there is no item to give the
    // badge to.
    unmatched.items = {"shield"};
    unmatched.itemLine = "Your Booster zoomed!";
    const auto none = resultItemsCardValues(&content, RacerTheme::street, &elsewhere, std::nullopt, unmatched);
    EXPECT_EQ(none.itemLine, "");
    EXPECT_FALSE(none.shown);
}

// Checks the first dots of each burst against the timing, position, size and colour worked out by
// hand for one moment.
TEST(Fireworks, TheStillFrameAtPointEight) {
    TestSupport::RecordingPaintDevice device({380, 150});
    {
        // The painter lives in its own block, so painting has ended before the recorded calls are
        // read.
        QPainter painter(&device);
        drawFireworks(painter, QSizeF(380, 150), 0.8, QColor(255, 0, 0));
    }
    const auto& calls = device.calls();
    // Four bursts of 14 dots, one call for each dot. The indexing below relies on this: burst b
    // starts at call 14 * b.
    ASSERT_EQ(calls.size(), 4u * 14u);
    // A burst starts 0.45 s after the one before it in a cycle of 1.8 s. Burst 3 at 0.8 s gives
    // 1.35 + 0.8 = 2.15, wraps to 0.35, and 0.35 / 1.8 = 0.194.
    const std::vector<double> phases{0.444, 0.694, 0.944, 0.194};
    // The dots shrink as the phase grows, matching 3.2 * (1 - 0.6 * phase): phase 0.444 gives
    // 2.35.
    const std::vector<double> radii{2.35, 1.87, 1.39, 2.83};
    // The opacity is 1 - phase, rounded: burst 2 at phase 0.944 has almost faded at 0.06.
    const std::vector<double> opacities{0.56, 0.31, 0.06, 0.81};
    // The full radius of a ring is 0.28 of the height, 42 here; a ring has reached that radius
    // times its phase.
    const double largest = 0.28 * 150;
    for (std::size_t b = 0; b < 4; ++b) {
        SCOPED_TRACE(b);
        const auto& first = calls[b * 14];
        EXPECT_TRUE(first.fills());
        EXPECT_NEAR(first.opacity, opacities[b], 0.006);
        const auto bounds = first.path.boundingRect();
        EXPECT_NEAR(bounds.width() / 2, radii[b], 0.006);
        // The first dot lies on the burst's ring at angle b.
        const double phase = std::fmod(b * 0.45 + 0.8, 1.8) / 1.8;
        // Ties the formula used for the positions to the hand-written phases, so a slip in either
        // one shows.
        EXPECT_NEAR(phase, phases[b], 0.0006);
        const std::vector<double> xs{0.2, 0.75, 0.45, 0.85}, ys{0.35, 0.3, 0.55, 0.65};
        // The whole burst sinks by the square of its phase. Burst 0 is centred at x = 76 and y =
        // 52.5 + 18 * 0.1975 = 56.06.
        const QPointF centre(xs[b] * 380, ys[b] * 150 + 18 * phase * phase);
        // The burst's index serves as its starting angle in radians. For burst 0 the angle is 0,
        // so the dot lies straight to the right, at x = 76 + 42 * 0.444 = 94.67.
        const double angle = static_cast<double>(b);
        EXPECT_NEAR(bounds.center().x(), centre.x() + std::cos(angle) * largest * phase, 0.01);
        EXPECT_NEAR(bounds.center().y(), centre.y() + std::sin(angle) * largest * phase, 0.01);
        // Gold, the accent, cream and pink in turn from the burst's own start.
        const std::vector<QColor> palette{QColor::fromRgbF(0.957f, 0.769f, 0.369f), QColor(255, 0, 0),
                                          QColor::fromRgbF(1.0f, 0.961f, 0.871f), QColor::fromRgbF(1.0f, 0.45f, 0.55f)};
        EXPECT_EQ(first.brush.color(), palette[b % 4]);
        // The next dot takes the next colour, and the index wraps: burst 3 starts with pink and
        // goes on with gold.
        EXPECT_EQ(calls[b * 14 + 1].brush.color(), palette[(b + 1) % 4]);
    }
}

}  // namespace
}  // namespace RacerUI
