/*
 * Checks the price of each shine level, the looks unlocked so far, the next tier to reach and the
 * JSON form. Prices grow with the level, while looks accumulate from the tiers.
 */
#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/ShineRules.h"

using namespace RavuzUzov;

namespace {

ShineRules sample() {
    return {100, 10, {{1, ShineLook::gloss}, {3, ShineLook::glint}, {6, ShineLook::goldEdge}}};
}

}  // namespace

TEST(ShineRules, PricesLevelsWithinTheRange) {
    const auto rules = sample();
    // A price is the level times the price per level, so level 10 costs 1000; levels outside 1 to
    // 10 have none.
    const std::pair<std::int64_t, std::optional<std::int64_t>> cases[] = {
        {0, std::nullopt}, {-1, std::nullopt}, {1, 100}, {10, 1000}, {11, std::nullopt}};
    for (const auto& [level, price] : cases) EXPECT_EQ(rules.price(level), price) << level;

    // Above the highest point amount, and past 64 bits, there is no price.
    const ShineRules dear{std::int64_t{1} << 58, 100, {}};
    EXPECT_EQ(dear.price(1), std::int64_t{1} << 58);
    EXPECT_EQ(dear.price(2), std::nullopt);
    EXPECT_EQ(dear.price(64), std::nullopt);
    const ShineRules huge{INT64_MAX, 3, {}};
    EXPECT_EQ(huge.price(2), std::nullopt);
}

TEST(ShineRules, LooksAndNextTier) {
    const auto rules = sample();
    EXPECT_EQ(rules.looks(0), std::set<ShineLook>{});
    EXPECT_EQ(rules.looks(2), std::set<ShineLook>{ShineLook::gloss});
    // A tier's own level already unlocks its look, and earlier looks stay.
    EXPECT_EQ(rules.looks(3), (std::set<ShineLook>{ShineLook::gloss, ShineLook::glint}));
    EXPECT_EQ(rules.looks(10), (std::set<ShineLook>{ShineLook::gloss, ShineLook::glint, ShineLook::goldEdge}));
    EXPECT_EQ(rules.nextTier(1), (ShineRules::Tier{3, ShineLook::glint}));
    EXPECT_EQ(rules.nextTier(2), (ShineRules::Tier{3, ShineLook::glint}));
    // The next tier lies strictly above the level, so 3 leads to 6 and 6 leads nowhere.
    EXPECT_EQ(rules.nextTier(3), (ShineRules::Tier{6, ShineLook::goldEdge}));
    EXPECT_EQ(rules.nextTier(6), std::nullopt);
    const ShineRules bare{100, 10, {}};
    EXPECT_TRUE(bare.looks(10).empty());
    EXPECT_EQ(bare.nextTier(0), std::nullopt);
}

TEST(ShineRules, CodedForm) {
    const auto rules = sample();
    const auto text = Json::encodeText(rules);
    EXPECT_EQ(text, R"({"maximumLevel":10,"pricePerLevel":100,"tiers":[{"fromLevel":1,"look":"gloss"},{"fromLevel":3,"look":"glint"},{"fromLevel":6,"look":"goldEdge"}]})");
    EXPECT_EQ(Json::decodeText<ShineRules>(text), rules);
    EXPECT_THROW(Json::decodeText<ShineRules>(R"({"pricePerLevel":1,"maximumLevel":1,"tiers":[{"fromLevel":1,"look":"shine"}]})"),
                 Json::DecodeError);
    // The maximum level is required; no default replaces it.
    EXPECT_THROW(Json::decodeText<ShineRules>(R"({"pricePerLevel":1,"tiers":[]})"), Json::DecodeError);
}
