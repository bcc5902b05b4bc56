/*
 * Builds a card's key from its content alone, so two moments with equal content share a key
 * whatever their profile.
 */
#include "RacerUI/Collections/StickerMoment.h"

namespace RacerUI {

std::string StickerMoment::key() const {
    if (const auto* catchUp = std::get_if<CatchUp>(&kind)) return "catch-" + std::to_string(catchUp->count);
    std::string out;
    for (const auto& id : std::get<Peel>(kind).ids) {
        if (!out.empty()) out += ',';
        out += id;
    }
    return out;
}

}  // namespace RacerUI
