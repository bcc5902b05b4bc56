// A whole race played at 60 Hz through the playback's tick, as the race screen drives it:
// each iteration is one displayed frame of the standard scene's model (laid out, no window)
// with the engine sounds and cues going to the audio controller on an offline graph. The
// graph renders every 64 frames (outside the timing) so its command queue drains as in
// play, and the ramp timer's tick, which the run loop fires between frames while something
// fades, runs after each frame and counts with it; a finished race is replaced by a new
// playback of the same race, outside the timing. Allocations are counted inside the timed
// frames after each playback's first.
//
// The counter sees every heap allocation of the process: the malloc family is replaced here
// (passing on to glibc's own), so Qt's containers and texts are counted along with
// operator new. BM_PlaybackAllocationsByPhase plays whole races frame by frame and sorts the
// frames by what happens in them (countdown, a countdown number, "Go!", a lead change, the
// halfway point, either finish, the frames after both, the completion), listing per phase
// the frames, the allocations of the first race and of the races after it, and the median
// frame time, to standard error.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "RacerRendering/RacePresentation/RacePresentationTimeline.h"
#include "RacerRendering/RacerAudio/RacerAudio.h"
#include "RacerRendering/RacerAudio/WavFile.h"
#include "RacerRendering/SpriteRaceRenderer/PerspectiveRaceScene.h"
#include "RacerUI/RaceModel/RacerRacePlayback.h"
#include "RavuzUzov/Race/RaceSimulation.h"

namespace {
std::atomic<std::uint64_t> allocations{0};
}  // namespace

// glibc's allocator under its own names; the replacements below count and pass on.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    allocations.fetch_add(1, std::memory_order_relaxed);
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}  // extern "C"

namespace {

using namespace RacerRendering;
namespace fs = std::filesystem;

RavuzUzov::RaceSimulationResult typicalRace() {
    using namespace RavuzUzov;
    RaceCourse course{"turns-1", 1, {
        {"start", 180, 0, 0},      {"bend", 110, 0.6, 0.1},   {"bridge", 140, 0.1, 0.7},
        {"hairpin", 60, 1, 0.2},   {"long", 200, 0, 0},       {"gravel", 120, 0.3, 0.5},
        {"esses", 100, 0.45, 0.05}, {"dip", 90, 0.2, 0.9},    {"flat", 160, 0.05, 0.1},
        {"kink", 80, 0.29, 0.49},  {"rocks", 130, 0.7, 1},    {"home", 130, 0, 0},
    }};
    RaceParticipant player{"balanced", "s2-a2-h1-r1", 1, {55, 60, 45, 40}, std::nullopt, std::nullopt};
    RaceParticipant rival{"speed", "s0-a0-h0-r0", 1, {60, 50, 50, 50}, std::nullopt, std::nullopt};
    return RaceSimulation::run({"5C2A1E0B-7D3F-4A51-9B6E-2F8C4D1A0E97", "event", 7, 1, 1, course, player, rival});
}

// A short course with the player much faster: the player finishes first.
RavuzUzov::RaceSimulationResult wonRace() {
    using namespace RavuzUzov;
    RaceCourse course{"turns-1", 1, {{"start", 300, 0, 0}, {"bend", 200, 0.6, 0.1}, {"long", 400, 0, 0}, {"home", 200, 0.1, 0.2}}};
    RaceParticipant player{"balanced", "s2-a2-h2-r2", 1, {80, 80, 70, 70}, std::nullopt, std::nullopt};
    RaceParticipant rival{"speed", "s0-a0-h0-r0", 1, {30, 30, 30, 30}, std::nullopt, std::nullopt};
    return RaceSimulation::run({"0D9E3C51-2B7A-4F08-8C16-5E4A9B2D7F31", "event", 11, 1, 1, course, player, rival});
}

// The same course with the rival much faster: the rival finishes first.
RavuzUzov::RaceSimulationResult lostRace() {
    using namespace RavuzUzov;
    RaceCourse course{"turns-1", 1, {{"start", 300, 0, 0}, {"bend", 200, 0.6, 0.1}, {"long", 400, 0, 0}, {"home", 200, 0.1, 0.2}}};
    RaceParticipant player{"balanced", "s0-a0-h0-r0", 1, {30, 30, 30, 30}, std::nullopt, std::nullopt};
    RaceParticipant rival{"speed", "s2-a2-h2-r2", 1, {80, 80, 70, 70}, std::nullopt, std::nullopt};
    return RaceSimulation::run({"0D9E3C51-2B7A-4F08-8C16-5E4A9B2D7F31", "event", 11, 1, 1, course, player, rival});
}

// The standard scene's model behind the renderer interface, without a view.
class SceneRenderer final : public RaceRenderer {
public:
    explicit SceneRenderer(const RaceSceneSetup& setup) : scene_(setup, RaceArtwork::none()) {
        scene_.setSize(QSizeF(900, 650));
    }
    QQuickItem* view() override { return nullptr; }
    FrameCallback& onFrame() override { return scene_.onFrame; }
    QSizeF size() const override { return scene_.size(); }
    void present(const RaceFrame& frame, const RacePresentationOptions& options) override { scene_.present(frame, options); }
    void setActive(bool active) override { scene_.paused = !active; }
    void frame(double seconds) { scene_.tick(seconds); }

private:
    PerspectiveRaceScene scene_;
};

// The ramp timer as the bench drives it: its owner's flag says whether it runs.
struct ManualTimer final : RacerRepeatingTimer {
    explicit ManualTimer(bool& running) : running(running) {}
    ~ManualTimer() override { running = false; }
    void start() override { running = true; }
    void stop() override { running = false; }
    bool isRunning() const override { return running; }
    bool& running;
};

struct AudioRig {
    fs::path folder = fs::temp_directory_path() / ("racer-bench-playback-" + std::to_string(::getpid()));
    std::unique_ptr<RacerAudio> audio;

    AudioRig() {
        fs::create_directories(folder);
        std::vector<float> loop(48'000);
        for (std::size_t i = 0; i < loop.size(); ++i) loop[i] = 0.3f * static_cast<float>(std::sin(0.02 * static_cast<double>(i)));
        const auto bytes = encodeFloatWav(effectAudioFormat, loop);
        for (const char* file : {"street-engine-balanced-loop.wav", "street-engine-rival-loop.wav"}) {
            std::ofstream(folder / file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        RacerAudioEnvironment environment;
        environment.uptime = [this] { return clock; };
        environment.makeTimer = [this](double, std::function<void()> tick) -> std::unique_ptr<RacerRepeatingTimer> {
            rampTick = std::move(tick);
            return std::make_unique<ManualTimer>(timerRunning);
        };
        environment.buildGraph = [](std::optional<AudioFormat> format) { return RacerAudioGraph::build(format, true); };
        environment.applicationIsActive = [] { return true; };
        environment.observeApplication = [](std::function<void(bool)>) { return std::make_unique<RacerHookToken>(nullptr); };
        audio = std::make_unique<RacerAudio>(RavuzUzov::RacerTheme::street, RacerAudioResources{{folder}},
                                             std::make_unique<SystemAudioSession>(), false, std::move(environment));
        audio->preloadCues();  // as the sound host does at launch
    }
    ~AudioRig() {
        audio.reset();
        fs::remove_all(folder);
    }
    // The ramp timer's tick, as the run loop fires it between frames while something fades.
    void runRampTimer() {
        if (timerRunning) rampTick();
    }
    double clock = 0;
    std::function<void()> rampTick;
    bool timerRunning = false;
};

void BM_PlaybackFrame(benchmark::State& state) {
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    AudioRig rig;
    auto sound = std::make_shared<RacerUI::RacerAudioPlaybackSound>(rig.audio.get());
    const RacePresentationTimeline timeline(typicalRace(), 3.0);
    const auto setup = RaceSceneSetup::forRace(RavuzUzov::RacerTheme::street, timeline, std::nullopt, std::nullopt,
                                               std::nullopt, RaceCameraMode::chase, RaceLook::day);

    std::unique_ptr<RacerUI::RacerRacePlayback> playback;
    SceneRenderer* renderer = nullptr;
    double now = 0;
    const auto fresh = [&] {
        playback.reset();
        auto owned = std::make_unique<SceneRenderer>(setup);
        renderer = owned.get();
        playback = std::make_unique<RacerUI::RacerRacePlayback>(RavuzUzov::Uuid(), RavuzUzov::Uuid(), timeline, setup,
                                                                RacerVehicleBody::balanced, std::vector<std::string>{},
                                                                std::move(owned), sound);
        renderer->onFrame() = [p = playback.get()](double seconds) { p->tick(seconds); };
        playback->begin();
        renderer->frame(now += 1.0 / 60);  // the first frame of a playback sizes what it keeps
    };
    fresh();

    std::uint64_t frames = 0, allocated = 0, races = 0, worst = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocations.load(std::memory_order_relaxed);
        rig.clock += 1.0 / 60;
        renderer->frame(now += 1.0 / 60);
        rig.runRampTimer();
        const std::uint64_t made = allocations.load(std::memory_order_relaxed) - before;
        allocated += made;
        worst = std::max(worst, made);
        ++frames;
        if (frames % 64 == 0 || playback->lifecycle() != RacerUI::RacerRacePlayback::Lifecycle::presenting) {
            state.PauseTiming();
            if (auto* graph = rig.audio->graph()) graph->renderOffline(RacerMixer::periodFrames);
            if (playback->lifecycle() != RacerUI::RacerRacePlayback::Lifecycle::presenting) {
                ++races;
                fresh();
            }
            state.ResumeTiming();
        }
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["most_allocations_in_a_frame"] = static_cast<double>(worst);
    state.counters["races"] = static_cast<double>(races);
}
BENCHMARK(BM_PlaybackFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Passes the sounds on to the controller and notes the cues of the current frame.
class CueNoticingSound final : public RacerUI::RacePlaybackSound {
public:
    explicit CueNoticingSound(RacerAudio* audio) : inner_(audio) {}
    void playCue(RacerCue cue) override {
        cue_ = cue;
        inner_.playCue(cue);
    }
    void playHorn(RavuzUzov::HornSound horn) override { inner_.playHorn(horn); }
    void prepareEngineSounds(RacerVehicleBody body, std::optional<RavuzUzov::EngineSound> sound) override {
        inner_.prepareEngineSounds(body, sound);
    }
    void updateEngineSounds(bool racing, double playerSpeed, double rivalSpeed, double gap) override {
        inner_.updateEngineSounds(racing, playerSpeed, rivalSpeed, gap);
    }
    void stopEngineSounds() override { inner_.stopEngineSounds(); }

    std::optional<RacerCue> takeCue() { return std::exchange(cue_, std::nullopt); }

private:
    RacerUI::RacerAudioPlaybackSound inner_;
    std::optional<RacerCue> cue_;
};

enum class Phase { countdown, countdownNumber, go, leadChange, halfway, midRace, playerFinish, rivalFinish, afterFinish, end };
constexpr std::array<const char*, 10> phaseNames{"countdown",    "countdown number", "Go!",          "lead change",
                                                 "halfway",      "mid-race",         "player finish", "rival finish",
                                                 "after finish", "end"};

// What a frame from `from` to `to` of race time holds, the most telling first.
Phase phaseOf(const RacePresentationTimeline& timeline, double from, double to, std::optional<RacerCue> cue,
              bool completed) {
    const auto crossed = [&](double t) { return from < t && t <= to; };
    if (completed) return Phase::end;
    if (cue == RacerCue::countdownGo) return Phase::go;
    if (cue == RacerCue::countdownTick) return Phase::countdownNumber;
    if (crossed(timeline.playerFinishTime)) return Phase::playerFinish;
    if (crossed(timeline.rivalFinishTime)) return Phase::rivalFinish;
    for (const auto& change : timeline.leadChanges) {
        if (crossed(change.time)) return Phase::leadChange;
    }
    if (crossed(timeline.halfwayTime)) return Phase::halfway;
    if (to < 0) return Phase::countdown;
    return to < timeline.lastFinishTime() ? Phase::midRace : Phase::afterFinish;
}

struct PhaseTally {
    std::uint64_t frames = 0;
    std::uint64_t firstRaceAllocations = 0;
    std::uint64_t firstRaceMost = 0;
    std::uint64_t laterAllocations = 0;
    std::uint64_t laterFrames = 0;
    std::uint64_t laterMost = 0;
    std::vector<double> nanoseconds;
};

// range(0): 0 the race of BM_PlaybackFrame, 1 a race the player wins, 2 one the rival wins. Each iteration plays that
// race once, from a fresh playback, through one controller kept across iterations (as the
// game keeps its one); the first iteration is the session's first race.
void BM_PlaybackAllocationsByPhase(benchmark::State& state) {
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    AudioRig rig;
    auto sound = std::make_shared<CueNoticingSound>(rig.audio.get());
    const RacePresentationTimeline timeline(state.range(0) == 0   ? typicalRace()
                                            : state.range(0) == 1 ? wonRace()
                                                                  : lostRace(),
                                            3.0);
    const auto setup = RaceSceneSetup::forRace(RavuzUzov::RacerTheme::street, timeline, std::nullopt, std::nullopt,
                                               std::nullopt, RaceCameraMode::chase, RaceLook::day);
    std::array<PhaseTally, phaseNames.size()> tallies;
    for (auto& tally : tallies) tally.nanoseconds.reserve(1 << 16);
    double now = 0;
    std::uint64_t races = 0;
    for (auto _ : state) {
        auto owned = std::make_unique<SceneRenderer>(setup);
        SceneRenderer* renderer = owned.get();
        auto playback = std::make_unique<RacerUI::RacerRacePlayback>(RavuzUzov::Uuid(), RavuzUzov::Uuid(), timeline, setup,
                                                                     RacerVehicleBody::balanced, std::vector<std::string>{},
                                                                     std::move(owned), sound);
        renderer->onFrame() = [p = playback.get()](double seconds) { p->tick(seconds); };
        playback->begin();
        renderer->frame(now += 1.0 / 60);  // the first frame of a playback sizes what it keeps
        sound->takeCue();
        std::uint64_t frames = 0;
        while (playback->lifecycle() == RacerUI::RacerRacePlayback::Lifecycle::presenting) {
            const double from = playback->clock().time;
            rig.clock += 1.0 / 60;
            const std::uint64_t before = allocations.load(std::memory_order_relaxed);
            const auto started = std::chrono::steady_clock::now();
            renderer->frame(now += 1.0 / 60);
            rig.runRampTimer();
            const auto took = std::chrono::steady_clock::now() - started;
            const std::uint64_t made = allocations.load(std::memory_order_relaxed) - before;
            const bool completed = playback->lifecycle() != RacerUI::RacerRacePlayback::Lifecycle::presenting;
            PhaseTally& tally = tallies[static_cast<std::size_t>(
                phaseOf(timeline, from, playback->clock().time, sound->takeCue(), completed))];
            ++tally.frames;
            if (tally.nanoseconds.size() < tally.nanoseconds.capacity()) {
                tally.nanoseconds.push_back(static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(took).count()));
            }
            if (races == 0) {
                tally.firstRaceAllocations += made;
                tally.firstRaceMost = std::max(tally.firstRaceMost, made);
            } else {
                tally.laterAllocations += made;
                tally.laterMost = std::max(tally.laterMost, made);
                ++tally.laterFrames;
            }
            if (++frames % 64 == 0) {
                if (auto* graph = rig.audio->graph()) graph->renderOffline(RacerMixer::periodFrames);
            }
        }
        ++races;
        if (auto* graph = rig.audio->graph()) graph->renderOffline(RacerMixer::periodFrames);
    }
    std::uint64_t laterAllocations = 0, laterFrames = 0, laterMost = 0;
    std::fprintf(stderr, "%s race (%s), %llu races; allocations per frame after each playback's first frame\n",
                 state.range(0) == 0 ? "typical" : state.range(0) == 1 ? "won" : "lost",
                 timeline.outcome == RavuzUzov::RaceOutcome::playerWin  ? "player wins"
                 : timeline.outcome == RavuzUzov::RaceOutcome::rivalWin ? "rival wins"
                                                                         : "tie",
                 static_cast<unsigned long long>(races));
    std::fprintf(stderr, "  %-17s %8s %12s %10s %14s %11s %12s\n", "phase", "frames", "first race", "first max",
                 "later (mean)", "later max", "median µs");
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        auto& tally = tallies[i];
        if (tally.frames == 0) continue;
        std::sort(tally.nanoseconds.begin(), tally.nanoseconds.end());
        const double median = tally.nanoseconds.empty() ? 0 : tally.nanoseconds[tally.nanoseconds.size() / 2] / 1000;
        const double laterMean =
            tally.laterFrames ? static_cast<double>(tally.laterAllocations) / static_cast<double>(tally.laterFrames) : 0;
        std::fprintf(stderr, "  %-17s %8llu %12llu %10llu %14.3f %11llu %12.2f\n", phaseNames[i],
                     static_cast<unsigned long long>(tally.frames), static_cast<unsigned long long>(tally.firstRaceAllocations),
                     static_cast<unsigned long long>(tally.firstRaceMost), laterMean,
                     static_cast<unsigned long long>(tally.laterMost), median);
        laterAllocations += tally.laterAllocations;
        laterFrames += tally.laterFrames;
        laterMost = std::max(laterMost, tally.laterMost);
    }
    state.counters["later_allocations_per_frame"] =
        laterFrames ? static_cast<double>(laterAllocations) / static_cast<double>(laterFrames) : 0;
    state.counters["later_most_in_a_frame"] = static_cast<double>(laterMost);
    state.counters["races"] = static_cast<double>(races);
}
BENCHMARK(BM_PlaybackAllocationsByPhase)->Arg(0)->Arg(1)->Arg(2)->Iterations(20)->Unit(benchmark::kMillisecond);

// What the running process's ramp timer costs each time a fade starts and ends, which the
// benches above cannot see (they drive the timer by hand): range(0) 0 starts and stops the
// one timer the controller keeps; 1 makes, starts, stops and destroys a timer each time, as
// a controller that made its timer per fade would (a lower bound: such a timer also waited
// for a deferred delete). Counts every allocation, Qt's event dispatcher's included.
void BM_SystemRampTimerStartStop(benchmark::State& state) {
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    const auto environment = RacerAudioEnvironment::system();
    const auto tick = [] {};
    auto kept = environment.makeTimer(RacerAudio::rampInterval, tick);
    kept->start();  // the first start sizes what the dispatcher keeps
    kept->stop();
    std::uint64_t allocated = 0, cycles = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocations.load(std::memory_order_relaxed);
        if (state.range(0) == 0) {
            kept->start();
            kept->stop();
        } else {
            auto timer = environment.makeTimer(RacerAudio::rampInterval, tick);
            timer->start();
            timer->stop();
        }
        allocated += allocations.load(std::memory_order_relaxed) - before;
        ++cycles;
    }
    state.counters["allocations_per_start_and_stop"] = static_cast<double>(allocated) / static_cast<double>(cycles);
}
BENCHMARK(BM_SystemRampTimerStartStop)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
