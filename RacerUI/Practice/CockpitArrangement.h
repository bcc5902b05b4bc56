#pragma once
// Where the practice screen puts its problem column and its keypad: side by side on a wide
// window, the keypad at most 440 points wide; stacked, the keypad centred under the problem
// column, when the column cannot keep its minimum width beside a usable keypad.

namespace RacerUI {

struct CockpitArrangement {
    static constexpr double keypadMaximumWidth = 440;
    // The narrowest keypad accepted beside a problem column at its minimum width.
    static constexpr double keypadMinimumBeside = 264;

    // Side by side: the two widths. Stacked: the width of the centred keypad column (the
    // problem column takes the whole width above it).
    double problemWidth = 0;
    double keypadWidth = 0;
    bool stacked = false;

    // For width W, problem-column minimum m and spacing s; the keypad at most `keypadMaximum` wide
    // (wider keys in a large window).
    static CockpitArrangement arrange(double width, double problemMinimum, double spacing,
                                      double keypadMaximum = keypadMaximumWidth);

    friend bool operator==(const CockpitArrangement&, const CockpitArrangement&) = default;
};

}  // namespace RacerUI
