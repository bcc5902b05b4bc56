#pragma once
// A wait on the main thread's timers that a coroutine awaits, and the handle that cancels
// it. Awaiting it gives true when the time has passed and false when it was cancelled; a
// cancelled wait resumes its waiter at once, so no coroutine is left suspended behind a
// timer that will never fire. Main thread only.

#include <cmath>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <utility>

#include "RacerStorage/Store/StoreEnvironment.h"

namespace RacerStorage {

class SyncDelay : public std::enable_shared_from_this<SyncDelay> {
public:
    // Starts the timer at once; a delay that is not a positive finite number of seconds
    // fires on the next turn of the timers.
    static std::shared_ptr<SyncDelay> start(MainThreadTimers& timers, double seconds) {
        auto delay = std::shared_ptr<SyncDelay>(new SyncDelay);
        const double nanoseconds = std::isfinite(seconds) && seconds > 0 ? seconds * 1e9 : 0;
        const std::weak_ptr<SyncDelay> weak = delay;
        delay->timer_ = timers.start(static_cast<std::int64_t>(std::llround(nanoseconds)), [weak] {
            if (const auto self = weak.lock()) self->finish(true);
        });
        return delay;
    }

    ~SyncDelay() {
        if (timer_ && !ended_) timer_->cancel();
    }
    SyncDelay(const SyncDelay&) = delete;
    SyncDelay& operator=(const SyncDelay&) = delete;

    // Ends the wait as cancelled; nothing once it has ended.
    void cancel() { finish(false); }
    bool ended() const { return ended_; }
    bool cancelled() const { return ended_ && !fired_; }

    struct Awaiter {
        std::shared_ptr<SyncDelay> delay;
        bool await_ready() const noexcept { return delay->ended_; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { delay->waiter_ = waiter; }
        bool await_resume() const noexcept { return delay->fired_; }
    };
    // `co_await delay->wait()`; the awaiting coroutine keeps the wait alive until it resumes.
    Awaiter wait() { return Awaiter{shared_from_this()}; }

private:
    SyncDelay() = default;

    void finish(bool fired) {
        if (ended_) return;
        // The waiter may hold the last other reference and end while it runs.
        const auto keep = shared_from_this();
        ended_ = true;
        fired_ = fired;
        if (!fired && timer_) timer_->cancel();
        if (auto waiter = std::exchange(waiter_, {})) waiter.resume();
    }

    std::unique_ptr<TimerTask> timer_;
    std::coroutine_handle<> waiter_;
    bool ended_ = false;
    bool fired_ = false;
};

}  // namespace RacerStorage
