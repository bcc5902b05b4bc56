/*
 * Checks which course styles a race item helps on, how many item slots a racer has, and the JSON
 * form of both types. An absent helps list and an empty one mean opposite things, so the coding
 * tests keep them apart.
 */
#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/RaceItem.h"

using namespace RavuzUzov;

TEST(RaceItem, HelpsOnCourseStyles) {
    RaceItem item;
    item.kind = RaceItemKind::race;
    // No list means the item helps everywhere; an empty list means nowhere.
    EXPECT_TRUE(item.helpsOn(CourseStyle::rough));
    item.helps = std::vector<CourseStyle>{};
    EXPECT_FALSE(item.helpsOn(CourseStyle::rough));
    item.helps = std::vector<CourseStyle>{CourseStyle::turns};
    EXPECT_TRUE(item.helpsOn(CourseStyle::turns));
    EXPECT_FALSE(item.helpsOn(CourseStyle::clear));
    // The kind is decisive: a camera item helps on no style, even one in its list.
    item.kind = RaceItemKind::camera;
    EXPECT_FALSE(item.helpsOn(CourseStyle::turns));
    EXPECT_FALSE(item.isRaceKind());
}

TEST(ItemRules, SlotSteps) {
    const ItemRules rules{3, 3, {{1, 1}, {4, 2}, {8, 3}}};
    struct Case {
        std::int64_t level;
        std::int64_t wins;
        std::int64_t slots;
    };
    // The second rule number is the wins needed, and both conditions must hold: level 50 with 2
    // wins gives 0 slots. Level 7 has reached step 4 but not 8, so it gives 2.
    const Case cases[] = {{1, 2, 0}, {50, 2, 0}, {1, 3, 1}, {3, 3, 1}, {4, 3, 2}, {7, 9, 2}, {8, 3, 3}, {900, 3, 3}, {0, 3, 0}};
    for (const auto& c : cases) EXPECT_EQ(rules.slotCount(c.level, c.wins), c.slots) << c.level << " " << c.wins;
    // Searched from the last step: an out-of-order last step that qualifies wins.
    const ItemRules unordered{3, 0, {{5, 2}, {1, 1}}};
    // Level 7 meets both steps; the last one is tried first, giving 1 rather than 2.
    EXPECT_EQ(unordered.slotCount(7, 0), 1);
    EXPECT_EQ((ItemRules{3, 0, {}}).slotCount(7, 0), 0);
}

TEST(RaceItem, CodedForm) {
    // The unknown key "other" is ignored.
    const auto text = R"({"id":"grip","kind":"race","pricePoints":200,"words":"w","player":{"launch":0,"corner":0.2,"rough":0,"floor":0,"straight":0},
        "rival":{"launch":-0.01,"corner":0,"rough":0,"floor":0,"straight":0},"helps":["turns","mixed"],"other":1})";
    const auto item = Json::decodeText<RaceItem>(text);
    EXPECT_EQ(item.player.corner, 0.2);
    EXPECT_EQ(item.helps, (std::vector<CourseStyle>{CourseStyle::turns, CourseStyle::mixed}));
    EXPECT_EQ(Json::decodeText<RaceItem>(Json::encodeText(item)), item);
    auto noHelps = item;
    noHelps.helps.reset();
    // An absent list must leave no key, or it could be read back as an empty one.
    EXPECT_EQ(Json::encodeText(noHelps).find("helps"), std::string::npos);
    EXPECT_NE(noHelps, item);
    auto empty = item;
    empty.helps = std::vector<CourseStyle>{};
    EXPECT_NE(empty, noHelps);
    EXPECT_THROW(Json::decodeText<RaceItem>(R"({"id":"x","kind":"boost","pricePoints":1,"words":"w","player":{},"rival":{}})"),
                 Json::DecodeError);
    EXPECT_THROW(Json::decodeText<RaceItem>(R"({"id":"x","kind":"race","pricePoints":1,"words":"w","player":{},"rival":{},"helps":["muddy"]})"),
                 Json::DecodeError);
    const ItemRules rules{3, 1, {{1, 1}}};
    EXPECT_EQ(Json::decodeText<ItemRules>(Json::encodeText(rules)), rules);
}
