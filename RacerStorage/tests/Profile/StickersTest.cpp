// Sticker goals, the bounded award pass, sticker-book order and the per-device queue.

#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "RacerStorage/Profile/LocalStickerMetadata.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"

namespace RacerStorage {
namespace {

using namespace ProfileTests;
using RavuzUzov::StickerGoal;

// Leaving out `then` makes the ladder end at its last listed rung. Its two positional values
// continue the ladder by a factor or by a step: in the tests below {10, nullopt} takes 10, 100 on
// to 1000, and {nullopt, 1} takes 1 on to 2, 3 and so on. `rewards` lists rungs, not sticker keys.
RavuzUzov::StickerDefinition sticker(std::string id, StickerGoal goal, std::vector<std::int64_t> rungs,
                                     std::optional<RavuzUzov::StickerContinuation> then = std::nullopt,
                                     std::optional<std::vector<std::int64_t>> rewards = std::nullopt) {
    RavuzUzov::StickerDefinition definition;
    definition.id = std::move(id);
    definition.goal = goal;
    definition.rungs = std::move(rungs);
    definition.then = then;
    definition.rewards = std::move(rewards);
    return definition;
}

RavuzUzov::GameContent catalogue(std::vector<RavuzUzov::StickerDefinition> stickers) {
    RavuzUzov::GameContent content;
    // `depth` has to be assigned before `->` reaches into it. A plain GameContent{} leaves it
    // unset, which the tests use as content without any stickers.
    content.depth = RavuzUzov::DepthContent{};
    content.depth->stickers = std::move(stickers);
    return content;
}

TEST(Stickers, AwardPassStoresNewRungsOnceWithTheirRewards) {
    // Three shapes of ladder share the pass. A ladder with several rungs or a continuation gets
    // keys like "coins-10", while a single rung without continuation is stored under the bare id,
    // as in "coins-again".
    const auto content = catalogue({
        sticker("coins", StickerGoal::lifetimeCoins, {10, 100}, RavuzUzov::StickerContinuation{10, std::nullopt},
                std::vector<std::int64_t>{100}),
        sticker("first-win", StickerGoal::wins, {1}),
        sticker("coins-again", StickerGoal::lifetimeCoins, {50}),
    });
    auto state = freshState();
    state.economy.lifetimePointsUnits = 16 * 1000;  // 1000 coins
    const auto added = state.recordStickerAwards(content, Timestamp{5});
    // 1000 coins reach 10, 100 and the continued rung 1000, but not 10,000. "first-win" is absent
    // because the state has no wins. The keys come back in catalogue order, with the rungs
    // ascending inside each ladder.
    EXPECT_EQ(added, (std::vector<std::string>{"coins-10", "coins-100", "coins-1000", "coins-again"}));
    // Rung 100 is in the reward list, so its cosmetic is owned under "sticker." plus the sticker
    // key.
    EXPECT_TRUE(state.ownedCosmetics.contains("sticker.coins-100"));
    EXPECT_EQ(state.stickers.at("coins-10"), Timestamp{5});

    // A later pass keeps first award times and grants nothing twice.
    state.economy.lifetimePointsUnits = 16 * 10'000;
    // 10,000 coins still satisfy the four earlier stickers, so returning just the new rung shows
    // that stored keys are skipped.
    EXPECT_EQ(state.recordStickerAwards(content, Timestamp{9}), (std::vector<std::string>{"coins-10000"}));
    EXPECT_EQ(state.stickers.at("coins-10"), Timestamp{5});

    auto deleted = state;
    deleted.deletedAt = Timestamp{1};
    // The balance is raised to 100,000 coins so that a new rung would be due. Without that, the
    // empty result would prove nothing about `deletedAt`.
    deleted.economy.lifetimePointsUnits = 16 * 100'000;
    EXPECT_TRUE(deleted.recordStickerAwards(content, Timestamp{9}).empty());
    EXPECT_TRUE(state.recordStickerAwards(RavuzUzov::GameContent{}, Timestamp{9}).empty());
}

TEST(Stickers, AwardPassStopsAtTheLimitsInsteadOfWalkingHugeLadders) {
    // Every 1 coin from 1 on a balance near the 64-bit limit: billions of rungs are reached.
    const auto content = catalogue({
        sticker("coins", StickerGoal::lifetimeCoins, {1}, RavuzUzov::StickerContinuation{std::nullopt, 1},
                std::vector<std::int64_t>{3}),
    });
    auto state = freshState();
    // At 16 units to a coin this is still more than 10^17 coins, one rung for each, so the pass
    // has to stop on the sticker limit and cannot first collect all reached rungs.
    state.economy.lifetimePointsUnits = INT64_MAX;
    const auto added = state.recordStickerAwards(content, Timestamp{1});
    EXPECT_EQ(added.size(), ProfileState::maximumStickers);
    EXPECT_EQ(state.stickers.size(), ProfileState::maximumStickers);
    // A book filled exactly to the limit must still pass the payload check; otherwise the award
    // pass could produce a state that is refused later.
    EXPECT_NO_THROW(state.checkSchema4Payload());
    EXPECT_TRUE(state.recordStickerAwards(content, Timestamp{2}).empty());

    // A reward that would pass 1,000 owned cosmetics waits, and so does the rest of its ladder.
    auto full = freshState();
    full.economy.lifetimePointsUnits = 16 * 5;
    for (int i = 0; i < 1000; ++i) full.ownedCosmetics.insert("paint-" + std::to_string(i));
    // Five coins reach rungs 1 to 5. Rungs 1 and 2 carry no reward and are stored. Rung 3 would
    // add a cosmetic beyond the limit, so it waits, and 4 and 5 wait behind it although they have
    // no reward themselves.
    EXPECT_EQ(full.recordStickerAwards(content, Timestamp{1}), (std::vector<std::string>{"coins-1", "coins-2"}));
    EXPECT_FALSE(full.stickers.contains("coins-3"));
}

TEST(Stickers, GoalValuesReadTheStateAndTheFoldedPast) {
    const auto content = catalogue({});
    auto state = freshState();
    // The folded tally counts 3 + 2 + 1 = 6 races, and its first number alone gives the 3 wins. No
    // unfolded race is added here, so both goals must read the folded part.
    state.history.foldedRaces = {{"harbour", {3, 2, 1}}};
    state.counters["wins.latePass"] = 4;
    // Two owned vehicles split into one for the pro goal and one for today's goal. The highest
    // upgrade is the largest number over all vehicles, here the 4 of "balanced".
    state.economy.vehicles = {{"balanced", {1, 4, 2, 0}}, {"pro-speed", {}}};
    state.shine = {{"balanced", 3}};
    state.history.foldedItems["bubble-blaster"] = ItemTally{5, 4, 1};
    const struct {
        StickerGoal goal;
        std::int64_t value;
    } cases[] = {
        {StickerGoal::races, 6},          {StickerGoal::wins, 3},          {StickerGoal::meterFills, 5},
        {StickerGoal::latePasses, 4},     {StickerGoal::vehiclesOwned, 2}, {StickerGoal::todaysVehiclesOwned, 1},
        {StickerGoal::proVehiclesOwned, 1}, {StickerGoal::highestUpgrade, 4}, {StickerGoal::highestShine, 3},
        {StickerGoal::bubbleBlasters, 3}, {StickerGoal::coursesWithTrophy, 1}, {StickerGoal::biggestShelf, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(state.stickerProgress(c.goal, content), c.value) << Json::rawValue(c.goal);
    // The level goal needs content to work from; without it the progress is 0 and nothing is
    // thrown.
    EXPECT_EQ(state.stickerProgress(StickerGoal::level, RavuzUzov::GameContent{}), 0);
}

TEST(Stickers, IncrementCounterRaisesOnlyTheGoalsCounterAndIsChecked) {
    auto state = freshState();
    state.counters["wins.whisker"] = 4;
    state.incrementCounter(StickerGoal::whiskerWins);
    state.incrementCounter(StickerGoal::reviewsRight);
    state.incrementCounter(StickerGoal::wins);  // no counter of its own
    // Comparing the whole map also proves that the `wins` call created no key. A missing counter
    // starts from zero, so "reviews.right" becomes 1, while "wins.whisker" goes from 4 to 5.
    EXPECT_EQ(state.counters, (std::map<std::string, std::int64_t>{{"reviews.right", 1}, {"wins.whisker", 5}}));

    state.counters["wins.latePass"] = INT64_MAX;
    // The copy is compared after the failure, so a refused increment must leave the whole state as
    // it was, not just the counter.
    const auto before = state;
    try {
        state.incrementCounter(StickerGoal::latePasses);
        ADD_FAILURE() << "an overflowing counter was raised";
    } catch (const StorageError& error) {
        EXPECT_EQ(error, StorageError::invalid("Balance overflow."));
    }
    EXPECT_EQ(state, before);
}

TEST(Stickers, BookOrderIsCatalogueThenRungThenText) {
    const auto content = catalogue({
        sticker("wins", StickerGoal::wins, {1, 5, 10}),
        sticker("answers", StickerGoal::answers, {10, 100}),
    });
    const std::vector<std::string> keys = {"zzz", "answers-10", "wins-10", "aaa", "wins-5"};
    // Known keys follow the catalogue, so "wins" precedes "answers", and rung 5 precedes 10 by
    // number. Keys the catalogue doesn't know come last, sorted as text.
    EXPECT_EQ(sortedStickerKeys(keys, &content), (std::vector<std::string>{"wins-5", "wins-10", "answers-10", "aaa", "zzz"}));
    // Without content only the text order is left, which puts "wins-10" before "wins-5" because
    // '1' sorts before '5'.
    EXPECT_EQ(sortedStickerKeys(keys, nullptr),
              (std::vector<std::string>{"aaa", "answers-10", "wins-10", "wins-5", "zzz"}));
}

TEST(LocalStickerMetadata, EnqueueCatchesUpOrKeepsTheNewest64) {
    LocalStickerMetadata queue;
    // An empty list must not create an entry for the racer, not even an empty one.
    queue.enqueue({}, uuid(1), true);
    EXPECT_EQ(queue, LocalStickerMetadata{});
    // With the flag set, several keys at once for a racer are only counted: three keys become a
    // catch-up of 3 and none of them waits.
    queue.enqueue({"a", "b", "c"}, uuid(1), true);
    EXPECT_EQ(queue.catchUps.at(uuid(1)), 3);
    EXPECT_FALSE(queue.waiting.contains(uuid(1)));
    queue.enqueue({"first"}, uuid(1), true);  // a single first key still waits
    EXPECT_EQ(queue.waiting.at(uuid(1)), std::vector<std::string>{"first"});
    std::vector<std::string> many;
    for (int i = 0; i < 70; ++i) many.push_back("k" + std::to_string(i));
    // With the flag off, keys are queued however many there are. "first" plus 70 new ones make 71,
    // so the seven oldest go: "first" and k0 to k5.
    queue.enqueue(many, uuid(1), false);
    ASSERT_EQ(queue.waiting.at(uuid(1)).size(), 64u);
    EXPECT_EQ(queue.waiting.at(uuid(1)).front(), "k6");
    EXPECT_NO_THROW(queue.validate());
    EXPECT_EQ(StorageCodec::decode<LocalStickerMetadata>(StorageCodec::encodeValue(queue)), queue);

    // Adding two more to a full count must throw and not wrap around to a negative number.
    queue.catchUps[uuid(2)] = INT64_MAX;
    EXPECT_THROW(queue.enqueue({"a", "b"}, uuid(2), true), StorageError);
    // Both values lie just outside what `validate` accepts: a catch-up of zero may not be stored,
    // and neither may one above 100,000.
    for (const auto count : {std::int64_t{0}, std::int64_t{100'001}}) {
        auto bad = LocalStickerMetadata{};
        bad.catchUps[uuid(1)] = count;
        EXPECT_THROW(bad.validate(), StorageError) << count;
    }
    auto badKey = LocalStickerMetadata{};
    badKey.waiting[uuid(1)] = {"not a key"};
    EXPECT_THROW(badKey.validate(), StorageError);
}

}  // namespace
}  // namespace RacerStorage
