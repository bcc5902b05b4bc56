// The diagnostic log on the caller's thread and on the disk: what one logging call costs
// the thread that logs, and how many lines per second reach the day file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "OrreryCore/DiagnosticLogStore.h"
#include "OrreryCore/OrreryLogger.h"

namespace {

using namespace OrreryCore;

// A typical entry: the composed text of a logger call.
const std::string kMessage =
    "[RacerStore.cpp:412] commit \u2192 Saved revision 1842 of the racer; the backup follows in 30s.";

class Folder {
public:
    Folder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/orrery-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

std::shared_ptr<DiagnosticLogStore> openStore(const Folder& folder) {
    auto store = DiagnosticLogStore::make({folder.path / "Logs", std::make_shared<UserDefaults>(), nullptr, 3600, nullptr, nullptr});
    store->setEnabled(true);
    store->migrate();
    return store;
}

class NullSystemLog final : public SystemLog {
public:
    void write(LogLevel, std::string_view, std::string_view, std::string_view) override {}
};

// One append, timed call by call, so the median and the tail of single calls show
// (p50_ns, p99_ns; the benchmark's own time also counts the waits between calls).
void BM_AppendOnCallerThread(benchmark::State& state) {
    Folder folder;
    auto store = openStore(folder);
    std::vector<double> samples;
    samples.reserve(1 << 22);
    for (auto _ : state) {
        // Time accepted lines only: let the writer catch up before the cap would refuse.
        while (store->pendingBytes() > DiagnosticLogStore::pendingByteLimit / 2) std::this_thread::yield();
        const auto start = std::chrono::steady_clock::now();
        store->append(LogLevel::info, "orrery.racer.storage", kMessage);
        const auto end = std::chrono::steady_clock::now();
        if (samples.size() < samples.capacity()) samples.push_back(std::chrono::duration<double, std::nano>(end - start).count());
    }
    store->flush();
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) {
        state.counters["p50_ns"] = samples[samples.size() / 2];
        state.counters["p99_ns"] = samples[samples.size() * 99 / 100];
    }
    state.counters["dropped"] = static_cast<double>(store->droppedRecords());
}
BENCHMARK(BM_AppendOnCallerThread);

// A whole logger call (composition, recent list, store) with the system log left out.
void BM_LoggerCallWithoutSystemLog(benchmark::State& state) {
    Folder folder;
    auto store = openStore(folder);
    const OrreryLogger logger("racer.storage", "com.example.bench", store, std::make_shared<NullSystemLog>());
    for (auto _ : state) logger.info("Saved revision 1842 of the racer; the backup follows in 30s.");
    store->flush();
    state.counters["dropped"] = static_cast<double>(store->droppedRecords());
}
BENCHMARK(BM_LoggerCallWithoutSystemLog);

// Lines that reach the day file per second, sustained: 500,000 lines offered as fast as
// the writer takes them (the producer yields while half the pending cap is waiting, so
// nothing is refused), then flush, which returns once every one of them is written.
void BM_SustainedLinesToDayFile(benchmark::State& state) {
    constexpr int kLines = 500'000;
    std::int64_t written = 0;
    std::int64_t dropped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder;
        auto store = openStore(folder);
        state.ResumeTiming();
        for (int i = 0; i < kLines; ++i) {
            while (store->pendingBytes() > DiagnosticLogStore::pendingByteLimit / 2) std::this_thread::yield();
            store->append(LogLevel::info, "orrery.racer.storage", kMessage);
        }
        store->flush();
        state.PauseTiming();
        dropped += store->droppedRecords();
        written += kLines - store->droppedRecords();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(written);
    state.counters["dropped"] = static_cast<double>(dropped);
}
BENCHMARK(BM_SustainedLinesToDayFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
