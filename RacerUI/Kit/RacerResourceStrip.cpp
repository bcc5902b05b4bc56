/*
 * Works out the strip's numbers and texts from a profile, and whether its two parts fit side by
 * side.
 */
#include "RacerUI/Kit/RacerResourceStrip.h"

#include <algorithm>

#include "RacerUI/Kit/CoinAmountText.h"

namespace RacerUI {

std::int64_t meterFullUnits(std::int64_t completedWins) { return completedWins > 0 ? 6400 : 1600; }

ResourceStripValues resourceStripValues(RavuzUzov::RacerTheme theme, const std::optional<ResourceStripProfile>& profile) {
    ResourceStripValues values;
    values.theme = theme;
    if (profile) {
        values.coinUnits = profile->availablePointsUnits;
        values.chargeUnits = profile->chargeUnits;
        values.fullUnits = meterFullUnits(profile->completedWins);
    }
    // Made after the profile is read, so the same line serves both cases; without a profile it
    // formats 0 units.
    values.coinsText = coinAmountText(values.coinUnits);
    values.coinsAccessibilityLabel = values.coinsText + QStringLiteral(" coins");
    return values;
}

bool resourceStripFitsWide(double offeredWidth, double coinLabelWidth, double meterIdealWidth) {
    constexpr double spacing = 16;
    constexpr double meterMinimum = 120;
    // A label of 80 and a meter ideal of 100 need 80 + 16 + 120 = 216, as the minimum wins.
    return offeredWidth >= coinLabelWidth + spacing + std::max(meterMinimum, meterIdealWidth);
}

}  // namespace RacerUI
