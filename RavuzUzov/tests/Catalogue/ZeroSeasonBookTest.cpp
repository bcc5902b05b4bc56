/*
 * Checks how a season number and a showdown number find one of Zero's machines, and how the book
 * is read from and written to JSON. A season past the end is served by the last one listed, while
 * a season before the first has no machine. The lookups run on a small book built in memory.
 */
#include "RavuzUzov/Catalogue/ZeroSeasonBook.h"

#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {
namespace {

ZeroSeasonBook::ZeroMachine machine(std::string id, std::vector<double> statistics = {40, 41, 42, 43}) {
    return {std::move(id), std::move(statistics)};
}

// Starts at season 2 with three seasons of twelve machines each.
ZeroSeasonBook threeSeasons() {
    ZeroSeasonBook book{2, {}};
    for (int season = 2; season <= 4; ++season) {
        std::vector<ZeroSeasonBook::ZeroMachine> list;
        for (int showdown = 1; showdown <= 12; ++showdown) {
            // Each ID names its season and showdown, so a lookup result shows which entry was
            // picked: s4-1 for season 9 means season 4 served it.
            list.push_back(machine("s" + std::to_string(season) + "-" + std::to_string(showdown)));
        }
        book.seasons.push_back(list);
    }
    return book;
}

TEST(ZeroSeasonBook, LastSeasonServesEveryLaterSeason) {
    const auto book = threeSeasons();
    const std::pair<std::int64_t, std::optional<std::int64_t>> cases[] = {
        {1, std::nullopt}, {2, 2}, {4, 4}, {9, 4}, {INT64_MAX, 4}, {INT64_MIN, std::nullopt}};
    for (const auto& [season, serving] : cases) EXPECT_EQ(book.servingSeason(season), serving) << season;

    // Showdowns count from 1, so 12 is the last entry and both 0 and 13 find nothing.
    EXPECT_EQ(book.machine(9, 1)->vehicleID, "s4-1");
    EXPECT_EQ(book.machine(3, 12)->vehicleID, "s3-12");
    EXPECT_EQ(book.machine(2, 0), std::nullopt);
    EXPECT_EQ(book.machine(2, 13), std::nullopt);
    EXPECT_EQ(book.machine(1, 1), std::nullopt);

    const ZeroSeasonBook empty{2, {}};
    EXPECT_EQ(empty.servingSeason(5), std::nullopt);
    EXPECT_EQ(empty.machine(5, 1), std::nullopt);

    // Extreme season numbers do not overflow the distance to the first season.
    const ZeroSeasonBook early{INT64_MIN, {{machine("a")}}};
    // The distance here is 2^64 - 1, which no int64_t can hold, so a plain signed subtraction
    // would be undefined.
    EXPECT_EQ(early.servingSeason(INT64_MAX), INT64_MIN);
    EXPECT_EQ(early.machine(INT64_MAX, 1)->vehicleID, "a");
}

TEST(ZeroSeasonBook, MachineStatisticsNeedExactlyFourNumbers) {
    EXPECT_EQ(machine("x").vehicleStatistics(), (VehicleStatistics{40, 41, 42, 43}));
    // A wrong count gives no statistics at all; the list is neither padded nor cut.
    EXPECT_EQ(machine("x", {1, 2, 3}).vehicleStatistics(), std::nullopt);
    EXPECT_EQ(machine("x", {1, 2, 3, 4, 5}).vehicleStatistics(), std::nullopt);
}

TEST(ZeroSeasonBookCoding, RoundTrips) {
    // Decoding accepts a season without machines and keeps fractions such as 41.5.
    const auto book = Json::decodeText<ZeroSeasonBook>(
        R"({"firstSeason":2,"seasons":[[{"vehicleID":"speed","statistics":[40,41.5,42,43]}],[]]})");
    ASSERT_EQ(book.seasons.size(), 2u);
    EXPECT_EQ(book.seasons[0][0], machine("speed", {40, 41.5, 42, 43}));
    EXPECT_EQ(Json::decodeText<ZeroSeasonBook>(Json::encodeText(book)), book);
    EXPECT_THROW(Json::decodeText<ZeroSeasonBook>(R"({"firstSeason":2})"), Json::DecodeError);
    EXPECT_THROW(Json::decodeText<ZeroSeasonBook>(R"({"firstSeason":2,"seasons":[[{"vehicleID":"a"}]]})"),
                 Json::DecodeError);
}

}  // namespace
}  // namespace RavuzUzov
