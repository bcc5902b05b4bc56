#pragma once
// What the economy operations share: the accepted price range and meter sizes.

#include <cstdint>
#include <optional>

#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Economy/EconomyState.h"

namespace RavuzUzov::EconomyPricing {

inline bool isAcceptedPrice(std::int64_t pricePoints) {
    return pricePoints >= 1 && pricePoints <= EconomyState::maximumPricePoints;
}

// Points units charged for a price of whole points; none outside the accepted range,
// which is what keeps the product inside 64 bits.
inline std::optional<std::int64_t> costUnits(std::int64_t pricePoints) {
    if (!isAcceptedPrice(pricePoints)) return std::nullopt;
    return checkedMul(pricePoints, EconomyState::pointsUnitsPerPoint);
}

inline bool isMeterSize(std::int64_t meterSize) {
    return meterSize == EconomyState::starterMeterUnits || meterSize == EconomyState::fullMeterUnits;
}

}  // namespace RavuzUzov::EconomyPricing
