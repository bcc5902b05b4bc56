#pragma once
// Delayed calls on the main thread for the practice screen: the practice task at the next
// turn of the event loop, and the end of a reward pop. The screen uses the Qt one; tests
// step a manual one, so nothing sleeps.

#include <functional>
#include <memory>

#include <QObject>

namespace RacerUI {

// A call not run yet. Cancelling drops it; a call that ran or was cancelled ignores it.
class ScheduledCall {
public:
    virtual ~ScheduledCall() = default;
    virtual void cancel() = 0;
};

class PracticeScheduler {
public:
    virtual ~PracticeScheduler() = default;
    // Runs `action` on the main thread once `seconds` passed (0: at the next turn).
    virtual std::unique_ptr<ScheduledCall> after(double seconds, std::function<void()> action) = 0;
};

// Single-shot timers on the main thread's event loop.
class QtPracticeScheduler final : public PracticeScheduler {
public:
    std::unique_ptr<ScheduledCall> after(double seconds, std::function<void()> action) override;

private:
    QObject context_;  // pending timers die with the scheduler
};

}  // namespace RacerUI
