/*
 * Drives the connectivity flag through scripted monitors instead of the real network. Each start
 * asks the factory for a monitor, and the test then calls that monitor's stored callback by hand.
 * This lets it deliver repeated, late or orphaned updates at chosen moments.
 */
#include <gtest/gtest.h>

#include "OrreryDevice/NetworkConnectivity.h"

namespace {

using namespace OrreryDevice;

// Cancelling only sets a flag and leaves update callable, so a test can still deliver an update
// that was already on its way.
struct ScriptedMonitor final : PathMonitor {
    void start(std::function<void(bool)> onUpdate) override { update = std::move(onUpdate); }
    void cancel() override { cancelled = true; }
    std::function<void(bool)> update;
    bool cancelled = false;
};

class NetworkConnectivityTest : public ::testing::Test {
protected:
    // The factory uses monitors, which is declared later and so constructed later; it must run
    // only from start, never during construction.
    NetworkConnectivity connectivity{[this] {
        monitors.push_back(std::make_shared<ScriptedMonitor>());
        return monitors.back();
    }};
    std::vector<std::shared_ptr<ScriptedMonitor>> monitors;
    std::vector<bool> changes;
    std::function<void(bool)> record = [this](bool online) { changes.push_back(online); };
};

TEST_F(NetworkConnectivityTest, OnlyChangesReachTheOwner) {
    EXPECT_FALSE(connectivity.isOnline());
    connectivity.start(record);
    monitors[0]->update(false);  // the first "not usable" repeats the initial flag
    EXPECT_TRUE(changes.empty());
    monitors[0]->update(true);
    monitors[0]->update(true);
    EXPECT_TRUE(connectivity.isOnline());
    monitors[0]->update(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

// After stop the flag keeps its last value, here true. The restarted run uses monitors[1], whose
// first true is therefore no change and is not reported.
TEST_F(NetworkConnectivityTest, AStopCutsOffLateUpdatesAndKeepsTheFlag) {
    connectivity.start(record);
    monitors[0]->update(true);
    connectivity.stop();
    EXPECT_TRUE(monitors[0]->cancelled);
    monitors[0]->update(false);  // queued before the cancel
    EXPECT_TRUE(connectivity.isOnline());
    EXPECT_EQ(changes, (std::vector<bool>{true}));

    connectivity.start(record);
    monitors[1]->update(true);  // repeats the kept value
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

// The replaced run's update must neither reach a handler nor alter the flag, which is still false
// when monitors[0] reports true.
TEST_F(NetworkConnectivityTest, ASecondStartReplacesTheFirstRun) {
    std::vector<bool> firstChanges;
    connectivity.start([&](bool online) { firstChanges.push_back(online); });
    connectivity.start(record);
    EXPECT_TRUE(monitors[0]->cancelled);
    monitors[0]->update(true);
    EXPECT_TRUE(firstChanges.empty());
    EXPECT_FALSE(connectivity.isOnline());
    monitors[1]->update(true);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    EXPECT_TRUE(firstChanges.empty());
}

// The handler calls stop while the update that invoked it is still running, so reporting a change
// must tolerate re-entry.
TEST_F(NetworkConnectivityTest, TheOwnerMayCallBackFromItsHandler) {
    connectivity.start([this](bool online) {
        changes.push_back(online);
        if (online) connectivity.stop();
    });
    monitors[0]->update(true);
    EXPECT_TRUE(monitors[0]->cancelled);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

// The test keeps the monitor alive past the connectivity object. Destruction cancels it, and the
// late update must not reach the destroyed object or its handler.
TEST(NetworkConnectivityLifetime, AMonitorOutlivingItsConnectivityChangesNothing) {
    auto monitor = std::make_shared<ScriptedMonitor>();
    {
        NetworkConnectivity connectivity([monitor] { return monitor; });
        connectivity.start([](bool) { FAIL() << "no owner to tell"; });
    }
    EXPECT_TRUE(monitor->cancelled);
    monitor->update(true);
}

}  // namespace
