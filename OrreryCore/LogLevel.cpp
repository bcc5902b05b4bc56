/*
 * Answers each question about a level from one constant table, so a level's names and its syslog
 * priority stay together. The returned names view string literals and stay valid for the whole
 * run.
 */
#include "OrreryCore/LogLevel.h"

#include <syslog.h>

#include <array>

namespace OrreryCore {

namespace {

struct LevelRow {
    LogLevel level;
    std::string_view raw;
    std::string_view upper;
    int priority;
};

// Rows must stand in the order of the LogLevel enumerators, because row() uses the enumerator's
// value as the index.
constexpr std::array<LevelRow, 5> kLevels{{
    {LogLevel::debug, "debug", "DEBUG", LOG_DEBUG},
    {LogLevel::info, "info", "INFO", LOG_INFO},
    {LogLevel::notice, "notice", "NOTICE", LOG_NOTICE},
    {LogLevel::warning, "warning", "WARNING", LOG_ERR},
    {LogLevel::error, "error", "ERROR", LOG_ERR},
}};

const LevelRow& row(LogLevel level) { return kLevels[static_cast<std::size_t>(level)]; }

}  // namespace

std::string_view rawValue(LogLevel level) { return row(level).raw; }
std::string_view upperName(LogLevel level) { return row(level).upper; }
int syslogPriority(LogLevel level) { return row(level).priority; }

std::optional<LogLevel> logLevelFromRaw(std::string_view text) {
    for (const auto& r : kLevels) {
        if (r.raw == text) return r.level;
    }
    return std::nullopt;
}

}  // namespace OrreryCore
