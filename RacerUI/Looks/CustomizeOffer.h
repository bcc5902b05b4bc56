#pragma once
// What the Customize tab's main action can do with the try-on: buy it, say how many coins are
// missing, buy the next Shine level (or say what it is short of), or just use it.

#include <cstdint>

namespace RacerUI {

struct CustomizeOffer {
    enum class Kind { canBuy, needsMore, canBuyShine, needsMoreForShine, useIt };

    Kind kind = Kind::useIt;
    std::int64_t units = 0;  // the price, or the shortfall, in points units
    std::int64_t level = 0;  // Shine only

    static CustomizeOffer canBuy(std::int64_t priceUnits) { return {Kind::canBuy, priceUnits, 0}; }
    static CustomizeOffer needsMore(std::int64_t shortUnits) { return {Kind::needsMore, shortUnits, 0}; }
    static CustomizeOffer canBuyShine(std::int64_t level, std::int64_t priceUnits) {
        return {Kind::canBuyShine, priceUnits, level};
    }
    static CustomizeOffer needsMoreForShine(std::int64_t level, std::int64_t shortUnits) {
        return {Kind::needsMoreForShine, shortUnits, level};
    }
    static CustomizeOffer useIt() { return {}; }

    friend bool operator==(const CustomizeOffer&, const CustomizeOffer&) = default;
};

}  // namespace RacerUI
