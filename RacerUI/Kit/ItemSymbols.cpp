/*
 * Finds an item's symbol by scanning a small fixed table for an exact ID, with a fallback.
 */
#include "RacerUI/Kit/ItemSymbols.h"

#include <array>
#include <utility>

namespace RacerUI {

std::string_view itemSymbolName(std::string_view itemID) {
    // The count must match the rows: with fewer, the spare entries are empty pairs, and an empty
    // ID would return an empty symbol.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> symbols{{
        {"booster", "flame.fill"},
        {"rocket-start", "hare.fill"},
        {"grip", "steeringwheel"},
        {"shield", "shield.lefthalf.filled"},
        {"lucky-charm", "star.fill"},
        {"bubble-blaster", "bubbles.and.sparkles.fill"},
        {"spare-parts", "wrench.and.screwdriver.fill"},
        {"fireworks", "fireworks"},
        {"race-camera", "camera.fill"},
    }};
    for (const auto& [id, symbol] : symbols) {
        if (id == itemID) return symbol;
    }
    return "shippingbox.fill";
}

}  // namespace RacerUI
