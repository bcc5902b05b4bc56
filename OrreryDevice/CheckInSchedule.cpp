#include "OrreryDevice/CheckInSchedule.h"

namespace OrreryDevice::CheckInSchedule {

std::chrono::seconds timeLeft(std::optional<std::chrono::seconds> elapsed) {
    if (!elapsed || *elapsed >= interval) return std::chrono::seconds{0};
    return interval - *elapsed;
}

std::chrono::seconds retryDelay(std::int64_t failures) {
    // From the fifth failure on the wait is the cap: no power is computed, so no count overflows.
    if (failures >= 5) return std::chrono::minutes{60};
    const std::int64_t k = failures <= 1 ? 1 : failures;
    return std::chrono::minutes{5LL << (k - 1)};
}

}  // namespace OrreryDevice::CheckInSchedule
