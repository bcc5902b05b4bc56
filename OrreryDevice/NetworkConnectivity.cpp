/*
 * Keeps one online flag up to date from whichever monitor belongs to the current run. start() is
 * observe() with the unchanged updates filtered out. The flag, run number and monitor share one
 * mutex, which is released before any monitor or handler is called.
 */
#include "OrreryDevice/NetworkConnectivity.h"

#include <utility>

namespace OrreryDevice {

NetworkConnectivity::NetworkConnectivity(MonitorFactory makeMonitor)
    : state_(std::make_shared<State>()), makeMonitor_(std::move(makeMonitor)) {}

NetworkConnectivity::~NetworkConnectivity() { stop(); }

void NetworkConnectivity::start(std::function<void(bool online)> onChange) {
    observe([onChange = std::move(onChange)](bool online, bool changed) {
        // The flag begins false, so a first usable report counts as a change and a first unusable
        // one does not.
        if (changed) onChange(online);
    });
}

void NetworkConnectivity::observe(std::function<void(bool online, bool changed)> handler) {
    std::shared_ptr<PathMonitor> monitor = makeMonitor_();
    std::shared_ptr<PathMonitor> old;
    std::int64_t generation = 0;
    {
        const std::lock_guard lock(state_->mutex);
        generation = ++state_->run;
        old = std::exchange(state_->monitor, monitor);
    }
    if (old) old->cancel();
    // The update holds the state weakly: a monitor never keeps it alive.
    std::weak_ptr<State> weak = state_;
    monitor->start([weak, generation, handler = std::move(handler)](bool usable) {
        const auto state = weak.lock();
        if (!state) return;
        bool changed = false;
        {
            const std::lock_guard lock(state->mutex);
            // If start made this run 1 and stop has since raised it to 2, a late update carrying 1
            // ends here.
            if (generation != state->run) return;
            changed = usable != state->online;
            state->online = usable;
        }
        // Called without the mutex, so the handler may itself call isOnline() or stop().
        handler(usable, changed);
    });
}

void NetworkConnectivity::stop() {
    std::shared_ptr<PathMonitor> old;
    {
        const std::lock_guard lock(state_->mutex);
        // The flag keeps its last value, and the next run's first update is compared with it.
        ++state_->run;
        old = std::exchange(state_->monitor, nullptr);
    }
    if (old) old->cancel();
}

bool NetworkConnectivity::isOnline() const {
    const std::lock_guard lock(state_->mutex);
    return state_->online;
}

}  // namespace OrreryDevice
