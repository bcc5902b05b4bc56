#include <gtest/gtest.h>

#include "OrreryCore/LogTimeFormat.h"

namespace OrreryCore {
namespace {

using namespace std::chrono;

LogTime at(int y, unsigned mo, unsigned d, int h, int mi, int s, int micro) {
    return sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi) + seconds(s) + microseconds(micro);
}

TEST(LogTimeFormat, WritesThirtyOneCharactersInUtc) {
    EXPECT_EQ(LogTimeFormat::text(at(2026, 12, 16, 4, 5, 6, 123456)), "2026-12-16 04:05:06.123456+0000");
    EXPECT_EQ(LogTimeFormat::text(at(2001, 1, 1, 0, 0, 0, 0)), "2001-01-01 00:00:00.000000+0000");
    EXPECT_EQ(LogTimeFormat::text(at(2024, 2, 29, 23, 59, 59, 999999)), "2024-02-29 23:59:59.999999+0000");
    EXPECT_EQ(LogTimeFormat::dayText(at(2024, 2, 29, 23, 59, 59, 999999)), "2024-02-29");
    // Before 1970 too: the fraction still counts forward from the whole second.
    EXPECT_EQ(LogTimeFormat::text(at(1969, 12, 31, 23, 59, 59, 500000)), "1969-12-31 23:59:59.500000+0000");
}

TEST(LogTimeFormat, ParsesWhatItWritesAndOffsets) {
    const auto time = at(2026, 12, 16, 4, 5, 6, 7);
    EXPECT_EQ(LogTimeFormat::parse(LogTimeFormat::text(time)), time);
    EXPECT_EQ(LogTimeFormat::parse("2026-12-16 06:05:06.000007+0200"), time);
    EXPECT_EQ(LogTimeFormat::parse("2026-12-15 23:35:06.000007-0430"), time);
}

TEST(LogTimeFormat, RefusesAnythingElse) {
    for (const char* text : {
             "",
             "2026-12-16 04:05:06.123456",          // no zone
             "2026-12-16 04:05:06.12345+0000",      // five fraction digits
             "2026-12-16T04:05:06.123456+0000",     // ISO separator
             "2026-02-30 04:05:06.123456+0000",     // no such day
             "2026-12-16 24:00:00.000000+0000",     // no such hour
             "2026-12-16 04:05:06.123456Z0000",     // bad zone sign
             "2026-1a-16 04:05:06.123456+0000",     // letter in a field
             "[INFO] 2026-12-16 04:05:06.123456+0",  // right length, wrong shape
         }) {
        EXPECT_EQ(LogTimeFormat::parse(text), std::nullopt) << text;
    }
}

TEST(LogTimeFormat, TimestampsKeepTheirMicroseconds) {
    // 2026-12-16 04:05:06.123456 UTC as seconds since 2001-01-01: a double this large holds
    // the microseconds only approximately; the conversion rounds, not truncates.
    const RavuzUzov::Timestamp stamp{819086706.123456};
    EXPECT_EQ(LogTimeFormat::text(stamp), "2026-12-16 04:05:06.123456+0000");
    EXPECT_EQ(LogTimeFormat::toTimestamp(LogTimeFormat::fromTimestamp(stamp)).secondsSinceReference, stamp.secondsSinceReference);
    EXPECT_EQ(LogTimeFormat::text(RavuzUzov::Timestamp{0}), "2001-01-01 00:00:00.000000+0000");
    EXPECT_EQ(LogTimeFormat::text(RavuzUzov::Timestamp{-0.5}), "2000-12-31 23:59:59.500000+0000");
}

}  // namespace
}  // namespace OrreryCore
