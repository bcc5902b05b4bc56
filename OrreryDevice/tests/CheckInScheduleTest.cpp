/*
 * Pins the arithmetic of the check-in schedule at its edges, using plain durations and no clock.
 */
#include <gtest/gtest.h>

#include <limits>

#include "OrreryDevice/CheckInSchedule.h"

namespace {

using namespace OrreryDevice;
using std::chrono::seconds;

// The wait doubles from 300 s: three failures give 1200 s, and a fifth would give 4800 s but is
// capped at 3600. Zero, negative and extreme counts must stay within those bounds.
TEST(CheckInSchedule, RetriesBackOffFromFiveMinutesToAnHour) {
    const std::vector<std::pair<std::int64_t, seconds>> cases{
        {std::numeric_limits<std::int64_t>::min(), seconds{300}}, {-1, seconds{300}}, {0, seconds{300}},
        {1, seconds{300}}, {2, seconds{600}}, {3, seconds{1200}}, {4, seconds{2400}}, {5, seconds{3600}},
        {6, seconds{3600}}, {std::numeric_limits<std::int64_t>::max(), seconds{3600}}};
    for (const auto& [failures, wait] : cases) EXPECT_EQ(CheckInSchedule::retryDelay(failures), wait) << failures;
}

TEST(CheckInSchedule, TheNextCheckInIsDueADayAfterTheLast) {
    EXPECT_EQ(CheckInSchedule::interval, seconds{86'400});
    EXPECT_EQ(CheckInSchedule::timeLeft(std::nullopt), seconds{0});
    // 86,400 - 3,600 = 82,800; an age past the interval gives zero, not a negative wait.
    EXPECT_EQ(CheckInSchedule::timeLeft(seconds{3600}), seconds{82'800});
    EXPECT_EQ(CheckInSchedule::timeLeft(seconds{90'000}), seconds{0});
}

}  // namespace
