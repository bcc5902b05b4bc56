/*
 * Reduces a seed's hash to an index; the early return also keeps the modulo from dividing by zero.
 */
#include "RacerUI/Kit/Fnv1aIndex.h"

#include "RacerRendering/RacePresentation/Fnv1aHash.h"

namespace RacerUI {

std::int64_t fnv1aIndex(std::string_view seed, std::int64_t count) {
    if (count < 2) return 0;
    return static_cast<std::int64_t>(RacerRendering::fnv1aHash(seed) % static_cast<std::uint64_t>(count));
}

}  // namespace RacerUI
