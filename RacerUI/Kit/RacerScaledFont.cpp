/*
 * Computes text sizes from a designed size and the desktop's scale. `racerFontSize()` limits the
 * growth from below and above, whereas `racerTextStyleSize()` multiplies without a cap.
 */
#include "RacerUI/Kit/RacerScaledFont.h"

#include <algorithm>
#include <cmath>

namespace RacerUI {

double racerFontSize(double base, double scaled, bool largerText, double maxScale) {
    double factor = base <= 1.0 ? scaled : scaled / base;
    // The NaN test comes first because `std::max(NaN, 1.0)` would return NaN. For base 17, scaled
    // 25.5 and larger text the growth is 1.5 × 1.2 = 1.8; a `maxScale` of 1.6 cuts the size to
    // 27.2.
    factor = std::isnan(factor) ? 1.0 : std::max(factor, 1.0);
    const double boost = largerText ? 1.2 : 1.0;
    const double product = factor * boost;
    if (std::isnan(product)) return base * maxScale;
    return base * std::min(product, maxScale);
}

double racerFontSizeForTextScale(double base, double textScale, bool largerText, double maxScale) {
    return racerFontSize(base, base * textScale, largerText, maxScale);
}

namespace {
double designedSize(RacerTextStyle style) {
    switch (style) {
    case RacerTextStyle::largeTitle: return 34;
    case RacerTextStyle::title: return 28;
    case RacerTextStyle::title2: return 22;
    case RacerTextStyle::title3: return 20;
    case RacerTextStyle::headline: return 17;
    case RacerTextStyle::body: return 17;
    case RacerTextStyle::callout: return 16;
    case RacerTextStyle::subheadline: return 15;
    case RacerTextStyle::footnote: return 13;
    case RacerTextStyle::caption: return 12;
    case RacerTextStyle::caption2: return 11;
    }
    return 17;
}
}  // namespace

double racerTextStyleSize(RacerTextStyle style, double textScale) {
    // A scale below 1 does shrink these sizes: body at 0.5 gives 8.5. Infinity, zero and NaN count
    // as 1.
    const double scale = std::isfinite(textScale) && textScale > 0 ? textScale : 1.0;
    return designedSize(style) * scale;
}

bool racerTextStyleIsBold(RacerTextStyle style) { return style == RacerTextStyle::headline; }

}  // namespace RacerUI
