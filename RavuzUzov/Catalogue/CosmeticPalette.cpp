/*
 * Sets the number of colours a palette slot takes and turns a definition's palette into the colour
 * pairs that have to stay readable. readabilityPairs parses the palette, checks its size with
 * colourCountRange and only then reads it by index, so a colour's position decides its role.
 */
#include "RavuzUzov/Catalogue/CosmeticPalette.h"

namespace RavuzUzov::CosmeticPalette {

CountRange colourCountRange(CosmeticSlot slot) {
    switch (slot) {
    case CosmeticSlot::frame: return {1, 4};
    case CosmeticSlot::badge: return {2, 2};
    case CosmeticSlot::launchBackdrop:
    case CosmeticSlot::garageBackdrop:
    case CosmeticSlot::cabinet:
    case CosmeticSlot::meter:
    case CosmeticSlot::keypad: return {3, 3};
    default: return {0, 0};
    }
}

std::vector<ReadabilityPair> readabilityPairs(const CosmeticDefinition& definition) {
    std::vector<ReadabilityPair> out;
    const auto colours = definition.paletteColours();
    // The fixed indexes below depend on this check: a {3, 3} slot is known to have p[0] to p[2].
    // Colours on a slot that takes none fail against {0, 0}.
    if (!colours || !colourCountRange(definition.slot).contains(colours->size())) return out;
    const auto& p = *colours;
    const auto& cream = CosmeticColour::referenceCream();
    const auto& mist = CosmeticColour::referenceMist();
    switch (definition.slot) {
    case CosmeticSlot::badge: out.push_back({"symbol on pin", p[1], p[0]}); break;
    case CosmeticSlot::keypad: out.push_back({"digits on keys", p[1], p[0]}); break;
    case CosmeticSlot::launchBackdrop:
    case CosmeticSlot::garageBackdrop:
        out.push_back({"words on the top", cream, p[0]});
        out.push_back({"words on the bottom", cream, p[1]});
        out.push_back({"dim words on the top", mist, p[0]});
        out.push_back({"dim words on the bottom", mist, p[1]});
        break;
    case CosmeticSlot::cabinet:
        out.push_back({"words on the wall", cream, p[0]});
        out.push_back({"dim words on the wall", mist, p[0]});
        break;
    case CosmeticSlot::meter: {
        const bool rainbow = definition.meterPattern() == MeterPattern::rainbow;
        // For a rainbow meter p[0] is not tested; each reference colour gets its own pair against
        // the track p[1].
        const std::vector<CosmeticColour> fills =
            rainbow ? CosmeticColour::referencePalette() : std::vector<CosmeticColour>{p[0]};
        for (const auto& fill : fills) out.push_back({"fill on track", fill, p[1]});
        out.push_back({"words on the panel", p[2], CosmeticColour::referenceNavy()});
        break;
    }
    // A frame passes the count check but has no pairs.
    default: break;
    }
    return out;
}

}  // namespace RavuzUzov::CosmeticPalette
