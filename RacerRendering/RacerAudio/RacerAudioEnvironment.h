#pragma once
// What the audio controller takes from its surroundings, injected so tests drive it without
// sleeping and without a sound device: the clock (seconds of uptime), the repeating ramp
// timer, the graph builder, and the application's active state with its change notices.

#include <functional>
#include <memory>
#include <optional>

#include "RacerRendering/RacerAudio/PcmView.h"

namespace RacerRendering {

class RacerAudioGraph;

// A hook installed with the surroundings; destroying the token removes it.
class RacerHookToken {
public:
    explicit RacerHookToken(std::function<void()> remove) : remove_(std::move(remove)) {}
    ~RacerHookToken() {
        if (remove_) remove_();
    }
    RacerHookToken(const RacerHookToken&) = delete;
    RacerHookToken& operator=(const RacerHookToken&) = delete;

private:
    std::function<void()> remove_;
};

// A repeating timer, made once and then started and stopped as often as its owner needs:
// while it runs, its tick is called on the main thread every interval. Starting and stopping
// reuse what was made when the timer was, so a timer that runs only now and then costs its
// owner no allocation each time it starts.
class RacerRepeatingTimer {
public:
    virtual ~RacerRepeatingTimer() = default;
    // Starts the timer; a running timer keeps its rhythm.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

struct RacerAudioEnvironment {
    // Monotonic seconds.
    std::function<double()> uptime;
    // A stopped repeating timer calling `tick` every `interval` seconds while it runs; it never
    // ticks once destroyed.
    std::function<std::unique_ptr<RacerRepeatingTimer>(double interval, std::function<void()> tick)> makeTimer;
    // A prepared graph for the music format, or none.
    std::function<std::unique_ptr<RacerAudioGraph>(std::optional<AudioFormat> musicFormat)> buildGraph;
    // The application's state now, and a hook calling `changed(active)` on the main thread.
    std::function<bool()> applicationIsActive;
    std::function<std::unique_ptr<RacerHookToken>(std::function<void(bool active)> changed)> observeApplication;

    // The running process: steady clock, one precise QTimer per timer made, a graph on the sound device, and
    // QGuiApplication's application state (always active without a GUI application).
    static RacerAudioEnvironment system();
};

}  // namespace RacerRendering
