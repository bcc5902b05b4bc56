#pragma once
// Race items a racer buys and packs, and the rules for how many can be packed.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Race/RaceRecords.h"

namespace RavuzUzov {

enum class RaceItemKind { race, spareParts, fireworks, camera };
std::span<const Json::EnumEntry<RaceItemKind>> rawValues(RaceItemKind);

struct RaceItem {
    std::string id;
    RaceItemKind kind = RaceItemKind::race;
    std::int64_t pricePoints = 0;
    std::string words;
    RaceModifiers player;
    RaceModifiers rival;
    std::optional<std::vector<CourseStyle>> helps;  // absent: every style

    bool isRaceKind() const { return kind == RaceItemKind::race; }
    // Only race items help; an empty list helps nowhere.
    bool helpsOn(CourseStyle style) const;

    friend bool operator==(const RaceItem&, const RaceItem&) = default;
};

// Qt's keyword macro `slots` would rewrite the member name below wherever a Qt header was read
// first; the declaration is read without it.
#pragma push_macro("slots")
#undef slots
struct ItemRules {
    struct SlotStep {
        std::int64_t fromLevel = 0;
        std::int64_t slots = 0;
        friend bool operator==(const SlotStep&, const SlotStep&) = default;
    };

    // The fixed upper limit of maximumOwned.
    static constexpr std::int64_t ownedLimit = 9;

    std::int64_t maximumOwned = 0;
    std::int64_t opensAtCompletedWins = 0;
    std::vector<SlotStep> slots;

    // The slots of the last step whose fromLevel is reached; none before the opening wins.
    std::int64_t slotCount(std::int64_t level, std::int64_t completedWins) const;

    friend bool operator==(const ItemRules&, const ItemRules&) = default;
};
#pragma pop_macro("slots")

void fromJson(const Json::Reader& r, RaceItem& out);
Json::Value toJson(const RaceItem& v);
void fromJson(const Json::Reader& r, ItemRules::SlotStep& out);
Json::Value toJson(const ItemRules::SlotStep& v);
void fromJson(const Json::Reader& r, ItemRules& out);
Json::Value toJson(const ItemRules& v);

}  // namespace RavuzUzov
