/*
 * Decides on which course styles an item helps and how many slots a racer may fill, and maps items
 * and their rules to and from JSON. Both decisions read only their arguments and the fields of
 * their own object.
 */
#include "RavuzUzov/Catalogue/RaceItem.h"

#include <algorithm>

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

std::span<const Json::EnumEntry<RaceItemKind>> rawValues(RaceItemKind) {
    static constexpr Json::EnumEntry<RaceItemKind> table[] = {{RaceItemKind::race, "race"},
                                                              {RaceItemKind::spareParts, "spareParts"},
                                                              {RaceItemKind::fireworks, "fireworks"},
                                                              {RaceItemKind::camera, "camera"}};
    return table;
}

bool RaceItem::helpsOn(CourseStyle style) const {
    if (kind != RaceItemKind::race) return false;
    // An absent list and an empty one mean opposite things: absent helps on every style, while an
    // empty list finds no match below and helps on none.
    if (!helps) return true;
    return std::find(helps->begin(), helps->end(), style) != helps->end();
}

std::int64_t ItemRules::slotCount(std::int64_t level, std::int64_t completedWins) const {
    if (completedWins < opensAtCompletedWins) return 0;
    // Searches from the back, so the steps must be listed by rising fromLevel. With steps at
    // levels 1, 5 and 10 giving 1, 2 and 3 slots, level 7 passes over 10 and gets 2.
    for (auto step = slots.rbegin(); step != slots.rend(); ++step) {
        if (step->fromLevel <= level) return step->slots;
    }
    // Reached when the list is empty or the level lies below every step.
    return 0;
}

void fromJson(const Json::Reader& r, RaceItem& out) {
    out.id = r.get<std::string>("id");
    out.kind = r.get<RaceItemKind>("kind");
    out.pricePoints = r.get<std::int64_t>("pricePoints");
    out.words = r.get<std::string>("words");
    out.player = r.get<RaceModifiers>("player");
    out.rival = r.get<RaceModifiers>("rival");
    // Read as optional so that an absent list stays distinct from an empty one, which helpsOn
    // relies on.
    out.helps = r.getOptional<std::vector<CourseStyle>>("helps");
}

Json::Value toJson(const RaceItem& v) {
    return Json::ObjectWriter()
        .put("id", v.id)
        .put("kind", v.kind)
        .put("pricePoints", v.pricePoints)
        .put("words", v.words)
        .put("player", v.player)
        .put("rival", v.rival)
        .putOptional("helps", v.helps)
        .take();
}

void fromJson(const Json::Reader& r, ItemRules::SlotStep& out) {
    out.fromLevel = r.get<std::int64_t>("fromLevel");
    out.slots = r.get<std::int64_t>("slots");
}

Json::Value toJson(const ItemRules::SlotStep& v) {
    return Json::ObjectWriter().put("fromLevel", v.fromLevel).put("slots", v.slots).take();
}

void fromJson(const Json::Reader& r, ItemRules& out) {
    out.maximumOwned = r.get<std::int64_t>("maximumOwned");
    out.opensAtCompletedWins = r.get<std::int64_t>("opensAtCompletedWins");
    out.slots = r.get<std::vector<ItemRules::SlotStep>>("slots");
}

Json::Value toJson(const ItemRules& v) {
    return Json::ObjectWriter()
        .put("maximumOwned", v.maximumOwned)
        .put("opensAtCompletedWins", v.opensAtCompletedWins)
        .put("slots", v.slots)
        .take();
}

}  // namespace RavuzUzov
