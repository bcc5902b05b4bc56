#pragma once
// How much the practice screen grows in a window larger than the one it was drawn for: its
// column, texts, problem card and keys all take one scale. The screen was drawn for a column
// 1,100 points wide between 28-point margins and 560 points high; a larger room scales it by
// the smaller of the two ratios, from 1 up to 1.5 (a full HD window), in steps of a twentieth
// so that a window being resized redraws the screen only now and then. The compact
// arrangement and a short window keep their own sizes.

namespace RacerUI {

struct PracticeRoom {
    static constexpr double designWidth = 1100;
    static constexpr double designMargins = 2 * 28;
    static constexpr double designHeight = 560;
    static constexpr double maximumScale = 1.5;
    static constexpr double step = 0.05;

    // For a practice screen `width` × `height` points; 1 for a size not known yet.
    static double scale(double width, double height, bool compact, bool shortScreen);
};

}  // namespace RacerUI
