#pragma once
// The sync controller as the shell's tests want it: the real controller without an account
// provider (sync off, every racer on this computer) over manual time, whose racer statuses
// the test sets, which counts the shell's calls on coming to the front and going to the
// background.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "RacerStorage/Sync/RacerSyncController.h"

namespace RacerStorage {

namespace FakeSyncSupport {

// The time and threads of the fake's stores: a fixed clock, timers that never fire.
struct Environment {
    struct Uptime final : UptimeClock {
        std::int64_t nanoseconds() const override { return 0; }
    };
    struct Executor final : MainThreadExecutor {
        void post(std::function<void()>) override {}
    };
    struct Timers final : MainThreadTimers {
        struct Task final : TimerTask {
            void cancel() override {}
        };
        std::unique_ptr<TimerTask> start(std::int64_t, std::function<void()>) override {
            return std::make_unique<Task>();
        }
    };
    RavuzUzov::TestClock clock{Timestamp{800'000'000}};
    Uptime uptime;
    Executor executor;
    Timers timers;
};

}  // namespace FakeSyncSupport

class FakeSyncController final : private FakeSyncSupport::Environment, public RacerSyncController {
public:
    explicit FakeSyncController(RacerCloudHome home, std::string device = "fake-device")
        : RacerSyncController(std::move(home), RacerDeviceIdentity(device), nullptr, std::nullopt,
                              StoreEnvironment{clock, uptime, executor, timers}, nullptr) {}

    int fetches = 0;
    int backgroundSends = 0;

    // The racers' statuses from now on, as a refresh would publish them.
    void setStatuses(std::map<RavuzUzov::Uuid, RacerProfileSyncStatus> statuses) {
        publishProfileStatuses(std::move(statuses));
    }

    void fetchIfDue() override { ++fetches; }
    QCoro::Task<> sendBeforeBackground() override {
        ++backgroundSends;
        co_return;
    }
};

}  // namespace RacerStorage
