#pragma once
// The store's time and threads in the running application: the system clock, the monotonic
// uptime, a main-thread executor that queues onto the Qt event loop (from any thread), and
// one-shot QTimers. Made on the main thread; it must outlive every store that uses it.

#include <QObject>
#include <QPointer>

#include "RacerStorage/Store/StoreEnvironment.h"
#include "RavuzUzov/Base/Timestamp.h"

namespace RacerUI {

class QtStoreEnvironment {
public:
    QtStoreEnvironment();
    ~QtStoreEnvironment();
    QtStoreEnvironment(const QtStoreEnvironment&) = delete;
    QtStoreEnvironment& operator=(const QtStoreEnvironment&) = delete;

    RacerStorage::StoreEnvironment environment() { return {clock_, uptime_, executor_, timers_}; }

private:
    class Executor final : public RacerStorage::MainThreadExecutor {
    public:
        explicit Executor(QObject& context) : context_(&context) {}
        void post(std::function<void()> action) override;

    private:
        QObject* context_;
    };
    class Timers final : public RacerStorage::MainThreadTimers {
    public:
        explicit Timers(QObject& context) : context_(&context) {}
        std::unique_ptr<RacerStorage::TimerTask> start(std::int64_t delayNanoseconds, std::function<void()> action) override;

    private:
        QObject* context_;
    };

    // Lives on the main thread; queued actions and timers die with it.
    QObject context_;
    RavuzUzov::SystemClock clock_;
    RacerStorage::SystemUptimeClock uptime_;
    Executor executor_{context_};
    Timers timers_{context_};
};

}  // namespace RacerUI
