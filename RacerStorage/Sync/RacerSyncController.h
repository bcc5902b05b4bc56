#pragma once
// The one sync controller of the running game: which account scope is current and its open
// store, the cloud transport of that store, the timers that decide when to send, fetch and
// retry, and the sync state the grown-up screens show. It follows the account provider,
// moves the open store when another account is signed in (copying the local racers into
// the first account once, setting the saves of other accounts aside), and hears the
// transport's events.
//
// Main thread only; no lock. It must be owned by a std::shared_ptr: every closure it gives
// away (the store's change hook, the provider's change hook, the timers, the transport's
// receiver) holds it weakly, and each of its coroutines holds it while it runs. After every
// wait a coroutine reads the fields afresh. The seven observed values signal only when they
// really change; `storeChanged` signals on every installation.

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QObject>
#include <qcoro/qcorotask.h>

#include "OrreryCore/OrreryLogger.h"
#include "RacerStorage/Cloud/CloudAccountProvider.h"
#include "RacerStorage/Cloud/CloudSyncFailure.h"
#include "RacerStorage/Cloud/CloudValues.h"
#include "RacerStorage/Cloud/CoalescedWork.h"
#include "RacerStorage/Cloud/RacerDeviceIdentity.h"
#include "RacerStorage/CloudTransport/RacerCloudTransport.h"
#include "RacerStorage/Store/RacerCloudHome.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/StoreEnvironment.h"
#include "RacerStorage/Sync/RacerAccountNotice.h"
#include "RacerStorage/Sync/RacerImportPreview.h"
#include "RacerStorage/Sync/RacerKeptBackup.h"
#include "RacerStorage/Sync/RacerProfileFile.h"
#include "RacerStorage/Sync/RacerSaveSummary.h"
#include "RacerStorage/Sync/RacerProfileSyncStatus.h"
#include "RacerStorage/Sync/RacerSetAsideAccount.h"
#include "RacerStorage/Sync/RacerSyncStatus.h"
#include "RacerStorage/Sync/SyncDelay.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/GameContent.h"

namespace RacerStorage {

class AdultAccessController;
struct AdultGrant;
struct AdultScope;

// When to send, how long a change may wait, how to back off, and how often a return to the
// front fetches; seconds.
struct RacerSyncTiming {
    double sync = 20;        // from a local change to its send
    double max = 120;        // the longest the oldest unsent change waits
    double retryBase = 30;   // after the first failure, doubled for each further one
    double retryCap = 900;   // the longest computed retry delay
    double foreground = 30;  // a fetch on activation waits at least this long after the last

    // Every duration multiplied by the factor (a positive finite one; else unchanged).
    RacerSyncTiming scaled(double factor) const;

    friend bool operator==(const RacerSyncTiming&, const RacerSyncTiming&) = default;
};

using RacerTransportFactory = std::function<std::shared_ptr<RacerCloudTransport>(std::shared_ptr<RacerStore> store)>;

class RacerSyncController : public QObject,
                            public RacerCloudTransportEvents,
                            public std::enable_shared_from_this<RacerSyncController> {
    Q_OBJECT

public:
    static constexpr const char* loggerName = "racer.sync";
    // The background send waits this long at most for a running pass, looking every step.
    static constexpr double backgroundWait = 25;
    static constexpr double backgroundPollStep = 0.1;
    // A server's retry-after above this counts as this, so one bad answer cannot stop sync
    // for days.
    static constexpr double longestRetryAfter = 86'400;

    // `accountProvider` none: sync is off and every racer stays on this computer.
    // `environment`: the wall clock for every time stamp, the uptime for the background
    // deadline and the main-thread timers for every delay; it must outlive the controller
    // and its stores. `access`: the grown-up grants the save actions check (it must outlive
    // the controller; none refuses every action). Reads the ledger; a ledger that cannot be
    // read counts as empty here (`openCurrentAccount` reads it again and fails on it).
    RacerSyncController(RacerCloudHome home, RacerDeviceIdentity device,
                        std::shared_ptr<CloudAccountProvider> accountProvider,
                        std::optional<RavuzUzov::GameContent> content, StoreEnvironment environment,
                        RacerTransportFactory makeTransport, RacerSyncTiming timing = {},
                        RacerStoreOptions storeOptions = {}, const AdultAccessController* access = nullptr);
    ~RacerSyncController() override;
    RacerSyncController(const RacerSyncController&) = delete;
    RacerSyncController& operator=(const RacerSyncController&) = delete;

    // --- Observed values ------------------------------------------------------------------
    const RacerSyncStatus& status() const { return status_; }
    const std::optional<Timestamp>& lastSyncedAt() const { return lastSyncedAt_; }
    const std::map<RavuzUzov::Uuid, RacerProfileSyncStatus>& profileStatuses() const { return profileStatuses_; }
    // A racer's status; local-only for a racer the statuses do not list.
    RacerProfileSyncStatus profileStatus(const RavuzUzov::Uuid& profileID) const;
    std::int64_t profilesWaitingForUpdate() const { return profilesWaitingForUpdate_; }
    const std::vector<RacerSetAsideAccount>& setAsideAccounts() const { return setAsideAccounts_; }
    const std::optional<RacerAccountNotice>& accountNotice() const { return accountNotice_; }
    const std::shared_ptr<RacerStore>& store() const { return store_; }

    // Told when the controller switched to another store; told when saved data may have
    // changed underneath the screens.
    std::function<void(std::shared_ptr<RacerStore>)> onStoreChange;
    std::function<void()> onRemoteChange;

    // --- Other state ----------------------------------------------------------------------
    const RacerCloudHome& home() const { return home_; }
    const RacerDeviceIdentity& device() const { return device_; }
    // The device text every store the controller opens writes into its revisions.
    std::string deviceText() const { return device_.deviceText(); }
    const std::shared_ptr<CloudAccountProvider>& accountProvider() const { return accountProvider_; }
    const RacerSyncTiming& timing() const { return timing_; }
    const RacerCloudHome::Ledger& ledger() const { return ledger_; }
    // The folder name of the open account scope ("icloud-" + 20 hex digits); none for the
    // local scope.
    const std::optional<std::string>& currentAccount() const { return currentAccount_; }
    const std::shared_ptr<RacerCloudTransport>& transport() const { return transport_; }
    const std::shared_ptr<SyncDelay>& sendTask() const { return sendTask_; }
    const std::shared_ptr<SyncDelay>& retryTask() const { return retryTask_; }
    const std::optional<Timestamp>& firstUnsentChange() const { return firstUnsentChange_; }
    std::int64_t failures() const { return failures_; }
    CoalescedWork syncPass() const { return syncPass_; }
    CoalescedWork accountPass() const { return accountPass_; }
    const std::optional<Timestamp>& lastFetch() const { return lastFetch_; }
    bool isClosed() const { return closed_; }
    bool setAsideListed() const { return setAsideListed_; }
    const std::optional<std::string>& listedFor() const { return listedFor_; }

    // Whether a folder name read from a file names an account scope: "icloud-" and 20
    // lower-case hexadecimal digits, nothing else.
    static bool isAccountDirectoryName(std::string_view name);

    // --- The controller (RacerSyncController.cpp) -----------------------------------------
    CloudScope currentScope() const { return scope(currentAccount_); }
    // The scope of a known account folder; the local scope otherwise.
    CloudScope scope(const std::optional<std::string>& account) const;
    // Reads the ledger again (a damaged one is thrown), opens the current account's store
    // and installs it. Every failure is thrown and leaves no store installed.
    std::shared_ptr<RacerStore> openCurrentAccount();
    // Starts following the account provider; without one sync stays off.
    void connectAccountProvider();
    // Installs a store the shell opened itself (a recovered backup), then evaluates the
    // account.
    QCoro::Task<> adoptStore(std::shared_ptr<RacerStore> store);
    // For the end of the process: no more passes or timers; the transport and the store
    // stay for the shell to close.
    void closeNow();
    // The same, then the transport is stopped and the store closed.
    QCoro::Task<> close();
    QCoro::Task<> stopTransport();
    void refreshProfileStatuses();
    void install(std::shared_ptr<RacerStore> store);

    // --- Account evaluation (RacerSyncAccount.cpp) ----------------------------------------
    QCoro::Task<> evaluateAccount();
    QCoro::Task<> accountChanged();
    QCoro::Task<> startTransport();

    // --- Sending, fetching, retrying (RacerSyncScheduling.cpp) ----------------------------
    // The store's hook after every committed local change.
    void scheduleSend();
    QCoro::Task<> runSyncPass(bool fetch);
    // The application became active. Virtual for the shell's tests only.
    virtual void fetchIfDue();
    // The application went to the background. Virtual for the shell's tests only.
    virtual QCoro::Task<> sendBeforeBackground();
    QCoro::Task<> syncAllNow();
    void synced();
    void report(const CloudSyncFailure& failure);
    void reportError(const std::exception_ptr& error);
    static CloudSyncFailure failure(const std::exception_ptr& error);
    bool hasUnsentWork() const;
    // The delay of the n-th failure in a row, with the server's request (seconds).
    static double retryDelay(const RacerSyncTiming& timing, std::int64_t failures, double requested);
    // A double as the warning writes it: the shortest text that reads back to it, with
    // ".0" when it is whole.
    static std::string secondsText(double seconds);

    // --- Account moves and set-aside saves (RacerSyncMoves.cpp) ---------------------------
    // Closes the open store and opens the account's own, copying the local racers into it
    // the first time an account is reached from the local scope. Nothing without a store.
    void moveTo(const std::string& account, const std::string& accountKey);
    void listSetAsideAccounts();
    bool storeHasProfiles(const std::optional<std::string>& account);
    std::optional<std::vector<RacerSetAsideProfile>> setAsideProfiles(const std::optional<std::string>& account);

    // --- Saves for the grown-ups (RacerSyncSaveActions.cpp) --------------------------------
    // Queries: never fail; empty or absent without a store or on any error.
    // The complete saves competing for a racer, the latest played first (equal times: the
    // larger id text first).
    std::vector<RacerSaveSummary> competingSaves(const RavuzUzov::Uuid& profileID) const;
    // The racer's head on this computer, when it reads and validates.
    std::optional<RacerSaveSummary> currentSave(const RavuzUzov::Uuid& profileID) const;
    std::vector<RacerKeptBackup> keptBackups(const RavuzUzov::Uuid& profileID) const;
    // The racers of the open store with at least one kept backup.
    std::vector<RavuzUzov::Uuid> allKeptBackups() const;
    // The same racers, each with its `keptBackups`, every save read once.
    std::vector<std::pair<RavuzUzov::Uuid, std::vector<RacerKeptBackup>>> keptBackupLists() const;
    void dismissAccountNotice();
    // Actions: the grant first (AdultAccessError), then StorageError::recoveryRequired
    // without a store, then the store's own refusals unchanged. Each success logs one notice
    // and runs `afterGrownUpChange`.
    void choose(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& saveID,
                const std::set<RavuzUzov::Uuid>& candidates, const AdultGrant& grant);
    void restoreBackup(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& backupID,
                       const RavuzUzov::Uuid& expectedHead, const AdultGrant& grant);
    // A racer of a set-aside account ("local" for this computer's own) added to the open
    // store under an id derived from both; returns that id.
    RavuzUzov::Uuid copySetAsideProfile(const std::string& accountID, const RavuzUzov::Uuid& profileID,
                                        const AdultGrant& grant);
    // Statuses refreshed, the shell told, and a sending pass started when a transport runs.
    void afterGrownUpChange();

    // --- Racer files (RacerSyncFileActions.cpp) --------------------------------------------
    // The racer's transfer file for the edition word given (app grant); a deleted racer is
    // StorageError::deletedProfile. Writes, logs and sends nothing.
    RacerProfileFile racerFile(const RavuzUzov::Uuid& profileID, std::string_view game, const AdultGrant& grant) const;
    // A received file held against this computer's racers; needs no grant. The file's
    // refusals, `wrongGame` for another edition's file, `unreadable` for a deleted or
    // invalid racer; StorageError::recoveryRequired without a store.
    RacerImportPreview previewFile(std::string_view data, std::string_view game) const;
    // Adds the file's racer (app grant): under its own id only when it is new here and not
    // `separate`, else under a fresh one.
    ProfileState addFromFile(const RacerImportPreview& preview, bool separate, const AdultGrant& grant);
    // Replaces the racer here with the newer file's (its grant); a preview that offered no
    // update is StorageError::staleRevision before the grant is looked at.
    ProfileState updateFromFile(const RacerImportPreview& preview, const AdultGrant& grant);

    // --- The transport's events (RacerSyncScheduling.cpp) ---------------------------------
    void transportDidBegin() override;
    void transportDidFetch(const CloudFetchOutcome& outcome) override;
    void transportDidFail(const CloudSyncFailure& failure) override;
    void transportAccountDidChange() override;

signals:
    void statusChanged();
    void lastSyncedAtChanged();
    void profileStatusesChanged();
    void profilesWaitingForUpdateChanged();
    void setAsideAccountsChanged();
    void accountNoticeChanged();
    void storeChanged();

protected:
    // Publishes statuses as a refresh would; for the shell's tests, whose controller has no
    // store to compute them from.
    void publishProfileStatuses(std::map<RavuzUzov::Uuid, RacerProfileSyncStatus> statuses);

private:
    void setStatus(RacerSyncStatus value);
    void setLastSyncedAt(std::optional<Timestamp> value);
    void setProfileStatuses(std::map<RavuzUzov::Uuid, RacerProfileSyncStatus> value);
    void setProfilesWaitingForUpdate(std::int64_t value);
    void setSetAsideAccounts(std::vector<RacerSetAsideAccount> value);
    void setAccountNotice(std::optional<RacerAccountNotice> value);

    Timestamp now() const { return environment_.clock.now(); }
    std::shared_ptr<RacerStore> openStore(const std::optional<std::string>& account);
    std::shared_ptr<RacerStore> openStore(const std::filesystem::path& folder, const CloudScope& scope);
    // Starts the one-shot account change; it holds the controller until it ends.
    void startAccountChange();
    // Starts a task that evaluates the account; it holds the controller until it ends.
    void startEvaluation();
    void finishMove(std::shared_ptr<RacerStore> opened, const std::string& account, const char* finishing);
    RacerSaveSummary summary(const ProfileRevision& revision, const ProfileState& state) const;
    void grownUpPreamble(const AdultGrant& grant, const AdultScope& scope) const;
    void remoteChanged();
    static const OrreryCore::OrreryLogger& logger();

    RacerSyncStatus status_;
    std::optional<Timestamp> lastSyncedAt_;
    std::map<RavuzUzov::Uuid, RacerProfileSyncStatus> profileStatuses_;
    std::int64_t profilesWaitingForUpdate_ = 0;
    std::vector<RacerSetAsideAccount> setAsideAccounts_;
    std::optional<RacerAccountNotice> accountNotice_;
    std::shared_ptr<RacerStore> store_;

    RacerCloudHome home_;
    RacerDeviceIdentity device_;
    std::shared_ptr<CloudAccountProvider> accountProvider_;
    RacerTransportFactory makeTransport_;
    std::optional<RavuzUzov::GameContent> content_;
    StoreEnvironment environment_;
    RacerStoreOptions storeOptions_;
    const AdultAccessController* access_ = nullptr;
    RacerSyncTiming timing_;
    RacerCloudHome::Ledger ledger_;
    std::shared_ptr<RacerCloudTransport> transport_;
    // The transport while its start is awaited: it refuses passes until then.
    const RacerCloudTransport* starting_ = nullptr;
    std::optional<std::string> currentAccount_;
    std::shared_ptr<SyncDelay> sendTask_;
    std::shared_ptr<SyncDelay> retryTask_;
    std::optional<Timestamp> firstUnsentChange_;
    std::int64_t failures_ = 0;
    CoalescedWork syncPass_ = CoalescedWork::idle;
    CoalescedWork accountPass_ = CoalescedWork::idle;
    std::optional<Timestamp> lastFetch_;
    bool closed_ = false;
    bool setAsideListed_ = false;
    std::optional<std::string> listedFor_;
};

}  // namespace RacerStorage
