#pragma once
// The screen the root view shows. Each raw value is the case name; a route is identified
// by its raw value.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerUI {

enum class RacerRoute { home, practice, garage, preview, race, result, trophies, adult, stickers };

inline constexpr std::array<RacerRoute, 9> allRacerRoutes{
    RacerRoute::home,   RacerRoute::practice, RacerRoute::garage, RacerRoute::preview,  RacerRoute::race,
    RacerRoute::result, RacerRoute::trophies, RacerRoute::adult,  RacerRoute::stickers};

std::span<const RavuzUzov::Json::EnumEntry<RacerRoute>> rawValues(RacerRoute);

// The route whose raw value is exactly `raw` (letter case counts), or none.
std::optional<RacerRoute> racerRouteFromRaw(std::string_view raw);
std::string_view racerRouteRaw(RacerRoute route);

}  // namespace RacerUI
