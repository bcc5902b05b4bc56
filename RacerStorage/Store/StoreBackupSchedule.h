#pragma once
// When a store writes its recovery archive "backup.json": commits are counted and the
// archive is written in the background some seconds after the last pass began (30 s, or
// 10 s from the 20th pending commit on; an earlier deadline always wins), at once when the
// application asks, and never by two passes at the same time: a request during a pass is
// remembered and served after it. Everything here runs on the main thread; the owner hands
// each started pass to its backup queue and reports its end through `passFinished`.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RacerStorage/Store/StoreEnvironment.h"

namespace RacerStorage {

// How a pass of the archive writer ended.
enum class StoreBackupOutcome { written, skippedCorruptEntry, failed };

struct StoreArchiveSchedule {
    std::int64_t commitThreshold = 20;
    double shortDelay = 10.0;   // seconds, from the threshold on
    double normalDelay = 30.0;  // seconds
};

class StoreBackupSchedule {
public:
    struct Hooks {
        std::function<void()> startPass;                      // enqueue one writer pass
        // A pass that did not write, with the cause its writer gave (may be empty).
        std::function<void(StoreBackupOutcome, const std::string&)> logFailure;
        // The warning turned on or off, after the pass that turned it.
        std::function<void()> warningChanged;
    };
    enum class Pass { idle = 0, running = 1, runningAndWanted = 2 };

    StoreBackupSchedule(const UptimeClock& uptime, MainThreadTimers& timers, Hooks hooks, StoreArchiveSchedule settings = {});
    ~StoreBackupSchedule();
    StoreBackupSchedule(const StoreBackupSchedule&) = delete;
    StoreBackupSchedule& operator=(const StoreBackupSchedule&) = delete;

    // After every successful commit: counts it and starts a pass or arms the timer.
    void scheduleBackup();
    // Starts a pass unless one runs (then another is wanted after it); nothing when closed.
    void writeBackupNow();
    // A pass the caller runs and waits for itself: the pending commits are taken and the
    // timer cancelled, as for a background pass, but `backupPass` is left alone.
    void beginWaitingPass();
    // The outcome of such a pass.
    void setBackupWarning(bool warning);
    // The end of a pass, on the main thread.
    void passFinished(StoreBackupOutcome outcome, const std::string& cause = {});
    // Starts a pass when commits are pending or a pass runs (going to the background).
    void flushBackupIfDue();
    // Like `flushBackupIfDue`, and the completion runs when the passes have ended (or the
    // store closes); with nothing due it runs at once.
    void requestBackup(std::function<void()> completion);
    // The completion runs once the archive is up to date as of this call.
    void flushBackupAndWait(std::function<void()> completion) { requestBackup(std::move(completion)); }
    // Takes every waiting completion and runs them in order.
    void runBackupCompletions();
    // No timing work after this: the timer is cancelled and the waiting completions run.
    void close();

    bool closed() const { return closed_; }
    std::int64_t dirtyCommits() const { return dirtyCommits_; }
    std::int64_t lastBackupStart() const { return lastBackupStart_; }
    bool timerArmed() const { return backupTimer_ != nullptr; }
    std::int64_t backupTimerDeadline() const { return backupTimerDeadline_; }
    Pass backupPass() const { return backupPass_; }
    bool backupWarning() const { return backupWarning_; }
    std::size_t waitingCompletions() const { return backupCompletions_.size(); }
    const StoreArchiveSchedule& archiveSchedule() const { return settings_; }

private:
    void cancelTimer();
    void timerFired();

    const UptimeClock& uptime_;
    MainThreadTimers& timers_;
    Hooks hooks_;
    StoreArchiveSchedule settings_;
    bool closed_ = false;
    std::int64_t dirtyCommits_ = 0;
    std::int64_t lastBackupStart_ = 0;
    std::unique_ptr<TimerTask> backupTimer_;
    std::int64_t backupTimerDeadline_ = 0;
    Pass backupPass_ = Pass::idle;
    bool backupWarning_ = false;
    std::vector<std::function<void()>> backupCompletions_;
    // Timer actions hold this weakly, so a timer that outlives the schedule does nothing.
    std::shared_ptr<StoreBackupSchedule*> self_;
};

}  // namespace RacerStorage
