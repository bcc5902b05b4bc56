/*
 * Ties each time choice to its raw name, title and length, and turns a choice into a concrete time
 * range. The names are paired with their enumerators, while titles and lengths are looked up by
 * position.
 */
#include "diagnostics/LogTimeframe.h"

#include "RavuzUzov/Base/Json.h"

namespace OrreryDiagnostics {

namespace {

constexpr RavuzUzov::Json::EnumEntry<LogTimeframe> timeframeNames[] = {
    {LogTimeframe::last15Minutes, "last15Minutes"}, {LogTimeframe::lastHour, "lastHour"},
    {LogTimeframe::last4Hours, "last4Hours"},       {LogTimeframe::last24Hours, "last24Hours"},
    {LogTimeframe::allSaved, "allSaved"},
};

struct TimeframeFacts {
    std::string_view title;
    std::optional<std::chrono::seconds> interval;
};

// Indexed by case.
constexpr TimeframeFacts facts[] = {
    {"Last 15 minutes", std::chrono::seconds(900)}, {"Last hour", std::chrono::seconds(3'600)},
    {"Last 4 hours", std::chrono::seconds(14'400)},  {"Last 24 hours", std::chrono::seconds(86'400)},
    {"All saved logs", std::nullopt},
};

}  // namespace

// The argument's value is ignored; its type alone selects the table.
std::span<const RavuzUzov::Json::EnumEntry<LogTimeframe>> rawValues(LogTimeframe) { return timeframeNames; }

std::optional<LogTimeframe> logTimeframeFromRaw(std::string_view raw) {
    return RavuzUzov::Json::enumFromRaw<LogTimeframe>(raw);
}

// The cast has no range check, so facts needs one row per enumerator, in declaration order.
std::string_view title(LogTimeframe timeframe) { return facts[static_cast<std::size_t>(timeframe)].title; }

std::optional<std::chrono::seconds> interval(LogTimeframe timeframe) {
    return facts[static_cast<std::size_t>(timeframe)].interval;
}

LogTimeRange range(LogTimeframe timeframe, RavuzUzov::Timestamp now) {
    const LogTime end = OrreryCore::LogTimeFormat::fromTimestamp(now);
    const auto span = interval(timeframe);
    // With last15Minutes and a now of 10:00:00, this gives 09:45:00 to 10:00:00; without an
    // interval the start stays empty.
    return {span ? std::optional<LogTime>(end - *span) : std::nullopt, end};
}

}  // namespace OrreryDiagnostics
