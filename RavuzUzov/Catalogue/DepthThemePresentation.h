#pragma once
// One edition's words for the depth tables: vehicles, items, cups, cosmetics, slots and
// the season looks of the courses.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RavuzUzov/Catalogue/TextMap.h"

namespace RavuzUzov {

struct DepthThemePresentation {
    RacerTheme theme = RacerTheme::street;
    TextMap vehicleNames;
    TextMap itemNames;
    std::string bronzeCupName;
    std::string silverCupName;
    std::vector<std::string> topCupNames;
    std::string championCupName;
    std::vector<std::string> looks;
    std::optional<TextMap> cosmeticNames;
    std::optional<TextMap> slotNames;

    // Seasons count from 1; past the listed names the champion cup's name.
    std::string topCupName(std::int64_t forSeason) const;
    // Season 1 has the first look; later seasons cycle through the others.
    std::string look(std::int64_t forSeason) const;

    friend bool operator==(const DepthThemePresentation&, const DepthThemePresentation&) = default;
};

void fromJson(const Json::Reader& r, DepthThemePresentation& out);
Json::Value toJson(const DepthThemePresentation& v);

}  // namespace RavuzUzov
