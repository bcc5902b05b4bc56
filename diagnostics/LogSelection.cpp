/*
 * Walks the day files from newest to oldest and keeps the newest lines that fit one shared byte
 * budget. select hands what remains of the budget to readFile, which filters lines by time and
 * trims the result with newestLines. Once the walk ends, the kept text is read again to fill in
 * the summary. One timestamp reader serves the whole selection.
 */
#include "diagnostics/LogSelection.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "OrreryCore/FileError.h"
#include "OrreryCore/PosixFiles.h"

namespace OrreryDiagnostics::LogSelection {

namespace fs = std::filesystem;
using OrreryCore::FileSystem;
using OrreryCore::LogTime;

namespace {

FileSystem& fileSystem(const Options& options) {
    return options.files ? *options.files : OrreryCore::PosixFiles::realFiles();
}

std::optional<LogTime> modificationTime(FileSystem& files, const fs::path& file) {
    struct stat info {};
    if (files.status(file, info) != 0) return std::nullopt;
    // Nanoseconds are cut down to whole microseconds, so 1,999 ns counts as 1 µs.
    return LogTime(std::chrono::seconds(info.st_mtim.tv_sec) +
                   std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
}

}  // namespace

std::string_view newestLines(std::string_view data, std::int64_t count) {
    if (count <= 0) return {};
    if (static_cast<std::uint64_t>(count) >= data.size()) return data;
    // count is below data.size() here, so from is at least 1 and the byte before it exists.
    const std::size_t from = data.size() - static_cast<std::size_t>(count);
    const std::string_view tail = data.substr(from);
    // With "ab\ncd\nef\n" and count 6, from is 3 and follows a line feed, so "cd\nef\n" is kept
    // whole. With count 5 the tail starts inside "cd", and only "ef\n" is kept.
    if (data[from - 1] == '\n') return tail;
    const auto feed = tail.find('\n');
    if (feed == std::string_view::npos) return {};
    return tail.substr(feed + 1);
}

std::int64_t countEntries(std::string_view data, TimestampReader& reader) {
    std::int64_t count = 0;
    std::size_t at = 0;
    for (;;) {
        const auto feed = data.find('\n', at);
        if (feed == std::string_view::npos) break;
        if (reader.read(data.substr(at, feed - at))) ++count;
        at = feed + 1;
    }
    return count;
}

FileSelection readFile(const fs::path& file, const LogTimeRange& range, std::int64_t budget, TimestampReader& reader,
                       const Options& options) {
    FileSystem& files = fileSystem(options);
    const OrreryCore::PosixFiles::ReadDescriptor in(files, file);
    FileSelection result;
    // The start of a line whose line feed has not been read yet; it is carried over so that a line
    // split between chunks is still read as one.
    std::string pending;
    // At least one byte, because a read of zero bytes returns 0, which the loop takes for the end
    // of the file.
    std::vector<char> chunk(std::max<std::size_t>(options.chunkSize, 1));
    // Undated lines take the decision of the line before them; at the top of a file that
    // is "included" only when the span has no start.
    bool included = !range.start;
    // Kept bytes are cut back whenever they pass twice the budget, so a huge day file
    // holds at most about that plus one chunk in memory.
    const std::int64_t twiceBudget = budget > INT64_MAX / 2 ? INT64_MAX : 2 * budget;
    // newestLines returns a view into result.kept, so a new string is built from it before the old
    // one is replaced.
    const auto cut = [&] {
        result.kept = std::string(newestLines(result.kept, budget));
        result.leftOut = true;
    };
    for (;;) {
        ssize_t n;
        do {
            // Repeated when a signal interrupts the read, which is no failure of the file.
            n = files.read(in.get(), chunk.data(), chunk.size());
        } while (n < 0 && errno == EINTR);
        if (n < 0) OrreryCore::PosixFiles::throwErrno();
        if (n == 0) break;
        pending.append(chunk.data(), static_cast<std::size_t>(n));
        std::size_t at = 0;
        for (;;) {
            const auto feed = pending.find('\n', at);
            if (feed == std::string::npos) break;
            const std::string_view line(pending.data() + at, feed - at);
            if (const auto time = reader.read(line)) included = range.contains(*time);
            if (included) {
                result.kept.append(line);
                result.kept.push_back('\n');
            }
            at = feed + 1;
        }
        // Erasing once per chunk instead of once per line avoids shifting the buffer again and
        // again.
        pending.erase(0, at);
        // Each cut here removes more than budget bytes, so the copying stays in proportion to the
        // bytes kept instead of recurring with every chunk.
        if (static_cast<std::int64_t>(result.kept.size()) > twiceBudget) cut();
    }
    // A last line without a line feed may still be being written: it is left out.
    if (static_cast<std::int64_t>(result.kept.size()) > budget) cut();
    return result;
}

Result select(const std::vector<fs::path>& files, const LogTimeRange& range, const Options& options) {
    TimestampReader reader;
    Result result;
    std::int64_t remaining = options.budget;
    FileSystem& fileSystemInUse = fileSystem(options);
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        if (range.start) {
            // Older files cannot hold lines of the span; an unreadable time only disables this stop.
            const auto modified = modificationTime(fileSystemInUse, *file);
            if (modified && *modified < *range.start) break;
        }
        // Comes after the time test, so a file last modified before the span does not set the
        // flag.
        if (remaining <= 0) {
            result.summary.leftOutOlder = true;
            break;
        }
        auto selection = readFile(*file, range, remaining, reader, options);
        // Must precede the empty check: a newest line of 100 bytes with 50 remaining leaves kept
        // empty, yet it was left out.
        result.summary.leftOutOlder = result.summary.leftOutOlder || selection.leftOut;
        if (selection.kept.empty()) continue;
        remaining -= static_cast<std::int64_t>(selection.kept.size());
        // The walk runs backwards, so inserting at the front restores oldest first.
        result.logs.insert(result.logs.begin(), Log{file->filename().string(), std::move(selection.kept)});
    }
    // Counted only now, because a cut in readFile may drop lines that had already been accepted.
    for (const auto& log : result.logs) {
        result.summary.entryCount += countEntries(log.bytes, reader);
        result.summary.byteCount += static_cast<std::int64_t>(log.bytes.size());
    }
    return result;
}

}  // namespace OrreryDiagnostics::LogSelection
