/*
 * Turns a strength into a filled length; NaN is replaced first, since clamping cannot bring it
 * into range.
 */
#include "RacerUI/Kit/StatBar.h"

#include <algorithm>
#include <cmath>

namespace RacerUI {

double statBarFillWidth(double value, double width, double height) {
    const double share = std::isnan(value) ? 0.0 : std::clamp(value / 100.0, 0.0, 1.0);
    return std::max(width * share, height);
}

}  // namespace RacerUI
