/*
 * Decides when a backup pass starts, from a count of pending commits, the time the last pass began
 * and a single timer. Commits enter through scheduleBackup() and explicit requests through
 * requestBackup() or flushBackupIfDue(); all reach writeBackupNow(), which lets one pass run at a
 * time. The owner must answer each startPass with passFinished(), or later requests are only
 * remembered and completions keep waiting.
 */
#include "RacerStorage/Store/StoreBackupSchedule.h"

#include <cmath>
#include <utility>

namespace RacerStorage {

StoreBackupSchedule::StoreBackupSchedule(const UptimeClock& uptime, MainThreadTimers& timers, Hooks hooks,
                                         StoreArchiveSchedule settings)
    : uptime_(uptime),
      timers_(timers),
      hooks_(std::move(hooks)),
      settings_(settings),
      self_(std::make_shared<StoreBackupSchedule*>(this)) {}

StoreBackupSchedule::~StoreBackupSchedule() { cancelTimer(); }

void StoreBackupSchedule::cancelTimer() {
    if (backupTimer_) {
        backupTimer_->cancel();
        backupTimer_.reset();
    }
}

void StoreBackupSchedule::scheduleBackup() {
    if (closed_) return;
    ++dirtyCommits_;
    const std::int64_t now = uptime_.nanoseconds();
    const double delay = dirtyCommits_ < settings_.commitThreshold ? settings_.normalDelay : settings_.shortDelay;
    const double elapsed = static_cast<double>(now - lastBackupStart_) / 1e9;
    if (delay <= elapsed) {
        writeBackupNow();
        return;
    }
    // Last pass at 100 s, commit at 112 s: 18 s remain, so the deadline is 130 s. If the 20th
    // commit comes at 105 s, 5 s remain and 110 s replaces any later deadline.
    const auto remaining = static_cast<std::int64_t>(std::llround((delay - elapsed) * 1e9));
    const std::int64_t deadline = now + remaining;
    if (backupTimer_) {
        if (deadline >= backupTimerDeadline_) return;  // the earlier deadline wins
        cancelTimer();
    }
    backupTimerDeadline_ = deadline;
    std::weak_ptr<StoreBackupSchedule*> weak = self_;
    backupTimer_ = timers_.start(remaining, [weak] {
        if (const auto owner = weak.lock()) (*owner)->timerFired();
    });
}

void StoreBackupSchedule::timerFired() {
    if (!backupTimer_) return;  // cancelled after the event was already on its way
    backupTimer_.reset();
    if (dirtyCommits_ > 0) writeBackupNow();
}

void StoreBackupSchedule::writeBackupNow() {
    if (closed_) return;
    if (backupPass_ != Pass::idle) {
        backupPass_ = Pass::runningAndWanted;
        return;
    }
    backupPass_ = Pass::running;
    // Reset before the pass starts, so commits made while it runs count towards the next one.
    dirtyCommits_ = 0;
    lastBackupStart_ = uptime_.nanoseconds();
    cancelTimer();
    if (hooks_.startPass) hooks_.startPass();
}

void StoreBackupSchedule::beginWaitingPass() {
    dirtyCommits_ = 0;
    lastBackupStart_ = uptime_.nanoseconds();
    cancelTimer();
}

void StoreBackupSchedule::setBackupWarning(bool warning) {
    if (std::exchange(backupWarning_, warning) != warning && hooks_.warningChanged) hooks_.warningChanged();
}

void StoreBackupSchedule::passFinished(StoreBackupOutcome outcome, const std::string& cause) {
    const Pass ended = std::exchange(backupPass_, Pass::idle);
    const bool warning = outcome != StoreBackupOutcome::written;
    if (warning && hooks_.logFailure) hooks_.logFailure(outcome, cause);
    setBackupWarning(warning);
    // A request made during the pass leads to another only if commits arrived since it began.
    // Completions then wait for that pass too.
    if (ended == Pass::runningAndWanted && dirtyCommits_ > 0) writeBackupNow();
    if (backupPass_ == Pass::idle) runBackupCompletions();
}

void StoreBackupSchedule::flushBackupIfDue() {
    if (!closed_ && (dirtyCommits_ > 0 || backupPass_ != Pass::idle)) writeBackupNow();
}

void StoreBackupSchedule::requestBackup(std::function<void()> completion) {
    if (!closed_ && (dirtyCommits_ > 0 || backupPass_ != Pass::idle)) {
        // Queued before the pass starts, so it is already waiting if startPass reports the end
        // synchronously.
        if (completion) backupCompletions_.push_back(std::move(completion));
        writeBackupNow();
        return;
    }
    if (completion) completion();
}

void StoreBackupSchedule::runBackupCompletions() {
    // The list is emptied first, so a completion may request another backup without disturbing
    // this loop.
    auto taken = std::exchange(backupCompletions_, {});
    for (auto& action : taken) action();
}

void StoreBackupSchedule::close() {
    // Set first, so a completion that requests a backup runs its own at once instead of queueing
    // it.
    closed_ = true;
    cancelTimer();
    runBackupCompletions();
}

}  // namespace RacerStorage
