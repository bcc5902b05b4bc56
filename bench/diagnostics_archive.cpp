// The diagnostics report as a grown-up waits for it: redacting typical log lines with a
// secret in every tenth line (target at least 200 MB/s median on one core), the send-logs
// preview of the last hour over 30 day files of 4 MiB (at most 250 ms median), and the
// archive of that span with an 8 MiB selection (at most 300 ms median). Run it with
// TMPDIR on a tmpfs: the figures are of the work, not of a disk.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "OrreryCore/DiagnosticLogStore.h"
#include "diagnostics/DiagnosticArchive.h"
#include "diagnostics/DiagnosticRedaction.h"

namespace {

namespace fs = std::filesystem;
using namespace OrreryCore;
using namespace OrreryDiagnostics;
using std::chrono::seconds;

std::string typicalLines(std::size_t bytes) {
    std::string text;
    int i = 0;
    while (text.size() < bytes) {
        const LogTime time = LogTime(seconds(1'797'380'000 + i));
        std::string message = "[SupportModel.cpp:" + std::to_string(100 + i % 400) + "] refresh() \xe2\x86\x92 " +
                              "Loaded 20 tickets for the list, 3 unread, next cursor present";
        if (i % 10 == 0) message += ", request GET https://orrery.tindle.com/support/tickets?cursor=abc token=s3cr3t";
        DiagnosticLogStore::appendLine(text, LogLevel::notice, "orrery.support", time, message);
        ++i;
    }
    return text;
}

void BM_RedactTypicalLines(benchmark::State& state) {
    const std::string text = typicalLines(4 << 20);
    for (auto _ : state) benchmark::DoNotOptimize(DiagnosticRedaction::redact(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_RedactTypicalLines)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Thirty day files of 4 MiB. "Now" is half past midnight, and the newest two files hold
// only lines of the last hour, so that span selects 8 MiB and more.
struct Logs {
    fs::path folder;
    std::shared_ptr<DiagnosticLogStore> store;
    RavuzUzov::Timestamp now;

    Logs() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/orrery-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        const LogTime midnight = LogTime(seconds(1'797'379'200));  // 2026-12-16 00:00:00 UTC
        now = LogTimeFormat::toTimestamp(midnight + seconds(1'800));
        fs::create_directories(folder / "Logs");
        constexpr std::size_t fileBytes = 4 << 20;
        for (int day = 0; day < 30; ++day) {
            const LogTime dayStart = midnight - std::chrono::days(day);
            // The newest day from midnight, the one before from half past eleven; older
            // days spread over the whole day.
            const LogTime first = day == 0 ? dayStart : day == 1 ? dayStart + seconds(84'600) : dayStart;
            const std::int64_t spread = day <= 1 ? 1'800 : 86'399;
            std::string text;
            for (std::int64_t i = 0; text.size() < fileBytes; ++i) {
                const auto time = first + std::chrono::microseconds(i * 17'000 % (spread * 1'000'000));
                DiagnosticLogStore::appendLine(text, LogLevel::notice, "orrery.support", time,
                                               "[Sync.cpp:88] push() \xe2\x86\x92 Saved revision " + std::to_string(i) +
                                                   " of the racer; the backup follows in 30s");
            }
            const fs::path file = folder / "Logs" / ("orrery-" + LogTimeFormat::dayText(dayStart) + ".log");
            std::ofstream(file, std::ios::binary) << text;
            const auto end = LogTimeFormat::toTimestamp(dayStart + std::chrono::days(1) - seconds(1)).unixSeconds();
            const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(end), 0}};
            ::utimensat(AT_FDCWD, file.c_str(), times, 0);
        }
        store = DiagnosticLogStore::make({folder / "Logs", std::make_shared<UserDefaults>(),
                                          std::make_shared<RavuzUzov::TestClock>(now), 3600, nullptr, nullptr});
        store->setEnabled(true);
        store->migrate();
    }
    ~Logs() {
        store->stop();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

Logs& logs() {
    static Logs instance;
    return instance;
}

void BM_SummaryOfTheLastHour(benchmark::State& state) {
    auto& fixture = logs();
    const DiagnosticArchive::Environment environment{fixture.folder, nullptr, LogSelection::defaultChunkSize};
    for (auto _ : state) {
        const auto summary = DiagnosticArchive::summary(LogTimeframe::lastHour, *fixture.store, fixture.now, environment);
        if (!summary.leftOutOlder) state.SkipWithError("the selection is not the 8 MiB of the last hour");
        benchmark::DoNotOptimize(summary);
    }
}
BENCHMARK(BM_SummaryOfTheLastHour)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_CreateArchiveOfTheLastHour(benchmark::State& state) {
    auto& fixture = logs();
    const DiagnosticArchive::Environment environment{fixture.folder, nullptr, LogSelection::defaultChunkSize};
    for (auto _ : state) {
        const auto archive = DiagnosticArchive::create("Sumvale: Kerb Dash support report", LogTimeframe::lastHour, {},
                                                       *fixture.store, fixture.now, {}, environment);
        state.PauseTiming();
        DiagnosticArchive::remove(archive);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateArchiveOfTheLastHour)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
