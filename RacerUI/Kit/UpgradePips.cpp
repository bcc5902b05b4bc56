/*
 * Builds a row of pips from plain numbers: the row-wide sizes first, then the fill, colour and tag
 * of each pip.
 */
#include "RacerUI/Kit/UpgradePips.h"

#include <algorithm>

namespace RacerUI {

UpgradePipRow upgradePipRow(std::int64_t level, std::int64_t count, std::optional<std::int64_t> turboFrom,
                            bool turboLocked, bool labelled, bool reducedMotion, double size) {
    UpgradePipRow row;
    row.spacing = 0.45 * size;
    row.tagLocked = turboLocked;
    row.tagSymbolSize = std::max(0.8 * size, 8.0);
    row.tagTextSize = std::max(1.05 * size, 9.0);
    row.springs = !reducedMotion;
    // The row's sizes and flags are set by now, so an empty row still carries them; a negative
    // count must not reach the unsigned reserve.
    if (count <= 0) return row;
    row.pips.reserve(static_cast<std::size_t>(count));
    for (std::int64_t index = 0; index < count; ++index) {
        UpgradePip pip;
        // The index counts from 0 and levels from 1: with turboFrom 6, index 5 is the first Turbo
        // pip.
        pip.turbo = turboFrom && index + 1 >= *turboFrom;
        pip.tagBefore = labelled && turboFrom && index + 1 == *turboFrom;
        // Bought is tested before locked, so a bought Turbo level stays filled even while Turbo is
        // closed.
        if (index < level) {
            pip.fill = UpgradePip::Fill::bought;
        } else if (pip.turbo && turboLocked) {
            pip.fill = UpgradePip::Fill::lockedTurbo;
        } else {
            pip.fill = UpgradePip::Fill::open;
            pip.scale = reducedMotion ? 1 : 0.86;
        }
        row.pips.push_back(pip);
    }
    return row;
}

}  // namespace RacerUI
