/*
 * Turns a delay in seconds into a timer owned by the scheduler's context object and hands back a
 * handle that merely watches it. Firing and cancelling both end in deleteLater; destroying the
 * handle cancels nothing.
 */
#include "RacerUI/Practice/PracticeScheduler.h"

#include <algorithm>
#include <cmath>

#include <QPointer>
#include <QTimer>

namespace RacerUI {

namespace {

class TimerCall final : public ScheduledCall {
public:
    explicit TimerCall(QTimer* timer) : timer_(timer) {}
    ~TimerCall() override = default;
    void cancel() override {
        if (timer_) {
            timer_->stop();
            timer_->deleteLater();
        }
        timer_ = nullptr;
    }

private:
    // Becomes null by itself once the timer is deleted, so a late cancel finds nothing to stop.
    QPointer<QTimer> timer_;
};

}  // namespace

std::unique_ptr<ScheduledCall> QtPracticeScheduler::after(double seconds, std::function<void()> action) {
    auto* timer = new QTimer(&context_);
    timer->setSingleShot(true);
    // Negative and non-finite delays become 0, and the cap keeps the value within int: 1.5 seconds
    // gives 1500.
    const double milliseconds = std::isfinite(seconds) ? std::clamp(seconds * 1000.0, 0.0, 86'400'000.0) : 0.0;
    timer->setInterval(static_cast<int>(std::lround(milliseconds)));
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        // Deletion waits for the event loop, so this closure outlives the action even when the
        // action cancels its own handle.
        timer->deleteLater();
        action();
    });
    timer->start();
    return std::make_unique<TimerCall>(timer);
}

}  // namespace RacerUI
