/*
 * Checks that date texts from the service become exact points in UTC, and that a text off the
 * accepted forms gives no value rather than a guess.
 */
#include "OrreryCore/ServiceDate.h"

#include <gtest/gtest.h>

namespace OrreryCore {
namespace {

using namespace std::chrono;

ServiceDate::TimePoint at(int y, unsigned mo, unsigned d, int h, int mi, int s, std::int64_t us = 0) {
    return ServiceDate::TimePoint(sys_days(year{y} / mo / d) + hours(h) + minutes(mi) + seconds(s) + microseconds(us));
}

TEST(ServiceDate, ReadsTheFormsTheBackEndSends) {
    // Offsets are taken off, so 09:15:30+0100 is 08:15:30 UTC and 00:15:30.5-0800 is half a second
    // past the same time. Digits past microseconds are cut, not rounded: .1234567 gives 123456.
    const struct {
        const char* text;
        ServiceDate::TimePoint expected;
    } cases[] = {
        {"2026-03-01T08:15:30Z", at(2026, 3, 1, 8, 15, 30)},
        {"2026-03-01T08:15:30.125Z", at(2026, 3, 1, 8, 15, 30, 125000)},
        {"2026-03-01T08:15:30.1234567Z", at(2026, 3, 1, 8, 15, 30, 123456)},
        {"2026-03-01T09:15:30+0100", at(2026, 3, 1, 8, 15, 30)},
        {"2026-03-01T09:15:30+01:00", at(2026, 3, 1, 8, 15, 30)},
        {"2026-03-01T00:15:30.5-0800", at(2026, 3, 1, 8, 15, 30, 500000)},
        {"2024-02-29T23:59:59Z", at(2024, 2, 29, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ServiceDate::parse(c.text), c.expected) << c.text;
    }
}

TEST(ServiceDate, GivesNoValueForOtherTexts) {
    EXPECT_EQ(ServiceDate::parse(std::nullopt), std::nullopt);
    // Seconds and a zone are required, days must exist in the calendar, as 29 February does in
    // 2024 but not in 2025, and nothing may follow the zone.
    for (const char* text : {"", "2026-03-01", "2026-03-01T08:15Z", "2026-03-01T08:15:30", "2026-03-01 08:15:30Z",
                             "2026-03-01T08:15:30.Z", "2026-02-30T08:15:30Z", "2025-02-29T08:15:30Z",
                             "2026-13-01T08:15:30Z", "2026-03-01T24:00:00Z", "2026-03-01T08:15:30Zjunk",
                             "2026-03-01T08:15:30+1", "26-03-01T08:15:30Z", "2026-03-01T08:15:30z"}) {
        EXPECT_EQ(ServiceDate::parse(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace OrreryCore
