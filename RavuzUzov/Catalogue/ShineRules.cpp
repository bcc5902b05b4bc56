/*
 * Prices the shine levels, tells which looks a level has earned and which tier follows, and
 * converts the rules to and from JSON. looks and nextTier read the same tier list, but nextTier
 * returns the first match and so gives the nearest tier only when the list ascends by fromLevel.
 */
#include "RavuzUzov/Catalogue/ShineRules.h"

#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/DepthNumbers.h"

namespace RavuzUzov {

std::span<const Json::EnumEntry<ShineLook>> rawValues(ShineLook) {
    // The table is static because the returned span only points at it and outlives the call.
    static constexpr Json::EnumEntry<ShineLook> table[] = {
        {ShineLook::gloss, "gloss"},         {ShineLook::sparkle, "sparkle"},
        {ShineLook::glint, "glint"},         {ShineLook::starTrail, "starTrail"},
        {ShineLook::goldEdge, "goldEdge"},   {ShineLook::rainbowEdge, "rainbowEdge"}};
    return table;
}

std::optional<std::int64_t> ShineRules::price(std::int64_t forLevel) const {
    if (forLevel < 1 || forLevel > maximumLevel) return std::nullopt;
    const auto product = checkedMul(forLevel, pricePerLevel);
    // product is empty when the multiplication overflows, so that is tested before the value is
    // read.
    if (!product || *product > maximumPricePoints) return std::nullopt;
    return product;
}

std::set<ShineLook> ShineRules::looks(std::int64_t upTo) const {
    // A set, so a look named by several tiers appears once, and the order of the tiers does not
    // matter here.
    std::set<ShineLook> out;
    for (const auto& tier : tiers) {
        if (tier.fromLevel <= upTo) out.insert(tier.look);
    }
    return out;
}

std::optional<ShineRules::Tier> ShineRules::nextTier(std::int64_t after) const {
    for (const auto& tier : tiers) {
        // Strictly greater: with tiers from 5 and 10, level 5 already has the first and gets the
        // tier from 10; level 10 gets none.
        if (tier.fromLevel > after) return tier;
    }
    return std::nullopt;
}

void fromJson(const Json::Reader& r, ShineRules::Tier& out) {
    out.fromLevel = r.get<std::int64_t>("fromLevel");
    out.look = r.get<ShineLook>("look");
}

Json::Value toJson(const ShineRules::Tier& v) {
    return Json::ObjectWriter().put("fromLevel", v.fromLevel).put("look", v.look).take();
}

void fromJson(const Json::Reader& r, ShineRules& out) {
    out.pricePerLevel = r.get<std::int64_t>("pricePerLevel");
    out.maximumLevel = r.get<std::int64_t>("maximumLevel");
    out.tiers = r.get<std::vector<ShineRules::Tier>>("tiers");
}

Json::Value toJson(const ShineRules& v) {
    return Json::ObjectWriter()
        .put("pricePerLevel", v.pricePerLevel)
        .put("maximumLevel", v.maximumLevel)
        .put("tiers", v.tiers)
        .take();
}

}  // namespace RavuzUzov
