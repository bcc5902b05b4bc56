// The send-logs model as a grown-up waits for it, over thirty day files of 4 MiB in a memory
// folder: the longest stall of the main thread while send() builds and hands over the
// archive of an 8 MiB selection (target at most 16 ms, the worst reported as max_ms), and
// refreshPreview() of the last hour until the preview is ready (at most 300 ms median).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LatencySamples.h"
#include "OrreryAccount/DiagnosticSupportModel/DiagnosticSupportModel.h"
#include "OrreryCore/DiagnosticLogStore.h"

namespace {

namespace fs = std::filesystem;
using namespace OrreryCore;
using namespace OrreryAccount;
using OrreryDiagnostics::LogTimeframe;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "bench_diagnostic_support_model";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Takes every report at once.
class InstantContext final : public DiagnosticSupportContext {
public:
    bool diagnosticsAvailable() const override { return true; }
    bool diagnosticsOnline() const override { return true; }
    bool diagnosticsSignedIn() const override { return false; }
    std::string diagnosticReplyEmail() const override { return {}; }
    std::string diagnosticReport() const override { return "Sumvale: Kerb Dash support report"; }
    QCoro::Task<std::string> sendDiagnosticArchive(std::filesystem::path, std::string, std::string) override {
        co_return "R-1";
    }
};

// Thirty day files of 4 MiB; "now" is half past midnight and the newest two files hold only
// lines of the last hour, so that span selects the whole 8 MiB budget.
struct Logs {
    fs::path folder;
    std::shared_ptr<DiagnosticLogStore> store;
    RavuzUzov::Timestamp now;

    Logs() {
        std::string pattern = std::string(fs::exists("/dev/shm") ? "/dev/shm" : "/tmp") + "/orrery-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        const LogTime midnight = LogTime(seconds(1'797'379'200));  // 2026-12-16 00:00:00 UTC
        now = LogTimeFormat::toTimestamp(midnight + seconds(1'800));
        fs::create_directories(folder / "Logs");
        constexpr std::size_t fileBytes = 4 << 20;
        for (int day = 0; day < 30; ++day) {
            const LogTime dayStart = midnight - std::chrono::days(day);
            const LogTime first = day == 1 ? dayStart + seconds(84'600) : dayStart;
            const std::int64_t spread = day <= 1 ? 1'800 : 86'399;
            std::string text;
            for (std::int64_t i = 0; text.size() < fileBytes; ++i) {
                const auto time = first + std::chrono::microseconds(i * 17'000 % (spread * 1'000'000));
                DiagnosticLogStore::appendLine(text, LogLevel::notice, "orrery.support", time,
                                               "[Sync.cpp:88] push() \xe2\x86\x92 Saved revision " + std::to_string(i) +
                                                   " of the racer; Authorization: Bearer s3cr3t-token");
            }
            const fs::path file = folder / "Logs" / ("orrery-" + LogTimeFormat::dayText(dayStart) + ".log");
            std::ofstream(file, std::ios::binary) << text;
            const auto end = LogTimeFormat::toTimestamp(dayStart + std::chrono::days(1) - seconds(1)).unixSeconds();
            const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(end), 0}};
            ::utimensat(AT_FDCWD, file.c_str(), times, 0);
        }
        store = DiagnosticLogStore::make({folder / "Logs", std::make_shared<UserDefaults>(),
                                          std::make_shared<RavuzUzov::TestClock>(now), 3600, nullptr, nullptr});
        store->migrate();
    }
    ~Logs() {
        store->stop();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::shared_ptr<DiagnosticSupportModel> model() {
        OrreryDiagnostics::DiagnosticArchive::Environment environment;
        environment.temporaryRoot = folder;
        const RavuzUzov::Timestamp at = now;
        return DiagnosticSupportModel::create(std::make_shared<InstantContext>(), store,
                                              std::make_shared<UserDefaults>(), std::nullopt, [at] { return at; },
                                              DiagnosticSupportModel::Archiving::standard(environment));
    }
};

Logs& logs() {
    static Logs instance;
    return instance;
}

// Runs the event loop until `done` and returns the longest stretch of work between two of
// its waits: from the dispatcher's wake-up to its next wait for events.
template <class Done>
Clock::duration longestPass(Done done) {
    Clock::duration longest{};
    Clock::time_point awake = Clock::now();
    auto* dispatcher = QAbstractEventDispatcher::instance();
    const auto woke = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { awake = Clock::now(); });
    const auto blocks = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                         [&] { longest = std::max(longest, Clock::now() - awake); });
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    longest = std::max(longest, Clock::now() - awake);
    QObject::disconnect(woke);
    QObject::disconnect(blocks);
    return longest;
}

void BM_SendMainThreadStall(benchmark::State& state) {
    application();
    auto& fixture = logs();
    auto model = fixture.model();
    RacerBench::LatencySamples stalls;
    for (auto _ : state) {
        model->beginSubmission();  // after a sent report, the description is cleared
        model->setDescription("The race froze after the countdown.");
        const auto start = Clock::now();
        auto running = model->send();
        Clock::duration stall = Clock::now() - start;  // the part before the first wait
        stall = std::max(stall, longestPass([&] { return running.isReady(); }));
        if (model->reference() != "R-1") {
            state.SkipWithError(("the send did not end as sent: " + model->failure().value_or("")).c_str());
        }
        stalls.add(state, stall);
    }
    stalls.report(state);
}
BENCHMARK(BM_SendMainThreadStall)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_RefreshPreviewOfTheLastHour(benchmark::State& state) {
    application();
    auto& fixture = logs();
    auto model = fixture.model();
    RacerBench::LatencySamples latencies;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto running = model->refreshPreview();
        longestPass([&] { return model->preview().kind == DiagnosticSupportPreview::Kind::ready; });
        latencies.add(state, Clock::now() - start);
        if (!model->preview().summary.leftOutOlder) state.SkipWithError("the selection is not the 8 MiB of the last hour");
    }
    latencies.report(state);
}
BENCHMARK(BM_RefreshPreviewOfTheLastHour)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
