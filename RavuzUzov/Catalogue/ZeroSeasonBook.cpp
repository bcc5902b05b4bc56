/*
 * Looks up the machine for a given season and showdown in a book that begins at firstSeason and
 * holds one list per season. Seasons past the end of the book reuse its last list, while earlier
 * ones get nothing. servingSeason and machine each apply that limit themselves, so a change to one
 * must be made in the other for the reported season to match the machine served.
 */
#include "RavuzUzov/Catalogue/ZeroSeasonBook.h"

#include <algorithm>

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

namespace {

// How far a season lies past the book's first; exact for any season at or after it.
std::uint64_t seasonsPastFirst(std::int64_t season, std::int64_t firstSeason) {
    // Unsigned subtraction wraps instead of overflowing, so seasons -5 and 3 are correctly 8
    // apart, and even the two ends of the 64-bit range work. Callers rule out earlier seasons
    // first.
    return static_cast<std::uint64_t>(season) - static_cast<std::uint64_t>(firstSeason);
}

}  // namespace

std::optional<VehicleStatistics> ZeroSeasonBook::ZeroMachine::vehicleStatistics() const {
    // The four numbers are passed on by position, so their order in the JSON matters; any other
    // amount gives none.
    if (statistics.size() != 4) return std::nullopt;
    return VehicleStatistics{statistics[0], statistics[1], statistics[2], statistics[3]};
}

std::optional<std::int64_t> ZeroSeasonBook::servingSeason(std::int64_t season) const {
    // The empty check must come before size() - 1, which would wrap to a huge index.
    if (season < firstSeason || seasons.empty()) return std::nullopt;
    const std::uint64_t last = seasons.size() - 1;
    // With firstSeason 3 and three lists, season 9 is 6 past the first, is held at 2, and is
    // served by season 5.
    const std::uint64_t past = std::min(seasonsPastFirst(season, firstSeason), last);
    // firstSeason + past lies between firstSeason and season, so it fits.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(firstSeason) + past);
}

std::optional<ZeroSeasonBook::ZeroMachine> ZeroSeasonBook::machine(std::int64_t season, std::int64_t showdown) const {
    if (season < firstSeason || seasons.empty()) return std::nullopt;
    const std::uint64_t index = std::min<std::uint64_t>(seasons.size() - 1, seasonsPastFirst(season, firstSeason));
    const auto& list = seasons[index];
    // Showdowns count from 1, so showdown 1 is entry 0, and one beyond this season's list gives
    // none. Unlike the season, it is not held at the last entry.
    if (showdown < 1 || static_cast<std::uint64_t>(showdown) > list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(showdown - 1)];
}

void fromJson(const Json::Reader& r, ZeroSeasonBook::ZeroMachine& out) {
    out.vehicleID = r.get<std::string>("vehicleID");
    out.statistics = r.get<std::vector<double>>("statistics");
}

Json::Value toJson(const ZeroSeasonBook::ZeroMachine& value) {
    return Json::ObjectWriter().put("vehicleID", value.vehicleID).put("statistics", value.statistics).take();
}

void fromJson(const Json::Reader& r, ZeroSeasonBook& out) {
    out.firstSeason = r.get<std::int64_t>("firstSeason");
    out.seasons = r.get<std::vector<std::vector<ZeroSeasonBook::ZeroMachine>>>("seasons");
}

Json::Value toJson(const ZeroSeasonBook& value) {
    return Json::ObjectWriter().put("firstSeason", value.firstSeason).put("seasons", value.seasons).take();
}

}  // namespace RavuzUzov
