#pragma once
// The strength bar's one rule: how much of its track is filled. RacerStatBar.qml draws it.

namespace RacerUI {

// The filled part of a strength bar `width` wide and `height` high: value ÷ 100 of the
// width, the share limited to 0…1 (negative or not a number counts as 0), and never
// narrower than the bar is high, so 0 still shows a round dot.
double statBarFillWidth(double value, double width, double height);

}  // namespace RacerUI
