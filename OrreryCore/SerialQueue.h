#pragma once
// One worker thread that runs work one piece at a time, in the order it was queued, with
// repeating timers that fire on the same thread. Components that own background work
// (the diagnostic log store, later the store's backup writer and the keychain) each own
// one queue.
//
// - async: queues work and returns at once.
// - sync: queues work, waits until everything queued before it and then the work itself
//   has run, and hands back its result (or rethrows its exception). Called on the queue's
//   own thread it would wait for itself forever, so it refuses with std::logic_error.
// - scheduleRepeating: a timer that holds only a weak reference to its owner; a firing
//   whose owner is gone cancels the timer instead of running.
//
// Timers read time from a QueueClock. The steady clock waits in real time; a
// ManualQueueClock moves only when a test advances it, and the worker then fires whatever
// is due before it takes the next piece of work, so a test advances the clock and calls
// sync() to see the firing, with no sleeping.
//
// Destroying the queue discards work that has not started and joins the worker (or lets
// it finish on its own when the queue is destroyed by its own work).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>

namespace OrreryCore {

class QueueClock {
public:
    virtual ~QueueClock() = default;
    virtual std::chrono::steady_clock::time_point now() const = 0;
    // False for clocks that only move when told: the worker then waits to be woken
    // instead of waiting for a deadline.
    virtual bool movesByItself() const { return true; }

    static std::shared_ptr<const QueueClock> steady();
};

class ManualQueueClock final : public QueueClock {
public:
    std::chrono::steady_clock::time_point now() const override;
    bool movesByItself() const override { return false; }
    void advance(std::chrono::nanoseconds step) { offset_ += step.count(); }

private:
    std::atomic<std::int64_t> offset_{0};
};

class SerialQueue {
public:
    using Task = std::function<void()>;
    using TimerId = std::uint64_t;
    // utility: background work that should yield to what the user waits for (the worker
    // thread runs at a lower scheduling priority).
    enum class Priority { normal, utility };

    explicit SerialQueue(std::string label, std::shared_ptr<const QueueClock> clock = nullptr,
                         Priority priority = Priority::normal);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& label() const { return label_; }
    std::chrono::steady_clock::time_point now() const;

    void async(Task task);

    // True when called from work running on this queue.
    bool isCurrent() const;

    template <class F>
    std::invoke_result_t<F&> sync(F&& work) {
        using R = std::invoke_result_t<F&>;
        if (isCurrent()) throw std::logic_error("SerialQueue::sync called from its own queue \"" + label_ + "\"");
        std::promise<R> promise;
        auto future = promise.get_future();
        async([&] {
            try {
                if constexpr (std::is_void_v<R>) {
                    work();
                    promise.set_value();
                } else {
                    promise.set_value(work());
                }
            } catch (...) {
                promise.set_exception(std::current_exception());
            }
        });
        return future.get();
    }

    // First firing `interval` from now, then every `interval` on that grid (no leeway;
    // firings missed while the worker was busy collapse into one). Periods below 1 ms
    // count as 1 ms.
    template <class Owner>
    TimerId scheduleRepeating(std::weak_ptr<Owner> owner, std::chrono::nanoseconds interval,
                              std::function<void(Owner&)> fire) {
        return addTimer(std::weak_ptr<void>(owner), interval,
                        [fire = std::move(fire)](const std::shared_ptr<void>& alive) {
                            fire(*static_cast<Owner*>(alive.get()));
                        });
    }
    // Safe from any thread, the queue's own included; an unknown id is ignored.
    void cancelTimer(TimerId id);

private:
    struct Core;
    TimerId addTimer(std::weak_ptr<void> owner, std::chrono::nanoseconds interval,
                     std::function<void(const std::shared_ptr<void>&)> fire);

    std::string label_;
    std::shared_ptr<Core> core_;
    std::thread worker_;
};

}  // namespace OrreryCore
