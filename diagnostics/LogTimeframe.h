#pragma once
// The spans of saved log lines a grown-up can send: the last quarter hour, hour, four
// hours, day, or everything saved. A span holds integer microseconds, so a line stamped
// exactly at either bound is inside it.

#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <string_view>

#include "OrreryCore/LogTimeFormat.h"
#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Base/Timestamp.h"

namespace OrreryDiagnostics {

using OrreryCore::LogTime;

struct LogTimeRange {
    std::optional<LogTime> start;  // none: no lower bound
    LogTime end;

    // Both bounds are inclusive.
    bool contains(LogTime time) const { return time <= end && (!start || time >= *start); }

    friend bool operator==(const LogTimeRange&, const LogTimeRange&) = default;
};

enum class LogTimeframe { last15Minutes, lastHour, last4Hours, last24Hours, allSaved };

inline constexpr std::array<LogTimeframe, 5> allLogTimeframes{LogTimeframe::last15Minutes, LogTimeframe::lastHour,
                                                              LogTimeframe::last4Hours, LogTimeframe::last24Hours,
                                                              LogTimeframe::allSaved};

std::span<const RavuzUzov::Json::EnumEntry<LogTimeframe>> rawValues(LogTimeframe);
// Exactly the five raw values, letter case included; any other text gives none.
std::optional<LogTimeframe> logTimeframeFromRaw(std::string_view raw);

// "Last 15 minutes", "Last hour", "Last 4 hours", "Last 24 hours", "All saved logs".
std::string_view title(LogTimeframe timeframe);
// None for allSaved.
std::optional<std::chrono::seconds> interval(LogTimeframe timeframe);
// The span that ends at `now`: {now − interval, now}, or {none, now} for allSaved. The
// time is converted to microseconds once, so both bounds come from the same instant.
LogTimeRange range(LogTimeframe timeframe, RavuzUzov::Timestamp now);

}  // namespace OrreryDiagnostics
