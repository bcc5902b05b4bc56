#pragma once
// How many colours each palette slot takes and which of them must stay readable.

#include <cstdint>
#include <string>
#include <vector>

#include "RavuzUzov/Catalogue/CosmeticColour.h"
#include "RavuzUzov/Catalogue/CosmeticDefinition.h"

namespace RavuzUzov {

// Words, digits, a symbol or a fill, and the colour it is shown on.
struct ReadabilityPair {
    std::string label;
    CosmeticColour foreground;
    CosmeticColour background;
    friend bool operator==(const ReadabilityPair&, const ReadabilityPair&) = default;
};

namespace CosmeticPalette {

struct CountRange {
    std::size_t lower = 0;
    std::size_t upper = 0;
    bool contains(std::size_t count) const { return count >= lower && count <= upper; }
    friend bool operator==(const CountRange&, const CountRange&) = default;
};

inline constexpr double minimumContrast = 4.5;

CountRange colourCountRange(CosmeticSlot slot);
// Empty when the palette does not read or has the wrong number of colours.
std::vector<ReadabilityPair> readabilityPairs(const CosmeticDefinition& definition);

}  // namespace CosmeticPalette

}  // namespace RavuzUzov
