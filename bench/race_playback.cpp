// A whole race played at 60 Hz through the playback's tick, as the race screen drives it:
// each iteration is one displayed frame of the standard scene's model (laid out, no window)
// with the engine sounds and cues going to the audio controller on an offline graph. The
// graph renders every 64 frames (outside the timing) so its command queue drains as in
// play; a finished race is replaced by a new playback of the same race, also outside the
// timing. Allocations are counted inside the timed frames after each playback's first.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>

#include "RacerRendering/RacePresentation/RacePresentationTimeline.h"
#include "RacerRendering/RacerAudio/RacerAudio.h"
#include "RacerRendering/RacerAudio/WavFile.h"
#include "RacerRendering/SpriteRaceRenderer/PerspectiveRaceScene.h"
#include "RacerUI/RacerRaceModel/RacerRacePlayback.h"
#include "RavuzUzov/Race/RaceSimulation.h"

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
        environment.startTimer = [](double, std::function<void()>) { return std::make_unique<RacerHookToken>(nullptr); };
        environment.buildGraph = [](std::optional<AudioFormat> format) { return RacerAudioGraph::build(format, true); };
        environment.applicationIsActive = [] { return true; };
        environment.observeApplication = [](std::function<void(bool)>) { return std::make_unique<RacerHookToken>(nullptr); };
        audio = std::make_unique<RacerAudio>(RavuzUzov::RacerTheme::street, RacerAudioResources{{folder}},
                                             std::make_unique<SystemAudioSession>(), false, std::move(environment));
    }
    ~AudioRig() {
        audio.reset();
        fs::remove_all(folder);
    }
    double clock = 0;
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

}  // namespace
