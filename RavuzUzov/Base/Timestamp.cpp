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

std::chrono::system_clock::time_point Timestamp::systemTime() const {
    const auto micros = std::chrono::microseconds(static_cast<long long>(unixSeconds() * 1e6));
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(micros));
}

Timestamp SystemClock::now() const { return Timestamp::fromSystem(std::chrono::system_clock::now()); }

const SystemClock& SystemClock::shared() {
    static const SystemClock clock;
    return clock;
}

}  // namespace RavuzUzov
