/*
 * Builds the log lines and files that the tests feed to the code and compare its results with.
 * Lines come from the store's own formatter, so an expected text follows the format of the real
 * log. Files are written first and dated afterwards, since writing changes the modification time.
 */
#pragma once
// Shared pieces of the diagnostics tests: log lines at exact times, files with chosen
// modification times, and a private folder per test.

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "OrreryCore/DiagnosticLogStore.h"
#include "OrreryCore/tests/TestFolder.h"

namespace OrreryDiagnostics::Testing {

using OrreryCore::LogTime;
using OrreryCore::Testing::TestFolder;
using std::chrono::microseconds;
using std::chrono::seconds;

// 2026-12-16 12:00:00 UTC.
inline const LogTime t0{seconds(1'797'422'400)};

// The result ends with its line feed, so lines can be joined by adding strings.
inline std::string line(LogTime time, std::string_view message) {
    return OrreryCore::DiagnosticLogStore::line(OrreryCore::LogLevel::notice, "orrery.support", time, message);
}
inline std::string line(int second, std::string_view message) { return line(t0 + seconds(second), message); }

// The stream is closed on return, so a date set afterwards stays.
inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void setModified(const std::filesystem::path& path, LogTime time) {
    const auto micros = time.time_since_epoch().count();
    // UTIME_OMIT leaves the access time alone. 250 microseconds past a second become 250,000
    // nanoseconds.
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(micros / 1'000'000), static_cast<long>(micros % 1'000'000) * 1000}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

}  // namespace OrreryDiagnostics::Testing
