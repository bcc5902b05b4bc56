/*
 * Holds the player's account for the running app and keeps it in step with the credential store
 * and the service. The factories build the model, read the saved account and the last known
 * release status, and start() then runs a loop of check-ins whose answers update both. Sign-in,
 * sign-out and deletion take turns through operation_, which has to be idle before one of them
 * begins. Account changes that must be saved pass through persist, which changes memory first and
 * writes the store afterwards. Coroutines hold the model weakly or by a shared pointer, and after
 * a wait they compare tokens or counters to drop results that belong to an earlier account.
 */
#include "OrreryAccount/AccountModel.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <ctime>
#include <exception>

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include "OrreryAccount/BrowserSession.h"
#include "OrreryAccount/DiagnosticSupportModel/AccountDiagnosticsContext.h"
#include "OrreryCore/AppleWebSignIn.h"
#include "OrreryCore/ApplicationBundle.h"
#include "OrreryCore/OrreryError.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/SafeLoggable.h"
#include "OrreryDevice/CheckInSchedule.h"
#include "OrreryDevice/CredentialWork.h"
#include "OrreryDevice/DeviceIdentity.h"
#include "OrreryDevice/NetworkInformationMonitor.h"
#include "OrreryDevice/SystemDeviceSources.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "OrreryTransport/TransportErrors.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/Text.h"
#include "RavuzUzov/Base/Timestamp.h"

namespace OrreryAccount {

using OrreryCore::StoredAccount;

namespace {

// Built on the first call, so it does not depend on the order in which static objects of different
// sources are initialised.
const OrreryCore::OrreryLogger& logger() {
    static const OrreryCore::OrreryLogger shared("account");
    return shared;
}

// Turns an error into log text. The handlers are tried in order, so an exception that is both
// SafeLoggable and a std::exception gives its own loggable wording. The pointer must not be null,
// as rethrowing a null exception pointer is undefined.
std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OrreryCore::SafeLoggable& loggable) {
        return loggable.safeDescription();
    } catch (const std::exception& other) {
        return OrreryCore::loggableDescription(other);
    } catch (...) {
        return "unknown error";
    }
}

bool isCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OrreryTransport::CancellationError&) {
        return true;
    } catch (...) {
        return false;
    }
}

const char* yesNo(bool value) { return value ? "true" : "false"; }

// Built anew at each call and compared by value: persist recognises its own earlier notice this
// way and takes down that one, leaving other notices alone.
AccountModel::Notice storageFailedNotice() {
    return {AccountModel::storageFailedTitle, AccountModel::storageFailedText};
}

// The sentence the grown-up reads for a failure.
std::string userDescription(const std::exception_ptr& error) {
    // Three error types carry wording for the notice. Anything else, a std::runtime_error for
    // instance, gets the general sentence, while the callers send the detail to the log through
    // describe.
    try {
        std::rethrow_exception(error);
    } catch (const OrreryCore::OrreryError& failure) {
        return failure.description();
    } catch (const OrreryCore::DiagnosticsInputError& failure) {
        return failure.description();
    } catch (const AuthorizationError& failure) {
        return failure.what();
    } catch (...) {
        return "The operation could not be completed. Try again.";
    }
}

bool isTransportError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OrreryCore::OrreryError& failure) {
        return failure.kind == OrreryCore::OrreryError::Kind::transport;
    } catch (...) {
        return false;
    }
}

// Compares the whole error with status 401, so a transport failure or another status gives false.
// fail uses it to decide whether the session has ended.
bool isUnauthorized(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OrreryCore::OrreryError& failure) {
        return failure == OrreryCore::OrreryError::status(401);
    } catch (...) {
        return false;
    }
}

bool isSheetCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AuthorizationError& failure) {
        return failure.code == AuthorizationError::Code::canceled;
    } catch (...) {
        return false;
    }
}

// Gives no value for bytes that are not valid UTF-8. In completeSignIn this makes an identity
// token unusable and ends the attempt, while an authorization code is merely passed on as absent.
std::optional<std::string> utf8Text(const std::vector<std::uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    if (!RavuzUzov::Text::isValidUtf8(text)) return std::nullopt;
    return text;
}

// The given and family names joined by a blank, empty parts left out.
std::string fullNameText(const std::optional<PersonName>& name) {
    if (!name) return {};
    std::string text = name->givenName;
    // The blank goes in when both parts are present: "A" and "B" give "A B", while an empty given
    // name and "B" give "B" without a leading blank.
    if (!name->familyName.empty()) text += (text.empty() ? "" : " ") + name->familyName;
    return text;
}

// What a refused callback shows of itself: its parts' presence and its field names, never
// a value.
std::string refusedLinkLine(const std::string& address) {
    std::string line = "Web Apple sign-in returned a link this app refuses: scheme ";
    const auto url = OrreryCore::Url::parse(address);
    line += url && !url->scheme().empty() ? url->scheme() : "none";
    line += ", host ";
    line += url && url->host() && !url->host()->empty() ? *url->host() : "none";
    line += ", path ";
    line += url && !url->path().empty() ? "present" : "empty";
    line += ", fields ";
    if (url) {
        if (const auto items = url->queryItems()) {
            bool first = true;
            for (const auto& item : *items) {
                if (!first) line += ",";
                line += item.name;
                first = false;
            }
        }
    }
    return line;
}

}  // namespace

// MARK: - Construction and restoration

AccountModel::AccountModel(Parameters& parameters)
    : client_(parameters.client),
      store_(std::move(parameters.store)),
      defaults_(std::move(parameters.defaults)),
      storage_(std::move(parameters.storage)),
      device_(parameters.device ? std::move(*parameters.device)
                                : OrreryDevice::DeviceIdentity::current(client_.identity().bundleID,
                                                                        OrreryDevice::systemDeviceSources())),
      connectivity_(std::move(parameters.connectivity)),
      appName_(parameters.appName ? std::move(*parameters.appName) : bundleAppName()),
      appleCredentialState_(std::move(parameters.appleCredentialState)),
      clock_(std::move(parameters.clock)),
      restoresStoredState_(parameters.restoresStoredState),
      openBrowser_(std::move(parameters.openBrowser)),
      authorizeApple_(std::move(parameters.authorizeApple)),
      isOnline_(connectivity_ == nullptr),
      loopSleep_(&AccountModel::sleepOnBootClock) {
    // Functions left empty in the parameters get their defaults from here on. The default clock is
    // the boot clock, which goes on counting while the computer is suspended, so that time counts
    // towards the interval between check-ins.
    if (!clock_) clock_ = &AccountModel::bootTime;
    if (!appleCredentialState_) {
        // Direct builds never ask; this desktop has nothing else to ask, so the query fails
        // and the check stops without a word.
        if (client_.identity().channel.isDirect()) {
            appleCredentialState_ = [](std::string) -> QCoro::Task<CredentialState> {
                co_return CredentialState::authorized;
            };
        } else {
            appleCredentialState_ = [](std::string) -> QCoro::Task<CredentialState> {
                throw std::runtime_error("no credential state on this desktop");
                // Not reached, but its presence makes the lambda a coroutine: the exception is
                // kept in the task and thrown to whoever awaits it, instead of leaving the call
                // itself.
                co_return CredentialState::authorized;
            };
        }
    }
    if (!openBrowser_) {
        // A new browser session for every attempt; a stop ends its wait as closed.
        openBrowser_ = [](std::string address, std::string callbackScheme, QWindow* anchor,
                          std::stop_token stop) -> QCoro::Task<std::optional<std::string>> {
            // A stop_callback made with an already stopped token runs at once, before the session
            // has been opened. Returning here avoids that and gives the same answer as a closed
            // browser.
            if (stop.stop_requested()) co_return std::nullopt;
            BrowserSession session(anchor);
            // The stop may come from inside other work: the session ends on the next turn of
            // the event loop, and not at all once it is gone.
            std::stop_callback cancel(stop, [&session] {
                QTimer::singleShot(0, &session, [&session] { session.cancel(); });
            });
            auto opening = session.open(std::move(address), std::move(callbackScheme));
            co_return co_await std::move(opening);
        };
    }
    if (!authorizeApple_) {
        authorizeApple_ = [](AppleIDRequest request, QWindow* anchor) -> QCoro::Task<AppleAuthorization> {
            NativeAppleSignIn sheet(anchor);
            auto performing = sheet.perform(std::move(request));
            co_return co_await std::move(performing);
        };
    }
}

// The loop and the running check-in hold the model weakly, so they do not delay this; the stop
// requests let them end soon after. Remote sign-outs still on their way are not stopped here,
// unlike in stop(): they work with their own copy of the client.
AccountModel::~AccountModel() {
    if (loop_) loop_->stop.request_stop();
    if (checkIn_.completion) checkIn_.completion->stopSource().request_stop();
    if (connectivity_ && started_) connectivity_->stop();
}

// A factory, because restoring needs shared_from_this or weak_from_this, which do not work until a
// shared pointer owns the model. The launch line comes last since it reports the account and
// release status restored just before; when the account is to be restored later, the line
// describes the state without it.
std::shared_ptr<AccountModel> AccountModel::create(Parameters parameters) {
    std::shared_ptr<AccountModel> model(new AccountModel(parameters));
    if (model->restoresStoredState_) model->restoreStoredState();
    model->restoreSnapshot();
    model->logLaunchLine();
    return model;
}

QCoro::Task<std::shared_ptr<AccountModel>> AccountModel::createRestoringAsync(Parameters parameters) {
    // Turned off so that create does not also read the store on the calling thread; the read
    // follows as a task, and the model is handed out once it has ended.
    parameters.restoresStoredState = false;
    auto model = create(std::move(parameters));
    auto restoring = model->restoreStoredStateAsync();
    co_await std::move(restoring);
    co_return model;
}

QCoro::Task<> AccountModel::restoreStoredStateAsync() {
    auto model = shared_from_this();
    // A flag still set means the last change of the account did not reach the store, so the saved
    // account is out of date. It is removed instead of loaded, and persist clears the flag once
    // the removal has succeeded.
    if (model->defaults_->boolValue(model->storage_.suppressAccountRestoreKey).value_or(false)) {
        co_await model->persist(std::nullopt);
        co_return;
    }
    auto store = model->store_;
    // An account saved while the read waits (a sign-in meanwhile) is newer than what it finds.
    const auto version = model->storageVersion_;
    try {
        std::function<std::optional<StoredAccount>()> read = [store] { return store->load(); };
        auto loading = OrreryDevice::CredentialWork::shared().perform(std::move(read));
        auto loaded = co_await std::move(loading);
        // Uses setAccount and not replaceAccount: what was just read needs no write back, and a
        // load must neither raise the suppress flag nor count as a new session.
        if (model->storageVersion_ == version) model->setAccount(std::move(loaded));
    } catch (...) {
        logger().error("The stored account could not be loaded " + describe(std::current_exception()));
        if (model->storageVersion_ == version) model->setNotice(storageFailedNotice());
    }
}

namespace {

struct ProductionParts {
    std::shared_ptr<OrreryDevice::NetworkConnectivity> connectivity;
    std::optional<OrreryTransport::OrreryClient> client;
};

ProductionParts productionParts(OrreryCore::OrreryConfiguration configuration, OrreryCore::ClientIdentity identity) {
    ProductionParts parts;
    parts.connectivity = OrreryDevice::NetworkInformationMonitor::makeConnectivity();
    // The client's closure holds the monitor weakly, so copies of the client inside running
    // requests do not keep it alive. Once the monitor is gone the closure answers offline.
    std::weak_ptr<OrreryDevice::NetworkConnectivity> connectivity = parts.connectivity;
    parts.client.emplace(std::move(configuration), std::move(identity),
                         std::make_shared<OrreryTransport::QtNetworkTransport>(), [connectivity] {
                             const auto monitor = connectivity.lock();
                             return monitor && monitor->isOnline();
                         });
    return parts;
}

// The values go to the fields of Parameters by position, so a change to the order of those fields
// has to be repeated here. The four empty braces leave the clock, the credential query, the
// browser and the sheet to the constructor's defaults. parts.client must hold a value, which
// productionParts sees to.
AccountModel::Parameters productionParameters(ProductionParts parts, const AccountModel::KeychainServices& keychain,
                                              AccountModel::Storage storage,
                                              std::optional<OrreryCore::DeviceDescription> device,
                                              std::optional<std::string> appName, bool restores) {
    return AccountModel::Parameters{std::move(*parts.client),
                                    std::make_shared<KeychainAccountStore>(keychain.account, "Account"),
                                    OrreryCore::UserDefaults::standard(),
                                    std::move(storage),
                                    std::move(device),
                                    std::move(parts.connectivity),
                                    std::move(appName),
                                    {},
                                    {},
                                    restores,
                                    {},
                                    {}};
}

}  // namespace

// Describes the device and reads the store on the calling thread, so the model returned already
// has its account, or a notice that the read failed.
std::shared_ptr<AccountModel> AccountModel::production(OrreryCore::OrreryConfiguration configuration,
                                                       OrreryCore::ClientIdentity identity, KeychainServices keychain,
                                                       Storage storage, std::optional<std::string> appName) {
    return create(productionParameters(productionParts(std::move(configuration), std::move(identity)), keychain,
                                       std::move(storage), std::nullopt, std::move(appName), true));
}

// Moves both slow steps, describing the device and reading the account, to CredentialWork and
// completes when both are done. The bundle ID is copied into the closure, because parts itself is
// moved on afterwards.
QCoro::Task<std::shared_ptr<AccountModel>> AccountModel::productionAsync(OrreryCore::OrreryConfiguration configuration,
                                                                         OrreryCore::ClientIdentity identity,
                                                                         KeychainServices keychain, Storage storage,
                                                                         std::optional<std::string> appName) {
    auto parts = productionParts(std::move(configuration), std::move(identity));
    // Describing the computer may read or write the keyring's fallback identifier.
    std::function<OrreryCore::DeviceDescription()> describe = [bundleID = parts.client->identity().bundleID] {
        return OrreryDevice::DeviceIdentity::current(bundleID, OrreryDevice::systemDeviceSources());
    };
    auto describing = OrreryDevice::CredentialWork::shared().perform(std::move(describe));
    auto device = co_await std::move(describing);
    auto creating = createRestoringAsync(
        productionParameters(std::move(parts), keychain, std::move(storage), std::move(device), std::move(appName), false));
    co_return co_await std::move(creating);
}

// Returns at once with a model that has no account yet; accountChanged announces it when the read
// finds one. The device is still described on the calling thread, since no description is passed
// on.
std::shared_ptr<AccountModel> AccountModel::productionRestoringLater(OrreryCore::OrreryConfiguration configuration,
                                                                     OrreryCore::ClientIdentity identity,
                                                                     KeychainServices keychain, Storage storage,
                                                                     std::optional<std::string> appName) {
    auto parts = productionParts(std::move(configuration), std::move(identity));
    // Before the first keyring job: see NetworkInformationMonitor::loadBackend.
    OrreryDevice::NetworkInformationMonitor::loadBackend();
    auto model = create(productionParameters(std::move(parts), keychain, std::move(storage), std::nullopt,
                                             std::move(appName), false));
    // The task is dropped on purpose of the design: the coroutine runs on by itself and holds a
    // shared pointer to the model until the read has ended.
    model->restoreStoredStateAsync();
    return model;
}

std::string AccountModel::bundleAppName() {
    const auto& bundle = OrreryCore::ApplicationBundle::main();
    if (auto name = bundle.string("CFBundleDisplayName")) return *name;
    if (auto name = bundle.string("CFBundleName")) return *name;
    return "this app";
}

void AccountModel::restoreStoredState() {
    if (defaults_->boolValue(storage_.suppressAccountRestoreKey).value_or(false)) {
        replaceAccount(std::nullopt);
        try {
            store_->save(std::nullopt);
            // Reached after the save has succeeded. If the save throws, the flag stays set, and
            // the next launch tries the removal again instead of loading the old account.
            defaults_->remove(storage_.suppressAccountRestoreKey);
        } catch (...) {
            setNotice(storageFailedNotice());
        }
        return;
    }
    try {
        setAccount(store_->load());
    } catch (...) {
        logger().error("The stored account could not be loaded " + describe(std::current_exception()));
        setNotice(storageFailedNotice());
    }
}

void AccountModel::restoreSnapshot() {
    // The snapshot is its JSON object; anything else under the key reads as none and stays.
    const auto stored = defaults_->value(storage_.snapshotKey);
    if (!stored) return;
    OrreryCore::ServiceSnapshot snapshot;
    try {
        snapshot = RavuzUzov::Json::Reader(*stored).as<OrreryCore::ServiceSnapshot>();
    } catch (...) {
        return;
    }
    // saveServiceSnapshot stores the bundle ID, version and channel along with the status, and
    // statusFor judges them against the present identity. No value leaves the release status
    // unknown; otherwise the second part decides between provisional and confirmed.
    const auto status = snapshot.statusFor(client_.identity());
    if (!status) return;
    setReleaseStatus({status->second ? ReleaseStatus::Kind::provisional : ReleaseStatus::Kind::confirmed, status->first});
}

void AccountModel::logLaunchLine() const {
    std::string line = "Account state at launch: device " + device_.shortID() + ", signed in = " + yesNo(isSignedIn()) +
                       ", session expired = " + yesNo(isSessionExpired()) + ", prerelease = ";
    const auto status = serviceStatus();
    // A missing isPrerelease is written as unknown and not as false, because false would claim a
    // production release.
    line += status && status->isPrerelease ? yesNo(*status->isPrerelease) : "unknown";
    if (releaseStatus_.kind == ReleaseStatus::Kind::provisional) line += " (provisional)";
    logger().info(line);
}

// MARK: - Observed fields

AccountModel::Activity AccountModel::activity() const {
    // Tested first, because std::get<SimpleOperation> throws while the variant holds a
    // NativeAuthorization.
    if (std::holds_alternative<NativeAuthorization>(operation_)) return Activity::signingIn;
    switch (std::get<SimpleOperation>(operation_)) {
        case SimpleOperation::idle: return Activity::idle;
        case SimpleOperation::completingNativeSignIn:
        case SimpleOperation::browserSignIn: return Activity::signingIn;
        case SimpleOperation::signingOut: return Activity::signingOut;
        case SimpleOperation::deleting: return Activity::deleting;
    }
    return Activity::idle;
}

void AccountModel::setNotice(std::optional<Notice> notice) {
    if (notice_ == notice) return;
    notice_ = std::move(notice);
    Q_EMIT noticeChanged();
}

// Changes memory and tells the observers, nothing more. A change that must survive a restart goes
// through persist, which also raises the suppress flag and the counters.
void AccountModel::setAccount(std::optional<StoredAccount> account) {
    if (account_ == account) return;
    account_ = std::move(account);
    Q_EMIT accountChanged();
}

void AccountModel::setOnline(bool online) {
    if (isOnline_ == online) return;
    isOnline_ = online;
    Q_EMIT isOnlineChanged();
}

void AccountModel::setExpiredSessionToken(std::optional<std::string> token) {
    if (expiredSessionToken_ == token) return;
    expiredSessionToken_ = std::move(token);
    Q_EMIT expiredSessionTokenChanged();
}

// Emits even when the new value equals the old one, unlike the setters above. Replacing the
// operation also destroys the nonce and state of a NativeAuthorization, so they have to be copied
// out first.
void AccountModel::setOperation(Operation operation) {
    operation_ = std::move(operation);
    Q_EMIT operationChanged();
}

void AccountModel::setReleaseStatus(ReleaseStatus status) {
    releaseStatus_ = std::move(status);
    Q_EMIT releaseStatusChanged();
}

std::optional<OrreryCore::ServiceStatus> AccountModel::serviceStatus() const {
    if (releaseStatus_.kind == ReleaseStatus::Kind::unknown) return std::nullopt;
    return releaseStatus_.status;
}

// The two empty answers differ: no value means no account, while an empty string means an account
// whose session has expired. Comparisons made before and after a wait rely on this difference.
std::optional<std::string> AccountModel::currentToken() const {
    if (!account_) return std::nullopt;
    return account_->token;
}

// MARK: - Persistence

std::uint64_t AccountModel::replaceAccount(std::optional<StoredAccount> account) {
    // Set in memory only once it is on disk, so that what the notices promise about the next
    // launch holds: a save that failed leaves the flag as it was, and the cause logged.
    (void)defaults_->commit({{storage_.suppressAccountRestoreKey, true}});
    const auto identityOf = [](const std::optional<StoredAccount>& value) {
        return value ? std::optional(std::pair(value->token, value->accountID)) : std::nullopt;
    };
    // The generation follows the pair of token and account ID. A new email address leaves it as it
    // is, while clearing the token of an expired session raises it, which makes work begun under
    // the old session drop its result.
    if (identityOf(account_) != identityOf(account)) {
        ++sessionGeneration_;
        Q_EMIT sessionGenerationChanged();
    }
    setAccount(std::move(account));
    // Counts replacements even when the account is equal to the old one, so that a write or a read
    // in progress can tell whether it still concerns the latest state.
    ++storageVersion_;
    Q_EMIT storageVersionChanged();
    return storageVersion_;
}

// Replaces the account in memory before the first wait, so the caller sees the change as soon as
// the call suspends. The result says whether this write reached the store; the write goes on even
// if the model is destroyed meanwhile.
QCoro::Task<bool> AccountModel::persist(std::optional<StoredAccount> account) {
    const auto version = replaceAccount(account);
    std::weak_ptr<AccountModel> weak = weak_from_this();
    auto store = store_;
    std::exception_ptr failure;
    try {
        // Named: GCC 12 mishandles a temporary task inside a co_await.
        std::function<void()> write = [store, account] { store->save(account); };
        auto writing = OrreryDevice::CredentialWork::shared().perform(std::move(write));
        co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    auto model = weak.lock();
    if (!model) co_return !failure;
    // Suppose versions 4 and 5 are being written and 4 ends first: storageVersion_ is 5, so the
    // flag stays up, as the newest account is not stored yet. The write of version 5 then takes it
    // down.
    const bool latest = model->storageVersion_ == version;
    if (!failure) {
        if (latest) {
            model->defaults_->remove(model->storage_.suppressAccountRestoreKey);
            if (model->notice_ == storageFailedNotice()) model->setNotice(std::nullopt);
        }
        co_return true;
    }
    if (latest) {
        logger().error("The stored account could not be updated; restoration is disabled " + describe(failure));
        model->setNotice(storageFailedNotice());
    }
    // A failed write that a newer one has replaced stays silent here; the newer write reports on
    // its own account.
    co_return false;
}

// MARK: - Check-in

void AccountModel::setCheckInsAllowed(bool allowed) {
    if (checkInsAllowed_ == allowed) return;
    checkInsAllowed_ = allowed;
    // The running request is stopped, but loop_ stays set although its coroutine ends at its next
    // pass. That is how a later permission knows that start() was called and begins a new loop.
    if (!allowed) {
        if (checkIn_.completion) checkIn_.completion->stopSource().request_stop();
        return;
    }
    if (loop_) startCheckInLoop();
}

// At most one check-in runs at a time, and further callers await the same completion. The answer
// is false when offline, not allowed, skipped, failed or overtaken by a change of account.
QCoro::Task<bool> AccountModel::checkIn(std::chrono::nanoseconds minimumInterval) {
    if (!isOnline_ || !checkInsAllowed_) co_return false;
    std::shared_ptr<AccountModel> self = shared_from_this();
    if (auto running = self->checkIn_.completion) {
        // Taken before the wait, because runCheckIn clears checkIn_ before it wakes the waiters.
        const bool sameToken = self->checkIn_.token == self->currentToken();
        const bool result = co_await *running;
        if (sameToken) co_return result;
        // The check-in just awaited was made for another token and says nothing about the present
        // account, for example when a sign-in ended meanwhile. A new one follows, with a minimum
        // interval of zero so that it is not skipped.
        co_return co_await self->checkIn({});
    }
    if (self->lastEnded_) {
        const auto elapsed = self->clock_() - *self->lastEnded_;
        // With a minimum of 60 seconds and a last check-in that ended 45 seconds ago, the call
        // returns false. A minimum of zero skips nothing. Failed check-ins count too, since
        // lastEnded_ is set whatever the result.
        if (elapsed < minimumInterval) {
            logger().debug("Check-in skipped: the last one ended " + OrreryCore::secondsText(elapsed) + " ago");
            co_return false;
        }
    }
    auto completion = std::make_shared<SharedCompletion>();
    const auto token = self->currentToken();
    // Recorded before runCheckIn is called: that coroutine starts running inside the call and
    // compares checkIn_ with its own completion when it ends.
    self->checkIn_ = {token, completion};
    Q_EMIT self->checkInStateChanged();
    runCheckIn(self->weak_from_this(), token, self->sessionGeneration_, completion);
    co_return co_await *completion;
}

QCoro::Task<> AccountModel::runCheckIn(std::weak_ptr<AccountModel> weak, std::optional<std::string> token,
                                       std::uint64_t generation, std::shared_ptr<SharedCompletion> completion) {
    bool result = false;
    if (auto model = weak.lock()) {
        // The model is held only while the request is on its way back.
        auto request = model->performCheckIn(token, generation, completion->stopSource().get_token());
        model.reset();
        result = co_await std::move(request);
    }
    if (auto model = weak.lock()) {
        if (model->checkIn_.completion == completion) {
            model->checkIn_ = {};
            model->lastEnded_ = model->clock_();
            Q_EMIT model->checkInStateChanged();
        }
        if (result) Q_EMIT model->checkInApplied();
    }
    // Comes after checkIn_ has been cleared, so that a waiter which calls checkIn again starts a
    // new pass instead of joining the ended one. It is also reached when the model is gone, as the
    // waiters would otherwise hang.
    completion->finish(result);
}

QCoro::Task<bool> AccountModel::performCheckIn(std::optional<std::string> token, std::uint64_t generation,
                                               std::stop_token stop) {
    std::weak_ptr<AccountModel> weak = weak_from_this();
    // Copies, so that nothing of the model is used during the request; the model may be destroyed
    // before the answer comes.
    const auto client = client_;
    const auto device = device_;
    // An expired session has an empty token and checks in without a bearer, just like a player
    // with no account, and still learns the release status.
    std::optional<std::string> bearer = token && !token->empty() ? token : std::nullopt;
    OrreryCore::CheckInResponse answer;
    try {
        answer = co_await client.checkIn(device, bearer, stop);
    } catch (...) {
        const auto error = std::current_exception();
        if (stop.stop_requested() || isCancellation(error)) co_return false;
        logger().warning("Check-in failed; cached account state retained. " + describe(error));
        co_return false;
    }
    auto model = weak.lock();
    if (!model || stop.stop_requested()) co_return false;
    // The account was replaced while the request was on its way. The answer is dropped whole, its
    // release status included, and counts as no success.
    if (generation != model->sessionGeneration_) co_return false;
    if (model->currentToken() != token) co_return false;

    model->setReleaseStatus({ReleaseStatus::Kind::confirmed, answer.status});
    model->saveServiceSnapshot(answer.status);
    if (!token || token->empty()) co_return true;
    switch (answer.session) {
        case OrreryCore::CheckInResponse::Session::expired:
        case OrreryCore::CheckInResponse::Session::revoked: co_await model->expireSession(*token); break;
        case OrreryCore::CheckInResponse::Session::none: break;
        case OrreryCore::CheckInResponse::Session::valid:
            if (answer.account) co_await model->applyAccountSummary(*answer.account, *token);
            break;
    }
    // An expired or revoked session also ends here with true: the check-in itself worked, so the
    // loop goes on at its regular interval instead of retrying.
    co_return true;
}

void AccountModel::saveServiceSnapshot(const OrreryCore::ServiceStatus& status) {
    const auto& identity = client_.identity();
    const OrreryCore::ServiceSnapshot snapshot{status, identity.bundleID, identity.version, identity.channel,
                                               RavuzUzov::SystemClock::shared().now()};
    try {
        defaults_->setValue(storage_.snapshotKey, RavuzUzov::Json::encode(snapshot));
    } catch (...) {
        // A snapshot that cannot be kept leaves the previous one.
    }
}

QCoro::Task<> AccountModel::applyAccountSummary(OrreryCore::AccountSummary summary, std::string token) {
    // The summary is taken just for the account and token it was asked for; a sign-out or another
    // sign-in in between makes it void.
    if (!account_ || account_->token != token || account_->accountID != summary.accountID) co_return;
    StoredAccount copy = *account_;
    copy.email = summary.email;
    copy.name = summary.name;
    // An unchanged summary ends here, which spares each check-in a store write and the raising of
    // the suppress flag.
    if (copy == *account_) co_return;
    co_await persist(copy);
}

void AccountModel::scheduleCheckIn() {
    // The model is a parameter and not a capture, because parameters are moved into the
    // coroutine's frame. A capture would live in the temporary lambda, which is gone after this
    // statement while the coroutine may still be waiting.
    [](std::shared_ptr<AccountModel> model) -> QCoro::Task<> { co_await model->checkIn({}); }(shared_from_this());
}

void AccountModel::start() {
    if (loop_) return;
    started_ = true;
    // Without a monitor the model counts as online from its construction. With one it counts as
    // offline until the monitor first reports a connection.
    if (connectivity_) {
        std::weak_ptr<AccountModel> weak = weak_from_this();
        QPointer<AccountModel> home(this);
        connectivity_->start([weak, home](bool online) {
            // The monitor reports on its own thread: the change is taken on the main thread.
            if (!home) return;
            QMetaObject::invokeMethod(
                home.data(),
                [weak, online] {
                    if (auto model = weak.lock()) model->connectivityChanged(online);
                },
                Qt::QueuedConnection);
        });
    }
    // If no connection has been reported yet, the loop ends at its first test, but loop_ stays
    // set, and connectivityChanged starts a new loop once the model is online.
    startCheckInLoop();
}

void AccountModel::stop() {
    if (loop_) {
        loop_->stop.request_stop();
        // With loop_ empty, a later report of a connection or a permission to check in does not
        // start the loop again; that takes another start().
        loop_.reset();
        Q_EMIT checkInLoopChanged();
    }
    if (checkIn_.completion) checkIn_.completion->stopSource().request_stop();
    if (!signOutTasks_.empty()) {
        for (auto& [id, task] : signOutTasks_) task->request_stop();
        // Emptying the map here means that a sign-out ending later finds its id gone and does not
        // announce the change a second time.
        signOutTasks_.clear();
        Q_EMIT signOutTasksChanged();
    }
    if (connectivity_) connectivity_->stop();
    started_ = false;
}

void AccountModel::connectivityChanged(bool online) {
    setOnline(online);
    if (online) {
        // A new loop checks in at once and counts its failures from zero, instead of sitting out
        // the retry delay of the old one.
        if (loop_) startCheckInLoop();
    } else if (checkIn_.completion) {
        checkIn_.completion->stopSource().request_stop();
    }
}

void AccountModel::startCheckInLoop() {
    // The old loop is stopped before the new one exists, so that two loops do not go on checking
    // in side by side.
    if (loop_) loop_->stop.request_stop();
    loop_ = std::make_shared<Loop>();
    Q_EMIT checkInLoopChanged();
    runLoop(weak_from_this(), loopSleep_, loop_->stop.get_token());
}

// Takes what it needs by value and the model weakly, so a loop asleep between two check-ins does
// not keep the model alive. It ends when stopped, offline, not allowed to check in, or without a
// model.
QCoro::Task<> AccountModel::runLoop(std::weak_ptr<AccountModel> weak, LoopSleep sleep, std::stop_token stop) {
    std::int64_t failures = 0;
    while (true) {
        std::chrono::seconds delay{};
        {
            auto model = weak.lock();
            if (stop.stop_requested() || !model) co_return;
            if (!model->isOnline_ || !model->checkInsAllowed_) co_return;
            auto pass = model->checkIn({});
            model.reset();
            const bool succeeded = co_await std::move(pass);
            if (succeeded) {
                failures = 0;
                delay = OrreryDevice::CheckInSchedule::interval;
            } else {
                ++failures;
                // Counts failures in a row: the third one waits retryDelay(3), and one success
                // sets the count back to zero.
                delay = OrreryDevice::CheckInSchedule::retryDelay(failures);
            }
        }
        if (stop.stop_requested()) co_return;
        try {
            // A stop during the wait arrives as an exception, which ends the loop.
            co_await sleep(delay, stop);
        } catch (...) {
            co_return;
        }
    }
}

bool AccountModel::isProductionRelease() const {
    // Needs a known status that states isPrerelease as false. An absent value gives false, as does
    // a service not reached so far; a provisional status from the snapshot is enough.
    return releaseStatus_.kind != ReleaseStatus::Kind::unknown && releaseStatus_.status.isPrerelease &&
           !*releaseStatus_.status.isPrerelease;
}

std::vector<std::string> AccountModel::checkInSummary() const {
    std::vector<std::string> lines;
    lines.push_back("Device ID: " + device_.id);
    std::string accountLine = "Account: ";
    accountLine += isSignedIn() ? "signed in" : isSessionExpired() ? "session expired" : "not signed in";
    // The account ID is cut to its first eight characters, so "12345678abcd" appears as
    // "12345678"; a shorter one appears whole. The device ID above is given in full.
    if (account_) accountLine += ", " + account_->accountID.substr(0, 8);
    lines.push_back(accountLine);
    std::string release = "Release: ";
    if (releaseStatus_.kind == ReleaseStatus::Kind::unknown) {
        release += "service never reached";
    } else {
        const auto& status = releaseStatus_.status;
        release += "prerelease = ";
        release += status.isPrerelease ? yesNo(*status.isPrerelease) : "unknown";
        release += ", production version " + status.productionVersion.value_or("none");
        if (releaseStatus_.kind == ReleaseStatus::Kind::provisional) release += " (provisional)";
    }
    lines.push_back(release);
    return lines;
}

// MARK: - Expiry

QCoro::Task<> AccountModel::expireSession(std::string token) {
    if (!account_ || account_->token != token || token.empty()) co_return;
    logger().notice("The session for account " + account_->accountID.substr(0, 8) + " expired");
    // Kept before the token is cleared below, because ownsSessionToken needs it to recognise
    // requests that were begun with this session and end after its expiry.
    setExpiredSessionToken(token);
    StoredAccount copy = *account_;
    copy.token.clear();
    co_await persist(copy);
}

// Say a request was sent with token A. It is still ours if the account holds A, or if the
// account's token is empty and A is the one that expired. With token B in the account, or no
// account, it is not.
bool AccountModel::ownsSessionToken(const std::string& token) const {
    if (!account_) return false;
    if (account_->token == token) return true;
    if (!account_->token.empty()) return false;
    return expiredSessionToken_ && *expiredSessionToken_ == token;
}

QCoro::Task<bool> AccountModel::forgetAccount() {
    setExpiredSessionToken(std::nullopt);
    co_return co_await persist(std::nullopt);
}

QCoro::Task<> AccountModel::checkAppleCredential() {
    if (!isOnline_ || client_.identity().channel.isDirect()) co_return;
    if (!account_ || account_->token.empty()) co_return;
    const std::string token = account_->token;
    std::shared_ptr<AccountModel> self = shared_from_this();
    CredentialState state{};
    try {
        state = co_await self->appleCredentialState_(self->account_->appleUserID);
    } catch (...) {
        // A query that fails proves nothing about the credential, so the account stays as it is.
        co_return;
    }
    if (state != CredentialState::revoked) co_return;
    // Asked again after the wait: a revocation reported for the earlier account must not remove
    // one that signed in meanwhile.
    if (!self->account_ || self->account_->token != token) co_return;
    logger().notice("Apple reports the credential revoked; forgetting the account");
    co_await self->forgetAccount();
}

// MARK: - Sign-out, deletion and failure notices

QCoro::Task<> AccountModel::signOut() {
    // An account with an expired session can be signed out too, as the token is not tested here;
    // deleteAccount does require one, because the service has to accept the request.
    if (activity() != Activity::idle || !account_) co_return;
    std::weak_ptr<AccountModel> weak = weak_from_this();
    const StoredAccount kept = *account_;
    setOperation(SimpleOperation::signingOut);
    // The hook is copied, so that replacing accountWillEnd_ during the wait does not destroy the
    // function that is running. An error from it is logged and does not hold up the sign-out.
    if (auto hook = accountWillEnd_) {
        try {
            auto ending = hook(Ending::signOut);
            co_await std::move(ending);
        } catch (...) {
            logger().error("The end of the account could not be prepared " + describe(std::current_exception()));
        }
        if (weak.expired()) co_return;
    }
    auto forgetting = forgetAccount();
    co_await std::move(forgetting);
    if (weak.expired()) co_return;
    // The service is told after the account is gone here, and without waiting for its answer, so a
    // slow or failing service does not hold back the sign-out. With an expired session or no
    // connection nothing is sent.
    if (!kept.token.empty() && isOnline_) startRemoteSignOut(kept.token);
    setOperation(SimpleOperation::idle);
}

void AccountModel::startRemoteSignOut(std::string token) {
    const std::uint64_t id = ++signOutCount_;
    auto stop = std::make_shared<std::stop_source>();
    // Entered in the map before the coroutine starts, which removes this id when it ends; it could
    // end within the call below.
    signOutTasks_[id] = stop;
    Q_EMIT signOutTasksChanged();
    runRemoteSignOut(weak_from_this(), client_, std::move(token), id, stop->get_token());
}

QCoro::Task<> AccountModel::runRemoteSignOut(std::weak_ptr<AccountModel> weak, OrreryTransport::OrreryClient client,
                                             std::string token, std::uint64_t id, std::stop_token stop) {
    try {
        auto request = client.signOut(std::move(token), std::move(stop));
        co_await std::move(request);
    } catch (...) {
        // The account is already gone here; the service ends the session on its own.
    }
    if (auto model = weak.lock()) {
        if (model->signOutTasks_.erase(id) > 0) Q_EMIT model->signOutTasksChanged();
    }
}

// Works in the opposite order to signOut: the service deletes first, and the account is forgotten
// here after it has agreed. A refusal or a lost connection therefore leaves the account in place,
// with a notice from fail.
QCoro::Task<> AccountModel::deleteAccount() {
    if (activity() != Activity::idle || !account_ || account_->token.empty()) co_return;
    std::weak_ptr<AccountModel> weak = weak_from_this();
    const std::string token = account_->token;
    setOperation(SimpleOperation::deleting);
    logger().notice("Deleting account " + account_->accountID.substr(0, 8) + " at the user's request");
    const auto client = client_;
    std::exception_ptr failure;
    try {
        auto request = client.deleteAccount(token, {});
        co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    if (weak.expired()) co_return;
    if (failure) {
        auto failing = fail(failure, token, "Could Not Delete Account", "account deletion");
        co_await std::move(failing);
        if (weak.expired()) co_return;
        setOperation(SimpleOperation::idle);
        co_return;
    }
    // The account may have been replaced or removed during the request, and then the one held now
    // must stay. A session that merely expired in the meantime still counts as the same account.
    if (!ownsSessionToken(token)) {
        setOperation(SimpleOperation::idle);
        co_return;
    }
    std::string leftOnDevice;
    if (auto hook = accountWillEnd_) {
        try {
            auto ending = hook(Ending::deletion);
            co_await std::move(ending);
        } catch (const LeftOnDevice& left) {
            logger().error("The end of the account could not be prepared " + describe(std::current_exception()));
            // This error type brings a sentence for the player, which is added to the final
            // notice. Other errors from the hook are logged and not shown.
            leftOnDevice = left.what();
        } catch (...) {
            logger().error("The end of the account could not be prepared " + describe(std::current_exception()));
        }
        if (weak.expired()) co_return;
    }
    auto forgetting = forgetAccount();
    const bool stored = co_await std::move(forgetting);
    if (weak.expired()) co_return;
    logger().notice("Account deleted");
    std::string text = "Your " + appName_ + " account has been deleted.";
    if (!stored) {
        text += " The saved sign-in could not be removed from this device.";
        // The flag set by the removal is what the next launch goes by; without it on disk the
        // saved sign-in may come back.
        if (defaults_->boolValue(storage_.suppressAccountRestoreKey).value_or(false)) {
            text += " " + appName_ + " will ignore it at launch.";
        } else {
            text += " If the account shows again at the next launch, sign out.";
        }
    }
    if (!leftOnDevice.empty()) text += " " + leftOnDevice;
    // Set after the removal, because a failed removal shows the storage notice first; this one
    // replaces it and carries that news in its own text.
    setNotice(Notice{"Account Deleted", text});
    setOperation(SimpleOperation::idle);
}

QCoro::Task<> AccountModel::fail(std::exception_ptr error, std::string token, std::string title, std::string during) {
    // A failure that belongs to a session no longer held is of no concern to the present player,
    // so it is neither logged nor shown.
    if (!ownsSessionToken(token)) co_return;
    std::weak_ptr<AccountModel> weak = weak_from_this();
    logger().error("The " + during + " failed " + describe(error));
    if (isUnauthorized(error)) {
        auto expiring = expireSession(token);
        co_await std::move(expiring);
        if (weak.expired()) co_return;
    }
    std::string text = userDescription(error);
    // The flag is up when the last change of the account has not reached the store, for instance
    // because expireSession just failed to save. The notice set below would hide the storage
    // notice, so its text is added here.
    if (defaults_->boolValue(storage_.suppressAccountRestoreKey).value_or(false)) {
        text += std::string("\n\n") + storageFailedText;
    }
    setNotice(Notice{std::move(title), std::move(text)});
}

// MARK: - Sign-in

void AccountModel::prepare(AppleIDRequest& request) {
    // When busy or offline the request is left as it was and no NativeAuthorization is set;
    // completeSignIn then finds none and returns without doing anything.
    if (activity() != Activity::idle || !isOnline_) return;
    std::string nonce = OrreryCore::OrreryToken::random();
    std::string state = OrreryCore::OrreryToken::random();
    request.requestedScopes = {AppleIDRequest::Scope::fullName, AppleIDRequest::Scope::email};
    // Apple is given the hash, while the nonce itself is kept in operation_ and goes to the
    // service together with the identity token, so that the two can be matched.
    request.nonce = OrreryCore::OrreryToken::sha256Hex(nonce);
    request.state = state;
    setOperation(NativeAuthorization{std::move(nonce), std::move(state), sessionGeneration_});
    logger().info("Sign in with Apple requested");
}

QCoro::Task<> AccountModel::signInWithAppleNatively(QWindow* window) {
    logger().info("Sign in with Apple pressed");
    if (activity() != Activity::idle || !isOnline_) {
        logger().info(std::string("Sign in with Apple not started: ") + (isOnline_ ? "busy" : "offline"));
        co_return;
    }
    std::weak_ptr<AccountModel> weak = weak_from_this();
    AppleIDRequest request;
    prepare(request);
    const auto authorize = authorizeApple_;
    AuthorizationSheet::Outcome outcome;
    try {
        auto sheet = authorize(request, window);
        outcome = co_await std::move(sheet);
    } catch (...) {
        // A failure or cancellation of the sheet is passed on as an outcome, so that
        // completeSignIn handles both endings and sets the operation back to idle.
        outcome = std::current_exception();
    }
    if (weak.expired()) co_return;
    auto completing = completeSignIn(std::move(outcome));
    co_await std::move(completing);
}

QCoro::Task<> AccountModel::completeSignIn(AuthorizationSheet::Outcome outcome) {
    const auto* prepared = std::get_if<NativeAuthorization>(&operation_);
    if (!prepared) co_return;
    // Copied because prepared points into operation_, and the setOperation below destroys what it
    // points to.
    const NativeAuthorization request = *prepared;
    std::weak_ptr<AccountModel> weak = weak_from_this();
    setOperation(SimpleOperation::completingNativeSignIn);
    const auto previousToken = currentToken();
    setNotice(std::nullopt);
    if (sessionGeneration_ != request.generation) {
        setOperation(SimpleOperation::idle);
        co_return;
    }
    // Asks whether the account is still the one the sign-in began with. It reads members of the
    // model, so after a wait it may be called once weak has shown that the model still exists.
    const auto current = [&] { return sessionGeneration_ == request.generation && currentToken() == previousToken; };

    std::exception_ptr failure;
    if (const auto* authorization = std::get_if<AppleAuthorization>(&outcome)) {
        const auto& credential = authorization->credential;
        const auto identityToken =
            credential && credential->identityToken ? utf8Text(*credential->identityToken) : std::nullopt;
        // The state must be the one prepare made, or the answer belongs to another request.
        // Without a readable identity token there is nothing to show the service.
        if (!credential || credential->state != request.state || !identityToken) {
            logger().error("Apple returned an authorization this app cannot use");
            setNotice(Notice{signInFailedTitle, appleSignInFailedText});
            setOperation(SimpleOperation::idle);
            co_return;
        }
        logger().notice("Apple sign-in returned; asking the service for a session");
        // The session token is made here and proposed to the service; it becomes the account's
        // token once the service has accepted the sign-in.
        const std::string sessionToken = OrreryCore::OrreryToken::random();
        const auto code = credential->authorizationCode ? utf8Text(*credential->authorizationCode) : std::nullopt;
        const auto client = client_;
        try {
            auto signingIn = client.signIn(*identityToken, request.nonce, sessionToken, device_.id,
                                           fullNameText(credential->fullName), code, {});
            const auto summary = co_await std::move(signingIn);
            if (weak.expired()) co_return;
            if (!current()) {
                setOperation(SimpleOperation::idle);
                co_return;
            }
            auto adopting = adoptSignInInBackground(summary, sessionToken, credential->user);
            co_await std::move(adopting);
            if (weak.expired()) co_return;
            // Done before the operation turns idle, so that the release status and the account's
            // details have been asked for with the new session by the time the sign-in counts as
            // over.
            auto checking = checkIn({});
            co_await std::move(checking);
            if (weak.expired()) co_return;
            setOperation(SimpleOperation::idle);
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
    } else {
        failure = std::get<std::exception_ptr>(outcome);
    }
    if (weak.expired()) co_return;
    if (!current()) {
        setOperation(SimpleOperation::idle);
        co_return;
    }
    if (isSheetCancellation(failure)) {
        logger().info("Apple sign-in cancelled");
    } else {
        logger().error("Sign-in failed " + describe(failure));
        setNotice(Notice{signInFailedTitle, userDescription(failure)});
    }
    setOperation(SimpleOperation::idle);
}

QCoro::Task<> AccountModel::signInWithAppleInBrowser(QWindow* window) {
    if (activity() != Activity::idle) co_return;
    std::weak_ptr<AccountModel> weak = weak_from_this();
    const auto previousToken = currentToken();
    setOperation(SimpleOperation::browserSignIn);
    setNotice(std::nullopt);
    // The state ties the callback to this attempt. The nonce and the verifier are sent as hashes
    // at the start; the verifier itself follows with the ticket, which shows the service that the
    // same app that began the sign-in completes it.
    const std::string state = OrreryCore::OrreryToken::random();
    const std::string nonce = OrreryCore::OrreryToken::random();
    const std::string verifier = OrreryCore::OrreryToken::random();
    logger().info("Web Sign in with Apple requested");
    auto browserStop = std::make_shared<std::stop_source>();
    browserStop_ = browserStop;
    const auto client = client_;
    const std::string scheme = client.configuration().authCallbackScheme;
    const auto current = [&] { return currentToken() == previousToken; };
    const auto end = [&] {
        // Clears the member if it still belongs to this attempt, so that an attempt begun later
        // keeps its own stop source.
        if (browserStop_ == browserStop) browserStop_.reset();
        setOperation(SimpleOperation::idle);
    };

    std::exception_ptr failure;
    try {
        auto starting = client.startAppleWebSignIn(state, OrreryCore::OrreryToken::sha256Hex(nonce),
                                                   OrreryCore::OrreryToken::sha256Base64URL(verifier), device_.id, {});
        const std::string address = co_await std::move(starting);
        if (weak.expired()) co_return;
        if (!current()) {
            end();
            co_return;
        }
        const auto open = openBrowser_;
        auto opening = open(address, scheme, window, browserStop->get_token());
        const auto callback = co_await std::move(opening);
        if (weak.expired()) co_return;
        // No address means that the browser step was closed or cancelled. That is the player's
        // choice, so it ends without a notice.
        if (!callback) {
            logger().info("Web Apple sign-in closed without returning");
            end();
            co_return;
        }
        if (!current()) {
            end();
            co_return;
        }
        std::optional<std::string> ticket;
        try {
            ticket = OrreryCore::AppleWebSignIn::parseCallback(*callback, scheme, state);
        } catch (...) {
            logger().warning(refusedLinkLine(*callback));
            // Passed on to the handler below, which shows the general sign-in text. A callback
            // that parses but holds no ticket is a cancellation instead and shows nothing.
            throw;
        }
        if (!ticket) {
            logger().info("Web Apple sign-in cancelled");
            end();
            co_return;
        }
        logger().notice("Web Apple sign-in returned; asking the service for a session");
        const std::string sessionToken = OrreryCore::OrreryToken::random();
        auto completing = client.completeAppleWebSignIn(state, *ticket, verifier, sessionToken, {});
        const auto result = co_await std::move(completing);
        if (weak.expired()) co_return;
        if (!current()) {
            end();
            co_return;
        }
        auto adopting = adoptSignInInBackground(result.account, sessionToken, result.appleUserID);
        co_await std::move(adopting);
        if (weak.expired()) co_return;
        auto checking = checkIn({});
        co_await std::move(checking);
        if (weak.expired()) co_return;
        end();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (weak.expired()) co_return;
    if (current()) {
        logger().error("Web sign-in failed " + describe(failure));
        // Transport failures are worded for the player, who can act on a lost connection; other
        // causes get the general text, and their detail stays in the log.
        setNotice(Notice{signInFailedTitle, isTransportError(failure) ? userDescription(failure) : appleSignInFailedText});
    }
    end();
}

void AccountModel::cancelBrowserSignIn() {
    // Does nothing when no browser sign-in is running. The stop token is handed to the browser
    // step alone: a stop requested while the service is still preparing the address takes effect
    // when that step begins, and one after the callback has no effect.
    if (auto stop = browserStop_) stop->request_stop();
}

QCoro::Task<> AccountModel::adoptSignInInBackground(OrreryCore::AccountSummary summary, std::string token,
                                                    std::string appleUserID) {
    std::weak_ptr<AccountModel> weak = weak_from_this();
    const StoredAccount adopted{summary.accountID, token, std::move(appleUserID), summary.email, summary.name};
    setNotice(std::nullopt);
    // The result is not used: if the store cannot be written, the player is still signed in for
    // this run, and persist shows the storage notice.
    auto persisting = persist(adopted);
    co_await std::move(persisting);
    if (weak.expired()) co_return;
    // The account may have changed again while the write was waiting; the expired token is then
    // left for whatever set it.
    if (!account_ || account_->token != token) co_return;
    setExpiredSessionToken(std::nullopt);
    logger().notice("Signed in: account " + summary.accountID.substr(0, 8));
}

// MARK: - Diagnostic reports

bool AccountModel::diagnosticsEnabled() const {
    const auto status = serviceStatus();
    // Before the service has been heard from, reports count as enabled, so a player whose service
    // was not reached can still try to send one.
    return !status || status->diagnosticsEnabled;
}

QCoro::Task<OrreryCore::DiagnosticReceipt> AccountModel::submitDiagnostics(std::filesystem::path archive,
                                                                           std::string description, std::string email,
                                                                           std::optional<std::string> category) {
    logger().notice("Sending a diagnostic archive: device " + device_.shortID() + ", signed in = " +
                    yesNo(isSignedIn()) + ", reply address given = " + yesNo(!email.empty()));
    std::optional<std::string> token;
    if (isSignedIn() && account_) token = account_->token;
    const auto client = client_;
    auto sending = client.submitDiagnostics(std::move(archive), std::move(description), std::move(email), device_,
                                            std::move(token), std::move(category), {});
    // Errors go to the caller, and no notice is set here. After this wait no member of the model
    // is touched, so it needs no test that the model still exists.
    const auto receipt = co_await std::move(sending);
    logger().notice("Diagnostic archive received by the service: reference " + receipt.reference);
    co_return receipt;
}

// MARK: - Clock

std::chrono::nanoseconds AccountModel::bootTime() {
    timespec now{};
    // The boot clock includes suspended time and is not moved by changes of the wall clock. A
    // reading of 5 seconds and 250,000,000 nanoseconds returns 5,250,000,000 nanoseconds.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

namespace {

// One wait on a boot-time timer: resumes its awaiter when the timer fires or the token stops.
class BootTimerWait : public QObject {
public:
    BootTimerWait(std::chrono::seconds duration, std::stop_token stop) {
        fd_ = timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd_ < 0) throw std::runtime_error("no boot-time timer");
        itimerspec due{};
        // Negative durations are raised to zero, and zero then becomes one nanosecond: a wait of
        // -5 seconds fires almost at once instead of leaving the timer unarmed.
        due.it_value.tv_sec = static_cast<time_t>(std::max<std::int64_t>(duration.count(), 0));
        if (due.it_value.tv_sec == 0) due.it_value.tv_nsec = 1;  // zero would disarm it
        timerfd_settime(fd_, 0, &due, nullptr);
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { finish(false); });
        // A stop callback runs on the thread that requests the stop, or right here if the token is
        // already stopped. The queued call brings it to this object's thread and lets the awaiter
        // resume from the event loop, not from inside request_stop.
        stopCallback_.emplace(std::move(stop), [this] {
            QMetaObject::invokeMethod(this, [this] { finish(true); }, Qt::QueuedConnection);
        });
    }
    ~BootTimerWait() override {
        // Goes first: destroying the stop callback waits for one running on another thread, so no
        // new call is queued to an object whose parts are already being taken down.
        stopCallback_.reset();
        if (fd_ >= 0) ::close(fd_);
    }

    // Suspends until finish resumes the stored handle, or not at all if the wait is already over.
    // A cancelled wait throws on resumption, so the sleeping coroutine learns of the stop as an
    // exception.
    struct Awaiter {
        BootTimerWait& wait;
        bool await_ready() const noexcept { return wait.done_; }
        void await_suspend(std::coroutine_handle<> handle) { wait.handle_ = handle; }
        void await_resume() const {
            if (wait.cancelled_) throw OrreryTransport::CancellationError{};
        }
    };

private:
    void finish(bool cancelled) {
        // The timer and the stop may both arrive; the first one decides the result and the second
        // is ignored.
        if (done_) return;
        done_ = true;
        cancelled_ = cancelled;
        // The timer's descriptor is not read, so it stays readable after firing, and an enabled
        // notifier would go on reporting it.
        notifier_->setEnabled(false);
        // Has to be the last step: the resumed coroutine owns this object in its frame and may
        // destroy it before resume returns, so no member may be touched afterwards. The handle is
        // cleared beforehand for the same reason.
        if (auto handle = std::exchange(handle_, nullptr)) handle.resume();
    }

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    bool done_ = false;
    bool cancelled_ = false;
    std::coroutine_handle<> handle_;
    std::optional<std::stop_callback<std::function<void()>>> stopCallback_;
};

}  // namespace

// Suspended time counts towards the wait, so a check-in that fell due while the computer slept
// follows soon after it wakes. The wait lives in this coroutine's frame and lasts as long as the
// sleep.
QCoro::Task<> AccountModel::sleepOnBootClock(std::chrono::seconds duration, std::stop_token stop) {
    if (stop.stop_requested()) throw OrreryTransport::CancellationError{};
    BootTimerWait wait(duration, std::move(stop));
    BootTimerWait::Awaiter awaiter{wait};
    co_await awaiter;
}

std::optional<std::string> AccountModel::supportSessionToken() const {
    // An expired session's empty token is reported as no token, so that support requests do not go
    // out with an empty one; supportAccountID still names the account in that case.
    if (!account_ || account_->token.empty()) return std::nullopt;
    return account_->token;
}

std::optional<std::string> AccountModel::supportAccountID() const {
    if (!account_) return std::nullopt;
    return account_->accountID;
}

std::shared_ptr<DiagnosticSupportContext> AccountModel::supportDiagnostics() {
    return std::make_shared<AccountDiagnosticsContext>(shared_from_this());
}

}  // namespace OrreryAccount
