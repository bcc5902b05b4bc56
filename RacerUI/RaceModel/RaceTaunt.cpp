#include "RacerUI/RaceModel/RaceTaunt.h"

#include <array>

#include "RacerRendering/RacePresentation/Fnv1aHash.h"

namespace RacerUI {

namespace {
constexpr std::string_view kFirstTaunt = "Try to keep up!";
constexpr std::array<std::string_view, 4> kRotatingTaunts{
    "See you at the finish line!",
    "Catch me if you can!",
    "Zoom! My machine is too fast!",
    "See you at the trophy stand!",
};
}  // namespace

std::string_view rivalTauntLine(std::string_view raceID, std::uint64_t n) {
    if (n < 2) {
        return kFirstTaunt;
    }
    // Unsigned arithmetic wraps by definition, so a hash near 2^64 simply rolls over.
    const std::uint64_t index = (RacerRendering::fnv1aHash(raceID) + n) % kRotatingTaunts.size();
    return kRotatingTaunts[index];
}

}  // namespace RacerUI
