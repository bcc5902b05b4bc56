#pragma once
// Reads the time of a saved log line from fixed byte positions, without decoding the
// line. A line looks like
//     [NOTICE] [orrery.support] 2026-12-16 04:05:06.123456+0000 [File.cpp:12] f → text
// The whole second goes through the time parser once per distinct second and zone; the
// microseconds are added as integers. One reader belongs to one selection run.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "OrreryCore/LogTimeFormat.h"

namespace OrreryDiagnostics {

class TimestampReader {
public:
    using Parser = std::optional<OrreryCore::LogTime> (*)(std::string_view);

    // `parse` reads a whole-second text of the log's form; tests pass a counting one.
    explicit TimestampReader(Parser parse = &OrreryCore::LogTimeFormat::parse) : parse_(parse) {}

    // The line's time, or none when the line has no time of the log's form (a
    // continuation line, say). A line without a time leaves the cache as it was.
    std::optional<OrreryCore::LogTime> read(std::string_view line);

    // Where the time starts: after "[LEVEL] [category] ", or none.
    static std::optional<std::size_t> timestampOffset(std::string_view line);

private:
    static constexpr std::size_t keyLength = 24;  // 19 bytes of date and time, 5 of zone

    Parser parse_;
    std::array<char, keyLength> lastSecond_{};
    bool hasLastSecond_ = false;
    std::optional<OrreryCore::LogTime> lastDate_;
};

}  // namespace OrreryDiagnostics
