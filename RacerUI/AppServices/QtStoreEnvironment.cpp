#include "RacerUI/AppServices/QtStoreEnvironment.h"

#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace RacerUI {

namespace {

class QtTimerTask final : public RacerStorage::TimerTask {
public:
    explicit QtTimerTask(QTimer* timer) : timer_(timer) {}
    ~QtTimerTask() override = default;  // a dropped task still fires, as a one-shot timer does
    void cancel() override {
        if (timer_) {
            timer_->stop();
            timer_->deleteLater();
        }
    }

private:
    QPointer<QTimer> timer_;
};

}  // namespace

QtStoreEnvironment::QtStoreEnvironment() = default;
QtStoreEnvironment::~QtStoreEnvironment() = default;

void QtStoreEnvironment::Executor::post(std::function<void()> action) {
    // Queued to the context's (the main) thread; safe from any thread.
    QMetaObject::invokeMethod(context_, std::move(action), Qt::QueuedConnection);
}

std::unique_ptr<RacerStorage::TimerTask> QtStoreEnvironment::Timers::start(std::int64_t delayNanoseconds,
                                                                            std::function<void()> action) {
    // Whole milliseconds, rounded up so the timer never fires before the delay has passed.
    const std::int64_t nanoseconds = std::max<std::int64_t>(delayNanoseconds, 0);
    const std::int64_t milliseconds =
        std::min<std::int64_t>(nanoseconds / 1'000'000 + (nanoseconds % 1'000'000 != 0 ? 1 : 0), std::numeric_limits<int>::max());
    auto* timer = new QTimer(context_);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, context_, [timer, action = std::move(action)] {
        timer->deleteLater();
        action();
    });
    timer->start(static_cast<int>(milliseconds));
    return std::make_unique<QtTimerTask>(timer);
}

}  // namespace RacerUI
