#pragma once
// The current racer's coins beside the race meter, worked out from the edition and the
// racer's balances. The values come from the current profile; without one the strip shows
// 0 coins and an empty meter.

#include <cstdint>
#include <optional>

#include <QString>

#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// What the strip reads of the current profile: its economy's available coins and meter
// charge (sixteenths of a coin) and its completed wins.
struct ResourceStripProfile {
    std::int64_t availablePointsUnits = 0;
    std::int64_t chargeUnits = 0;
    std::int64_t completedWins = 0;
    friend bool operator==(const ResourceStripProfile&, const ResourceStripProfile&) = default;
};

struct ResourceStripValues {
    RavuzUzov::RacerTheme theme = RavuzUzov::RacerTheme::street;
    std::int64_t coinUnits = 0;
    std::int64_t chargeUnits = 0;
    std::int64_t fullUnits = 1600;  // 6400 once the racer has won a race
    QString coinsText;              // the amount alone
    QString coinsAccessibilityLabel;  // the amount followed by " coins"
    friend bool operator==(const ResourceStripValues&, const ResourceStripValues&) = default;
};

// The meter's full mark: 6400 charge units once the racer has won a race, 1600 before.
std::int64_t meterFullUnits(std::int64_t completedWins);

ResourceStripValues resourceStripValues(RavuzUzov::RacerTheme theme, const std::optional<ResourceStripProfile>& profile);

// The wide arrangement (the coin label at its own width, 16 apart from the meter, which takes
// at least 120) fits when the offered width holds both at their ideal widths.
bool resourceStripFitsWide(double offeredWidth, double coinLabelWidth, double meterIdealWidth);

}  // namespace RacerUI
