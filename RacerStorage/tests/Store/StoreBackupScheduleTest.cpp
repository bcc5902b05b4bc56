/*
 * Drives the backup schedule with an uptime set by hand and timers fired by hand, so deadlines are
 * exact and no test waits. The start hook only counts passes and writes nothing: a pass stays
 * running until the test calls passFinished, which can start a wanted pass, release waiting
 * callbacks and change the warning. Each scheduleBackup call stands for one commit, and its delay
 * is measured from the start of the last pass. Tests of deadlines therefore call passAt first to
 * fix that start.
 */
#include "RacerStorage/Store/StoreBackupSchedule.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace RacerStorage {
namespace {

constexpr std::int64_t second = 1'000'000'000;

struct ManualUptime final : UptimeClock {
    // Far beyond the 30 s delay the tests below work with, so a schedule that has made no pass yet
    // is already past it.
    std::int64_t now = 3600 * second;  // up for an hour
    std::int64_t nanoseconds() const override { return now; }
};

// Timers stepped by hand: `advance` moves the uptime and fires what has come due.
struct ManualTimers final : MainThreadTimers {
    // Shared by the timer list and the task handed to the schedule: a cancel through the task is
    // seen here, and the slot outlives the task. Destroying a task without cancelling it leaves
    // its slot live.
    struct Slot {
        std::int64_t deadline = 0;
        std::function<void()> action;
        bool cancelled = false;
    };
    struct Task final : TimerTask {
        std::shared_ptr<Slot> slot;
        void cancel() override { slot->cancelled = true; }
    };

    explicit ManualTimers(ManualUptime& uptime) : uptime(uptime) {}

    // The delay becomes an absolute uptime: 25 s asked for at 7205 s is due at 7230 s, however the
    // clock is moved afterwards.
    std::unique_ptr<TimerTask> start(std::int64_t delay, std::function<void()> action) override {
        auto slot = std::make_shared<Slot>(Slot{uptime.now + delay, std::move(action), false});
        slots.push_back(slot);
        auto task = std::make_unique<Task>();
        task->slot = slot;
        return task;
    }
    std::vector<std::int64_t> liveDeadlines() const {
        std::vector<std::int64_t> out;
        for (const auto& slot : slots) {
            // A fired slot has lost its action, so what remains is neither cancelled nor fired.
            if (!slot->cancelled && slot->action) out.push_back(slot->deadline);
        }
        return out;
    }
    void advance(std::int64_t by) {
        uptime.now += by;
        // By index, because an action may start another timer and grow the vector, which would
        // invalidate iterators. Slots fire in the order they were started, not by deadline, and
        // all see the final uptime.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const auto slot = slots[i];
            if (slot->cancelled || !slot->action || slot->deadline > uptime.now) continue;
            // Emptied before the call, so a slot fires once even if its action comes back into
            // advance.
            auto action = std::exchange(slot->action, nullptr);
            action();
        }
    }

    ManualUptime& uptime;
    std::vector<std::shared_ptr<Slot>> slots;
};

struct StoreBackupScheduleTest : ::testing::Test {
    ManualUptime uptime;
    ManualTimers timers{uptime};
    int passesStarted = 0;
    std::vector<StoreBackupOutcome> failures;
    std::vector<std::string> causes;
    std::vector<bool> warningsHeard;  // the warning as each change call found it
    // Declared last, so it is destroyed before the clock, the timers and the lists its hooks use.
    // The warning hook reads this very pointer, so it may run only once the schedule has been
    // assigned.
    std::unique_ptr<StoreBackupSchedule> schedule = std::make_unique<StoreBackupSchedule>(
        uptime, timers,
        StoreBackupSchedule::Hooks{[this] { ++passesStarted; },
                                   [this](StoreBackupOutcome outcome, const std::string& cause) {
                                       failures.push_back(outcome);
                                       causes.push_back(cause);
                                   },
                                   [this] { warningsHeard.push_back(schedule->backupWarning()); }});

    // A pass began at `start` and has ended; nothing pending.
    void passAt(std::int64_t start) {
        uptime.now = start;
        schedule->writeBackupNow();
        schedule->passFinished(StoreBackupOutcome::written);
        // Counts in the tests begin after this preparatory pass.
        passesStarted = 0;
    }
    void commits(int count) {
        for (int i = 0; i < count; ++i) schedule->scheduleBackup();
    }
};

TEST_F(StoreBackupScheduleTest, theFirstCommitAfterOpeningOnAMachineUpForAnHourStartsAPass) {
    schedule->scheduleBackup();
    EXPECT_EQ(passesStarted, 1);
    // The count is cleared as the pass starts, not as it ends; a later commit during the pass is
    // thus still pending.
    EXPECT_EQ(schedule->dirtyCommits(), 0);
    EXPECT_EQ(schedule->lastBackupStart(), uptime.now);
    EXPECT_EQ(schedule->backupPass(), StoreBackupSchedule::Pass::running);
    EXPECT_FALSE(schedule->timerArmed());
}

TEST_F(StoreBackupScheduleTest, commitsArmTheEarliestDeadline) {
    const std::int64_t start = 7200 * second;
    struct Step {
        std::int64_t at;       // seconds after the pass began
        int commits;
        int passes;            // passes started so far
        std::int64_t deadline;  // seconds after the pass began; 0: no timer
    };
    // 5 s → 25 s timer, kept by a commit 2 s later; the 20th pending commit brings it to
    // 10 s and the 21st keeps it.
    const std::vector<Step> quiet = {{5, 1, 0, 30}, {7, 1, 0, 30}, {7, 17, 0, 30}, {7, 1, 0, 10}, {8, 1, 0, 10}};
    // Fixes the last start at 7200 s, from which both the 30 s and the 10 s deadline are counted.
    passAt(start);
    for (const auto& step : quiet) {
        SCOPED_TRACE(step.at);
        uptime.now = start + step.at * second;
        commits(step.commits);
        EXPECT_EQ(passesStarted, step.passes);
        ASSERT_TRUE(schedule->timerArmed());
        EXPECT_EQ(schedule->backupTimerDeadline(), start + step.deadline * second);
        // The whole list is compared, so moving the deadline from 7230 s to 7210 s must also
        // cancel the earlier timer.
        EXPECT_EQ(timers.liveDeadlines(), std::vector<std::int64_t>{start + step.deadline * second});
    }
    EXPECT_EQ(schedule->dirtyCommits(), 21);
    // From 7208 s to 7210 s, exactly the deadline: a timer is due at its deadline, not just after
    // it.
    timers.advance(2 * second);  // 10 s after the pass began
    EXPECT_EQ(passesStarted, 1);
    EXPECT_EQ(schedule->dirtyCommits(), 0);
    EXPECT_FALSE(schedule->timerArmed());
}

TEST_F(StoreBackupScheduleTest, aCommitPastTheDelayStartsAPassAndCancelsTheTimer) {
    const std::int64_t start = 7200 * second;
    passAt(start);
    uptime.now = start + 5 * second;
    schedule->scheduleBackup();
    ASSERT_TRUE(schedule->timerArmed());
    // Set directly rather than through advance, so the timer due at 7230 s has not fired and the
    // commit itself has to start the pass.
    uptime.now = start + 31 * second;
    schedule->scheduleBackup();
    EXPECT_EQ(passesStarted, 1);
    EXPECT_FALSE(schedule->timerArmed());
    EXPECT_TRUE(timers.liveDeadlines().empty());
}

TEST_F(StoreBackupScheduleTest, aFlushDuringAPassWaitsForItAndTheNextOne) {
    schedule->scheduleBackup();  // pass 1 starts
    ASSERT_EQ(passesStarted, 1);
    schedule->scheduleBackup();  // pending during the pass: arms a timer
    bool done = false;
    schedule->flushBackupAndWait([&] { done = true; });
    EXPECT_EQ(passesStarted, 1);
    EXPECT_EQ(schedule->backupPass(), StoreBackupSchedule::Pass::runningAndWanted);

    schedule->passFinished(StoreBackupOutcome::written);
    EXPECT_EQ(passesStarted, 2);
    EXPECT_FALSE(done);
    // The second pass takes in the pending commit, so the timer armed for it has to go.
    EXPECT_FALSE(schedule->timerArmed());
    schedule->passFinished(StoreBackupOutcome::written);
    EXPECT_TRUE(done);
    EXPECT_EQ(schedule->backupPass(), StoreBackupSchedule::Pass::idle);

    // Nothing due: at once, and no pass.
    bool again = false;
    // With no pending commit and no pass running, the callback runs inside the call.
    schedule->flushBackupAndWait([&] { again = true; });
    EXPECT_TRUE(again);
    schedule->flushBackupIfDue();
    EXPECT_EQ(passesStarted, 2);
}

TEST_F(StoreBackupScheduleTest, aFailedPassWarnsUntilAPassWrites) {
    schedule->scheduleBackup();
    schedule->passFinished(StoreBackupOutcome::skippedCorruptEntry, "the cause");
    EXPECT_TRUE(schedule->backupWarning());
    EXPECT_EQ(failures, std::vector<StoreBackupOutcome>{StoreBackupOutcome::skippedCorruptEntry});
    EXPECT_EQ(causes, std::vector<std::string>{"the cause"});
    EXPECT_EQ(schedule->dirtyCommits(), 0);  // not counted again
    // Whoever shows the warning hears of it as the pass ends, not with the next commit.
    EXPECT_EQ(warningsHeard, std::vector<bool>{true});

    schedule->flushBackupIfDue();
    EXPECT_EQ(passesStarted, 1);  // retried only with the next commit or flush
    // Past the 30 s delay, so the next commit starts a pass at once instead of arming a timer.
    uptime.now += 60 * second;
    schedule->scheduleBackup();
    schedule->passFinished(StoreBackupOutcome::failed);
    EXPECT_EQ(warningsHeard, std::vector<bool>{true});  // still on: nothing to tell
    uptime.now += 60 * second;
    schedule->scheduleBackup();
    schedule->passFinished(StoreBackupOutcome::written);
    EXPECT_FALSE(schedule->backupWarning());
    // The failure hook runs for each failed pass, even while the warning is already on; the change
    // hook runs only when the warning flips.
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_EQ(warningsHeard, (std::vector<bool>{true, false}));
}

TEST_F(StoreBackupScheduleTest, closingRunsTheWaitingAndAPassEndingAfterwardsStartsNothing) {
    schedule->scheduleBackup();
    schedule->scheduleBackup();
    bool done = false;
    schedule->requestBackup([&] { done = true; });
    schedule->close();
    // Closing releases the callback although the first pass has not ended, so a waiter cannot hang
    // on it.
    EXPECT_TRUE(done);
    EXPECT_FALSE(schedule->timerArmed());

    schedule->passFinished(StoreBackupOutcome::written);  // wanted another, but closed
    EXPECT_EQ(passesStarted, 1);
    schedule->writeBackupNow();
    EXPECT_EQ(passesStarted, 1);
    bool late = false;
    schedule->requestBackup([&] { late = true; });
    // After closing, a request is answered at once without a pass; its callback means the wait is
    // over, not that an archive was written.
    EXPECT_TRUE(late);
}

TEST_F(StoreBackupScheduleTest, aTimerThatOutlivesItsScheduleDoesNothing) {
    passAt(7200 * second);
    uptime.now += 5 * second;
    schedule->scheduleBackup();
    ASSERT_EQ(timers.slots.size(), 1u);
    auto action = timers.slots[0]->action;  // as if the event were already queued
    // The copied action still exists after the schedule is gone, so it has to notice that by
    // itself before touching the schedule.
    schedule.reset();
    action();
    EXPECT_EQ(passesStarted, 0);
}

}  // namespace
}  // namespace RacerStorage
