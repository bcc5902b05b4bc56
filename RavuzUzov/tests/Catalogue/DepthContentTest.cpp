/*
 * Checks how the depth tables answer questions, from reading their JSON form to picking the rival
 * for a showdown. The tests load one JSON fixture and change only local copies, so no test can
 * affect the next. The season tests follow one chain: a showdown index gives a season, the book
 * and the class starts limit that season, and the book then supplies the machine. Lookups that
 * find nothing come in two kinds, which the tests keep apart: some return an empty optional,
 * others throw a GameRuleError that carries the ID asked for.
 */
#include <gtest/gtest.h>

#include "DepthFixture.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Economy/GameRuleError.h"

using namespace RavuzUzov;

namespace {

// The default of four equal statistics gives a usable machine. A list of three or five values
// would make the rival come back empty, as ZeroRivalFromTheBook shows.
ZeroSeasonBook::ZeroMachine machine(std::string id, std::vector<double> statistics = {50, 50, 50, 50}) {
    return {std::move(id), std::move(statistics)};
}

// A book of `count` seasons from season 2, every machine the standard "speed".
ZeroSeasonBook longBook(int count) {
    ZeroSeasonBook book{2, {}};
    // Twelve machines fill a season, one per showdown. With the first season at 2, a count of 40
    // covers seasons 2 to 41, which is the cap ZeroSeasonWithBookStarts asserts.
    for (int s = 0; s < count; ++s) book.seasons.push_back(std::vector<ZeroSeasonBook::ZeroMachine>(12, machine("speed")));
    return book;
}

// Turns a missing rival into an empty optional, so a comparison fails with a readable message
// instead of dereferencing nothing.
std::optional<std::string> configuration(const std::optional<RaceParticipant>& p) {
    if (!p) return std::nullopt;
    return p->configurationID;
}

}  // namespace

TEST(DepthContent, CodedForm) {
    const auto depth = DepthFixture::load();
    EXPECT_EQ(depth.garage.size(), 12u);
    ASSERT_TRUE(depth.shine.has_value());
    // Equality after a round trip catches a field that is read but not written, or the other way
    // round.
    EXPECT_EQ(Json::decodeText<DepthContent>(Json::encodeText(depth)), depth);

    auto document = Json::parse(DepthFixture::text());
    // An explicit null reads as an absent table, and an unknown key is ignored. When written again
    // the absent table is left out altogether, not written as null, which is why the text is
    // searched for its key.
    document["shine"] = nullptr;
    document["unknownTable"] = 5;
    const auto withoutShine = Json::Reader(document).as<DepthContent>();
    EXPECT_FALSE(withoutShine.shine.has_value());
    EXPECT_NE(withoutShine, depth);
    EXPECT_EQ(Json::encodeText(withoutShine).find("shine"), std::string::npos);

    for (const char* key : {"garage", "buyableClasses", "items", "itemRules", "experience", "seasons", "zeroSeasonBook",
                            "cosmetics", "stickers", "themes"}) {
        // The text is parsed again for each key, so exactly one table is missing at a time. These
        // keys are required, unlike "shine" above.
        auto missing = Json::parse(DepthFixture::text());
        missing.erase(key);
        EXPECT_THROW((void)Json::Reader(missing).as<DepthContent>(), Json::DecodeError) << key;
    }
    auto badClass = Json::parse(DepthFixture::text());
    badClass["buyableClasses"][0] = "rookie";
    EXPECT_THROW((void)Json::Reader(badClass).as<DepthContent>(), Json::DecodeError);
}

TEST(DepthContent, LookupsByKey) {
    auto depth = DepthFixture::load();
    EXPECT_EQ(depth.garageVehicle("pro-speed").vehicleClass, VehicleClass::pro);
    // The ID differs from "speed" only in case, so the lookup is case-sensitive. ADD_FAILURE is
    // reached only if nothing is thrown, and the catch compares the whole error, so an error
    // naming another ID would fail too.
    try {
        (void)depth.garageVehicle("Speed");
        ADD_FAILURE();
    } catch (const GameRuleError& e) {
        EXPECT_EQ(e, GameRuleError::unknownVehicle("Speed"));
    }
    // A copy of the second theme is retagged as space and put last. The lookup must still return
    // entry 0, so the first entry for a theme wins. With no entries it returns an empty optional
    // and does not throw.
    auto second = depth.themes[1];
    second.theme = RacerTheme::space;
    depth.themes.push_back(second);
    EXPECT_EQ(depth.themePresentation(RacerTheme::space), depth.themes[0]);
    depth.themes.clear();
    EXPECT_EQ(depth.themePresentation(RacerTheme::street), std::nullopt);

    // Being buyable depends on the vehicle's class being in this list. Entry 0 is a standard
    // vehicle and entry 4 belongs to another class.
    depth.buyableClasses = {VehicleClass::standard};
    EXPECT_TRUE(depth.isBuyable(depth.garage[0]));
    EXPECT_FALSE(depth.isBuyable(depth.garage[4]));
}

TEST(DepthContent, ZeroExperience) {
    auto depth = DepthFixture::load();
    // A showdown index below 0 counts as 0, and 13 finished showdowns at 10 points give 130. The
    // level is then read from that experience, so the two can't disagree.
    depth.experience.zeroPerShowdown = 10;
    EXPECT_EQ(depth.zeroExperience(-7), 0);
    EXPECT_EQ(depth.zeroExperience(13), 130);
    EXPECT_EQ(depth.zeroLevel(13), depth.experience.level(130));
    // With ten showdowns a season, index 13 is season 2, showdown 4. The experience formula still
    // counts twelve for a past season: 12 + 3 = 15 showdowns, times 10, gives 150.
    depth.seasons.showdownsPerSeason = 10;
    EXPECT_EQ(depth.zeroExperience(13), 150);  // twelve a season, whatever the rules say
    depth.seasons.showdownsPerSeason = 12;
    // A product too large for 64 bits stops at INT64_MAX instead of wrapping. A negative rate ends
    // at the same value, so the sign of the rate does not choose the limit.
    depth.experience.zeroPerShowdown = 2;
    EXPECT_EQ(depth.zeroExperience(INT64_MAX), INT64_MAX);
    depth.experience.zeroPerShowdown = -3;
    EXPECT_EQ(depth.zeroExperience(INT64_MAX), INT64_MAX);

    ExperienceRules rules;
    rules.zeroPerShowdown = 10;
    // This overload takes a season and a showdown, both counted from 1: (2 − 1) × 12 + (2 − 1) =
    // 13 showdowns, so 130 points. Values below 1 give 0.
    EXPECT_EQ(zeroExperience(rules, 2, 2), 130);
    EXPECT_EQ(zeroExperience(rules, -4, 0), 0);
    EXPECT_EQ(zeroExperience(rules, INT64_MAX, 1), INT64_MAX);

    const SeasonRules standard{12, {4, 8, 12}};
    // The index counts from 0 while season and showdown count from 1. Index 11 is therefore the
    // last showdown of season 1, index 13 the second of season 2, and a negative index is treated
    // as the very first.
    EXPECT_EQ(position(standard, -5), (SeasonPosition{1, 1}));
    EXPECT_EQ(position(standard, 13), (SeasonPosition{2, 2}));
    EXPECT_EQ(position(standard, 11), (SeasonPosition{1, 12}));
}

TEST(DepthContent, SeasonBookCap) {
    auto depth = DepthFixture::load();
    // The cap is a season number, not a count: the book starts at season 2 and its last usable
    // season is 3. A season before the book has no answer, and a later one falls back to the cap.
    EXPECT_EQ(depth.seasonBookCap(), 3);
    EXPECT_EQ(depth.bookSeason(1), std::nullopt);
    EXPECT_EQ(depth.bookSeason(2), 2);
    EXPECT_EQ(depth.bookSeason(9), 3);

    // A second season with a legend machine while legend is not buyable.
    auto legendLater = depth;
    legendLater.buyableClasses = {VehicleClass::standard, VehicleClass::pro};
    // Index 1 is season 3. One machine that can't be bought stops the cap just before its season,
    // so season 2 remains usable.
    legendLater.zeroSeasonBook.seasons[1][5].vehicleID = "legend-speed";
    EXPECT_EQ(legendLater.seasonBookCap(), 2);

    // A first season naming a vehicle the garage does not hold.
    auto unknown = depth;
    // When the first book season already fails, the cap is 1, the season before the book. Index 30
    // would be season 3, but zeroSeason gives 1 and neither rival lookup finds a machine.
    unknown.zeroSeasonBook.seasons[0][0].vehicleID = "hover";
    EXPECT_EQ(unknown.seasonBookCap(), 1);
    EXPECT_EQ(unknown.zeroSeason(30, std::nullopt, std::nullopt), 1);
    EXPECT_EQ(unknown.zeroRival(30, std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(unknown.bookRival(30), std::nullopt);

    // The first vehicle of a repeated ID gives the class.
    auto repeated = depth;
    repeated.buyableClasses = {VehicleClass::standard};
    // The copy comes from a class other than standard and goes in front, so "speed" now resolves
    // to a class that isn't buyable here.
    auto copy = repeated.garage[4];
    copy.id = "speed";
    repeated.garage.insert(repeated.garage.begin(), copy);
    EXPECT_EQ(repeated.seasonBookCap(), 1);

    auto empty = depth;
    empty.zeroSeasonBook.seasons.push_back({});
    EXPECT_EQ(empty.seasonBookCap(), 4);  // a season without machines passes
}

TEST(DepthContent, ZeroSeasonWithBookStarts) {
    auto depth = DepthFixture::load();
    depth.zeroSeasonBook = longBook(40);
    ASSERT_EQ(depth.seasonBookCap(), 41);
    using O = std::optional<std::int64_t>;
    // Three limits compete and the lowest wins. The index gives index div 12 + 1. Pro allows
    // (index − pro start) div 12 + 5, or just 5 without a start; legend works the same way with
    // 25. For index 480, pro start 0 and legend start 480 these are 41, 45 and 25, so the answer
    // is 25. An unbuyable class drops its limit.
    struct Case {
        std::vector<VehicleClass> buyable;
        std::int64_t index;
        O pro;
        O legend;
        O season;
    };
    const auto all = std::vector<VehicleClass>{VehicleClass::standard, VehicleClass::pro, VehicleClass::legend};
    const auto standardOnly = std::vector<VehicleClass>{VehicleClass::standard};
    const auto noLegend = std::vector<VehicleClass>{VehicleClass::standard, VehicleClass::pro};
    const Case cases[] = {
        {all, 0, {}, {}, std::nullopt},   // season 1 is before the book
        {all, 11, {}, {}, std::nullopt},
        {all, 12, {}, {}, 2},
        {all, 200, {}, {}, 5},
        {all, 200, 100, {}, 13},          // (200 − 100) div 12 + 5
        {all, 200, 100, 0, 13},
        {all, 200, 500, {}, 5},           // a start past the index counts as the index
        {all, 200, -40, 0, 17},           // a negative start counts as 0
        {all, 480, 0, 0, 41},             // capped by the book
        {all, 480, 0, 480, 25},
        {standardOnly, 200, 500, 500, 17},  // no pro or legend limit without those classes
        {noLegend, 480, 0, 480, 41},
    };
    for (const auto& c : cases) {
        depth.buyableClasses = c.buyable;
        EXPECT_EQ(depth.zeroSeason(c.index, c.pro, c.legend), c.season) << c.index;
    }
    // The machine shown is the machine raced: the season follows the starts.
    depth.buyableClasses = all;
    // The same index gives three machines: 13 with a pro start of 100, 5 with no start, and 17
    // from bookRival, which takes no starts and so applies no class limit.
    EXPECT_EQ(configuration(depth.zeroRival(200, 100, std::nullopt)), "season-13");
    EXPECT_EQ(configuration(depth.zeroRival(200, std::nullopt, std::nullopt)), "season-5");
    EXPECT_EQ(configuration(depth.bookRival(200)), "season-17");
}

TEST(DepthContent, ZeroRivalFromTheBook) {
    const auto depth = DepthFixture::load();
    // Index 12 is the first showdown of season 2, so this is the book's first machine. The
    // configuration ID is built from the season, and modifiers and level stay unset.
    const auto first = depth.zeroRival(12, 0, 0);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->vehicleID, "balanced");
    EXPECT_EQ(first->configurationID, "season-2");
    EXPECT_EQ(first->version, 1);
    EXPECT_EQ(first->statistics, (VehicleStatistics{50, 50, 50, 50}));
    EXPECT_FALSE(first->modifiers || first->level);

    // Past the last season: the last season's machine for the same showdown, named after it.
    const auto late = depth.zeroRival(12 * 9 + 3, 0, 0);
    ASSERT_TRUE(late.has_value());
    EXPECT_EQ(late->configurationID, "season-3");
    EXPECT_EQ(late->vehicleID, "pro-rugged");
    EXPECT_EQ(late->statistics.acceleration, 73);

    auto broken = depth;
    // Entry [0][1] is season 2, showdown 2, reached by index 13. Both too few and too many
    // statistics leave the rival empty, as do showdown 13, a season before the book and a book
    // without seasons.
    broken.zeroSeasonBook.seasons[0][1].statistics = {1, 2, 3};
    EXPECT_EQ(broken.zeroRival(13, 0, 0), std::nullopt);
    broken.zeroSeasonBook.seasons[0][1].statistics = {1, 2, 3, 4, 5};
    EXPECT_EQ(participant(broken.zeroSeasonBook, 2, 2), std::nullopt);
    EXPECT_EQ(participant(broken.zeroSeasonBook, 2, 13), std::nullopt);
    EXPECT_EQ(participant(broken.zeroSeasonBook, 1, 1), std::nullopt);
    EXPECT_EQ(participant(ZeroSeasonBook{2, {}}, 2, 1), std::nullopt);
}

TEST(DepthContent, OpenClassesAndLevels) {
    auto depth = DepthFixture::load();
    const auto& standard = depth.garageVehicle("speed");
    // The threshold is 12, the first index of season 2. Below it only three levels of a standard
    // vehicle are open; from there the Turbo stage adds levels 4 and 5.
    EXPECT_EQ(depth.openLevelCount(standard, 11), 3);
    EXPECT_EQ(depth.openLevelCount(standard, 12), 5);
    EXPECT_FALSE(depth.hasGoldCup(11));
    EXPECT_TRUE(depth.hasGoldCup(12));

    OwnedLevels owned;
    // Pro opens when the four standard vehicles have all statistics at level 5. A single statistic
    // at 4 keeps it shut.
    for (const char* id : {"balanced", "speed", "handling", "rugged"}) owned[id] = {5, 5, 5, 5};
    EXPECT_TRUE(depth.isClassOpen(VehicleClass::standard, {}));
    EXPECT_TRUE(depth.isClassOpen(VehicleClass::pro, owned));
    EXPECT_FALSE(depth.isClassOpen(VehicleClass::legend, owned));

    auto almost = owned;
    almost["rugged"].ruggedness = 4;
    EXPECT_FALSE(depth.isClassOpen(VehicleClass::pro, almost));

    // The class below must be complete in the garage as well as in the player's levels. A fifth
    // standard vehicle without levels keeps pro shut, and so does a garage with only three, even
    // though those three are full.
    auto fifth = depth;
    auto extra = fifth.garage[0];
    extra.id = "balanced-two";
    fifth.garage.push_back(extra);
    EXPECT_FALSE(fifth.isClassOpen(VehicleClass::pro, owned));
    auto third = depth;
    third.garage.erase(third.garage.begin());
    EXPECT_FALSE(third.isClassOpen(VehicleClass::pro, owned));

    auto everything = owned;
    for (const char* id : {"pro-balanced", "pro-speed", "pro-handling", "pro-rugged"}) everything[id] = {5, 5, 5, 5};
    EXPECT_TRUE(depth.isClassOpen(VehicleClass::legend, everything));
    // Buyable classes come first: full levels don't open a class missing from the list, and with
    // an empty list even standard is shut.
    depth.buyableClasses = {VehicleClass::standard, VehicleClass::pro};
    EXPECT_FALSE(depth.isClassOpen(VehicleClass::legend, everything));
    depth.buyableClasses = {};
    EXPECT_FALSE(depth.isClassOpen(VehicleClass::standard, {}));
}

TEST(DepthContent, ClassAndTurboProgress) {
    const auto depth = DepthFixture::load();
    EXPECT_EQ(depth.classLevelProgress(VehicleClass::pro, {}), (DepthContent::LevelProgress{0, 80}));
    // The goal is 4 vehicles × 4 statistics × 5 levels = 80. Standard has 5 + 4 + 1 + 0 from speed
    // and 12 from rugged, so 22. "hover" is not in the garage and adds nothing, and the 9 of
    // pro-speed counts as 5.
    const OwnedLevels owned = {{"speed", {5, 4, 1, 0}}, {"rugged", {3, 3, 3, 3}}, {"hover", {5, 5, 5, 5}},
                               {"pro-speed", {9, 0, 0, 0}}};
    EXPECT_EQ(depth.classLevelProgress(VehicleClass::standard, owned), (DepthContent::LevelProgress{22, 80}));
    EXPECT_EQ(depth.classLevelProgress(VehicleClass::pro, owned), (DepthContent::LevelProgress{5, 80}));
    // Turbo levels are 4 and 5 of a standard vehicle (400 and 500 points).
    EXPECT_EQ(depth.turboProgress(owned), (DepthContent::TurboProgress{3, 400 + 500 + 400}));
    EXPECT_EQ(depth.turboProgress({{"speed", {0, 0, 0, 0}}}), (DepthContent::TurboProgress{0, 0}));
}

TEST(DepthContent, RaceItems) {
    auto depth = DepthFixture::load();
    EXPECT_EQ(depth.item("grip")->kind, RaceItemKind::race);
    EXPECT_EQ(depth.item("Grip"), std::nullopt);
    try {
        (void)depth.requireItem("rocket");
        ADD_FAILURE();
    } catch (const GameRuleError& e) {
        EXPECT_EQ(e, GameRuleError::unknownItem("rocket"));
    }
    // Below the first experience step is level 1; slots open at one completed win.
    EXPECT_EQ(depth.itemSlots(0, 0), 0);
    EXPECT_EQ(depth.itemSlots(0, 1), 1);
    EXPECT_EQ(depth.itemSlots(depth.experience.levelStart(5), 1), 2);

    // The list repeats "grip" and contains "rocket", which requireItem refuses but the sum skips.
    // The reversed list must give an exactly equal result, so the order of selection may not
    // influence the floating-point sum.
    const std::vector<std::string> ids = {"grip", "nitro", "grip", "rocket", "spares"};
    const auto sum = depth.itemModifiers(ids);
    EXPECT_EQ(sum.player.launch, 0.05);
    EXPECT_EQ(sum.player.corner, 0.2);
    EXPECT_EQ(sum.rival.launch, -0.01);
    const std::vector<std::string> reversed(ids.rbegin(), ids.rend());
    EXPECT_EQ(depth.itemModifiers(reversed), sum);
    EXPECT_EQ(depth.itemModifiers({}), DepthContent::ItemModifiers{});
    // A selected item counts whatever its kind.
    depth.items[2].player.floor = 0.01;
    EXPECT_EQ(depth.itemModifiers(ids).player.floor, 0.01);

    // Two items with one ID: the lookup gives the first, the sum takes both.
    auto twice = depth.items[0];
    twice.player.launch = 0.1;
    depth.items.push_back(twice);
    EXPECT_EQ(depth.item("nitro")->player.launch, 0.05);
    const std::vector<std::string> nitro = {"nitro"};
    // The expected value is written as a sum because 0.05 + 0.1 in doubles is not the same number
    // as the literal 0.15, and EXPECT_EQ compares exactly.
    EXPECT_EQ(depth.itemModifiers(nitro).player.launch, 0.05 + 0.1);
}

TEST(DepthContent, Cosmetics) {
    auto depth = DepthFixture::load();
    EXPECT_EQ(depth.cosmetic("badge-star")->slot, CosmeticSlot::badge);
    EXPECT_EQ(depth.cosmetic("badge"), std::nullopt);
    EXPECT_EQ(depth.requireCosmetic("paint-red").id, "paint-red");
    // The first ID exists but has no price, the second doesn't exist. Both give the same
    // unknownItem error, so a cosmetic that can't be bought looks like one that isn't there.
    for (const char* id : {"sticker.wins-5", "nothing"}) {
        try {
            (void)depth.requireCosmetic(id);
            ADD_FAILURE() << id;
        } catch (const GameRuleError& e) {
            EXPECT_EQ(e, GameRuleError::unknownItem(id));
        }
    }
    depth.cosmetics[0].pricePoints = 0;
    EXPECT_THROW((void)depth.requireCosmetic("paint-red"), GameRuleError);
    // The unpriced sticker reward is a decal, yet the list for that slot is empty: cosmeticsIn
    // leaves out what has no price.
    EXPECT_TRUE(depth.cosmeticsIn(CosmeticSlot::decal).empty());
    ASSERT_EQ(depth.cosmeticsIn(CosmeticSlot::badge).size(), 1u);
    EXPECT_TRUE(depth.cosmeticsIn(CosmeticSlot::glow).empty());
}

TEST(DepthContent, StickerForEarnedID) {
    auto depth = DepthFixture::load();
    // A ladder's earned ID is the sticker ID, a hyphen and the rung. A sticker with a single rung
    // is stored under its bare ID, so adding "-1" to it finds nothing.
    EXPECT_EQ(depth.sticker("wins-5")->rung, 5);
    EXPECT_EQ(depth.sticker("wins-5")->sticker.id, "wins");
    EXPECT_EQ(depth.sticker("first-race")->rung, 1);
    EXPECT_EQ(depth.sticker("first-race-1"), std::nullopt);
    EXPECT_EQ(depth.sticker("laps-3"), std::nullopt);
    // The first claim in catalogue order wins.
    StickerDefinition clash = depth.stickers[1];
    clash.id = "wins-5";
    depth.stickers.push_back(clash);
    EXPECT_EQ(depth.sticker("wins-5")->sticker.id, "wins");
    depth.stickers.clear();
    EXPECT_EQ(depth.sticker("wins-5"), std::nullopt);
}
