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

struct RacerAudioEnvironment {
    // Monotonic seconds.
    std::function<double()> uptime;
    // A repeating timer calling `tick` on the main thread every `interval` seconds until the
    // returned token is destroyed.
    std::function<std::unique_ptr<RacerHookToken>(double interval, std::function<void()> tick)> startTimer;
    // A prepared graph for the music format, or none.
    std::function<std::unique_ptr<RacerAudioGraph>(std::optional<AudioFormat> musicFormat)> buildGraph;
    // The application's state now, and a hook calling `changed(active)` on the main thread.
    std::function<bool()> applicationIsActive;
    std::function<std::unique_ptr<RacerHookToken>(std::function<void(bool active)> changed)> observeApplication;

    // The running process: steady clock, precise QTimer, a graph on the sound device, and
    // QGuiApplication's application state (always active without a GUI application).
    static RacerAudioEnvironment system();
};

}  // namespace RacerRendering
