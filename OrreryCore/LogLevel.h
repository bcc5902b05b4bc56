#pragma once
// The level of one log entry. Levels have no order; the only filter by level is the
// logger's recent list, which leaves debug out.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace OrreryCore {

enum class LogLevel { debug, info, notice, warning, error };

// "debug", "info", "notice", "warning", "error".
std::string_view rawValue(LogLevel level);
// Exact, case-sensitive: "Info" or "WARNING" give no level.
std::optional<LogLevel> logLevelFromRaw(std::string_view text);
// The name written in a day-file line: "DEBUG", "INFO", "NOTICE", "WARNING", "ERROR".
std::string_view upperName(LogLevel level);
// The syslog(3) priority standing for the system log type of the level: debug, info,
// default (notice) and error (warning and error alike).
int syslogPriority(LogLevel level);

}  // namespace OrreryCore

template <>
struct std::hash<OrreryCore::LogLevel> {
    std::size_t operator()(OrreryCore::LogLevel level) const noexcept {
        return std::hash<std::string_view>()(OrreryCore::rawValue(level));
    }
};
