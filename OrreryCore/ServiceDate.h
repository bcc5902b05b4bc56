#pragma once
// Dates as the back end sends them: ISO 8601 internet date and time, with or without a
// fraction of a second, e.g. "2026-03-01T08:15:30.125Z" or "2026-03-01T09:15:30+0100".

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace OrreryCore::ServiceDate {

using TimePoint = std::chrono::sys_time<std::chrono::microseconds>;

// No text, or a text that is not such a date, gives no value. Accepted beyond the two
// forms the back end sends: an offset written with a colon ("+01:00"). Fractions finer
// than a microsecond are cut off.
std::optional<TimePoint> parse(std::optional<std::string_view> text);

}  // namespace OrreryCore::ServiceDate
