#include "OrreryAccount/AccountModel.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <ctime>
#include <exception>

#include <QPointer>
#include <QSocketNotifier>

#include "OrreryAccount/BrowserSession.h"
#include "OrreryCore/ApplicationBundle.h"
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
#include "RavuzUzov/Base/Timestamp.h"

namespace OrreryAccount {

using OrreryCore::StoredAccount;

namespace {

const OrreryCore::OrreryLogger& logger() {
    static const OrreryCore::OrreryLogger shared("account");
    return shared;
}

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

AccountModel::Notice storageFailedNotice() {
    return {AccountModel::storageFailedTitle, AccountModel::storageFailedText};
}

}  // namespace

void SharedCompletion::finish(bool value) {
    if (value_) return;
    value_ = value;
    auto waiters = std::move(waiters_);
    waiters_.clear();
    for (auto handle : waiters) handle.resume();
}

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
                co_return CredentialState::authorized;
            };
        }
    }
    if (!openBrowser_) {
        // A new browser session for every attempt; a stop ends its wait as closed.
        openBrowser_ = [](std::string address, std::string callbackScheme, QWindow* anchor,
                          std::stop_token stop) -> QCoro::Task<std::optional<std::string>> {
            if (stop.stop_requested()) co_return std::nullopt;
            BrowserSession session(anchor);
            std::stop_callback cancel(stop, [&session] { session.cancel(); });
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

AccountModel::~AccountModel() {
    if (loop_) loop_->stop.request_stop();
    if (checkIn_.completion) checkIn_.completion->stopSource().request_stop();
    if (connectivity_ && started_) connectivity_->stop();
}

std::shared_ptr<AccountModel> AccountModel::create(Parameters parameters) {
    std::shared_ptr<AccountModel> model(new AccountModel(parameters));
    if (model->restoresStoredState_) model->restoreStoredState();
    model->restoreSnapshot();
    model->logLaunchLine();
    return model;
}

QCoro::Task<std::shared_ptr<AccountModel>> AccountModel::createRestoringAsync(Parameters parameters) {
    parameters.restoresStoredState = false;
    auto model = create(std::move(parameters));
    if (model->defaults_->boolValue(model->storage_.suppressAccountRestoreKey).value_or(false)) {
        co_await model->persist(std::nullopt);
        co_return model;
    }
    auto store = model->store_;
    try {
        std::function<std::optional<StoredAccount>()> read = [store] { return store->load(); };
        auto loading = OrreryDevice::CredentialWork::shared().perform(std::move(read));
        auto loaded = co_await std::move(loading);
        model->setAccount(std::move(loaded));
    } catch (...) {
        logger().error("The stored account could not be loaded " + describe(std::current_exception()));
        model->setNotice(storageFailedNotice());
    }
    co_return model;
}

namespace {

struct ProductionParts {
    std::shared_ptr<OrreryDevice::NetworkConnectivity> connectivity;
    std::optional<OrreryTransport::OrreryClient> client;
};

ProductionParts productionParts(OrreryCore::OrreryConfiguration configuration, OrreryCore::ClientIdentity identity) {
    ProductionParts parts;
    parts.connectivity = OrreryDevice::NetworkInformationMonitor::makeConnectivity();
    std::weak_ptr<OrreryDevice::NetworkConnectivity> connectivity = parts.connectivity;
    parts.client.emplace(std::move(configuration), std::move(identity),
                         std::make_shared<OrreryTransport::QtNetworkTransport>(), [connectivity] {
                             const auto monitor = connectivity.lock();
                             return monitor && monitor->isOnline();
                         });
    return parts;
}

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

std::shared_ptr<AccountModel> AccountModel::production(OrreryCore::OrreryConfiguration configuration,
                                                       OrreryCore::ClientIdentity identity, KeychainServices keychain,
                                                       Storage storage, std::optional<std::string> appName) {
    return create(productionParameters(productionParts(std::move(configuration), std::move(identity)), keychain,
                                       std::move(storage), std::nullopt, std::move(appName), true));
}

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
    const auto status = snapshot.statusFor(client_.identity());
    if (!status) return;
    setReleaseStatus({status->second ? ReleaseStatus::Kind::provisional : ReleaseStatus::Kind::confirmed, status->first});
}

void AccountModel::logLaunchLine() const {
    std::string line = "Account state at launch: device " + device_.shortID() + ", signed in = " + yesNo(isSignedIn()) +
                       ", session expired = " + yesNo(isSessionExpired()) + ", prerelease = ";
    const auto status = serviceStatus();
    line += status && status->isPrerelease ? yesNo(*status->isPrerelease) : "unknown";
    if (releaseStatus_.kind == ReleaseStatus::Kind::provisional) line += " (provisional)";
    logger().info(line);
}

// MARK: - Observed fields

AccountModel::Activity AccountModel::activity() const {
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

void AccountModel::setReleaseStatus(ReleaseStatus status) {
    releaseStatus_ = std::move(status);
    Q_EMIT releaseStatusChanged();
}

std::optional<OrreryCore::ServiceStatus> AccountModel::serviceStatus() const {
    if (releaseStatus_.kind == ReleaseStatus::Kind::unknown) return std::nullopt;
    return releaseStatus_.status;
}

std::optional<std::string> AccountModel::currentToken() const {
    if (!account_) return std::nullopt;
    return account_->token;
}

// MARK: - Persistence

std::uint64_t AccountModel::replaceAccount(std::optional<StoredAccount> account) {
    defaults_->setBool(storage_.suppressAccountRestoreKey, true);
    const auto identityOf = [](const std::optional<StoredAccount>& value) {
        return value ? std::optional(std::pair(value->token, value->accountID)) : std::nullopt;
    };
    if (identityOf(account_) != identityOf(account)) {
        ++sessionGeneration_;
        Q_EMIT sessionGenerationChanged();
    }
    setAccount(std::move(account));
    ++storageVersion_;
    Q_EMIT storageVersionChanged();
    return storageVersion_;
}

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
    co_return false;
}

// MARK: - Check-in

void AccountModel::setCheckInsAllowed(bool allowed) {
    if (checkInsAllowed_ == allowed) return;
    checkInsAllowed_ = allowed;
    if (!allowed) {
        if (checkIn_.completion) checkIn_.completion->stopSource().request_stop();
        return;
    }
    if (loop_) startCheckInLoop();
}

QCoro::Task<bool> AccountModel::checkIn(std::chrono::nanoseconds minimumInterval) {
    if (!isOnline_ || !checkInsAllowed_) co_return false;
    std::shared_ptr<AccountModel> self = shared_from_this();
    if (auto running = self->checkIn_.completion) {
        const bool sameToken = self->checkIn_.token == self->currentToken();
        const bool result = co_await *running;
        if (sameToken) co_return result;
        co_return co_await self->checkIn({});
    }
    if (self->lastEnded_) {
        const auto elapsed = self->clock_() - *self->lastEnded_;
        if (elapsed < minimumInterval) {
            logger().debug("Check-in skipped: the last one ended " + OrreryCore::secondsText(elapsed) + " ago");
            co_return false;
        }
    }
    auto completion = std::make_shared<SharedCompletion>();
    const auto token = self->currentToken();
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
    }
    completion->finish(result);
}

QCoro::Task<bool> AccountModel::performCheckIn(std::optional<std::string> token, std::uint64_t generation,
                                               std::stop_token stop) {
    std::weak_ptr<AccountModel> weak = weak_from_this();
    const auto client = client_;
    const auto device = device_;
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
    if (!account_ || account_->token != token || account_->accountID != summary.accountID) co_return;
    StoredAccount copy = *account_;
    copy.email = summary.email;
    copy.name = summary.name;
    if (copy == *account_) co_return;
    co_await persist(copy);
}

void AccountModel::scheduleCheckIn() {
    [](std::shared_ptr<AccountModel> model) -> QCoro::Task<> { co_await model->checkIn({}); }(shared_from_this());
}

void AccountModel::start() {
    if (loop_) return;
    started_ = true;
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
    startCheckInLoop();
}

void AccountModel::stop() {
    if (loop_) {
        loop_->stop.request_stop();
        loop_.reset();
        Q_EMIT checkInLoopChanged();
    }
    if (checkIn_.completion) checkIn_.completion->stopSource().request_stop();
    if (connectivity_) connectivity_->stop();
    started_ = false;
}

void AccountModel::connectivityChanged(bool online) {
    setOnline(online);
    if (online) {
        if (loop_) startCheckInLoop();
    } else if (checkIn_.completion) {
        checkIn_.completion->stopSource().request_stop();
    }
}

void AccountModel::startCheckInLoop() {
    if (loop_) loop_->stop.request_stop();
    loop_ = std::make_shared<Loop>();
    Q_EMIT checkInLoopChanged();
    runLoop(weak_from_this(), loopSleep_, loop_->stop.get_token());
}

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
                delay = OrreryDevice::CheckInSchedule::retryDelay(failures);
            }
        }
        if (stop.stop_requested()) co_return;
        try {
            co_await sleep(delay, stop);
        } catch (...) {
            co_return;
        }
    }
}

bool AccountModel::isProductionRelease() const {
    return releaseStatus_.kind != ReleaseStatus::Kind::unknown && releaseStatus_.status.isPrerelease &&
           !*releaseStatus_.status.isPrerelease;
}

std::vector<std::string> AccountModel::checkInSummary() const {
    std::vector<std::string> lines;
    lines.push_back("Device ID: " + device_.id);
    std::string accountLine = "Account: ";
    accountLine += isSignedIn() ? "signed in" : isSessionExpired() ? "session expired" : "not signed in";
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
    setExpiredSessionToken(token);
    StoredAccount copy = *account_;
    copy.token.clear();
    co_await persist(copy);
}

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
        co_return;
    }
    if (state != CredentialState::revoked) co_return;
    if (!self->account_ || self->account_->token != token) co_return;
    logger().notice("Apple reports the credential revoked; forgetting the account");
    co_await self->forgetAccount();
}

// MARK: - Clock

std::chrono::nanoseconds AccountModel::bootTime() {
    timespec now{};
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
        itimerspec spec{};
        spec.it_value.tv_sec = static_cast<time_t>(std::max<std::int64_t>(duration.count(), 0));
        if (spec.it_value.tv_sec == 0) spec.it_value.tv_nsec = 1;  // zero would disarm it
        timerfd_settime(fd_, 0, &spec, nullptr);
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { finish(false); });
        stopCallback_.emplace(std::move(stop), [this] {
            QMetaObject::invokeMethod(this, [this] { finish(true); }, Qt::QueuedConnection);
        });
    }
    ~BootTimerWait() override {
        stopCallback_.reset();
        if (fd_ >= 0) ::close(fd_);
    }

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
        if (done_) return;
        done_ = true;
        cancelled_ = cancelled;
        notifier_->setEnabled(false);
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

QCoro::Task<> AccountModel::sleepOnBootClock(std::chrono::seconds duration, std::stop_token stop) {
    if (stop.stop_requested()) throw OrreryTransport::CancellationError{};
    BootTimerWait wait(duration, std::move(stop));
    BootTimerWait::Awaiter awaiter{wait};
    co_await awaiter;
}

}  // namespace OrreryAccount
