#pragma once
// A store opened on a temporary folder with time and threads under the test's hand: a
// fixed wall clock, a manual uptime, a main-thread executor and timers that run only when
// the test steps them, and a logger whose lines the test can read.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/tests/Profile/ReducerTestSupport.h"

namespace RacerStorage::StoreTests {

struct SilentSystemLog final : OrreryCore::SystemLog {
    void write(OrreryCore::LogLevel, std::string_view, std::string_view, std::string_view) override {}
};

struct ManualUptime final : UptimeClock {
    std::int64_t nanoseconds() const override { return now; }
    std::int64_t now = 3'600'000'000'000;  // up for an hour
};

// Posted actions wait until the test runs them; posting is safe from any thread.
struct ManualExecutor final : MainThreadExecutor {
    void post(std::function<void()> action) override {
        const std::lock_guard lock(mutex);
        actions.push_back(std::move(action));
    }
    // Runs what was posted so far, in order; returns how many ran.
    std::size_t runPosted() {
        std::vector<std::function<void()>> taken;
        {
            const std::lock_guard lock(mutex);
            taken.swap(actions);
        }
        for (auto& action : taken) action();
        return taken.size();
    }
    std::mutex mutex;
    std::vector<std::function<void()>> actions;
};

// Timers fire only when the test calls `fireDue` with the uptime reached.
struct ManualTimers final : MainThreadTimers {
    struct Entry {
        std::int64_t delay;
        std::function<void()> action;
        std::shared_ptr<bool> cancelled;
    };
    struct Task final : TimerTask {
        explicit Task(std::shared_ptr<bool> flag) : cancelled(std::move(flag)) {}
        void cancel() override { *cancelled = true; }
        std::shared_ptr<bool> cancelled;
    };
    std::unique_ptr<TimerTask> start(std::int64_t delay, std::function<void()> action) override {
        auto flag = std::make_shared<bool>(false);
        entries.push_back({delay, std::move(action), flag});
        return std::make_unique<Task>(flag);
    }
    // Fires every live timer, whatever its delay.
    void fireAll() {
        auto taken = std::exchange(entries, {});
        for (auto& entry : taken) {
            if (!*entry.cancelled) entry.action();
        }
    }
    std::size_t live() const {
        std::size_t count = 0;
        for (const auto& entry : entries) count += *entry.cancelled ? 0 : 1;
        return count;
    }
    std::vector<Entry> entries;
};

// The storage error `body` throws, or none.
inline std::optional<StorageError> storageErrorOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const StorageError& error) {
        return error;
    }
    return std::nullopt;
}

inline CloudScope localTestScope(const std::string& accountKey = "local-device-v1") {
    return CloudScope{RacerStore::kerbContainer, accountKey, "LocalProfiles-v1"};
}

// Everything a store needs besides its folder; the log lines are kept as "level text".
struct StoreHarness {
    StoreHarness() {
        OrreryCore::OrreryLogger::setSink([this](OrreryCore::LogLevel level, const std::string&, const std::string& text) {
            const std::lock_guard lock(logMutex);
            logLines.push_back(std::string(OrreryCore::rawValue(level)) + " " + text);
        });
    }
    ~StoreHarness() {
        // Every pass the stores started has ended before the environment goes.
        RacerStore::backupQueue().sync([] {});
        OrreryCore::OrreryLogger::setSink(std::nullopt);
    }

    StoreEnvironment environment() { return StoreEnvironment{clock, uptime, executor, timers}; }
    RacerStoreOptions options() {
        RacerStoreOptions options;
        options.logger.emplace(RacerStore::loggerName, "test", nullptr, std::make_shared<SilentSystemLog>());
        // The test environment's locale may be POSIX, whose collation sorts by code point.
        options.nameLocale = "en_US";
        return options;
    }
    std::unique_ptr<RacerStore> open(const std::filesystem::path& folder, const CloudScope& scope = localTestScope(),
                                     const std::string& device = "device-1") {
        return open(folder, options(), scope, device);
    }
    std::unique_ptr<RacerStore> open(const std::filesystem::path& folder, RacerStoreOptions storeOptions,
                                     const CloudScope& scope = localTestScope(), const std::string& device = "device-1") {
        return std::make_unique<RacerStore>(folder, scope, device, ProfileTests::shippedContent(), environment(),
                                            std::move(storeOptions));
    }
    // Whether a log line ends with the text (the composed line starts with its place).
    bool logged(const std::string& level, const std::string& text) {
        const std::lock_guard lock(logMutex);
        for (const auto& line : logLines) {
            if (line.starts_with(level + " ") && line.ends_with(text)) return true;
        }
        return false;
    }
    // Waits for the archive passes queued so far and runs what they posted.
    void finishPasses() {
        RacerStore::backupQueue().sync([] {});
        executor.runPosted();
    }

    RavuzUzov::TestClock clock{Timestamp{800'000'000}};
    ManualUptime uptime;
    ManualExecutor executor;
    ManualTimers timers;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

}  // namespace RacerStorage::StoreTests
