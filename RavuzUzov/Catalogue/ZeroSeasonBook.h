#pragma once
// Zarov Edur's season book: the machine he drives in each showdown of each season, from
// the book's first season on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Race/RaceRecords.h"

namespace RavuzUzov {

// A rival whose configuration ID starts with this is one of the book's machines.
inline constexpr std::string_view seasonIDPrefix = "season-";

struct ZeroSeasonBook {
    struct ZeroMachine {
        std::string vehicleID;
        std::vector<double> statistics;  // speed, acceleration, handling, ruggedness

        // The four numbers as statistics; none unless there are exactly four.
        std::optional<VehicleStatistics> vehicleStatistics() const;

        friend bool operator==(const ZeroMachine&, const ZeroMachine&) = default;
    };

    std::int64_t firstSeason = 0;                  // the season the first list serves
    std::vector<std::vector<ZeroMachine>> seasons;  // one list per season, one machine per showdown

    // The book season that serves a season: the last one stands in for every later season.
    std::optional<std::int64_t> servingSeason(std::int64_t season) const;
    // The machine of a showdown (from 1) of a season; none outside the book or the season.
    std::optional<ZeroMachine> machine(std::int64_t season, std::int64_t showdown) const;

    friend bool operator==(const ZeroSeasonBook&, const ZeroSeasonBook&) = default;
};

void fromJson(const Json::Reader& r, ZeroSeasonBook::ZeroMachine& out);
Json::Value toJson(const ZeroSeasonBook::ZeroMachine& value);
void fromJson(const Json::Reader& r, ZeroSeasonBook& out);
Json::Value toJson(const ZeroSeasonBook& value);

}  // namespace RavuzUzov
