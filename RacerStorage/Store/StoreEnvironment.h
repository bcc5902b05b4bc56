#pragma once
// Time and threads of a store, all injected: the wall clock, the monotonic uptime the
// archive schedule runs on (wall-clock changes must not move it), the main thread that
// finished background work posts back to, and one-shot main-thread timers. The
// application wires the last two to its event loop; tests run them by hand.

#include <cstdint>
#include <functional>
#include <memory>

#include "RavuzUzov/Base/Timestamp.h"

namespace RacerStorage {

class UptimeClock {
public:
    virtual ~UptimeClock() = default;
    // Nanoseconds of monotonic time since the machine started.
    virtual std::int64_t nanoseconds() const = 0;
};

// CLOCK_MONOTONIC.
class SystemUptimeClock final : public UptimeClock {
public:
    std::int64_t nanoseconds() const override;
};

class MainThreadExecutor {
public:
    virtual ~MainThreadExecutor() = default;
    // Runs the action later on the main thread; callable from any thread.
    virtual void post(std::function<void()> action) = 0;
};

// A one-shot timer; cancelling it before it fires means the action never runs.
class TimerTask {
public:
    virtual ~TimerTask() = default;
    virtual void cancel() = 0;
};

class MainThreadTimers {
public:
    virtual ~MainThreadTimers() = default;
    // Runs the action on the main thread after `delayNanoseconds` of uptime.
    virtual std::unique_ptr<TimerTask> start(std::int64_t delayNanoseconds, std::function<void()> action) = 0;
};

struct StoreEnvironment {
    const RavuzUzov::Clock& clock;
    const UptimeClock& uptime;
    MainThreadExecutor& mainThread;
    MainThreadTimers& timers;
};

}  // namespace RacerStorage
