#pragma once
// Whether this computer has a usable network path. One online flag fed by a path
// monitor; the owner hears of changes only. Each start is a run of its own: a stop or a
// new start cuts off every update still on its way from an earlier monitor.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace OrreryDevice {

class PathMonitor {
public:
    virtual ~PathMonitor() = default;
    // Reports on every path update whether the path is usable; never inside `start` itself.
    virtual void start(std::function<void(bool usable)> onUpdate) = 0;
    // No update follows.
    virtual void cancel() = 0;
};

class NetworkConnectivity {
public:
    using MonitorFactory = std::function<std::shared_ptr<PathMonitor>()>;

    explicit NetworkConnectivity(MonitorFactory makeMonitor);
    ~NetworkConnectivity();
    NetworkConnectivity(const NetworkConnectivity&) = delete;
    NetworkConnectivity& operator=(const NetworkConnectivity&) = delete;

    // A new run whose changes reach `onChange` (on the monitor's thread).
    void start(std::function<void(bool online)> onChange);
    void stop();
    bool isOnline() const;
    // A new run whose every update reaches `handler` with (online, changed).
    void observe(std::function<void(bool online, bool changed)> handler);

private:
    struct State {
        std::mutex mutex;
        bool online = false;
        std::shared_ptr<PathMonitor> monitor;
        std::int64_t run = 0;
    };
    std::shared_ptr<State> state_;
    MonitorFactory makeMonitor_;
};

}  // namespace OrreryDevice
