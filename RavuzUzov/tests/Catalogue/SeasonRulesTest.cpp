/*
 * Checks how a running showdown number maps to a season, a cup and a cup stage, and how trophy
 * counts are grouped for a shelf. Showdowns count from 1 without restarting, so the standard
 * twelve per season put showdown 16 at position 4 of season 2. Zero, negative and extreme inputs
 * are covered because the arithmetic must neither wrap nor award a cup for them.
 */
#include "RavuzUzov/Catalogue/SeasonRules.h"

#include <unordered_set>

#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {
namespace {

TEST(SeasonCups, StandardRulesAwardCupsAtTheirShowdowns) {
    const auto& rules = SeasonRules::standard();
    // Showdown 24 is position 12 of season 2, so its top cup carries the number 2; bronze and
    // silver carry no season.
    const std::pair<std::int64_t, std::optional<CupKind>> cases[] = {
        {4, CupKind::bronze()},  {8, CupKind::silver()},  {12, CupKind::top(1)}, {16, CupKind::bronze()},
        {24, CupKind::top(2)},   {13, std::nullopt},      {0, std::nullopt},     {-3, std::nullopt},
        {INT64_MIN, std::nullopt},
    };
    for (const auto& [showdown, cup] : cases) EXPECT_EQ(rules.cup(showdown), cup) << showdown;

    // This overload takes a season counted from 1 and a position in it; season 0 is treated as 1.
    EXPECT_EQ(rules.cup(0, 12), CupKind::top(1));
    EXPECT_EQ(rules.cup(3, 12), CupKind::top(3));
    EXPECT_EQ(rules.cup(3, 4), CupKind::bronze());
    EXPECT_EQ(rules.cup(1, 5), std::nullopt);
}

TEST(SeasonCups, CupTiersCloseOnlyTheFirstSeason) {
    EXPECT_EQ(CupKind::bronze().tier(), 1);
    EXPECT_EQ(CupKind::silver().tier(), 2);
    EXPECT_EQ(CupKind::top(1).tier(), 3);
    EXPECT_EQ(CupKind::top(2).tier(), std::nullopt);
    EXPECT_NE(CupKind::top(1), CupKind::top(2));
    // Hashing and equality tell top cups apart by season, so the repeated top(1) collapses and
    // three remain.
    const std::unordered_set<CupKind> cups{CupKind::bronze(), CupKind::top(1), CupKind::top(2), CupKind::top(1)};
    EXPECT_EQ(cups.size(), 3u);
}

TEST(SeasonCups, StagesRunOnAcrossSeasons) {
    const auto& rules = SeasonRules::standard();
    // A cup showdown still belongs to the stage it closes: 4 is in stage 1 and 5 opens stage 2.
    // Numbers below 1 give stage 1.
    const std::pair<std::int64_t, std::int64_t> cases[] = {{1, 1}, {4, 1}, {5, 2}, {12, 3}, {13, 4}, {16, 4},
                                                           {0, 1}, {-9, 1}, {INT64_MIN, 1}};
    for (const auto& [showdown, stage] : cases) EXPECT_EQ(rules.cupStage(showdown), stage) << showdown;
    EXPECT_EQ((SeasonRules{12, {}}).cupStage(13), 2);  // no cup showdowns: one stage per season
}

TEST(SeasonCups, CountsCupsOfWonShowdowns) {
    const auto& rules = SeasonRules::standard();
    // Sixteen wins cover bronze at 4 and 16, silver at 8 and top at 12.
    const std::pair<std::int64_t, CupCounts> cases[] = {
        {11, {1, 1, 0}}, {12, {1, 1, 1}}, {16, {2, 1, 1}}, {24, {2, 2, 2}}, {-5, {0, 0, 0}}, {3, {0, 0, 0}},
    };
    for (const auto& [won, counts] : cases) EXPECT_EQ(rules.cupCounts(won), counts) << won;
    EXPECT_EQ(rules.cupCounts(24).total(), 6);
    // Two cup positions instead of three count no cups at all.
    EXPECT_EQ((SeasonRules{12, {4, 8}}).cupCounts(24), (CupCounts{0, 0, 0}));
    // A cup position far below zero counts without wrapping.
    EXPECT_EQ((SeasonRules{1, {INT64_MIN, 8, 12}}).cupCounts(INT64_MAX).bronze, INT64_MAX);
}

TEST(SeasonRulesCoding, RoundTripsAndRequiresBothKeys) {
    const auto rules = Json::decodeText<SeasonRules>(R"({"showdownsPerSeason":12,"cupShowdowns":[4,8,12],"x":1})");
    EXPECT_EQ(rules, SeasonRules::standard());
    // Keys are written in alphabetical order, and the unknown "x" is gone.
    EXPECT_EQ(Json::encodeText(rules), R"({"cupShowdowns":[4,8,12],"showdownsPerSeason":12})");
    EXPECT_THROW(Json::decodeText<SeasonRules>(R"({"showdownsPerSeason":12})"), Json::DecodeError);
    EXPECT_THROW(Json::decodeText<SeasonRules>(R"({"showdownsPerSeason":1.5,"cupShowdowns":[]})"),
                 Json::DecodeError);
}

TEST(TrophyShelf, RollsCountsUpIntoDecimalGroups) {
    const TrophyRollup rollup(305);
    EXPECT_EQ(rollup.count, 305);
    // A group holds the exponent, its power of ten and the digit; the zero tens of 305 get no
    // group.
    EXPECT_EQ(rollup.groups, (std::vector<TrophyRollup::Group>{{2, 100, 3}, {0, 1, 5}}));
    EXPECT_EQ(TrophyRollup(0).groups.size(), 0u);
    EXPECT_EQ(TrophyRollup(-4).count, 0);
    EXPECT_TRUE(TrophyRollup(-4).groups.empty());
    const TrophyRollup largest(INT64_MAX);  // 9223372036854775807: nineteen places, no overflow
    // The next power, 10^19, does not fit in 64 signed bits.
    EXPECT_EQ(largest.groups.front(), (TrophyRollup::Group{18, 1000000000000000000, 9}));
}

TEST(TrophyShelf, MilestonePlaceIsTheLargestPowerCrossed) {
    struct Case {
        std::int64_t from, to;
        std::optional<std::int64_t> place;
    };
    // A power counts when it is above the start and at most the end: 95 to 105 crosses 100, but 10
    // to 11 crosses nothing. A negative start gives no milestone.
    const Case cases[] = {
        {9, 10, 10},         {99, 100, 100},           {95, 105, 100},
        {10, 11, std::nullopt}, {5, 9, std::nullopt},  {10, 10, std::nullopt},
        {-1, 20, std::nullopt}, {0, INT64_MAX, 1000000000000000000},
    };
    for (const auto& c : cases) EXPECT_EQ(milestonePlace(c.from, c.to), c.place) << c.from << " " << c.to;
}

}  // namespace
}  // namespace RavuzUzov
