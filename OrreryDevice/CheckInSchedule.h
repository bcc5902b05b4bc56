#pragma once
// When the device checks in with the back end: once a day after a success, sooner after
// failures, backing off from five minutes to an hour.

#include <chrono>
#include <cstdint>
#include <optional>

namespace OrreryDevice::CheckInSchedule {

inline constexpr std::chrono::seconds interval{86'400};

// The time until the next check-in is due: 0 without an earlier one, else the rest of the
// day since it, never below 0.
std::chrono::seconds timeLeft(std::optional<std::chrono::seconds> elapsed);

// The wait after `failures` check-ins failed in a row: 5, 10, 20 and 40 minutes, then an
// hour; a count of 1 or less waits 5 minutes.
std::chrono::seconds retryDelay(std::int64_t failures);

}  // namespace OrreryDevice::CheckInSchedule
