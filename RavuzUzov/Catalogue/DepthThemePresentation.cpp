/*
 * Picks an edition's cup name and course look for a season, and converts the presentation to and
 * from JSON. Both lookups fall back to a default for seasons outside their lists, so callers
 * needn't check the range. The two optional name maps stay absent through reading and writing.
 */
#include "RavuzUzov/Catalogue/DepthThemePresentation.h"

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

std::string DepthThemePresentation::topCupName(std::int64_t forSeason) const {
    // Compare before subtracting so the lowest season number cannot wrap.
    if (forSeason >= 1 && static_cast<std::uint64_t>(forSeason - 1) < topCupNames.size()) {
        return topCupNames[static_cast<std::size_t>(forSeason - 1)];
    }
    return championCupName;
}

std::string DepthThemePresentation::look(std::int64_t forSeason) const {
    const auto n = static_cast<std::int64_t>(looks.size());
    if (n >= 2 && forSeason >= 2) {
        // The leading 1 keeps the first look out of the cycle. With 4 looks, seasons 2, 3 and 4
        // give indexes 1, 2 and 3, and season 5 returns to 1.
        return looks[static_cast<std::size_t>(1 + (forSeason - 2) % (n - 1))];
    }
    // Serves season 1 and below, and every season when there is just one look.
    if (n >= 1) return looks[0];
    return {};
}

void fromJson(const Json::Reader& r, DepthThemePresentation& out) {
    out.theme = r.get<RacerTheme>("theme");
    out.vehicleNames = readTextMap(r.field("vehicleNames"));
    out.itemNames = readTextMap(r.field("itemNames"));
    out.bronzeCupName = r.get<std::string>("bronzeCupName");
    out.silverCupName = r.get<std::string>("silverCupName");
    out.topCupNames = r.get<std::vector<std::string>>("topCupNames");
    out.championCupName = r.get<std::string>("championCupName");
    out.looks = r.get<std::vector<std::string>>("looks");
    // Clears names left from earlier use of the object when the field is absent.
    out.cosmeticNames.reset();
    if (const auto names = r.optionalField("cosmeticNames")) out.cosmeticNames = readTextMap(*names);
    out.slotNames.reset();
    if (const auto names = r.optionalField("slotNames")) out.slotNames = readTextMap(*names);
}

Json::Value toJson(const DepthThemePresentation& v) {
    Json::ObjectWriter writer;
    writer.put("theme", v.theme)
        .putValue("vehicleNames", textMapValue(v.vehicleNames))
        .putValue("itemNames", textMapValue(v.itemNames))
        .put("bronzeCupName", v.bronzeCupName)
        .put("silverCupName", v.silverCupName)
        .put("topCupNames", v.topCupNames)
        .put("championCupName", v.championCupName)
        .put("looks", v.looks);
    if (v.cosmeticNames) writer.putValue("cosmeticNames", textMapValue(*v.cosmeticNames));
    if (v.slotNames) writer.putValue("slotNames", textMapValue(*v.slotNames));
    return writer.take();
}

}  // namespace RavuzUzov
