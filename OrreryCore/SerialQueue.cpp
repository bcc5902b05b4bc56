#include "OrreryCore/SerialQueue.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace OrreryCore {

namespace {

class SteadyQueueClock final : public QueueClock {
public:
    std::chrono::steady_clock::time_point now() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace

std::shared_ptr<const QueueClock> QueueClock::steady() {
    static const auto clock = std::make_shared<SteadyQueueClock>();
    return clock;
}

std::chrono::steady_clock::time_point ManualQueueClock::now() const {
    return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(offset_.load()));
}

struct SerialQueue::Core {
    struct Timer {
        std::weak_ptr<void> owner;
        std::chrono::nanoseconds interval;
        std::chrono::steady_clock::time_point deadline;
        std::function<void(const std::shared_ptr<void>&)> fire;
    };

    std::shared_ptr<const QueueClock> clock;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Task> tasks;
    std::map<TimerId, Timer> timers;
    TimerId nextTimer = 1;
    bool stopping = false;
    bool idle = false;
    std::thread::id worker;

    void run();
};

void SerialQueue::Core::run() {
    std::unique_lock lock(mutex);
    for (;;) {
        if (stopping) return;

        // Due timers go before queued work, so a clock moved by a test fires before the
        // work queued after the move.
        const auto now = clock->now();
        auto due = timers.end();
        for (auto it = timers.begin(); it != timers.end(); ++it) {
            if (it->second.deadline <= now && (due == timers.end() || it->second.deadline < due->second.deadline)) due = it;
        }
        if (due != timers.end()) {
            auto& timer = due->second;
            // Stay on the timer's own grid: the next deadline is the first one after now.
            const auto behind = now - timer.deadline;
            timer.deadline += timer.interval * (behind / timer.interval + 1);
            auto owner = timer.owner.lock();
            if (!owner) {
                timers.erase(due);
                continue;
            }
            auto fire = timer.fire;
            lock.unlock();
            try {
                fire(owner);
            } catch (...) {
                // A timer's work reports its own failures; nothing may stop the worker.
            }
            owner.reset();  // may destroy the owner, and with it this queue's handle
            lock.lock();
            continue;
        }

        if (!tasks.empty()) {
            Task task = std::move(tasks.front());
            tasks.pop_front();
            lock.unlock();
            try {
                task();
            } catch (...) {
                // Work queued without waiting has nobody to report to.
            }
            task = nullptr;  // release what it captured before taking the lock again
            lock.lock();
            continue;
        }

        idle = true;
        if (timers.empty() || !clock->movesByItself()) {
            wake.wait(lock);
        } else {
            auto earliest = timers.begin()->second.deadline;
            for (const auto& [id, timer] : timers) earliest = std::min(earliest, timer.deadline);
            wake.wait_for(lock, earliest - now);
        }
        idle = false;
    }
}

SerialQueue::SerialQueue(std::string label, std::shared_ptr<const QueueClock> clock, Priority priority)
    : label_(std::move(label)), core_(std::make_shared<Core>()) {
    core_->clock = clock ? std::move(clock) : QueueClock::steady();
    std::unique_lock lock(core_->mutex);
    worker_ = std::thread([core = core_, name = label_.substr(0, 15), priority] {
        pthread_setname_np(pthread_self(), name.c_str());
        // On Linux the nice value belongs to the thread; raising it needs no privilege.
        if (priority == Priority::utility) ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
        core->run();
    });
    core_->worker = worker_.get_id();
}

SerialQueue::~SerialQueue() {
    std::deque<Task> discarded;
    std::map<TimerId, Core::Timer> timers;
    {
        std::lock_guard lock(core_->mutex);
        core_->stopping = true;
        discarded.swap(core_->tasks);
        timers.swap(core_->timers);
    }
    core_->wake.notify_all();
    // The worker stops after the piece of work it is running. When that work is what
    // destroys the queue, waiting for it would be waiting for ourselves: the worker then
    // finishes on its own, keeping the core alive until it returns. Owners that need
    // their queued work done call sync() before letting the queue go.
    if (isCurrent()) {
        worker_.detach();
    } else {
        worker_.join();
    }
}

std::chrono::steady_clock::time_point SerialQueue::now() const { return core_->clock->now(); }

bool SerialQueue::isCurrent() const { return std::this_thread::get_id() == core_->worker; }

void SerialQueue::async(Task task) {
    std::lock_guard lock(core_->mutex);
    if (core_->stopping) return;
    core_->tasks.push_back(std::move(task));
    // A busy worker looks at the queue again before it waits, so only a waiting one needs
    // the (costly) wake-up. It is sent under the lock: once the lock is released the work
    // may already have run and destroyed this queue.
    if (core_->idle) {
        core_->idle = false;
        core_->wake.notify_one();
    }
}

SerialQueue::TimerId SerialQueue::addTimer(std::weak_ptr<void> owner, std::chrono::nanoseconds interval,
                                           std::function<void(const std::shared_ptr<void>&)> fire) {
    // A zero or negative period would spin the worker.
    interval = std::max(interval, std::chrono::nanoseconds(std::chrono::milliseconds(1)));
    TimerId id = 0;
    {
        std::lock_guard lock(core_->mutex);
        id = core_->nextTimer++;
        core_->timers.emplace(id, Core::Timer{std::move(owner), interval, core_->clock->now() + interval, std::move(fire)});
        core_->idle = false;
        core_->wake.notify_one();
    }
    return id;
}

void SerialQueue::cancelTimer(TimerId id) {
    std::function<void(const std::shared_ptr<void>&)> released;
    std::lock_guard lock(core_->mutex);
    auto it = core_->timers.find(id);
    if (it != core_->timers.end()) {
        released = std::move(it->second.fire);
        core_->timers.erase(it);
    }
}

}  // namespace OrreryCore
