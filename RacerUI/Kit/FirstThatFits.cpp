#include "RacerUI/Kit/FirstThatFits.h"

#include <cmath>

namespace RacerUI {

std::size_t firstThatFits(double offeredWidth, std::span<const double> idealWidths) {
    if (idealWidths.empty() || !std::isfinite(offeredWidth)) return 0;
    for (std::size_t i = 0; i < idealWidths.size(); ++i) {
        // Half a point of slack: text widths come in fractions and a row that needs 200.3
        // points is not pushed into the next arrangement by rounding.
        if (idealWidths[i] <= offeredWidth + 0.5) return i;
    }
    return idealWidths.size() - 1;
}

}  // namespace RacerUI
