#pragma once
// The grown-up's optional account with the maker's back end, one per process, on the main
// thread: the stored account and its session token, what the service said about this
// build at the last check-in, which account operation runs, whether the network is
// reachable, and one notice for the grown-up.
//
// The model is a QObject owned by a std::shared_ptr: every task and callback holds it
// weakly and ends quietly once it is gone. Properties compare before they notify, except
// the operation, the check-in state and the release status, which notify on every write;
// the derived reads notify with the field behind them.
//
// Every change of the stored account goes through `persist`: a suppress-restore flag is set
// in the user defaults before the keyring write and removed only once the latest write
// succeeded; found set at launch, it makes the model erase the stored account instead of
// restoring it. Work that can be overtaken remembers the session token, the session
// generation or the storage version when it starts and drops its result when that changed.
//
// Times of check-ins are read on the boot-time clock, which keeps counting while the
// computer sleeps, and the loop waits on it too; tests give both.

#include <QObject>
#include <QString>

// Qt's meta-object compiler cannot read the standard library's concepts below these.
#ifndef Q_MOC_RUN
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <variant>
#include <vector>

#include <QCoroTask>

#include "OrreryAccount/AccountStore.h"
#include "OrreryAccount/NativeAppleSignIn.h"
#include "OrreryAccount/SupportModel/SupportContext.h"
#include "OrreryCore/AccountModels.h"
#include "OrreryCore/ServiceStatus.h"
#include "OrreryCore/SharedCompletion.h"
#include "OrreryCore/UserDefaults.h"
#include "OrreryDevice/NetworkConnectivity.h"
#include "OrreryTransport/OrreryClient.h"
#endif

class QWindow;

namespace OrreryAccount {

// Shared by the operations that several callers may await (OrreryCore).
using OrreryCore::SharedCompletion;

class AccountModel : public QObject, public SupportContext, public std::enable_shared_from_this<AccountModel> {
    Q_OBJECT
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY accountChanged)
    Q_PROPERTY(bool isSessionExpired READ isSessionExpired NOTIFY accountChanged)
    Q_PROPERTY(QString accountEmail READ accountEmail NOTIFY accountChanged)
    Q_PROPERTY(QString accountName READ accountName NOTIFY accountChanged)
    Q_PROPERTY(Activity activity READ activity NOTIFY operationChanged)
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY isOnlineChanged)
    Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeTitle READ noticeTitle NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY noticeChanged)
    Q_PROPERTY(bool isProductionRelease READ isProductionRelease NOTIFY releaseStatusChanged)
    Q_PROPERTY(bool diagnosticsEnabled READ diagnosticsEnabled NOTIFY releaseStatusChanged)

public:
    enum class Activity { idle, signingIn, signingOut, deleting };
    Q_ENUM(Activity)
    enum class Ending { signOut, deletion };

    struct Notice {
        std::string title;
        std::string text;
        friend bool operator==(const Notice&, const Notice&) = default;
    };

    // The two user-defaults keys: the prefix exactly as given, then the suffix.
    struct Storage {
        explicit Storage(const std::string& prefix)
            : snapshotKey(prefix + ".serviceSnapshot"), suppressAccountRestoreKey(prefix + ".suppressAccountRestore") {}
        std::string snapshotKey;
        std::string suppressAccountRestoreKey;
    };
    // The keyring service of the stored account.
    struct KeychainServices {
        explicit KeychainServices(const std::string& prefix) : account(prefix + ".account") {}
        std::string account;
    };

    // The detailed operation behind `activity`.
    struct NativeAuthorization {
        std::string nonce;
        std::string state;
        std::uint64_t generation = 0;
        friend bool operator==(const NativeAuthorization&, const NativeAuthorization&) = default;
    };
    enum class SimpleOperation { idle, completingNativeSignIn, browserSignIn, signingOut, deleting };
    using Operation = std::variant<SimpleOperation, NativeAuthorization>;

    // What the service said about this build, and how sure the model is of it.
    struct ReleaseStatus {
        enum class Kind { unknown, provisional, confirmed };
        Kind kind = Kind::unknown;
        OrreryCore::ServiceStatus status;
    };

    using BootClock = std::function<std::chrono::nanoseconds()>;
    // Waits the duration; throws CancellationError when the token stops it.
    using LoopSleep = std::function<QCoro::Task<>(std::chrono::seconds, std::stop_token)>;
    // The credential state of an Apple user ID.
    enum class CredentialState { revoked, authorized, notFound, transferred };
    using CredentialStateQuery = std::function<QCoro::Task<CredentialState>(std::string appleUserID)>;
    using AccountWillEnd = std::function<QCoro::Task<>(Ending)>;
    // What an `accountWillEnd` hook throws when something of the account stays on this device:
    // the account still ends, and a deletion's notice adds the sentence it carries.
    struct LeftOnDevice : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // Opens the authorization address in the browser anchored at the window and returns the
    // address that came back under the callback scheme; none when the browser step was closed
    // or the token stopped it.
    using OpenBrowser = std::function<QCoro::Task<std::optional<std::string>>(
        std::string address, std::string callbackScheme, QWindow* anchor, std::stop_token stop)>;
    // Runs the native authorization sheet for the request, anchored at the window.
    using AuthorizeApple = std::function<QCoro::Task<AppleAuthorization>(AppleIDRequest request, QWindow* anchor)>;

    struct Parameters {
        OrreryTransport::OrreryClient client;
        std::shared_ptr<AccountStore> store;
        std::shared_ptr<OrreryCore::UserDefaults> defaults;
        Storage storage;
        std::optional<OrreryCore::DeviceDescription> device;               // none: this computer's
        std::shared_ptr<OrreryDevice::NetworkConnectivity> connectivity;  // none: always online
        std::optional<std::string> appName;         // none: the application's name, else "this app"
        CredentialStateQuery appleCredentialState;  // none: the default
        BootClock clock;                            // none: CLOCK_BOOTTIME
        bool restoresStoredState = true;
        OpenBrowser openBrowser;        // none: a BrowserSession for every attempt
        AuthorizeApple authorizeApple;  // none: a NativeAppleSignIn for every request
    };

    static constexpr const char* storageFailedTitle = "Account Storage Failed";
    static constexpr const char* storageFailedText =
        "The account change could not be saved on this device. Sign in again after the next launch.";

    // The designated initializer. Restoring reads and erases on the calling thread.
    static std::shared_ptr<AccountModel> create(Parameters parameters);
    // Built without restoring, then the erase or the load awaited on the credentials thread;
    // no account shows until the load ends.
    static QCoro::Task<std::shared_ptr<AccountModel>> createRestoringAsync(Parameters parameters);

    // The production models: a network monitor (not started), a client over Qt Network that
    // asks the monitor whether it is online, the keyring item `keychain.account` / "session"
    // / "Account", the standard user defaults and this computer's description. `production`
    // does all of it on the calling thread, the keyring included; `productionAsync`, the
    // game's way, describes the computer and reads or erases the stored account on the
    // credentials thread, so a keyring waiting for its unlock prompt never blocks the window.
    static std::shared_ptr<AccountModel> production(OrreryCore::OrreryConfiguration configuration,
                                                    OrreryCore::ClientIdentity identity, KeychainServices keychain,
                                                    Storage storage, std::optional<std::string> appName = {});
    static QCoro::Task<std::shared_ptr<AccountModel>> productionAsync(OrreryCore::OrreryConfiguration configuration,
                                                                      OrreryCore::ClientIdentity identity,
                                                                      KeychainServices keychain, Storage storage,
                                                                      std::optional<std::string> appName = {});
    // The game's way with a model it needs at once: the production models, this computer
    // described on the calling thread (the keyring only on a computer without a machine ID),
    // and the stored account read or erased on the credentials thread, not awaited: no account
    // shows until the load ends.
    static std::shared_ptr<AccountModel> productionRestoringLater(OrreryCore::OrreryConfiguration configuration,
                                                                  OrreryCore::ClientIdentity identity,
                                                                  KeychainServices keychain, Storage storage,
                                                                  std::optional<std::string> appName = {});
    // The suppress-erase, or the load of the stored account on the credentials thread.
    QCoro::Task<> restoreStoredStateAsync();
    // The name notices give the application: the bundle's display name, else its name, else
    // "this app".
    static std::string bundleAppName();

    ~AccountModel() override;

    // Read surface.
    const std::optional<OrreryCore::StoredAccount>& account() const { return account_; }
    bool isSignedIn() const { return account_ && !account_->token.empty(); }
    bool isSessionExpired() const { return account_ && account_->token.empty(); }
    QString accountEmail() const { return account_ ? QString::fromStdString(account_->email) : QString(); }
    QString accountName() const { return account_ ? QString::fromStdString(account_->name) : QString(); }
    Activity activity() const;
    const Operation& operation() const { return operation_; }
    bool isOnline() const { return isOnline_; }
    const std::optional<Notice>& notice() const { return notice_; }
    void setNotice(std::optional<Notice> notice);
    bool hasNotice() const { return notice_.has_value(); }
    QString noticeTitle() const { return notice_ ? QString::fromStdString(notice_->title) : QString(); }
    QString noticeText() const { return notice_ ? QString::fromStdString(notice_->text) : QString(); }
    Q_INVOKABLE void dismissNotice() { setNotice(std::nullopt); }
    std::optional<OrreryCore::ServiceStatus> serviceStatus() const;
    const ReleaseStatus& releaseStatus() const { return releaseStatus_; }
    const OrreryCore::DeviceDescription& device() const { return device_; }
    const OrreryTransport::OrreryClient& client() const { return client_; }
    const std::string& appName() const { return appName_; }
    std::uint64_t storageVersion() const { return storageVersion_; }
    std::uint64_t sessionGeneration() const { return sessionGeneration_; }
    const std::optional<std::string>& expiredSessionToken() const { return expiredSessionToken_; }
    bool isCheckInRunning() const { return checkIn_.completion != nullptr; }
    bool hasCheckInLoop() const { return loop_ != nullptr; }

    void setAccountWillEnd(AccountWillEnd hook) { accountWillEnd_ = std::move(hook); }
    const AccountWillEnd& accountWillEnd() const { return accountWillEnd_; }
    void setLoopSleep(LoopSleep sleep) { loopSleep_ = std::move(sleep); }
    const OpenBrowser& openBrowser() const { return openBrowser_; }
    const AuthorizeApple& authorizeApple() const { return authorizeApple_; }

    // A children's game checks in only once a grown-up allowed it. While not allowed,
    // `checkIn` returns false at once and sends nothing, and the loop ends as when offline;
    // allowing it in a started model starts a fresh loop. Allowed unless switched off.
    void setCheckInsAllowed(bool allowed);
    bool checkInsAllowed() const { return checkInsAllowed_; }

    // Persistence.
    QCoro::Task<bool> persist(std::optional<OrreryCore::StoredAccount> account);
    std::uint64_t replaceAccount(std::optional<OrreryCore::StoredAccount> account);

    // Check-in.
    QCoro::Task<bool> checkIn(std::chrono::nanoseconds minimumInterval = {});
    void scheduleCheckIn();
    void start();
    void stop();
    bool isProductionRelease() const;
    std::vector<std::string> checkInSummary() const;

    // Session expiry and the credential check.
    QCoro::Task<> expireSession(std::string token);
    bool ownsSessionToken(const std::string& token) const;
    QCoro::Task<bool> forgetAccount();
    QCoro::Task<> checkAppleCredential();

    // Sign-out and deletion. Both start only while no account operation runs. Sign-out
    // forgets the account here at once and then, online and for a live session, tells the
    // service in the background (its failures are dropped); deletion forgets it only once the
    // service agreed. `accountWillEnd` is awaited before the account disappears.
    QCoro::Task<> signOut();
    QCoro::Task<> deleteAccount();
    std::size_t signOutTaskCount() const { return signOutTasks_.size(); }
    // A failed request made with `token` becomes the notice `title` with the error's sentence
    // (and the storage sentence while an account change is unsaved); a 401 ends the session
    // first. Nothing at all for a token the model no longer owns. `during` names the action
    // in the log.
    QCoro::Task<> fail(std::exception_ptr error, std::string token, std::string title, std::string during);

    // The native sign-in: `prepare` fills the sheet's request while idle and online;
    // `completeSignIn` takes the sheet's outcome for the prepared request and trades it for a
    // session. `signInWithAppleNatively` runs both around `authorizeApple`.
    void prepare(AppleIDRequest& request);
    QCoro::Task<> signInWithAppleNatively(QWindow* window);
    QCoro::Task<> completeSignIn(AuthorizationSheet::Outcome outcome);

    // The browser sign-in, the only one this desktop offers: the service's start, the browser
    // anchored at `window`, the callback's ticket, the service's completion, adoption and an
    // immediate check-in. `cancelBrowserSignIn` ends a browser step still waiting as closed.
    QCoro::Task<> signInWithAppleInBrowser(QWindow* window);
    Q_INVOKABLE void cancelBrowserSignIn();

    // Makes the session the service accepted the signed-in account.
    QCoro::Task<> adoptSignInInBackground(OrreryCore::AccountSummary summary, std::string token,
                                          std::string appleUserID);

    // The support desk's context: this model's client, the stored account's session token
    // (none when empty) and identifier (also when its session is gone), this device, and the
    // diagnostics answers of this account.
    OrreryTransport::OrreryClient supportClient() const override { return client_; }
    std::optional<std::string> supportSessionToken() const override;
    std::optional<std::string> supportAccountID() const override;
    std::string supportDeviceID() const override { return device_.id; }
    std::shared_ptr<DiagnosticSupportContext> supportDiagnostics() override;

    // Diagnostic reports: accepted unless the service's last status says otherwise; an
    // archive goes with the session token of a signed-in account. Errors pass unchanged.
    bool diagnosticsEnabled() const;
    QCoro::Task<OrreryCore::DiagnosticReceipt> submitDiagnostics(std::filesystem::path archive, std::string description,
                                                                 std::string email,
                                                                 std::optional<std::string> category = std::nullopt);

    static constexpr const char* signInFailedTitle = "Sign In Failed";
    static constexpr const char* appleSignInFailedText = "Apple sign-in could not be completed. Try again.";

    // The boot-time clock, which counts time asleep.
    static std::chrono::nanoseconds bootTime();
    // Waits on a timer of the boot-time clock behind a socket notifier; a stop ends the wait
    // with CancellationError.
    static QCoro::Task<> sleepOnBootClock(std::chrono::seconds duration, std::stop_token stop);

Q_SIGNALS:
    void accountChanged();
    void operationChanged();
    void isOnlineChanged();
    void noticeChanged();
    void releaseStatusChanged();
    void storageVersionChanged();
    void sessionGenerationChanged();
    void expiredSessionTokenChanged();
    void checkInStateChanged();
    void checkInLoopChanged();
    // A check-in's answer was applied: the service answered and the session it was sent for
    // is still the current one. Once per applied check-in, after its running state ended.
    void checkInApplied();
    void signOutTasksChanged();

protected:
    explicit AccountModel(Parameters& parameters);

private:
    struct RunningCheckIn {
        std::optional<std::string> token;
        std::shared_ptr<SharedCompletion> completion;
    };
    struct Loop {
        std::stop_source stop;
    };

    void restoreStoredState();
    void restoreSnapshot();
    void logLaunchLine() const;
    void setAccount(std::optional<OrreryCore::StoredAccount> account);
    void setOnline(bool online);
    void setExpiredSessionToken(std::optional<std::string> token);
    void setReleaseStatus(ReleaseStatus status);
    void setOperation(Operation operation);
    void startRemoteSignOut(std::string token);
    static QCoro::Task<> runRemoteSignOut(std::weak_ptr<AccountModel> model, OrreryTransport::OrreryClient client,
                                          std::string token, std::uint64_t id, std::stop_token stop);
    void saveServiceSnapshot(const OrreryCore::ServiceStatus& status);
    std::optional<std::string> currentToken() const;

    void connectivityChanged(bool online);
    void startCheckInLoop();
    void endLoop();
    static QCoro::Task<> runLoop(std::weak_ptr<AccountModel> model, LoopSleep sleep, std::stop_token stop);
    static QCoro::Task<> runCheckIn(std::weak_ptr<AccountModel> model, std::optional<std::string> token,
                                    std::uint64_t generation, std::shared_ptr<SharedCompletion> completion);
    QCoro::Task<bool> performCheckIn(std::optional<std::string> token, std::uint64_t generation, std::stop_token stop);
    QCoro::Task<> applyAccountSummary(OrreryCore::AccountSummary summary, std::string token);

    OrreryTransport::OrreryClient client_;
    std::shared_ptr<AccountStore> store_;
    std::shared_ptr<OrreryCore::UserDefaults> defaults_;
    Storage storage_;
    OrreryCore::DeviceDescription device_;
    std::shared_ptr<OrreryDevice::NetworkConnectivity> connectivity_;
    std::string appName_;
    CredentialStateQuery appleCredentialState_;
    BootClock clock_;
    bool restoresStoredState_ = true;
    OpenBrowser openBrowser_;
    AuthorizeApple authorizeApple_;

    ReleaseStatus releaseStatus_;
    std::optional<OrreryCore::StoredAccount> account_;
    Operation operation_ = SimpleOperation::idle;
    bool isOnline_ = true;
    std::optional<Notice> notice_;
    AccountWillEnd accountWillEnd_;
    std::uint64_t storageVersion_ = 0;
    std::shared_ptr<Loop> loop_;
    RunningCheckIn checkIn_;
    std::optional<std::chrono::nanoseconds> lastEnded_;
    std::uint64_t sessionGeneration_ = 0;
    std::optional<std::string> expiredSessionToken_;
    LoopSleep loopSleep_;
    std::map<std::uint64_t, std::shared_ptr<std::stop_source>> signOutTasks_;
    std::uint64_t signOutCount_ = 0;
    std::shared_ptr<std::stop_source> browserStop_;
    bool checkInsAllowed_ = true;
    bool started_ = false;
};

}  // namespace OrreryAccount
