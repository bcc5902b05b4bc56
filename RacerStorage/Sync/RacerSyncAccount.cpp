// Following the account: every time it may have changed, the provider is asked again and
// the controller is brought in line (sync off, waiting, the store moved to the account's
// scope, the transport started).

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Sync/RacerSyncController.h"

namespace RacerStorage {

QCoro::Task<> RacerSyncController::evaluateAccount() {
    const auto self = shared_from_this();
    if (!accountProvider_ || closed_) co_return;
    if (accountPass_ != CoalescedWork::idle) {
        accountPass_ = CoalescedWork::repeatRequested;
        co_return;
    }
    accountPass_ = CoalescedWork::running;
    for (;;) {
        const auto provider = accountProvider_;
        const CloudAccountStatus account = co_await provider->status();

        if (const auto* available = std::get_if<CloudAccountStatusCase::Available>(&account)) {
            const std::string name = RacerCloudHome::accountDirectoryName(available->accountKey);
            // With no store open (its opening failed) there is nothing to move and nothing to
            // record: the ledger on disk, maybe the very one that could not be read, stays.
            bool ready = store_ != nullptr;
            if (ready && currentAccount_ != name) {
                co_await stopTransport();
                std::exception_ptr moveError;
                try {
                    moveTo(name, available->accountKey);
                } catch (...) {
                    moveError = std::current_exception();
                }
                if (moveError) {
                    ready = false;
                    std::int64_t code = -1;
                    try {
                        std::rethrow_exception(moveError);
                    } catch (const std::exception& error) {
                        logger().error("The iCloud account's local saves could not be prepared.", error);
                        code = errorCode(error);
                    } catch (...) {
                        logger().error("The iCloud account's local saves could not be prepared.");
                    }
                    report(CloudSyncFailure::other(code));
                }
            }
            if (ready) {
                const Timestamp at = now();
                auto entry = ledger_.accounts.try_emplace(name, RacerCloudHome::Ledger::Account{available->accountKey, at});
                entry.first->second.lastActive = at;
                // The ledger in memory is right; the next evaluation writes it again.
                try {
                    home_.saveLedger(ledger_);
                } catch (...) {
                }
                co_await startTransport();
            }
        } else if (std::holds_alternative<CloudAccountStatusCase::NoAccount>(account) ||
                   std::holds_alternative<CloudAccountStatusCase::Restricted>(account)) {
            co_await stopTransport();
            const bool restricted = std::holds_alternative<CloudAccountStatusCase::Restricted>(account);
            const RacerSyncStatus off =
                RacerSyncStatusCase::Off{restricted ? RacerSyncOffReason::restricted : RacerSyncOffReason::noAccount};
            if (status_ != off) {
                logger().notice(restricted ? "Cloud sync is off because iCloud is restricted."
                                           : "Cloud sync is off because no iCloud account is available.");
            }
            setStatus(off);
            // The store stays open in its scope; changes wait as pending work.
            refreshProfileStatuses();
        } else {
            co_await stopTransport();
            report(CloudSyncFailure::accountUnavailable());
        }

        const CoalescedWork ended = std::exchange(accountPass_, CoalescedWork::idle);
        if (ended == CoalescedWork::repeatRequested) {
            if (closed_) co_return;
            accountPass_ = CoalescedWork::running;
            continue;
        }
        if (!setAsideListed_ || listedFor_ != currentAccount_) listSetAsideAccounts();
        co_return;
    }
}

QCoro::Task<> RacerSyncController::accountChanged() {
    const auto self = shared_from_this();
    logger().notice("The iCloud account changed; stopping the previous transport before checking saves.");
    co_await stopTransport();
    co_await evaluateAccount();
}

QCoro::Task<> RacerSyncController::startTransport() {
    const auto self = shared_from_this();
    if (transport_) co_return;
    if (!store_ || closed_) co_return;

    std::shared_ptr<RacerCloudTransport> made;
    std::exception_ptr error;
    try {
        made = makeTransport_ ? makeTransport_(store_) : nullptr;
        if (!made) throw CloudSyncError::unavailableAccount();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        transport_.reset();
        reportError(error);
        co_return;
    }
    made->setEvents(weak_from_this());
    transport_ = made;
    setStatus(RacerSyncStatusCase::Syncing{});

    starting_ = made.get();
    try {
        co_await made->start();
    } catch (...) {
        error = std::current_exception();
    }
    if (starting_ == made.get()) starting_ = nullptr;
    // Stopped meanwhile (an account change, a close): whatever stopped it goes on from here.
    if (transport_ != made) co_return;
    if (error) {
        transport_.reset();
        made->setEvents({});
        reportError(error);
        co_return;
    }
    co_await runSyncPass(true);
}

}  // namespace RacerStorage
