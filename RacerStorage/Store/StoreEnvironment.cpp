/*
 * Turns a CLOCK_MONOTONIC reading into one nanosecond count: 2 s plus 5 ns gives 2,000,000,005.
 */
#include "RacerStorage/Store/StoreEnvironment.h"

#include <ctime>

namespace RacerStorage {

std::int64_t SystemUptimeClock::nanoseconds() const {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace RacerStorage
