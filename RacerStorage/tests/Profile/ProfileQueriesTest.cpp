// Counts derived from the live records plus the folded past, the shared look and Shine
// checks, and the ISO week of the weekly coin key.

#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "RacerStorage/Profile/IsoWeek.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"

namespace RacerStorage {
namespace {

using namespace ProfileTests;
using C = ProfileCommand;
using RavuzUzov::RaceOutcome;

TEST(ProfileQueries, RecordsAndWinsAddTheFoldedPast) {
    auto state = freshState();
    // Each triple holds wins first and losses second. The two courses sum slot by slot: 2+0 wins,
    // 1+3 losses and 1+0 in the last slot give the record {2, 4, 1}.
    state.history.foldedRaces = {{"harbour", {2, 1, 1}}, {"dunes", {0, 3, 0}}};
    EXPECT_EQ(state.raceRecord(), (RaceRecord{2, 4, 1}));
    // Dunes has three folded losses but no win, so it gets no key at all rather than a zero entry.
    EXPECT_EQ(state.courseWins(), (std::map<std::string, std::int64_t>{{"harbour", 2}}));

    const auto wins = seedsWith(RaceOutcome::playerWin, 1);
    const auto losses = seedsWith(RaceOutcome::rivalWin, 1);
    // The reference is used up before the next race is added, so it need not stay valid across a
    // later insertion.
    auto& won = addSettledRace(state, uuid(0x50), wins[0]);
    won.attempt.course.id = "dunes";  // a course first won live gets its key
    addSettledRace(state, uuid(0x51), losses[0]);
    state.races[uuid(0x52)] = savedRace(uuid(0x52), wins[0]);  // the active race counts nowhere
    state.activeRaceID = uuid(0x52);
    // One live win and one live loss move the folded 2 and 4 to 3 and 5.
    EXPECT_EQ(state.raceRecord(), (RaceRecord{3, 5, 1}));
    EXPECT_EQ(state.courseWins(), (std::map<std::string, std::int64_t>{{"dunes", 1}, {"harbour", 2}}));
    EXPECT_EQ(state.totalCourseWins(), 3);
}

TEST(ProfileQueries, CupsFollowTheStandardSeasonWithTierTrophies) {
    // Each row sets a win count and the tier trophies held. At thirty wins the first cup is one
    // ahead of the others, as the racer is six wins into a third season of twelve. Negative wins
    // must count as zero cups, not as negative ones.
    struct Case {
        std::int64_t wins;
        std::vector<std::int64_t> tiers;
        ProfileState::CupCounts expected;
    };
    const Case cases[] = {
        {11, {}, {0, 0, 0}},
        {12, {1, 2, 3}, {1, 1, 1}},
        {30, {1, 2, 3}, {3, 2, 2}},
        {-5, {}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto state = freshState();
        state.completedWins = c.wins;
        for (const auto tier : c.tiers) {
            // The key has the same form that settlement writes for a tier trophy, "tier:" followed
            // by the number.
            const auto id = "tier:" + std::to_string(tier);
            state.trophies[id] = SavedTrophy{id, uuid(static_cast<int>(tier)), "harbour", tier, Timestamp{}};
        }
        EXPECT_EQ(state.cupCounts(), c.expected) << c.wins;
    }
    auto state = freshState();
    state.completedWins = 24;
    // A season turns over on its last win: 24 wins are two full seasons of twelve, so the racer is
    // already in the third.
    EXPECT_EQ(state.seasonNumber(), 3);
}

TEST(ProfileQueries, RecentRacesFilterBeforeTheyCut) {
    auto state = freshState();
    const auto seeds = seedsWith(RaceOutcome::playerWin, 6);
    for (int i = 0; i < 6; ++i) addSettledRace(state, uuid(0x50 + i), seeds[static_cast<std::size_t>(i)]);
    // This race stands last in the order but is not settled. Cutting to five first would keep 0x52
    // to 0x55 and 0x60 and then drop the last, leaving four. Filtering first gives five, newest
    // first, from 0x55 back to 0x51.
    state.races[uuid(0x60)] = savedRace(uuid(0x60), 1);
    state.history.raceOrder.push_back(uuid(0x60));
    const auto recent = state.recentRaces(5);
    ASSERT_EQ(recent.size(), 5u);
    EXPECT_EQ(recent.front().id, uuid(0x55));
    EXPECT_EQ(recent.back().id, uuid(0x51));
    // A negative limit yields an empty list instead of turning into a huge unsigned size.
    EXPECT_TRUE(state.recentRaces(-1).empty());
}

TEST(ProfileQueries, ItemCountsAddReceiptsToTheFoldedTallies) {
    auto state = freshState();
    using Items = std::map<std::string, std::int64_t>;
    // The slots are bought, used and returned. Buying 2 lifts 4 to 6, the start's -3 lifts used
    // from 1 to 4, and the settlement's 1 is the return.
    state.history.foldedItems["nitro"] = ItemTally{4, 1, 0};
    addReceipt(state, uuid(1), C::BuyItems{}, "buyItems", 0, 0, Timestamp{}, Items{{"nitro", 2}});
    addReceipt(state, uuid(2), C::SettleRace{}, "settleRace", 0, 0, Timestamp{}, Items{{"nitro", 1}, {"bad", 500}});
    // The command here is SettleRace while the kind says "startRace", and the amount still counts
    // as used, so the command's type does not choose the slot.
    addReceipt(state, uuid(3), C::SettleRace{}, "startRace", 0, 0, Timestamp{}, Items{{"nitro", -3}});
    const auto tallies = state.itemTallies();
    EXPECT_EQ(tallies.at("nitro"), (ItemTally{6, 4, 1}));
    // The amount of 500 is not counted, yet the id still appears, with an empty tally.
    EXPECT_EQ(tallies.at("bad"), ItemTally{});

    state.inventory["nitro"] = 2;
    auto race = savedRace(uuid(0x50), 1);
    // The active race lists nitro twice but adds one to the count: 2 in the inventory plus 1
    // riding makes 3.
    race.items = std::vector<std::string>{"nitro", "nitro"};
    state.races[race.id] = race;
    state.activeRaceID = race.id;
    EXPECT_EQ(state.ownedItemCount("nitro"), 3);
    EXPECT_TRUE(state.ownsItem("nitro"));
    EXPECT_FALSE(state.ownsItem("grip"));
}

TEST(ProfileQueries, CraftedTalliesSaturateInsteadOfOverflowing) {
    auto state = freshState();
    // Both sums would pass the 64-bit limit, MAX+5 for wins and MAX+1 for losses. Signed overflow
    // is undefined in C++, so the totals have to stop at INT64_MAX.
    state.history.foldedRaces = {{"x", {INT64_MAX, INT64_MAX, 0}}, {"y", {5, 1, 0}}};
    state.history.foldedItems["nitro"] = ItemTally{INT64_MAX, 0, 0};
    addReceipt(state, uuid(1), C::BuyItems{}, "buyItems", 0, 0, Timestamp{},
               std::map<std::string, std::int64_t>{{"nitro", 9}});
    EXPECT_EQ(state.raceRecord(), (RaceRecord{INT64_MAX, INT64_MAX, 0}));
    EXPECT_EQ(state.totalCourseWins(), INT64_MAX);
    EXPECT_EQ(winTotal(state.history.foldedRaces, 1), INT64_MAX);
    EXPECT_EQ(state.itemTallies().at("nitro").bought, INT64_MAX);
    RavuzUzov::GameContent content;
    content.depth = RavuzUzov::DepthContent{};
    RavuzUzov::RaceItem nitro;
    nitro.id = "nitro";
    nitro.pricePoints = 40;
    content.depth->items = {nitro};
    // The product of price and count is clamped as well, since 40 times INT64_MAX does not fit.
    // With content that has no items there is no price, and the sum is 0.
    EXPECT_EQ(state.itemPointsSpent(content), INT64_MAX);
    EXPECT_EQ(state.itemPointsSpent(RavuzUzov::GameContent{}), 0);
}

TEST(ProfileQueries, LookAndShineChecks) {
    auto state = freshState();
    state.economy.vehicles["speed"] = {};
    state.ownedCosmetics = {"number-classic", "frame-gold"};
    // A racing number goes up to 99 and needs a cosmetic in the number slot. A frame suits a
    // profile but not a vehicle, and a profile takes no number. Owning the cosmetic does not help
    // when the slot is unknown, as with "wings".
    const struct {
        CosmeticLook look;
        bool forVehicle;
        bool valid;
    } cases[] = {
        {{{{"number", "number-classic"}}, 99}, true, true},
        {{{{"number", "number-classic"}}, 100}, true, false},
        {{{}, 7}, true, false},
        {{{{"frame", "frame-gold"}}, std::nullopt}, false, true},
        {{{{"frame", "frame-gold"}}, 1}, false, false},
        {{{{"frame", "frame-gold"}}, std::nullopt}, true, false},
        {{{{"wings", "frame-gold"}}, std::nullopt}, false, false},
        {{{{"paint", "paint-red"}}, std::nullopt}, true, false},  // not owned
    };
    for (const auto& c : cases) {
        EXPECT_EQ(state.isValidLook(c.look, c.forVehicle), c.valid) << Json::dump(Json::encode(c.look));
    }
    // Shine on an owned vehicle runs from 1 to 100,000 inclusive. "rugged" fails at level 1
    // because the economy holds no such vehicle.
    EXPECT_TRUE(state.isValidShineEntry("speed", 100'000));
    EXPECT_FALSE(state.isValidShineEntry("speed", 0));
    EXPECT_FALSE(state.isValidShineEntry("speed", 100'001));
    EXPECT_FALSE(state.isValidShineEntry("rugged", 1));

    state.settings.allowedSelections = {{RavuzUzov::MathOperation::addition, RavuzUzov::EffortLevel::easy}};
    EXPECT_NO_THROW(state.requireAllowedSelection({RavuzUzov::MathOperation::addition, RavuzUzov::EffortLevel::easy}));
    // EXPECT_THROW would check the type alone. Catching the error lets the test compare its value,
    // and ADD_FAILURE covers the case where nothing is thrown.
    try {
        state.requireAllowedSelection({RavuzUzov::MathOperation::division, RavuzUzov::EffortLevel::easy});
        ADD_FAILURE();
    } catch (const StorageError& error) {
        EXPECT_EQ(error, StorageError::restrictedChoice());
    }
}

TEST(IsoWeek, WeeklyKeyFollowsTheInjectedTimeZone) {
    // Sunday 2024-12-29 23:30 UTC is already Monday 2024-12-30 in Berlin: ISO week 1 of 2025.
    const auto sundayNight = RavuzUzov::Timestamp::fromUnixSeconds(1735515000);
    // The year in the key is the ISO year, which belongs to the week's Thursday. Monday 30
    // December 2024 shares its week with Thursday 2 January 2025 and so is keyed 2025, with the
    // week padded to two digits.
    EXPECT_EQ(weeklyCoinItemID(sundayNight, IsoWeekCalendar("UTC")), "items.coins.2024-w52");
    EXPECT_EQ(weeklyCoinItemID(sundayNight, IsoWeekCalendar("Europe/Berlin")), "items.coins.2025-w01");
    // 2025-01-06 05:30 UTC is Monday 00:30 in New York; an hour earlier it is still Sunday there.
    const auto mondayEarly = RavuzUzov::Timestamp::fromUnixSeconds(1736141400);
    EXPECT_EQ(weeklyCoinItemID(mondayEarly, IsoWeekCalendar("America/New_York")), "items.coins.2025-w02");
    EXPECT_EQ(weeklyCoinItemID(mondayEarly.advanced(-3600), IsoWeekCalendar("America/New_York")),
              "items.coins.2025-w01");
    // 2021-01-03 is a Sunday of ISO week 53 of 2020.
    EXPECT_EQ(IsoWeekCalendar("UTC").week(RavuzUzov::Timestamp::fromUnixSeconds(1609675200)), (IsoWeek{2020, 53}));
}

}  // namespace
}  // namespace RacerStorage
