#include "RavuzUzov/Base/Timestamp.h"

namespace RavuzUzov {

Timestamp Timestamp::fromSystem(std::chrono::system_clock::time_point time) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
    // Whole seconds and the fraction apart, so the reference offset costs no precision.
    const auto seconds = micros / 1'000'000;
    const auto fraction = micros % 1'000'000;
    return {static_cast<double>(seconds - static_cast<long long>(referenceOffset)) +
            static_cast<double>(fraction) / 1e6};
}

Timestamp SystemClock::now() const { return Timestamp::fromSystem(std::chrono::system_clock::now()); }

const SystemClock& SystemClock::shared() {
    static const SystemClock clock;
    return clock;
}

}  // namespace RavuzUzov
