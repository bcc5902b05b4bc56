/*
 * Keeps the raw names of the routes in one table, which rawValues exposes to the JSON helpers that
 * convert in both directions.
 */
#include "RacerUI/Shell/RacerRoute.h"

namespace RacerUI {

namespace {
// A new route needs an entry here and one in allRacerRoutes, whose size is written out.
constexpr RavuzUzov::Json::EnumEntry<RacerRoute> kRouteNames[] = {
    {RacerRoute::home, "home"},     {RacerRoute::practice, "practice"}, {RacerRoute::garage, "garage"},
    {RacerRoute::preview, "preview"}, {RacerRoute::race, "race"},       {RacerRoute::result, "result"},
    {RacerRoute::trophies, "trophies"}, {RacerRoute::adult, "adult"},   {RacerRoute::stickers, "stickers"},
};
}  // namespace

// The argument only selects this overload by its type; its value is ignored.
std::span<const RavuzUzov::Json::EnumEntry<RacerRoute>> rawValues(RacerRoute) { return kRouteNames; }

std::optional<RacerRoute> racerRouteFromRaw(std::string_view raw) {
    return RavuzUzov::Json::enumFromRaw<RacerRoute>(raw);
}

std::string_view racerRouteRaw(RacerRoute route) { return RavuzUzov::Json::rawValue(route); }

}  // namespace RacerUI
