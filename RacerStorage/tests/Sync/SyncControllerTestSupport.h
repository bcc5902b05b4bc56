#pragma once
// A sync controller under the test's hand: real stores in a temporary profiles root, time
// that moves only when the test moves it (the wall clock and the uptime together, firing
// the timers that fall due on the way, in order), an account provider the test answers,
// and a transport whose operations finish at once or wait until the test lets them go.

#include <gtest/gtest.h>

#include <coroutine>
#include <iostream>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OrreryCore/TestSupport/QtTasks.h"
#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerStorage/TestSupport/FakeCloudAccountProvider.h"
#include "RacerStorage/tests/Store/RacerStoreTestSupport.h"

namespace RacerStorage::SyncTests {

using ProfileTests::uuid;
using RavuzUzov::Uuid;
using namespace StoreTests;

inline const std::string zone = "RacerProfiles-v1";
// Two accounts' keys, as the provider gives them.
inline const std::string keyA(64, 'a');
inline const std::string keyB(64, 'b');
inline const std::string keyC(64, 'c');

// One application object for the whole executable.
[[maybe_unused]] inline const auto* const application = ::testing::AddGlobalTestEnvironment(new TaskTesting::CoreApplication);

inline CloudAccountStatus available(const std::string& key) { return CloudAccountStatusCase::Available{key}; }

// Timers on the harness's uptime: each falls due `delay` after it was started.
struct SteppedTimers final : MainThreadTimers {
    struct Entry {
        std::int64_t due;
        std::uint64_t order;
        std::function<void()> action;
        std::shared_ptr<bool> cancelled;
    };
    struct Task final : TimerTask {
        explicit Task(std::shared_ptr<bool> flag) : cancelled(std::move(flag)) {}
        void cancel() override { *cancelled = true; }
        std::shared_ptr<bool> cancelled;
    };

    SteppedTimers(RavuzUzov::TestClock& clock, ManualUptime& uptime) : clock(clock), uptime(uptime) {}

    std::unique_ptr<TimerTask> start(std::int64_t delay, std::function<void()> action) override {
        auto flag = std::make_shared<bool>(false);
        entries.push_back({uptime.now + delay, next++, std::move(action), flag});
        return std::make_unique<Task>(flag);
    }
    // Moves both clocks by `seconds`, firing every timer that falls due meanwhile (also those
    // started on the way) at its own time.
    void advance(double seconds) {
        const std::int64_t target = uptime.now + static_cast<std::int64_t>(std::llround(seconds * 1e9));
        for (;;) {
            std::optional<std::size_t> first;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (*entries[i].cancelled || entries[i].due > target) continue;
                if (!first || entries[i].due < entries[*first].due ||
                    (entries[i].due == entries[*first].due && entries[i].order < entries[*first].order)) {
                    first = i;
                }
            }
            if (!first) break;
            Entry entry = std::move(entries[*first]);
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*first));
            moveTo(std::max(entry.due, uptime.now));
            entry.action();
        }
        moveTo(target);
        std::erase_if(entries, [](const Entry& entry) { return *entry.cancelled; });
    }
    std::size_t live() const {
        std::size_t count = 0;
        for (const auto& entry : entries) count += *entry.cancelled ? 0 : 1;
        return count;
    }

    RavuzUzov::TestClock& clock;
    ManualUptime& uptime;
    std::vector<Entry> entries;
    std::uint64_t next = 0;

private:
    void moveTo(std::int64_t when) {
        clock.advance(static_cast<double>(when - uptime.now) / 1e9);
        uptime.now = when;
    }
};

// A transport whose every operation is written down and then finishes, fails with the
// error the test queued for it, or (while `holding`, or `holdingStart` for the start) waits
// until the test lets it go. As the real one, it refuses an operation while another runs.
struct ScriptedTransport final : RacerCloudTransport {
    explicit ScriptedTransport(std::shared_ptr<RacerStore> store) : core_(std::move(store)) {}

    CloudSyncCore& core() override { return core_; }
    std::shared_ptr<RacerCloudTransportEvents> events() const override { return events_.lock(); }
    void setEvents(std::weak_ptr<RacerCloudTransportEvents> events) override { events_ = std::move(events); }

    QCoro::Task<> start() override { return operation("start"); }
    QCoro::Task<> fetchChanges() override { return operation("fetch"); }
    QCoro::Task<> sendChanges() override { return operation("send"); }
    void enqueue() override { calls.push_back("enqueue"); }
    void discardFiles() noexcept override { calls.push_back("discard"); }
    QCoro::Task<> stop() override {
        calls.push_back("stop");
        stopped = true;
        co_return;
    }

    // The next `name` operation fails with the error.
    void failNext(const std::string& name, std::exception_ptr error) { failures[name].push_back(std::move(error)); }
    std::size_t waiting() const { return held_.size(); }
    // Lets the oldest waiting operation go, failing with `error` when one is given.
    void finish(std::exception_ptr error = nullptr) {
        ASSERT_FALSE(held_.empty()) << "no operation waits";
        Held* held = held_.front();
        held_.pop_front();
        held->error = std::move(error);
        held->waiter.resume();
    }
    int count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }

    std::vector<std::string> calls;
    bool holding = false;
    bool holdingStart = false;
    bool stopped = false;
    std::map<std::string, std::deque<std::exception_ptr>> failures;

private:
    struct Held {
        std::coroutine_handle<> waiter;
        std::exception_ptr error;
    };
    struct Gate {
        ScriptedTransport* transport;
        Held* held;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) {
            held->waiter = waiter;
            transport->held_.push_back(held);
        }
        void await_resume() const noexcept {}
    };

    QCoro::Task<> operation(std::string name) {
        calls.push_back(name);
        if (busy_) throw CloudSyncError::operationInProgress();
        busy_ = true;
        const struct Done {
            bool& busy;
            ~Done() { busy = false; }
        } done{busy_};
        std::exception_ptr error;
        if (auto& queued = failures[name]; !queued.empty()) {
            error = queued.front();
            queued.pop_front();
        }
        if (name == "start" ? holdingStart : holding) {
            Held held;
            co_await Gate{this, &held};
            if (held.error) error = held.error;
        }
        if (error) std::rethrow_exception(error);
    }

    CloudSyncCore core_;
    std::weak_ptr<RacerCloudTransportEvents> events_;
    std::deque<Held*> held_;
    bool busy_ = false;
};

template <class E>
std::exception_ptr errorOf(E error) {
    return std::make_exception_ptr(std::move(error));
}

class SyncControllerTest : public ::testing::Test {
protected:
    SyncControllerTest() {
        OrreryCore::OrreryLogger::setSink([this](OrreryCore::LogLevel level, const std::string& category,
                                                 const std::string& text) {
            if (category.find("racer.sync") == std::string::npos) return;
            lines.push_back(std::string(OrreryCore::rawValue(level)) + " " + text.substr(text.find("→ ") + 4));
            composed.push_back(text);
        });
    }
    ~SyncControllerTest() override {
        if (HasFailure()) {
            for (const auto& line : lines) std::cerr << "  log: " << line << "\n";
        }
        if (controller) {
            controller->closeNow();
            if (controller->store()) controller->store()->close();
        }
        controller.reset();
        OrreryCore::OrreryLogger::setSink(std::nullopt);
    }

    RacerCloudHome home() const { return RacerCloudHome{profilesRoot, RacerStore::kerbContainer, zone}; }
    CloudScope accountScope(const std::string& key) const { return CloudScope{RacerStore::kerbContainer, key, zone}; }
    std::filesystem::path folderOf(const std::string& key) const {
        return profilesRoot / RacerCloudHome::accountDirectoryName(key);
    }

    // The controller over the profiles root, its store opened; `provider` none: sync off.
    void make(std::shared_ptr<FakeCloudAccountProvider> withProvider = nullptr, RacerSyncTiming timing = {},
              bool open = true) {
        provider = std::move(withProvider);
        controller = std::make_shared<RacerSyncController>(
            home(), RacerDeviceIdentity(std::nullopt, "Test"), provider, ProfileTests::shippedContent(),
            StoreEnvironment{harness.clock, harness.uptime, harness.executor, timers},
            [this](std::shared_ptr<RacerStore> store) {
                auto made = std::make_shared<ScriptedTransport>(std::move(store));
                transports.push_back(made);
                if (prepare) prepare(*made);
                return made;
            },
            timing, harness.options(), &access);
        controller->onRemoteChange = [this] { ++remoteChanges; };
        controller->onStoreChange = [this](std::shared_ptr<RacerStore> store) { changedStores.push_back(store); };
        if (open) controller->openCurrentAccount();
    }
    // The controller signed in to account A with its transport running and nothing sent.
    void signedIn(const std::string& key = keyA) {
        make(std::make_shared<FakeCloudAccountProvider>(available(key)));
        controller->connectAccountProvider();
        ASSERT_TRUE(controller->transport());
    }
    ScriptedTransport& transport() { return *transports.back(); }
    RacerStore& store() { return *controller->store(); }

    // A new racer in the open store (its change reaches the controller's hook).
    Uuid makeRacer(int n) {
        store().createProfile(uuid(n), ProfileTests::settings(), static_cast<std::uint64_t>(n));
        return uuid(n);
    }
    // One change to a racer.
    void play(const Uuid& racer) {
        ProfileSettings settings = ProfileTests::settings();
        settings.name = "Play " + std::to_string(++plays);
        store().perform(racer, uuid(0x10000 + plays), ProfileCommand(ProfileCommand::UpdateSettings{settings}));
    }
    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    int loggedCount(const std::string& prefix) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with(prefix);
        }));
    }

    OrreryCore::Testing::TestFolder root;
    std::filesystem::path profilesRoot = root.path() / "LocalProfiles";
    StoreHarness harness;
    AdultAccessController access;
    SteppedTimers timers{harness.clock, harness.uptime};
    std::shared_ptr<FakeCloudAccountProvider> provider;
    std::shared_ptr<RacerSyncController> controller;
    std::vector<std::shared_ptr<ScriptedTransport>> transports;
    std::function<void(ScriptedTransport&)> prepare;
    std::vector<std::shared_ptr<RacerStore>> changedStores;
    std::vector<std::string> lines;     // "level message"
    std::vector<std::string> composed;  // as written: "[File.cpp:42] function → message"
    int remoteChanges = 0;
    int plays = 0;
};

}  // namespace RacerStorage::SyncTests
