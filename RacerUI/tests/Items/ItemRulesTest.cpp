// The plain rules of race items on the shipped catalogue (a case changes it where it needs
// to): the pit stop's room and prices, what a race takes along, the preview's slots, how a
// choice edits the list, the slots a race opened, the help line, the items given back, the
// names as a phrase and the spending summary.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RacerStorage/Profile/Postcard.h"
#include "RacerUI/Items/ItemResults.h"
#include "RacerUI/Items/ItemSlots.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"

namespace RacerUI {
namespace {

using RacerStorage::ProfileState;
using RacerStorage::SavedRace;
using RavuzUzov::RaceOutcome;
using RavuzUzov::RacerTheme;
using Strings = std::vector<std::string>;

// Loaded once, on the first call, and shared by the tests as a const reference. A case that
// changes the catalogue must copy it first, as in `auto content = shipped()`.
const RavuzUzov::GameContent& shipped() {
    static const auto content = RavuzUzov::loadCurrentContent();
    return content;
}

// A racer past the pit stop's opening wins with `wins` won races folded (10 experience
// each: 4 wins reach level 2 and one slot, 15 wins level 6 and two), holding one of each
// item named.
ProfileState racer(std::int64_t wins, const Strings& held = {}) {
    auto state = TestBuilders::racer(1);
    // The win count decides whether the pit stop is open, and the folded races below give the
    // experience and so the level. Both get the same number to keep the racer consistent.
    state.completedWins = wins;
    state.history.foldedRaces["harbour-1"] = {wins, 0, 0};
    // Assigns 1 instead of adding, so naming an item twice in `held` still gives one.
    for (const auto& id : held) state.inventory[id] = 1;
    return state;
}

// Six race items, which compete for slots, then the three extras, which need none.
const Strings everyItem{"booster", "rocket-start", "grip", "shield", "lucky-charm", "bubble-blaster",
                        "spare-parts", "fireworks", "race-camera"};

TEST(ItemRules, ThePitStopOpensAtTheCataloguesWinsAndPricesAndNamesFallBack) {
    const auto& content = shipped();
    // Read from the catalogue, so the boundary stays right if the number changes: one win fewer is
    // closed, exactly this many is open.
    const auto opening = content.depth->itemRules.opensAtCompletedWins;
    const auto open = racer(opening);
    const auto closed = racer(opening - 1);
    EXPECT_FALSE(isPitStopOpen(&content, nullptr));
    EXPECT_FALSE(isPitStopOpen(nullptr, &open));
    EXPECT_FALSE(isPitStopOpen(&content, &closed));
    EXPECT_TRUE(isPitStopOpen(&content, &open));

    // 40 coins at 16 units each, so 640 units.
    EXPECT_EQ(itemPriceUnits(&content, "booster"), 40 * 16);
    // A price of 0 also covers an unknown item and a missing catalogue, so it does not prove that
    // an item is on sale for nothing.
    EXPECT_EQ(itemPriceUnits(&content, "mystery"), 0);
    EXPECT_EQ(itemPriceUnits(nullptr, "booster"), 0);
    // Without an entry the ID itself is the name, so a text never has a gap where an item should
    // be.
    EXPECT_EQ(itemName(&content, RacerTheme::street, "mystery"), "mystery");
    EXPECT_EQ(itemName(nullptr, RacerTheme::street, "booster"), "booster");
    EXPECT_NE(itemName(&content, RacerTheme::street, "booster"), "booster");
}

TEST(ItemRules, RoomLeftCountsAnItemTheActiveRaceTookAsHeld) {
    const auto& content = shipped();
    auto state = racer(4);
    state.inventory["booster"] = 3;
    // With neither catalogue nor racer, the whole fallback limit is free. The next line takes the
    // 3 held boosters off it and leaves 6.
    EXPECT_EQ(itemRoomLeft(nullptr, nullptr, "booster"), fallbackItemLimit);
    EXPECT_EQ(itemRoomLeft(nullptr, &state, "booster"), 6);
    EXPECT_EQ(itemRoomLeft(&content, &state, "booster"), content.depth->itemRules.maximumOwned - 3);

    SavedRace active;
    active.id = TestBuilders::uuid(70);
    active.items = Strings{"booster"};
    state.races[active.id] = active;
    // The race has to be stored under its ID and also named as the active one. Its booster then
    // counts as held on top of the 3 in the pit, so 4 come off the limit.
    state.activeRaceID = active.id;
    EXPECT_EQ(itemRoomLeft(&content, &state, "booster"), content.depth->itemRules.maximumOwned - 4);

    state.inventory["booster"] = 40;  // more than any limit: no room, never below 0
    EXPECT_EQ(itemRoomLeft(&content, &state, "booster"), 0);
}

TEST(ItemRules, TheBasketsCostSaturatesAndUnknownItemsCostNothing) {
    // A copy, because the first item's price is changed further down.
    auto content = shipped();
    // Two boosters cost 2 * 640 = 1280 units. The five unknown items add nothing to the cost, yet
    // the count below includes them: 2 + 5 = 7.
    EXPECT_EQ(basketCostUnits(&content, {{"booster", 2}, {"mystery", 5}}), 2 * 40 * 16);
    EXPECT_EQ(basketCount({{"booster", 2}, {"mystery", 5}}), 7);
    EXPECT_EQ(basketCostUnits(&content, {}), 0);

    // The largest price the catalogue allows, nine times over: the sum stays positive.
    content.depth->items[0].pricePoints = (std::int64_t{1} << 59) - 1;
    // One such item costs (2^59 - 1) * 16 = 2^63 - 16 units, which still fits in 64 bits; nine do
    // not. The sum has to stop at INT64_MAX, and the grip's price on top must not wrap it to a
    // negative number.
    const auto cost = basketCostUnits(&content, {{content.depth->items[0].id, 9}, {"grip", 1}});
    EXPECT_EQ(cost, INT64_MAX);
}

TEST(ItemRules, WhatARaceTakesAlong) {
    const auto& content = shipped();
    struct Case {
        const char* name;
        std::int64_t wins;
        Strings held;
        Strings choices;
        bool albumFull;
        Strings taken;
    };
    // In the first case two slots take grip and booster, fireworks pass as an extra without using
    // a slot, and shield, the third race item, is cut. The result keeps the order of the choices.
    // Three wins are one short of the opening, so the last racer takes nothing although everything
    // is held.
    const std::vector<Case> cases{
        {"two slots: race items up to the slots, extras always", 15, everyItem,
         {"grip", "booster", "fireworks", "shield"}, false, {"grip", "booster", "fireworks"}},
        {"one slot", 4, everyItem, {"grip", "booster", "fireworks"}, false, {"grip", "fireworks"}},
        {"an item no longer held falls away", 15, {"booster"}, {"grip", "booster"}, false, {"booster"}},
        {"the same ID twice is taken once", 15, everyItem, {"grip", "grip", "booster"}, false, {"grip", "booster"}},
        {"an unknown ID never enters", 15, {"booster", "mystery"}, {"mystery", "booster"}, false, {"booster"}},
        {"no camera while the album is full", 15, everyItem, {"race-camera", "grip"}, true, {"grip"}},
        {"a camera with room in the album", 15, everyItem, {"race-camera", "grip"}, false, {"race-camera", "grip"}},
        {"nothing before the pit stop opens", 3, everyItem, {"grip"}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = racer(c.wins, c.held);
        if (c.held == Strings{"booster", "mystery"}) state.inventory["mystery"] = 1;
        // Exactly at capacity already counts as full; no postcard beyond it is needed.
        if (c.albumFull) state.album.resize(RacerStorage::Postcard::albumCapacity);
        EXPECT_EQ(raceItemSlots(&content, &state, c.choices), c.taken);
        // This asks about the album alone: it is true even for a racer who holds no camera or
        // whose pit stop is still closed.
        EXPECT_EQ(canTakeItem(&content, &state, "race-camera"), !c.albumFull);
    }
    EXPECT_TRUE(raceItemSlots(nullptr, nullptr, {"grip"}).empty());
    // With no racer there is no album to be full, so the camera is allowed, while the list of
    // items taken stays empty.
    EXPECT_TRUE(canTakeItem(nullptr, nullptr, "race-camera"));
}

TEST(ItemRules, ChoosingMovesReplacesAndAppends) {
    const auto& content = shipped();
    // 15 wins reach level 6, so two slots are open and every item is held.
    const auto state = racer(15, everyItem);
    struct Case {
        const char* name;
        Strings choices;
        std::string item;
        std::optional<std::int64_t> slot;
        // An empty optional means "leave the choices as they are", which differs from an empty
        // list, where nothing would be chosen.
        std::optional<Strings> result;
    };
    // The item is first taken out of the old list, then placed. Moving booster to slot 0 of {grip,
    // booster} leaves {grip}, and booster then replaces grip there, giving {booster}. With a slot
    // given, race items are put ahead of extras, so {fireworks, grip} plus booster in slot 1
    // becomes {grip, booster, fireworks}. A slot past the end appends.
    const std::vector<Case> cases{
        {"into an empty slot", {}, "grip", 0, Strings{"grip"}},
        {"replaces the race item in the slot", {"grip", "booster"}, "shield", 1, Strings{"grip", "shield"}},
        {"moves an item already chosen", {"grip", "booster"}, "booster", 0, Strings{"booster"}},
        {"race items first, then the extras", {"fireworks", "grip"}, "booster", 1, Strings{"grip", "booster", "fireworks"}},
        {"slot 5 of two appends the third", {"grip", "booster"}, "shield", 5, Strings{"grip", "booster", "shield"}},
        {"an extra goes last", {"grip"}, "spare-parts", 0, Strings{"grip", "spare-parts"}},
        {"no slot: after everything", {"grip", "fireworks"}, "booster", std::nullopt,
         Strings{"grip", "fireworks", "booster"}},
        {"stale choices fall away", {"grip", "mystery", "grip"}, "booster", 1, Strings{"grip", "booster"}},
        {"an unknown item changes nothing", {"grip"}, "mystery", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choicesWithItem(&content, &state, c.choices, c.item, c.slot), c.result);
    }
    // The third race item is cut off by the two open slots.
    EXPECT_EQ(raceItemSlots(&content, &state, {"grip", "booster", "shield"}), (Strings{"grip", "booster"}));
}

TEST(ItemRules, PreviewSlotsShowTheOpenOnesThenTheLockedWithTheirLevels) {
    const auto& content = shipped();  // steps: level 1 → 1 slot, 6 → 2, 12 → 3
    const auto one = racer(4, everyItem);
    // Fireworks come first in the choices but are an extra, so grip gets slot 0. Booster finds no
    // second open slot and is not shown. The last value of a row is the level that opens it, left
    // empty for an open slot.
    EXPECT_EQ(previewItemSlots(&content, &one, {"fireworks", "grip", "booster"}),
              (std::vector<PreviewItemSlot>{{0, "grip", std::nullopt}, {1, std::nullopt, 6}, {2, std::nullopt, 12}}));
    const auto two = racer(15, everyItem);
    // Slot 1 is open but unfilled, so it has neither item nor level; the missing level tells it
    // apart from a locked slot.
    EXPECT_EQ(previewItemSlots(&content, &two, {"grip"}),
              (std::vector<PreviewItemSlot>{{0, "grip", std::nullopt}, {1, std::nullopt, std::nullopt}, {2, std::nullopt, 12}}));
    // Three wins are one short of the opening, and then not even the locked slots are listed.
    const auto closed = racer(3, everyItem);
    EXPECT_TRUE(previewItemSlots(&content, &closed, {"grip"}).empty());

    auto noSteps = shipped();
    noSteps.depth->itemRules.slots.clear();
    EXPECT_TRUE(previewItemSlots(&noSteps, &two, {"grip"}).empty());
}

TEST(ItemRules, ItemsHelpByKindAndTheNextCoursesStyle) {
    const auto& content = shipped();
    EXPECT_TRUE(itemHelpsNextRace(&content, RavuzUzov::CourseStyle::turns, "grip"));
    EXPECT_FALSE(itemHelpsNextRace(&content, RavuzUzov::CourseStyle::turns, "booster"));
    // With no known course an item gets the benefit of the doubt, the same rule that keeps a
    // preview row undimmed.
    EXPECT_TRUE(itemHelpsNextRace(&content, std::nullopt, "booster"));
    EXPECT_TRUE(itemHelpsNextRace(&content, RavuzUzov::CourseStyle::turns, "fireworks"));
    // An unknown item does not help, even where the course is unknown as well.
    EXPECT_FALSE(itemHelpsNextRace(&content, std::nullopt, "mystery"));
    // The ID is printed on failure, as the loop alone would not tell which item broke the rule.
    for (const auto& item : extraItems(&content)) EXPECT_FALSE(item.isRaceKind()) << item.id;
    EXPECT_EQ(extraItems(&content).size(), 3u);
}

TEST(ItemRules, ARaceThatOpensASlotIsCelebratedOncePerCount) {
    const auto& content = shipped();
    SavedRace race;
    race.id = TestBuilders::uuid(80);
    const auto opening = content.depth->itemRules.opensAtCompletedWins;
    // One win short of the opening, so the race began with no slot at all.
    race.winsAtStart = opening - 1;
    // The fourth win opens the pit stop at level 2: the first slot.
    const auto after = racer(opening);
    // The fourth argument is the level before the race, the last one the slot count celebrated so
    // far. Three wins at level 1 gave 0 slots, four wins at level 2 give 1, and nothing was
    // celebrated yet, so the answer is 1.
    EXPECT_EQ(slotsToCelebrate(&content, after, race, 1, std::nullopt), 1);
    // The same count is not celebrated twice; a stored 0 on the next line does not stand in the
    // way of 1.
    EXPECT_EQ(slotsToCelebrate(&content, after, race, 1, 1), std::nullopt);
    EXPECT_EQ(slotsToCelebrate(&content, after, race, 1, 0), 1);
    // A race at the same count opened nothing.
    race.winsAtStart = opening;
    // Four wins and level 2 both before and after mean one slot on either side, so there is
    // nothing to celebrate even with no count stored.
    EXPECT_EQ(slotsToCelebrate(&content, after, race, 2, std::nullopt), std::nullopt);
    // Reaching level 6 opens the second.
    EXPECT_EQ(slotsToCelebrate(&content, racer(15), race, 5, 1), 2);
    EXPECT_EQ(slotsToCelebrate(nullptr, racer(15), race, 5, 1), std::nullopt);
}

// A course of sections (curve, roughness) and the two racers' time in each.
struct Section {
    double curve;
    double roughness;
    double player;
    double rival;
};

// Despite the name, the outcome can be a tie or a loss. The section times are the same either way,
// so a missing help line in those cases comes from the outcome.
SavedRace wonRace(const std::vector<Section>& sections, const Strings& items,
                  RaceOutcome outcome = RaceOutcome::playerWin) {
    SavedRace race;
    race.summary.outcome = outcome;
    race.items = items;
    // Running clocks for the two racers, since a saved section holds the times of entry and exit,
    // not a duration.
    double player = 0;
    double rival = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        RavuzUzov::CourseSection section;
        // The same ID goes into the course and into both racers' times, which ties a time to its
        // kind of ground.
        section.id = "s" + std::to_string(i);
        section.length = 100;
        section.curve = sections[i].curve;
        section.roughness = sections[i].roughness;
        race.attempt.course.sections.push_back(section);
        // Entry, then exit. With 1.0 and 1.0 the player gets {0, 1} and {1, 2}; a rival with 1.0
        // and 1.05 gets {0, 1} and {1, 2.05}, so the player gained 0.05 s in the second section.
        race.summary.playerSections.push_back({section.id, player, player + sections[i].player});
        race.summary.rivalSections.push_back({section.id, rival, rival + sections[i].rival});
        // Moved on only after both entries are stored, as they start from the clock's old value.
        player += sections[i].player;
        rival += sections[i].rival;
    }
    return race;
}

TEST(ItemResults, TheHelpLineNamesTheItemThatGainedMost) {
    const auto& content = shipped();
    // Names come from the catalogue, so the expected lines keep up when an item is renamed.
    const auto name = [&](const char* id) { return itemName(&content, RacerTheme::street, id); };
    // Put first so that the gains to be tested fall in later sections and are not credited to the
    // start.
    constexpr Section start{0, 0, 1.0, 1.0};  // no gain at the start
    struct Case {
        const char* name;
        std::vector<Section> sections;
        Strings items;
        RaceOutcome outcome;
        std::optional<std::string> line;
    };
    // The gain is the rival's time minus the player's over the sections an item works on, and it
    // must be more than 0.05 s. For equal gains of 0.4 s the order of the race's items decides, so
    // grip, listed first, gets the line. The lucky charm is judged by the whole race: 0.03 s is
    // too little, 0.2 s is enough.
    const std::vector<Case> cases{
        {"straights gained exactly 0.05 s", {start, {0, 0, 1.0, 1.05}}, {"booster"}, RaceOutcome::playerWin,
         std::nullopt},
        {"straights gained 0.051 s", {start, {0, 0, 1.0, 1.051}}, {"booster"}, RaceOutcome::playerWin,
         "Your " + name("booster") + " helped on the straights!"},
        {"equal gains: the first listed wins", {start, {0, 0, 1.0, 1.4}, {0.5, 0, 1.0, 1.4}},
         {"grip", "booster"}, RaceOutcome::playerWin, "Your " + name("grip") + " helped in the turns!"},
        {"the larger gain wins", {start, {0, 0, 1.0, 1.2}, {0.5, 0, 1.0, 1.4}}, {"booster", "grip"},
         RaceOutcome::playerWin, "Your " + name("grip") + " helped in the turns!"},
        {"a tie has no line", {start, {0, 0, 1.0, 1.4}}, {"booster"}, RaceOutcome::tie, std::nullopt},
        {"a loss has no line", {start, {0, 0, 1.0, 1.4}}, {"booster"}, RaceOutcome::rivalWin, std::nullopt},
        {"no rough section never credits the shield", {start, {0, 0, 1.0, 1.4}}, {"shield"},
         RaceOutcome::playerWin, std::nullopt},
        {"rough ground credits the shield", {start, {0.4, 0.6, 1.0, 1.3}}, {"shield"}, RaceOutcome::playerWin,
         "Your " + name("shield") + " helped on the bumpy parts!"},
        {"a start gain", {{0, 0, 1.0, 1.2}}, {"rocket-start"}, RaceOutcome::playerWin,
         "Your " + name("rocket-start") + " helped at the start!"},
        {"the rival slowed at the start", {{0, 0, 1.0, 1.2}}, {"bubble-blaster"}, RaceOutcome::playerWin,
         "Your " + name("bubble-blaster") + " slowed Zarov Edur at the start!"},
        {"a lucky charm with 0.03 s in all", {start, {0, 0, 1.0, 1.03}}, {"lucky-charm"}, RaceOutcome::playerWin,
         std::nullopt},
        {"a lucky charm with 0.2 s in all", {start, {0, 0, 1.0, 1.2}}, {"lucky-charm"}, RaceOutcome::playerWin,
         "Your " + name("lucky-charm") + " kept you steady!"},
        {"no items, no line", {start, {0, 0, 1.0, 1.4}}, {}, RaceOutcome::playerWin, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(itemHelpLine(&content, RacerTheme::street, wonRace(c.sections, c.items, c.outcome)), c.line);
    }
}

TEST(ItemResults, ItemsBackFollowTheReceiptElseTheOutcome) {
    const auto& content = shipped();
    const Strings took{"grip", "fireworks", "race-camera"};
    RacerStorage::MutationReceipt receipt;
    // Present but empty, which is an answer in itself: nothing came back. It overrules the tie,
    // which would otherwise return grip and fireworks.
    receipt.itemsDelta = std::map<std::string, std::int64_t>{};
    EXPECT_TRUE(resultItems(&content, wonRace({}, took, RaceOutcome::tie), receipt).empty());
    // Positive entries alone are items given back, so the fireworks at -1 are left out.
    receipt.itemsDelta = std::map<std::string, std::int64_t>{{"grip", 1}, {"fireworks", -1}};
    EXPECT_EQ(resultItems(&content, wonRace({}, took, RaceOutcome::playerWin), receipt), Strings{"grip"});

    // With no receipt the outcome decides. A tie returns everything but the camera, which keeps
    // its postcard; a loss returns the fireworks alone; a win returns nothing.
    EXPECT_EQ(resultItems(&content, wonRace({}, took, RaceOutcome::tie), std::nullopt), (Strings{"grip", "fireworks"}));
    EXPECT_EQ(resultItems(&content, wonRace({}, took, RaceOutcome::rivalWin), std::nullopt), Strings{"fireworks"});
    EXPECT_TRUE(resultItems(&content, wonRace({}, took, RaceOutcome::playerWin), std::nullopt).empty());
    EXPECT_TRUE(resultItems(nullptr, wonRace({}, took, RaceOutcome::tie), std::nullopt).empty());
}

TEST(ItemResults, NamesReadAsOnePhrase) {
    const auto& content = shipped();
    const auto name = [&](const char* id) { return itemName(&content, RacerTheme::street, id); };
    EXPECT_EQ(itemNameList(&content, RacerTheme::street, {}), "");
    EXPECT_EQ(itemNameList(&content, RacerTheme::street, {"grip"}), name("grip"));
    EXPECT_EQ(itemNameList(&content, RacerTheme::street, {"grip", "booster"}), name("grip") + " and " + name("booster"));
    // Commas part the names up to the last, which follows "and" without a comma. The unknown item
    // appears by its ID, as itemName() gives it.
    EXPECT_EQ(itemNameList(&content, RacerTheme::street, {"grip", "booster", "mystery"}),
              name("grip") + ", " + name("booster") + " and mystery");
}

TEST(ItemResults, SpendingReadsTheWeeksCountersAcrossTheYearsEnd) {
    const auto& content = shipped();
    const RacerStorage::IsoWeekCalendar calendar("UTC");
    auto state = racer(4);
    // The total comes from the bought count times the catalogue's price, 3 * 40 = 120, not from
    // the weekly counters, which add up to 150 here.
    state.history.foldedItems["booster"].bought = 3;  // 120 coins in all
    // The key holds the ISO year, not the calendar year, so early January can still count towards
    // the year before.
    state.counters["items.coins.2026-w53"] = 80;
    state.counters["items.coins.2026-w52"] = 40;
    state.counters["items.coins.2027-w01"] = 30;
    // 2027-01-01 (a Friday) to 01-03 are in ISO week 53 of 2026.
    for (double day : {0.0, 1.0, 2.0}) {
        // One hour past midnight UTC on Friday, Saturday and Sunday, the last three days of that
        // ISO week.
        const auto now = RavuzUzov::Timestamp::fromUnixSeconds(1798761600.0 + day * 86400 + 3600);
        // The three numbers are this week, the week before and the total: 80 from week 53, 40 from
        // week 52, and 120.
        EXPECT_EQ(itemSpendingSummary(&content, &state, now, calendar), (ItemSpendingSummary{80, 40, 120})) << day;
    }
    // Monday 2027-01-04 is week 1; the week before is 2026's last.
    const auto monday = RavuzUzov::Timestamp::fromUnixSeconds(1798761600.0 + 3 * 86400 + 3600);
    // The window has moved on by one week: 30 from week 1 of 2027 and 80 from week 53 of 2026. The
    // total does not depend on the week.
    EXPECT_EQ(itemSpendingSummary(&content, &state, monday, calendar), (ItemSpendingSummary{30, 80, 120}));

    auto unknown = racer(4);
    unknown.history.foldedItems["mystery"].bought = 3;
    // An item without a price would make the total too low, so there is no summary at all.
    EXPECT_EQ(itemSpendingSummary(&content, &unknown, monday, calendar), std::nullopt);
    EXPECT_EQ(itemSpendingSummary(&content, nullptr, monday, calendar), std::nullopt);
}

TEST(ItemResults, LastWeekIsTheCalendarsWeekBeforeAcrossADaylightSavingChange) {
    const auto& content = shipped();
    auto state = racer(4);
    state.history.foldedItems["booster"].bought = 3;
    state.counters["items.coins.2024-w14"] = 10;
    state.counters["items.coins.2024-w13"] = 40;
    // There to expose a wrong week: stepping back by a fixed number of seconds would report 99
    // where 40 is expected.
    state.counters["items.coins.2024-w12"] = 99;
    // Monday 2024-04-01 at 00:30 in Berlin, after the week whose Sunday lost an hour: 604,800 s
    // back is Sunday 23:30 of week 12, the calendar's week before is week 13.
    const auto mondayEarly = RavuzUzov::Timestamp::fromUnixSeconds(1711924200);
    // The zone matters for the current week too: 00:30 on Monday in Berlin is still 22:30 on
    // Sunday in UTC, which belongs to week 13.
    const RacerStorage::IsoWeekCalendar berlin("Europe/Berlin");
    EXPECT_EQ(itemSpendingSummary(&content, &state, mondayEarly, berlin), (ItemSpendingSummary{10, 40, 120}));
    // The week before the first of a year is the previous year's last, in a zone with summer time.
    const auto newYear = RavuzUzov::Timestamp::fromUnixSeconds(1735689600 + 3600);  // 2025-01-01 02:00 in Berlin
    // 2025-01-01 is a Wednesday in week 1 of 2025, and 2024 has 52 ISO weeks, so both the year and
    // the week number have to step back.
    EXPECT_EQ(berlin.weekBefore(newYear), (RacerStorage::IsoWeek{2024, 52}));
}

}  // namespace
}  // namespace RacerUI
