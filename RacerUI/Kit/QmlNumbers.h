#pragma once
// QML numbers are doubles. Amounts kept as signed 64-bit integers come in through this one
// conversion: truncated toward zero, clamped to the 64-bit range, and 0 when not a number.

#include <cmath>
#include <cstdint>
#include <limits>

namespace RacerUI {

inline std::int64_t int64FromQmlNumber(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit) return std::numeric_limits<std::int64_t>::max();
    if (value <= -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::trunc(value));
}

}  // namespace RacerUI
