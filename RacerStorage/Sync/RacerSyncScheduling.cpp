// When the controller talks to the sync server and what it does when that fails: a short
// wait after each local change (never letting the oldest change wait past the longest
// delay), a fetch on coming to the front, a last send on going to the background, retries
// with a doubling delay; everything funnels into one coalesced sync pass. And what the
// controller does with the transport's events.

#include <algorithm>
#include <charconv>
#include <cmath>

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Sync/RacerSyncController.h"

namespace RacerStorage {

void RacerSyncController::scheduleSend() {
    if (!firstUnsentChange_) firstUnsentChange_ = now();
    refreshProfileStatuses();
    if (!transport_) return;

    const double age = now().secondsSinceReference - firstUnsentChange_->secondsSinceReference;
    double delay = timing_.max - age;
    if (delay > timing_.sync) delay = timing_.sync;
    if (!(delay >= 0)) delay = 0;

    if (sendTask_) sendTask_->cancel();
    sendTask_ = SyncDelay::start(environment_.timers, delay);
    [](std::weak_ptr<RacerSyncController> weak, std::shared_ptr<SyncDelay> delay) -> QCoro::Task<> {
        if (!co_await delay->wait()) co_return;
        const auto self = weak.lock();
        if (!self) co_return;
        co_await self->runSyncPass(false);
    }(weak_from_this(), sendTask_);
}

QCoro::Task<> RacerSyncController::runSyncPass(bool fetch) {
    const auto self = shared_from_this();
    if (closed_) co_return;
    if (!transport_) {
        if (accountProvider_ && fetch) co_await evaluateAccount();
        co_return;
    }
    // A starting transport refuses every pass, and one that failed for it would repeat at
    // once, without end; the pass that follows the start fetches and sends what is asked now.
    if (starting_ == transport_.get()) co_return;
    if (syncPass_ != CoalescedWork::idle) {
        syncPass_ = CoalescedWork::repeatRequested;
        co_return;
    }
    syncPass_ = CoalescedWork::running;
    setStatus(RacerSyncStatusCase::Syncing{});

    const auto transport = transport_;
    std::exception_ptr error;
    try {
        if (fetch) {
            co_await transport->fetchChanges();
            lastFetch_ = now();
        } else {
            transport->enqueue();
        }
        co_await transport->sendChanges();
    } catch (...) {
        error = std::current_exception();
    }

    if (error && transport_ != transport) {
        // The transport was stopped under the pass: its error is no one's to report. A pass
        // the next transport asked for meanwhile runs now.
        if (std::exchange(syncPass_, CoalescedWork::idle) == CoalescedWork::repeatRequested) co_await runSyncPass(true);
        co_return;
    }
    if (error && failure(error).kind == CloudSyncFailure::Kind::accountChanged) {
        // A requested repeat is dropped: the new account starts with its own pass.
        syncPass_ = CoalescedWork::idle;
        co_await accountChanged();
        co_return;
    }
    if (error) {
        reportError(error);
    } else {
        synced();
    }
    const CoalescedWork ended = std::exchange(syncPass_, CoalescedWork::idle);
    refreshProfileStatuses();
    remoteChanged();
    if (ended == CoalescedWork::repeatRequested) co_await runSyncPass(true);
}

void RacerSyncController::synced() {
    if (failures_ > 0) logger().info("Cloud sync recovered after a temporary failure.");
    failures_ = 0;
    if (retryTask_) retryTask_->cancel();
    retryTask_.reset();
    // Work committed during the pass keeps the old time, so its send is not pushed out.
    if (!hasUnsentWork()) firstUnsentChange_.reset();
    const Timestamp at = now();
    setLastSyncedAt(at);
    setStatus(RacerSyncStatusCase::UpToDate{at});
}

bool RacerSyncController::hasUnsentWork() const {
    if (!store_) return false;
    const StoreIndex& index = store_->index();
    if (!index.pending.empty()) return true;
    for (const auto& [profileID, head] : index.heads) {
        const auto server = index.servers.find(profileID);
        if (server == index.servers.end() || server->second.revisionID != head.revisionID) return true;
    }
    return false;
}

double RacerSyncController::retryDelay(const RacerSyncTiming& timing, std::int64_t failures, double requested) {
    const int exponent = static_cast<int>(std::clamp<std::int64_t>(failures - 1, 0, 1024));
    double delay = std::ldexp(timing.retryBase, exponent);
    if (!(delay <= timing.retryCap)) delay = timing.retryCap;
    return requested > delay ? requested : delay;
}

std::string RacerSyncController::secondsText(double seconds) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    std::string text(buffer, written.ptr);
    if (text.find_first_of(".einINF") == std::string::npos) text += ".0";
    return text;
}

void RacerSyncController::report(const CloudSyncFailure& failure) {
    RacerSyncWaitReason reason = RacerSyncWaitReason::network;
    double requested = 0;
    switch (failure.kind) {
    case CloudSyncFailure::Kind::accountChanged:
        return;
    case CloudSyncFailure::Kind::busy:
        reason = RacerSyncWaitReason::iCloudBusy;
        // A wait that is not a finite, non-negative number counts as none; a very long one
        // as a day.
        if (failure.retryAfter && std::isfinite(*failure.retryAfter) && *failure.retryAfter >= 0) {
            requested = std::min(*failure.retryAfter, longestRetryAfter);
        }
        break;
    case CloudSyncFailure::Kind::other:
    case CloudSyncFailure::Kind::network:
        reason = RacerSyncWaitReason::network;
        break;
    case CloudSyncFailure::Kind::iCloudFull:
        reason = RacerSyncWaitReason::iCloudFull;
        break;
    case CloudSyncFailure::Kind::accountUnavailable:
        reason = RacerSyncWaitReason::iCloudUnavailable;
        break;
    }

    const auto* waiting = std::get_if<RacerSyncStatusCase::Waiting>(&status_);
    const Timestamp since = waiting ? waiting->since : now();
    setStatus(RacerSyncStatusCase::Waiting{reason, since, lastSyncedAt_});

    ++failures_;
    const double delay = retryDelay(timing_, failures_, requested);
    logger().warning("Cloud sync is waiting: " + failure.logDescription() + "; retry " + std::to_string(failures_) +
                     " after " + secondsText(delay) + " seconds. Unsent work remains queued.");

    if (retryTask_) retryTask_->cancel();
    retryTask_ = SyncDelay::start(environment_.timers, delay);
    const bool evaluate = failure.kind == CloudSyncFailure::Kind::accountUnavailable;
    [](std::weak_ptr<RacerSyncController> weak, std::shared_ptr<SyncDelay> delay, bool evaluate) -> QCoro::Task<> {
        if (!co_await delay->wait()) co_return;
        const auto self = weak.lock();
        if (!self) co_return;
        if (evaluate || !self->transport_) {
            co_await self->evaluateAccount();
        } else {
            co_await self->runSyncPass(true);
        }
    }(weak_from_this(), retryTask_, evaluate);
}

void RacerSyncController::reportError(const std::exception_ptr& error) {
    const CloudSyncFailure classified = failure(error);
    if (classified.kind == CloudSyncFailure::Kind::accountChanged) {
        startAccountChange();
        return;
    }
    bool inProgress = false;
    try {
        if (error) std::rethrow_exception(error);
    } catch (const CloudSyncError& sync) {
        inProgress = sync.kind == CloudSyncError::Kind::operationInProgress;
    } catch (...) {
    }
    if (inProgress) {
        if (syncPass_ == CoalescedWork::idle) {
            report(CloudSyncFailure::busy(std::nullopt));
        } else {
            // The running pass repeats at its end.
            syncPass_ = CoalescedWork::repeatRequested;
        }
        return;
    }
    report(classified);
}

CloudSyncFailure RacerSyncController::failure(const std::exception_ptr& error) {
    if (!error) return CloudSyncFailure::other(-1);
    try {
        std::rethrow_exception(error);
    } catch (const CloudSyncError& sync) {
        if (sync.kind == CloudSyncError::Kind::accountChanged) return CloudSyncFailure::accountChanged();
        if (sync.kind == CloudSyncError::Kind::unavailableAccount) return CloudSyncFailure::accountUnavailable();
    } catch (...) {
    }
    return cloudSyncFailure(error);
}

void RacerSyncController::fetchIfDue() {
    if (!accountProvider_ || closed_) return;
    if (!transport_) {
        startEvaluation();
        return;
    }
    if (lastFetch_ && now().secondsSinceReference - lastFetch_->secondsSinceReference < timing_.foreground) return;
    [](std::shared_ptr<RacerSyncController> self) -> QCoro::Task<> { co_await self->runSyncPass(true); }(
        shared_from_this());
}

QCoro::Task<> RacerSyncController::sendBeforeBackground() {
    const auto self = shared_from_this();
    if (sendTask_) sendTask_->cancel();
    sendTask_.reset();
    if (!transport_) co_return;
    // This platform grants no extra time in the background: the wait is all there is, and
    // what stays unsent waits for the next launch.
    const std::int64_t deadline =
        environment_.uptime.nanoseconds() + static_cast<std::int64_t>(backgroundWait * 1'000'000'000);
    while (syncPass_ != CoalescedWork::idle && environment_.uptime.nanoseconds() < deadline) {
        const auto step = SyncDelay::start(environment_.timers, backgroundPollStep);
        co_await step->wait();
    }
    if (firstUnsentChange_ || hasUnsentWork()) co_await runSyncPass(false);
}

QCoro::Task<> RacerSyncController::syncAllNow() {
    const auto self = shared_from_this();
    if (closed_) co_return;
    co_await stopTransport();
    if (store_) {
        std::exception_ptr error;
        try {
            store_->resetCloudState();
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            reportError(error);
            co_return;
        }
        logger().notice("A grown-up asked to send every current save to iCloud again.");
        refreshProfileStatuses();
    }
    if (accountProvider_) {
        co_await evaluateAccount();
    } else {
        co_await runSyncPass(true);
    }
}

// --- The transport's events -----------------------------------------------------------------

void RacerSyncController::transportDidBegin() {
    if (syncPass_ == CoalescedWork::idle && std::holds_alternative<RacerSyncStatusCase::UpToDate>(status_)) {
        setStatus(RacerSyncStatusCase::Syncing{});
    }
}

void RacerSyncController::transportDidFetch(const CloudFetchOutcome& outcome) {
    refreshProfileStatuses();
    if (!outcome.changedProfiles.empty() || !outcome.heldProfiles.empty() || !outcome.releasedProfiles.empty()) {
        remoteChanged();
    }
    if (syncPass_ != CoalescedWork::idle) return;
    if (std::holds_alternative<RacerSyncStatusCase::Syncing>(status_)) {
        const Timestamp at = now();
        setLastSyncedAt(at);
        setStatus(RacerSyncStatusCase::UpToDate{at});
    }
}

void RacerSyncController::transportDidFail(const CloudSyncFailure& failure) {
    if (failure.kind == CloudSyncFailure::Kind::accountChanged) {
        startAccountChange();
        return;
    }
    if (syncPass_ != CoalescedWork::idle) return;
    report(failure);
}

void RacerSyncController::transportAccountDidChange() { startAccountChange(); }

}  // namespace RacerStorage
