/*
 * Checks the names and looks a theme gives to seasons, and the JSON form of the theme tables.
 * Season numbers come straight from the caller, so the tests cover zero, negative and extreme
 * 64-bit values as well as short or empty lists. The JSON test separates optional tables, which
 * may be null or absent, from values that must be readable.
 */
#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/DepthThemePresentation.h"

using namespace RavuzUzov;

namespace {

// Sets only what the season lookups read; the remaining fields keep their defaults.
DepthThemePresentation presentation(std::vector<std::string> topCups, std::vector<std::string> looks) {
    DepthThemePresentation p;
    p.topCupNames = std::move(topCups);
    p.championCupName = "Champion";
    p.looks = std::move(looks);
    return p;
}

}  // namespace

TEST(DepthThemePresentation, TopCupNames) {
    const auto three = presentation({"One", "Two", "Three"}, {});
    const std::pair<std::int64_t, const char*> cases[] = {
        {1, "One"}, {2, "Two"}, {3, "Three"}, {4, "Champion"}, {99, "Champion"}, {0, "Champion"},
        {-1, "Champion"}, {INT64_MIN, "Champion"}};
    // Season 1 takes the first name. Past the end of the list, and for zero or negative seasons,
    // the champion name is used, so no season indexes outside the list.
    for (const auto& [season, name] : cases) EXPECT_EQ(three.topCupName(season), name) << season;
    EXPECT_EQ(presentation({}, {}).topCupName(1), "Champion");
}

TEST(DepthThemePresentation, SeasonLooksCycleAfterTheFirst) {
    const auto four = presentation({}, {"a", "b", "c", "d"});
    std::string walked;
    // The first look appears once and the others repeat: from season 2 the index is 1 + (season −
    // 2) mod 3. Season 8 gives 1 + 0, which is "b".
    for (std::int64_t s = 1; s <= 8; ++s) walked += four.look(s);
    EXPECT_EQ(walked, "abcdbcdb");
    EXPECT_EQ(four.look(0), "a");
    EXPECT_EQ(four.look(INT64_MIN), "a");
    EXPECT_EQ(four.look(INT64_MAX), four.look(2 + (INT64_MAX - 2) % 3));
    const auto two = presentation({}, {"a", "b"});
    EXPECT_EQ(two.look(1) + two.look(2) + two.look(9), "abb");
    // With one look there is nothing to cycle through, so the divisor in the formula would be 0;
    // the single look is returned instead. An empty list gives an empty string.
    EXPECT_EQ(presentation({}, {"x"}).look(5), "x");
    EXPECT_EQ(presentation({}, {}).look(1), "");
}

TEST(DepthThemePresentation, CodedForm) {
    const auto text = R"({"theme":"street","vehicleNames":{"speed":"Zip"},"itemNames":{},"bronzeCupName":"B",
        "silverCupName":"S","topCupNames":["T"],"championCupName":"C","looks":["a","b"],"cosmeticNames":null})";
    const auto p = Json::decodeText<DepthThemePresentation>(text);
    EXPECT_EQ(p.theme, RacerTheme::street);
    EXPECT_EQ(p.vehicleNames.at("speed"), "Zip");
    // One table was null in the text and the other not mentioned; both read as absent, and neither
    // key is written back.
    EXPECT_FALSE(p.cosmeticNames || p.slotNames);
    const auto written = Json::encodeText(p);
    EXPECT_EQ(written.find("cosmeticNames"), std::string::npos);
    EXPECT_EQ(written.find("slotNames"), std::string::npos);
    EXPECT_EQ(Json::decodeText<DepthThemePresentation>(written), p);

    auto named = p;
    named.slotNames = TextMap{{"paint", "Paint"}};
    EXPECT_EQ(Json::decodeText<DepthThemePresentation>(Json::encodeText(named)), named);
    EXPECT_NE(named, p);

    EXPECT_THROW(Json::decodeText<DepthThemePresentation>(
                     R"({"theme":"moon","vehicleNames":{},"itemNames":{},"bronzeCupName":"B","silverCupName":"S",
                         "topCupNames":[],"championCupName":"C","looks":[]})"),
                 Json::DecodeError);
    // The theme is valid here, so the error comes from the null inside the name map: a null is
    // accepted for an optional table but not for a name.
    EXPECT_THROW(Json::decodeText<DepthThemePresentation>(
                     R"({"theme":"space","vehicleNames":{"a":null},"itemNames":{},"bronzeCupName":"B","silverCupName":"S",
                         "topCupNames":[],"championCupName":"C","looks":[]})"),
                 Json::DecodeError);
}
