#pragma once
// Shine: the polish level of one vehicle, bought level after level, with looks earned
// from certain levels on.

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

enum class ShineLook { gloss, sparkle, glint, starTrail, goldEdge, rainbowEdge };
std::span<const Json::EnumEntry<ShineLook>> rawValues(ShineLook);

struct ShineRules {
    struct Tier {
        std::int64_t fromLevel = 0;
        ShineLook look = ShineLook::gloss;
        friend bool operator==(const Tier&, const Tier&) = default;
    };

    std::int64_t pricePerLevel = 0;
    std::int64_t maximumLevel = 0;
    std::vector<Tier> tiers;

    // The largest maximum level the catalogue accepts.
    static constexpr std::int64_t levelLimit = 100000;

    // Level n costs n × pricePerLevel; none outside 1…maximumLevel or when the price
    // would pass the highest point amount.
    std::optional<std::int64_t> price(std::int64_t forLevel) const;
    std::set<ShineLook> looks(std::int64_t upTo) const;
    std::optional<Tier> nextTier(std::int64_t after) const;

    friend bool operator==(const ShineRules&, const ShineRules&) = default;
};

void fromJson(const Json::Reader& r, ShineRules::Tier& out);
Json::Value toJson(const ShineRules::Tier& v);
void fromJson(const Json::Reader& r, ShineRules& out);
Json::Value toJson(const ShineRules& v);

}  // namespace RavuzUzov
