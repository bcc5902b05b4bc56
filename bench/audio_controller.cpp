// The audio controller's per-frame engine update during a race: the player's and the
// rival's rates and levels from speeds and the gap, on an offline graph. Every 64 frames
// the graph renders (outside the timing) so its command queue drains as it does in play.
// The "allocations" counter counts heap allocations inside the timed updates, after the
// first racing frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include "RacerRendering/RacerAudio/RacerAudio.h"
#include "RacerRendering/RacerAudio/WavFile.h"

namespace {

std::atomic<std::uint64_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace RacerRendering;
namespace fs = std::filesystem;

// A ramp timer that never ticks: the update sets the loops' levels itself.
struct IdleTimer final : RacerRepeatingTimer {
    void start() override { running = true; }
    void stop() override { running = false; }
    bool isRunning() const override { return running; }
    bool running = false;
};

void BM_UpdateEngineSounds(benchmark::State& state) {
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    const fs::path folder = fs::temp_directory_path() / ("racer-bench-audio-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::vector<float> loop(48'000);
    for (std::size_t i = 0; i < loop.size(); ++i) loop[i] = 0.3f * static_cast<float>(std::sin(0.02 * static_cast<double>(i)));
    const auto bytes = encodeFloatWav(effectAudioFormat, loop);
    for (const char* file : {"street-engine-speed-loop.wav", "street-engine-rival-loop.wav"}) {
        std::ofstream(folder / file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    double clock = 0;
    RacerAudioEnvironment environment;
    environment.uptime = [&clock] { return clock; };
    environment.makeTimer = [](double, std::function<void()>) { return std::make_unique<IdleTimer>(); };
    environment.buildGraph = [](std::optional<AudioFormat> format) { return RacerAudioGraph::build(format, true); };
    environment.applicationIsActive = [] { return true; };
    environment.observeApplication = [](std::function<void(bool)>) { return std::make_unique<RacerHookToken>(nullptr); };
    RacerAudio audio(RavuzUzov::RacerTheme::street, RacerAudioResources{{folder}}, std::make_unique<SystemAudioSession>(), false,
                     std::move(environment));
    audio.prepareEngineSounds(RacerVehicleBody::speed, RavuzUzov::EngineSound::buzz);
    audio.updateEngineSounds(true, 0, 0, 0);  // the first racing frame starts the loops

    std::uint64_t frame = 0;
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        clock += 1.0 / 60.0;
        const double speed = 40 + 40 * std::sin(static_cast<double>(frame) * 0.01);
        const std::uint64_t before = allocations.load(std::memory_order_relaxed);
        audio.updateEngineSounds(true, speed, speed * 0.95, 30 * std::sin(static_cast<double>(frame) * 0.003));
        allocated += allocations.load(std::memory_order_relaxed) - before;
        if (++frame % 64 == 0) {
            state.PauseTiming();
            audio.graph()->renderOffline(RacerMixer::periodFrames);
            state.ResumeTiming();
        }
    }
    state.counters["allocations"] = static_cast<double>(allocated);
    fs::remove_all(folder);
}
BENCHMARK(BM_UpdateEngineSounds)->Unit(benchmark::kNanosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
