#include "RacerUI/Practice/CockpitArrangement.h"

#include <algorithm>

namespace RacerUI {

CockpitArrangement CockpitArrangement::arrange(double width, double problemMinimum, double spacing,
                                              double keypadMaximum) {
    double available = width - spacing;
    if (available >= 0) {
        // Equal halves until the keypad reaches its widest.
        const double keypad = available / 2 < keypadMaximum ? available / 2 : keypadMaximum;
        if (available - keypad >= problemMinimum) return {available - keypad, keypad, false};
    } else {
        // Narrower than the spacing (or not a number): a column without a minimum still fits.
        if (problemMinimum <= 0) return {0, 0, false};
        available = 0;
    }
    // The column keeps its minimum and the keypad takes the rest, while that is usable.
    if (available - problemMinimum >= keypadMinimumBeside) return {problemMinimum, available - problemMinimum, false};
    return {std::min(width, keypadMaximum), 0, true};
}

}  // namespace RacerUI
