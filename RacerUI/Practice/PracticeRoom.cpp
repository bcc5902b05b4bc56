#include "RacerUI/Practice/PracticeRoom.h"

#include <algorithm>
#include <cmath>

namespace RacerUI {

double PracticeRoom::scale(double width, double height, bool compact, bool shortScreen) {
    if (compact || shortScreen || !(width > 0) || !(height > 0)) return 1;
    const double ratio = std::min((width - designMargins) / designWidth, height / designHeight);
    if (!(ratio > 1)) return 1;
    // Down to the step below, so the screen never grows past the room it has.
    const double stepped = std::floor(ratio / step + 1e-9) * step;
    return std::clamp(stepped, 1.0, maximumScale);
}

}  // namespace RacerUI
