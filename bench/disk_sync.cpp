// What the disk under the store folder charges for one durable write, alone: the floor of
// every commit the save database makes with full synchronisation. Each iteration writes one
// 4 KiB page and waits for it to reach storage, timed on its own; the counters give the
// median and the 99th percentile. The folder comes from TMPDIR (see BenchFolder.h).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdint>

#include "BenchFolder.h"
#include "LatencySamples.h"

namespace {

using RacerBench::BenchFolder;
using RacerBench::LatencySamples;

constexpr std::size_t kPage = 4096;

struct SyncFile {
    BenchFolder folder{"racer-sync"};
    int descriptor = -1;
    SyncFile() {
        descriptor = ::open((folder.path() / "file").c_str(), O_CREAT | O_RDWR | O_TRUNC | O_CLOEXEC, 0600);
    }
    ~SyncFile() {
        if (descriptor >= 0) ::close(descriptor);
    }
};

// A page appended and the file synced with its size, as a growing write-ahead log is.
void BM_AppendPageFsync(benchmark::State& state) {
    SyncFile file;
    if (file.descriptor < 0) return state.SkipWithError("the file could not be made");
    std::array<std::uint8_t, kPage> page{};
    LatencySamples samples;
    for (auto _ : state) {
        page[0] = static_cast<std::uint8_t>(page[0] + 1);
        bool ok = true;
        RacerBench::timeOne(state, samples, [&] {
            ok = ::write(file.descriptor, page.data(), page.size()) == static_cast<ssize_t>(page.size()) &&
                 ::fsync(file.descriptor) == 0;
        });
        if (!ok) return state.SkipWithError("write or fsync failed");
    }
    samples.report(state);
}
BENCHMARK(BM_AppendPageFsync)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// A page rewritten in place and its data synced, as a log reused from its start is.
void BM_OverwritePageFdatasync(benchmark::State& state) {
    SyncFile file;
    if (file.descriptor < 0) return state.SkipWithError("the file could not be made");
    std::array<std::uint8_t, kPage> page{};
    if (::pwrite(file.descriptor, page.data(), page.size(), 0) != static_cast<ssize_t>(page.size()) ||
        ::fsync(file.descriptor) != 0) {
        return state.SkipWithError("the first page could not be written");
    }
    LatencySamples samples;
    for (auto _ : state) {
        page[0] = static_cast<std::uint8_t>(page[0] + 1);
        bool ok = true;
        RacerBench::timeOne(state, samples, [&] {
            ok = ::pwrite(file.descriptor, page.data(), page.size(), 0) == static_cast<ssize_t>(page.size()) &&
                 ::fdatasync(file.descriptor) == 0;
        });
        if (!ok) return state.SkipWithError("write or fdatasync failed");
    }
    samples.report(state);
}
BENCHMARK(BM_OverwritePageFdatasync)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
