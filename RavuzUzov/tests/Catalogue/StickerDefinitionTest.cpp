/*
 * Checks sticker ladders from three sides: which rungs a count reaches, how a rung is written into
 * an ID or reward reference and read back, and how a definition survives JSON. A ladder is its
 * listed rungs plus an optional continuation that grows the last one by a factor or a step. Small
 * builders supply the definitions, so the tests share no state.
 */
#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/StickerDefinition.h"

using namespace RavuzUzov;

namespace {

using Values = std::vector<std::int64_t>;

// Fixed filler in the display fields lets a case spell out only its ladder. Page, goal and titles
// keep their defaults, so a test that cares about them must set them.
StickerDefinition sticker(std::string id, Values rungs, std::optional<StickerContinuation> then = std::nullopt,
                          std::optional<Values> rewards = std::nullopt) {
    StickerDefinition s;
    s.id = std::move(id);
    s.rungs = std::move(rungs);
    s.then = then;
    s.rewards = std::move(rewards);
    s.name = "n";
    s.words = "w";
    s.symbol = "star";
    s.colour = "#FF0000";
    return s;
}

StickerContinuation times(std::int64_t t) { return {t, std::nullopt}; }
StickerContinuation every(std::int64_t e) { return {std::nullopt, e}; }

}  // namespace

TEST(StickerDefinition, LadderReachAndNext) {
    struct Case {
        const char* what;
        StickerDefinition s;
        std::int64_t count;
        Values reached;
        std::optional<std::int64_t> next;
    };
    // The walk stops at the first rung above the count, even if a later one is lower: with 5, 3, 9
    // and a count of 4 nothing is reached, though 3 would fit. After the list, a factor above 1
    // wins over a step, so 2 with {3, 1} climbs 2, 6, 18, while {1, 3} steps 2, 5, 8, 11. Without
    // a listed rung there is nothing to continue from.
    const Case cases[] = {
        {"single", sticker("a", {1}), 5, {1}, std::nullopt},
        {"single below", sticker("a", {1}), 0, {}, 1},
        {"times below first", sticker("a", {10, 50, 100}, times(2)), 9, {}, 10},
        {"times at first", sticker("a", {10, 50, 100}, times(2)), 10, {10}, 50},
        {"times inside", sticker("a", {10, 50, 100}, times(2)), 99, {10, 50}, 100},
        {"times continued", sticker("a", {10, 50, 100}, times(2)), 199, {10, 50, 100}, 200},
        {"times far", sticker("a", {10, 50, 100}, times(2)), 450, {10, 50, 100, 200, 400}, 800},
        {"every", sticker("a", {5}, every(5)), 23, {5, 10, 15, 20}, 25},
        {"times one falls to every", sticker("a", {2}, StickerContinuation{1, 3}), 8, {2, 5, 8}, 11},
        {"times wins over every", sticker("a", {2}, StickerContinuation{3, 1}), 6, {2, 6}, 18},
        {"every zero ends", sticker("a", {2}, every(0)), 100, {2}, std::nullopt},
        {"negative count", sticker("a", {1, 2}), -4, {}, 1},
        {"empty rungs", sticker("a", {}, every(1)), 100, {}, std::nullopt},
        {"falling listed rungs", sticker("a", {5, 3, 9}), 4, {}, 5},
        {"falling listed rungs stop at first above", sticker("a", {5, 30, 9}), 10, {5}, 30},
        {"overflow ends", sticker("a", {INT64_MAX - 1}, every(5)), INT64_MAX, {INT64_MAX - 1}, std::nullopt},
        // A zero rung times any factor stands still: the ladder ends instead of looping.
        {"zero rung with a factor", sticker("a", {0}, times(2)), 10, {0}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.s.rungsReached(c.count), c.reached) << c.what;
        EXPECT_EQ(c.s.nextRung(c.count), c.next) << c.what;
    }
}

TEST(StickerDefinition, RungIDsAndRewards) {
    // With one listed rung and no continuation the ID carries no number, so rungID ignores its
    // argument. The reward still depends on the rung: 1 is listed, 2 is not.
    const auto single = sticker("coins", {1}, std::nullopt, Values{1});
    EXPECT_FALSE(single.hasRungs());
    EXPECT_EQ(single.rungID(1), "coins");
    EXPECT_EQ(single.rungID(7), "coins");
    EXPECT_EQ(single.rewardReference(1), "sticker.coins");
    EXPECT_EQ(single.rewardReference(2), std::nullopt);

    const auto stars = sticker("stars", {1}, every(1));
    EXPECT_TRUE(stars.hasRungs());
    EXPECT_EQ(stars.rungID(2), "stars-2");
    // The number is appended unchecked, hence the double hyphen; rung() refuses an ID of that
    // form.
    EXPECT_EQ(stars.rungID(-3), "stars--3");
    EXPECT_EQ(stars.rewardReference(1), std::nullopt);
    // Having a continuation is what counts, even one with step 0 that ends the ladder at 2.
    EXPECT_TRUE(sticker("x", {2}, every(0)).hasRungs());

    const auto ladder = sticker("coins", {1, 5}, std::nullopt, Values{5});
    EXPECT_EQ(ladder.rewardReference(5), "sticker.coins-5");
    EXPECT_EQ(ladder.rewardReference(1), std::nullopt);

    // Only the exact, case-sensitive prefix is cut off, and a bare prefix yields an empty ID, not
    // a missing one.
    EXPECT_EQ(stickerIDFromReference("sticker."), "");
    EXPECT_EQ(stickerIDFromReference("sticker.coins-5"), "coins-5");
    EXPECT_EQ(stickerIDFromReference("Sticker.coins"), std::nullopt);
    EXPECT_EQ(stickerIDFromReference("coins"), std::nullopt);
}

TEST(StickerDefinition, RungForStoredID) {
    const auto single = sticker("a", {1});
    EXPECT_EQ(single.rung("a"), 1);
    EXPECT_EQ(single.rung("a-1"), std::nullopt);
    EXPECT_EQ(sticker("a", {}).rung("a"), std::nullopt);

    const auto multi = sticker("a", {1, 5});
    // Reading is looser than writing: leading zeros and a plus sign pass, so a-007 and a-7 give
    // the same rung. Otherwise the tail must be a whole number from 1 to INT64_MAX, with no spaces
    // or trailing characters.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"a-5", 5},   {"a-7", 7},  // the number is not compared with the ladder
        {"a-007", 7}, {"a-+10", 10}, {"a-", std::nullopt}, {"a-0", std::nullopt}, {"a--5", std::nullopt},
        {"a-5x", std::nullopt}, {"a-5.0", std::nullopt}, {"a- 5", std::nullopt},
        {"a-9223372036854775807", INT64_MAX}, {"a-9223372036854775808", std::nullopt},
        {"a", std::nullopt}, {"b-5", std::nullopt}, {"A-5", std::nullopt},
    };
    for (const auto& [id, rung] : cases) EXPECT_EQ(multi.rung(id), rung) << id;
    EXPECT_EQ(sticker("a", {}, every(1)).rung("a-7"), 7);
}

TEST(StickerDefinition, CodedForm) {
    const auto bare = Json::decodeText<StickerDefinition>(
        R"({"id":"a","page":"racing","goal":"latePasses","rungs":[],"name":"n","words":"w","symbol":"s","colour":"#000000","then":null})");
    EXPECT_EQ(bare.page, StickerPage::racing);
    EXPECT_EQ(bare.goal, StickerGoal::latePasses);
    EXPECT_FALSE(bare.then || bare.rewards || bare.titles);
    // Absent optionals are left out, not written as null, and keys come out in alphabetical order.
    EXPECT_EQ(Json::encodeText(bare),
              R"({"colour":"#000000","goal":"latePasses","id":"a","name":"n","page":"racing","rungs":[],"symbol":"s","words":"w"})");

    auto full = sticker("b", {1, 2}, StickerContinuation{2, std::nullopt}, Values{2});
    full.titles = std::map<std::string, std::string>{{"1", "First"}, {"+2", "Second"}};
    EXPECT_EQ(Json::decodeText<StickerDefinition>(Json::encodeText(full)), full);

    // Decoding is strict: a page name in the wrong case, a numeric title or a missing colour
    // throws.
    EXPECT_THROW(Json::decodeText<StickerDefinition>(
                     R"({"id":"a","page":"Racing","goal":"wins","rungs":[],"name":"n","words":"w","symbol":"s","colour":"c"})"),
                 Json::DecodeError);
    EXPECT_THROW(Json::decodeText<StickerDefinition>(
                     R"({"id":"a","page":"racing","goal":"wins","rungs":[],"name":"n","words":"w","symbol":"s","colour":"c","titles":{"1":2}})"),
                 Json::DecodeError);
    EXPECT_THROW(Json::decodeText<StickerDefinition>(
                     R"({"id":"a","page":"racing","goal":"wins","rungs":[],"name":"n","words":"w","symbol":"s"})"),
                 Json::DecodeError);
}

TEST(StickerGoal, CounterKeysAndOrder) {
    EXPECT_EQ(allStickerGoals().size(), 39u);
    EXPECT_EQ(allStickerGoals().back(), StickerGoal::level);
    EXPECT_EQ(allStickerPages().size(), 6u);
    int withKey = 0;
    // Having a counter key is optional: wins has none, although the key of latePasses starts with
    // that word.
    for (const auto goal : allStickerGoals()) withKey += counterKey(goal) ? 1 : 0;
    EXPECT_EQ(withKey, 5);
    EXPECT_EQ(counterKey(StickerGoal::latePasses), "wins.latePass");
    EXPECT_EQ(counterKey(StickerGoal::reviewsRight), "reviews.right");
    EXPECT_EQ(counterKey(StickerGoal::wins), std::nullopt);
}
