/*
 * Holds the current racer store and the values that screens watch about its sync. Opening reads
 * the ledger, picks the account's folder and installs the store, whose local changes then schedule
 * a send. Connecting the provider starts an account evaluation, and the provider's change callback
 * starts it again. Racer statuses are derived from the store's index and from whether a transport
 * exists, so they need a refresh after either changes. Stored callbacks hold the controller
 * weakly, while running coroutines hold it strongly so that it outlives their waits.
 */
#include "RacerStorage/Sync/RacerSyncController.h"

#include <cmath>
#include <set>

#include "RacerStorage/Profile/StorageError.h"

namespace RacerStorage {

// Stretches or shrinks the waits by one factor, which keeps their proportions: with 0.1, a wait of
// 30 becomes 3. A factor that is zero, negative, infinite or not a number leaves the timing as it
// is.
RacerSyncTiming RacerSyncTiming::scaled(double factor) const {
    if (!std::isfinite(factor) || factor <= 0) return *this;
    return RacerSyncTiming{sync * factor, max * factor, retryBase * factor, retryCap * factor, foreground * factor};
}

// Built on first use and shared by all controllers.
const OrreryCore::OrreryLogger& RacerSyncController::logger() {
    static const OrreryCore::OrreryLogger shared(loggerName);
    return shared;
}

// Opens no store; that is left to openCurrentAccount. status_ tests the parameter that
// accountProvider_ moves from, so it has to be declared ahead of accountProvider_ in the class:
// members are initialised in declaration order, not in the order written here.
RacerSyncController::RacerSyncController(RacerCloudHome home, RacerDeviceIdentity device,
                                         std::shared_ptr<CloudAccountProvider> accountProvider,
                                         std::optional<RavuzUzov::GameContent> content, StoreEnvironment environment,
                                         RacerTransportFactory makeTransport, RacerSyncTiming timing,
                                         RacerStoreOptions storeOptions, const AdultAccessController* access)
    : status_(accountProvider ? RacerSyncStatus(RacerSyncStatusCase::Checking{})
                              : RacerSyncStatus(RacerSyncStatusCase::Off{RacerSyncOffReason::disabled})),
      home_(std::move(home)),
      device_(std::move(device)),
      accountProvider_(std::move(accountProvider)),
      makeTransport_(std::move(makeTransport)),
      content_(std::move(content)),
      environment_(environment),
      storeOptions_(std::move(storeOptions)),
      access_(access),
      timing_(timing) {
    // A ledger that cannot be read counts as empty until `openCurrentAccount` reads it again
    // and fails on it.
    try {
        ledger_ = home_.readLedger();
    } catch (...) {
        ledger_ = {};
    }
}

RacerSyncController::~RacerSyncController() {
    // The waits end now, so no coroutine stays suspended behind a timer.
    if (sendTask_) sendTask_->cancel();
    if (retryTask_) retryTask_->cancel();
}

// Accepts the prefix and exactly 20 lowercase hex digits, 27 characters in all. Such a name holds
// no separator or dot, so as part of a path it stays one plain folder name.
bool RacerSyncController::isAccountDirectoryName(std::string_view name) {
    static constexpr std::string_view prefix = "icloud-";
    if (name.size() != prefix.size() + 20 || !name.starts_with(prefix)) return false;
    for (const char c : name.substr(prefix.size())) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// A racer that the last refresh did not list counts as local-only.
RacerProfileSyncStatus RacerSyncController::profileStatus(const RavuzUzov::Uuid& profileID) const {
    const auto found = profileStatuses_.find(profileID);
    return found == profileStatuses_.end() ? RacerProfileSyncStatus::localOnly : found->second;
}

// --- Observed values ------------------------------------------------------------------------

void RacerSyncController::setStatus(RacerSyncStatus value) {
    // The setters in this group return early on an equal value, so repeated refreshes stay quiet.
    // They store before they emit, so a slot that reads the value back sees the new one.
    if (status_ == value) return;
    status_ = std::move(value);
    emit statusChanged();
}

void RacerSyncController::setLastSyncedAt(std::optional<Timestamp> value) {
    if (lastSyncedAt_ == value) return;
    lastSyncedAt_ = value;
    emit lastSyncedAtChanged();
}

void RacerSyncController::setProfileStatuses(std::map<RavuzUzov::Uuid, RacerProfileSyncStatus> value) {
    if (profileStatuses_ == value) return;
    profileStatuses_ = std::move(value);
    emit profileStatusesChanged();
}

void RacerSyncController::publishProfileStatuses(std::map<RavuzUzov::Uuid, RacerProfileSyncStatus> statuses) {
    setProfileStatuses(std::move(statuses));
}

void RacerSyncController::setProfilesWaitingForUpdate(std::int64_t value) {
    if (profilesWaitingForUpdate_ == value) return;
    profilesWaitingForUpdate_ = value;
    emit profilesWaitingForUpdateChanged();
}

void RacerSyncController::setSetAsideAccounts(std::vector<RacerSetAsideAccount> value) {
    if (setAsideAccounts_ == value) return;
    setAsideAccounts_ = std::move(value);
    emit setAsideAccountsChanged();
}

void RacerSyncController::setAccountNotice(std::optional<RacerAccountNotice> value) {
    if (accountNotice_ == value) return;
    accountNotice_ = std::move(value);
    emit accountNoticeChanged();
}

// --- Scopes and stores ------------------------------------------------------------------------

CloudScope RacerSyncController::scope(const std::optional<std::string>& account) const {
    // The folder name is the ledger's key, while the scope carries the account key stored under
    // it. A name the ledger lacks gives the local scope.
    if (account) {
        const auto entry = ledger_.accounts.find(*account);
        if (entry != ledger_.accounts.end()) {
            return CloudScope{home_.containerID, entry->second.accountKey, home_.zoneName};
        }
    }
    return home_.localScope();
}

std::shared_ptr<RacerStore> RacerSyncController::openStore(const std::filesystem::path& folder,
                                                           const CloudScope& scope) {
    return std::make_shared<RacerStore>(folder, scope, deviceText(), content_, environment_, storeOptions_);
}

std::shared_ptr<RacerStore> RacerSyncController::openStore(const std::optional<std::string>& account) {
    // The form is checked before the name becomes part of a path. No account means the local scope
    // and needs no check.
    if (account && !isAccountDirectoryName(*account)) throw StorageError::recoveryRequired();
    return openStore(home_.activeStoreFolder(account), scope(account));
}

std::shared_ptr<RacerStore> RacerSyncController::openCurrentAccount() {
    // Reads the ledger again rather than relying on the constructor's copy, and lets a read error
    // reach the caller. Since this comes first, such an error leaves the ledger, account and store
    // in memory as they were.
    ledger_ = home_.readLedger();
    std::optional<std::string> candidate = ledger_.current;
    // A folder name read from the file is used only when it is a known account's and has the
    // form of one: anything else would reach outside the profiles root.
    if (candidate && (!ledger_.accounts.contains(*candidate) || !isAccountDirectoryName(*candidate))) {
        // Falls back to the local scope for this opening; the ledger is not rewritten here.
        candidate.reset();
    }
    currentAccount_ = candidate;
    auto store = openStore(home_.activeStoreFolder(currentAccount_), currentScope());
    install(store);
    refreshProfileStatuses();
    return store;
}

void RacerSyncController::install(std::shared_ptr<RacerStore> store) {
    store_ = std::move(store);
    emit storeChanged();
    // A null store is accepted: storeChanged still goes out, and there is nothing to listen to.
    if (!store_) return;
    // The controller owns the store, so a strong pointer inside the store's callback would form a
    // cycle that keeps both alive.
    const std::weak_ptr<RacerSyncController> weak = weak_from_this();
    store_->setOnLocalChange([weak] {
        if (const auto self = weak.lock()) self->scheduleSend();
    });
}

void RacerSyncController::connectAccountProvider() {
    if (!accountProvider_) {
        setStatus(RacerSyncStatusCase::Off{RacerSyncOffReason::disabled});
        refreshProfileStatuses();
        return;
    }
    const std::weak_ptr<RacerSyncController> weak = weak_from_this();
    // Set before the first evaluation starts, so a change that arrives during it is not missed.
    accountProvider_->onChange = [weak] {
        if (const auto self = weak.lock()) self->startEvaluation();
    };
    startEvaluation();
}

void RacerSyncController::startEvaluation() {
    // The controller is passed as a parameter because parameters live in the coroutine's frame; a
    // capture would live in the lambda object, which is gone after this statement. Nobody awaits
    // the task: it runs at once up to its first suspension and goes on from the event loop.
    [](std::shared_ptr<RacerSyncController> self) -> QCoro::Task<> { co_await self->evaluateAccount(); }(
        shared_from_this());
}

// Differs from startEvaluation in that accountChanged stops the transport before the account is
// asked again.
void RacerSyncController::startAccountChange() {
    [](std::shared_ptr<RacerSyncController> self) -> QCoro::Task<> { co_await self->accountChanged(); }(
        shared_from_this());
}

QCoro::Task<> RacerSyncController::stopTransport() {
    const auto self = shared_from_this();
    if (sendTask_) sendTask_->cancel();
    sendTask_.reset();
    // The member is emptied before the wait, so code that runs meanwhile sees no transport and a
    // second stop finds nothing to do. startTransport also relies on this to notice that its
    // transport was stopped while starting.
    if (auto old = std::exchange(transport_, nullptr)) {
        // Detached first, so that what the old transport reports while stopping does not reach the
        // controller.
        old->setEvents({});
        co_await old->stop();
    }
}

// Does the part of closing that needs no waiting. The flag is set first because startTransport
// checks it, which keeps an evaluation already under way from starting a new transport.
void RacerSyncController::closeNow() {
    closed_ = true;
    if (sendTask_) sendTask_->cancel();
    if (retryTask_) retryTask_->cancel();
    if (transport_) transport_->discardFiles();
}

QCoro::Task<> RacerSyncController::close() {
    const auto self = shared_from_this();
    closeNow();
    co_await stopTransport();
    // Closed last, because the transport was made with this store and may use it until it has
    // stopped.
    if (store_) store_->close();
}

QCoro::Task<> RacerSyncController::adoptStore(std::shared_ptr<RacerStore> store) {
    const auto self = shared_from_this();
    // The running transport belongs to the old store, so it has to stop before the new one is
    // installed. The evaluation below can then start another for the new store.
    co_await stopTransport();
    install(std::move(store));
    refreshProfileStatuses();
    if (accountProvider_) co_await evaluateAccount();
}

void RacerSyncController::refreshProfileStatuses() {
    // Without a store the last published values stay.
    if (!store_) return;
    const StoreIndex& index = store_->index();
    const bool transported = transport_ != nullptr;

    std::set<RavuzUzov::Uuid> pendingProfiles;
    // The pending list holds revision ids, so the ancestry is used to find their racers. An id
    // without a record there is skipped.
    for (const auto& revisionID : index.pending) {
        const auto record = index.ancestry.find(revisionID);
        if (record != index.ancestry.end()) pendingProfiles.insert(record->second.profileID);
    }

    std::map<RavuzUzov::Uuid, RacerProfileSyncStatus> statuses;
    for (const auto& [profileID, head] : index.heads) {
        const auto hold = index.holds.find(profileID);
        const bool heldForReading = hold != index.holds.end() && hold->second.reason != ProfileHold::Reason::waiting;
        const auto server = index.servers.find(profileID);
        // The first test that matches wins, so the order sets the priority: a racer with conflicts
        // needs a choice even when it is also held or no transport exists. The initial value is
        // what remains, for example when the server has revision A and the head is B.
        RacerProfileSyncStatus status = RacerProfileSyncStatus::waitingToSend;
        if (!head.conflicts.empty()) {
            status = RacerProfileSyncStatus::needsChoice;
        } else if (heldForReading) {
            status = RacerProfileSyncStatus::needsUpdate;
        } else if (!transported) {
            status = RacerProfileSyncStatus::localOnly;
        } else if (index.staleServer.contains(profileID)) {
            status = RacerProfileSyncStatus::waitingForHistory;
        } else if (server != index.servers.end() && server->second.revisionID == head.revisionID &&
                   !pendingProfiles.contains(profileID)) {
            status = RacerProfileSyncStatus::upToDate;
        }
        statuses.emplace(profileID, status);
    }
    setProfileStatuses(std::move(statuses));

    std::int64_t waitingForUpdate = 0;
    // Counts held racers without a head, which have no entry in the map above. Of three holds, one
    // merely waiting and one whose racer has a head, the third alone counts.
    for (const auto& [profileID, hold] : index.holds) {
        if (!index.heads.contains(profileID) && hold.reason != ProfileHold::Reason::waiting) ++waitingForUpdate;
    }
    setProfilesWaitingForUpdate(waitingForUpdate);
}

void RacerSyncController::remoteChanged() {
    if (onRemoteChange) onRemoteChange();
}

}  // namespace RacerStorage
