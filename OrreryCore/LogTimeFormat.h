#pragma once
// The time text of the diagnostic log: "yyyy-MM-dd HH:mm:ss.SSSSSSZ" in UTC, e.g.
// "2026-12-16 04:05:06.123456+0000" (always 31 characters), and its day text, the first
// ten characters ("2026-12-16"), which names the day file. Works on microseconds since
// the Unix epoch; the conversions from and to the coded Timestamp round to the nearest
// microsecond so a time survives formatting and parsing unchanged.
//
// The formatter keeps no state, so unlike a shared date formatter it needs no lock.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/Timestamp.h"

namespace OrreryCore {

using LogTime = std::chrono::sys_time<std::chrono::microseconds>;

struct LogTimeFormat {
    static constexpr std::size_t textLength = 31;
    static constexpr std::size_t dayLength = 10;

    // Times before 0000-01-01 or after 9999-12-31 23:59:59.999999 are written as those
    // bounds, so the text is always 31 characters.
    static void write(LogTime time, char* out);  // writes exactly textLength characters
    static std::string text(LogTime time);
    static std::string dayText(LogTime time);

    // Reads exactly the written form; the zone may be any "+HHMM" or "-HHMM" offset.
    // Anything else, including an impossible date, gives no time.
    static std::optional<LogTime> parse(std::string_view text);

    static LogTime fromTimestamp(RavuzUzov::Timestamp timestamp);
    static RavuzUzov::Timestamp toTimestamp(LogTime time);

    static std::string text(RavuzUzov::Timestamp timestamp) { return text(fromTimestamp(timestamp)); }
    static std::string dayText(RavuzUzov::Timestamp timestamp) { return dayText(fromTimestamp(timestamp)); }
};

}  // namespace OrreryCore
