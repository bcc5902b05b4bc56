#pragma once
// Chooses the saved log lines of a span within a byte budget: the day files are read
// newest first, in chunks, and the newest lines of the span win. Lines without a time of
// their own (the continuation of a message with line feeds) go with the line before them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OrreryCore/FileSystem.h"
#include "diagnostics/LogTimeframe.h"
#include "diagnostics/TimestampReader.h"

namespace OrreryDiagnostics {

struct SupportLogSummary {
    std::int64_t entryCount = 0;  // selected lines with a time (continuation lines not counted)
    std::int64_t byteCount = 0;   // selected bytes, line feeds included
    bool leftOutOlder = false;    // lines of the span were dropped to stay within the budget

    friend bool operator==(const SupportLogSummary&, const SupportLogSummary&) = default;
};

namespace LogSelection {

inline constexpr std::int64_t defaultBudget = 8'388'608;
inline constexpr std::size_t defaultChunkSize = 1'048'576;

struct Log {
    std::string name;   // the day file's name
    std::string bytes;  // whole lines in file order, each ended by one line feed

    friend bool operator==(const Log&, const Log&) = default;
};

struct Result {
    std::vector<Log> logs;  // one per day file that gave lines, oldest first
    SupportLogSummary summary;

    friend bool operator==(const Result&, const Result&) = default;
};

struct Options {
    std::int64_t budget = defaultBudget;
    std::size_t chunkSize = defaultChunkSize;
    // Reads the files; the real file system when null.
    OrreryCore::FileSystem* files = nullptr;
};

// `files` oldest first. With a start, the walk stops at the first file last modified
// before it. A file that cannot be opened or read throws its FileError; blocking.
Result select(const std::vector<std::filesystem::path>& files, const LogTimeRange& range, const Options& options = {});

struct FileSelection {
    std::string kept;
    bool leftOut = false;
};
// One file's lines of the span, cut to its newest whole lines within `budget`.
FileSelection readFile(const std::filesystem::path& file, const LogTimeRange& range, std::int64_t budget,
                       TimestampReader& reader, const Options& options);

// The newest whole lines of `data` within `count` bytes; always starts at a line start.
std::string_view newestLines(std::string_view data, std::int64_t count);

// The line-feed-ended lines of `data` that have a time.
std::int64_t countEntries(std::string_view data, TimestampReader& reader);

}  // namespace LogSelection

}  // namespace OrreryDiagnostics
