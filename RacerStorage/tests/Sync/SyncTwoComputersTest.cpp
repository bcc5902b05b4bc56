// Two computers of one family, each with its own profiles root and sync controller, on one
// account of the sync test server, over the real transport and real timers (the timing
// scaled down): a racer made on one reaches the other through the first one's send timer
// and the other's long-poll; a cut upload and a lost answer are waited out and retried
// until both computers are up to date with nothing lost and nothing pending; a server lost
// just as the long-poll wakes is waited out as a failure and retried; a save sent to a
// database made anew makes its zone again and goes with everything else. And one
// computer whose grown-up switches to another account, or forgets the server, while a pass
// waits on the old one, or connects the same account again with the server's new password.

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include "OrreryCore/UserDefaults.h"
#include "OrreryDevice/tests/FakeKeychain.h"
#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/CloudTransport/CloudProfileSync.h"
#include "RacerStorage/CloudTransport/CloudServerAccountProvider.h"
#include "RacerStorage/CloudTransport/CloudServerSettings.h"
#include "RacerStorage/TestSupport/CloudFaultProxy.h"
#include "RacerStorage/TestSupport/CloudTestServer.h"
#include "SyncControllerTestSupport.h"

namespace RacerStorage::SyncTests {
namespace {

using namespace std::chrono_literals;
using Testing::CloudFault;
using Testing::CloudTestServer;

// Time and threads on Qt's event loop, as the game has them.
class QtEnvironment {
public:
    StoreEnvironment environment() { return {clock_, uptime_, executor_, timers_}; }

private:
    struct Executor final : MainThreadExecutor {
        explicit Executor(QObject& context) : context(&context) {}
        void post(std::function<void()> action) override {
            QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
        }
        QObject* context;
    };
    struct Timers final : MainThreadTimers {
        struct Task final : TimerTask {
            explicit Task(QTimer* timer) : timer(timer) {}
            ~Task() override { cancel(); }
            void cancel() override {
                if (timer) timer->deleteLater();
                timer = nullptr;
            }
            QPointer<QTimer> timer;
        };
        explicit Timers(QObject& context) : context(&context) {}
        std::unique_ptr<TimerTask> start(std::int64_t delay, std::function<void()> action) override {
            auto* timer = new QTimer(context);
            timer->setSingleShot(true);
            QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
                timer->deleteLater();
                action();
            });
            timer->start(std::chrono::milliseconds(delay / 1'000'000));
            return std::make_unique<Task>(timer);
        }
        QObject* context;
    };

    QObject context_;
    RavuzUzov::SystemClock clock_;
    SystemUptimeClock uptime_;
    Executor executor_{context_};
    Timers timers_{context_};
};

// Lets the event loop run until `done` holds, at most about fifteen seconds; whether it
// held when last looked at (the engine's own work may move a status on right after).
template <class F>
bool waitUntil(F done) {
    bool reached = done();
    Testing::await([&]() -> QCoro::Task<> {
        for (int i = 0; i < 1500 && !(reached = done()); ++i) co_await QCoro::sleepFor(10ms);
    }());
    return reached;
}

// One computer: its profiles root, its controller and what its status went through.
struct Computer {
    std::filesystem::path root;
    std::shared_ptr<CloudDatabase> database;
    std::unique_ptr<Testing::CloudFaultProxy> proxy;
    std::shared_ptr<FakeCloudAccountProvider> provider;
    std::shared_ptr<RacerSyncController> controller;
    std::vector<RacerSyncStatus> statuses;
    int remoteChanges = 0;

    RacerStore& store() const { return *controller->store(); }
    bool upToDate() const { return std::holds_alternative<RacerSyncStatusCase::UpToDate>(controller->status()); }
    bool nothingPending() const {
        return store().index().pending.empty() && !controller->hasUnsentWork() &&
               (!controller->firstUnsentChange().has_value());
    }
};

class SyncTwoComputersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new CloudTestServer; }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        static int users = 0;
        user_ = QStringLiteral("sync-family%1").arg(++users);
        server_->addUser(user_, QStringLiteral("pw-") + user_);
        if (const char* previous = std::getenv("TMPDIR")) previousTemporary_ = previous;
        ::setenv("TMPDIR", temporary_.path().c_str(), 1);
    }
    void TearDown() override {
        if (HasFailure()) {
            const std::lock_guard lock(harness_.logMutex);
            for (const auto& line : harness_.logLines) std::cerr << "  log: " << line << "\n";
        }
        for (Computer* computer : {&a_, &b_}) {
            if (computer->controller) Testing::await(computer->controller->close());
            computer->controller.reset();
        }
        if (previousTemporary_) {
            ::setenv("TMPDIR", previousTemporary_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

    // A computer signed in to the family's account, directly or through a fault proxy.
    void start(Computer& computer, const std::string& name, bool viaProxy = false) {
        if (viaProxy) computer.proxy = std::make_unique<Testing::CloudFaultProxy>(server_->url());
        computer.database = std::make_shared<CloudDatabase>(CloudServerAccount{
            viaProxy ? computer.proxy->url() : server_->url(), user_, QStringLiteral("pw-") + user_});
        const std::string key =
            accountKey(RacerStore::kerbContainer, computer.database->userRecordName(user_));
        computer.provider = std::make_shared<FakeCloudAccountProvider>(available(key));
        const auto database = computer.database;
        controlled(computer, name, computer.provider, [database](const std::string&) { return database; });
        ASSERT_TRUE(waitUntil([&] { return computer.controller->transport() && computer.upToDate(); }))
            << name << " did not start";
    }
    // The computer's controller over an account provider, its transports finding the server
    // through `databases`, as the game makes them; started, following the provider.
    void controlled(Computer& computer, const std::string& name, std::shared_ptr<CloudAccountProvider> provider,
                    CloudDatabaseSource databases) {
        computer.root = folder_.path() / name / "LocalProfiles";
        computer.controller = std::make_shared<RacerSyncController>(
            RacerCloudHome{computer.root, RacerStore::kerbContainer, zone}, RacerDeviceIdentity(std::nullopt, name),
            std::move(provider), ProfileTests::shippedContent(), qt_.environment(),
            [databases, automatic = automaticSync_](std::shared_ptr<RacerStore> store) {
                return std::make_shared<CloudProfileSync>(std::move(store), automatic, databases);
            },
            RacerSyncTiming{}.scaled(0.01), harness_.options());
        computer.controller->onRemoteChange = [&computer] { ++computer.remoteChanges; };
        QObject::connect(computer.controller.get(), &RacerSyncController::statusChanged,
                         [&computer] { computer.statuses.push_back(computer.controller->status()); });
        computer.controller->openCurrentAccount();
        computer.controller->connectAccountProvider();
    }

    static inline CloudTestServer* server_ = nullptr;
    // Whether the computers' transports long-poll the server, as the game's do.
    bool automaticSync_ = true;
    QString user_;
    OrreryCore::Testing::TestFolder temporary_;
    OrreryCore::Testing::TestFolder folder_;
    std::optional<std::string> previousTemporary_;
    StoreHarness harness_;
    QtEnvironment qt_;
    Computer a_;
    Computer b_;
};

CloudFault fault(CloudFault::Kind kind, QByteArray method, QString path, int times, qint64 bytes = 0) {
    CloudFault out;
    out.kind = kind;
    out.method = std::move(method);
    out.pathContains = std::move(path);
    out.times = times;
    out.bytes = bytes;
    return out;
}

TEST_F(SyncTwoComputersTest, ARacerMadeOnOneComputerReachesTheOtherBySendTimerAndLongPoll) {
    start(a_, "a");
    start(b_, "b");
    const Uuid racer = uuid(1);
    a_.store().createProfile(racer, ProfileTests::settings(), 1);
    EXPECT_TRUE(a_.controller->sendTask());
    const int before = b_.remoteChanges;
    ASSERT_TRUE(waitUntil([&] { return b_.store().index().heads.contains(racer); }));
    EXPECT_GT(b_.remoteChanges, before);
    EXPECT_EQ(b_.store().index().heads.at(racer).revisionID, a_.store().index().heads.at(racer).revisionID);
    EXPECT_EQ(b_.store().liveState(racer), a_.store().liveState(racer));
    ASSERT_TRUE(waitUntil([&] { return a_.upToDate() && a_.nothingPending(); }));
    EXPECT_EQ(a_.controller->profileStatus(racer), RacerProfileSyncStatus::upToDate);
    ASSERT_TRUE(waitUntil([&] { return b_.controller->profileStatus(racer) == RacerProfileSyncStatus::upToDate; }));
}

TEST_F(SyncTwoComputersTest, ACutUploadAndALostAnswerAreWaitedOutUntilBothAreUpToDateWithNothingLost) {
    start(a_, "a", true);
    start(b_, "b");
    a_.statuses.clear();
    // The upload is cut half way (Qt's own second try included); the retry reaches the
    // server but its answers are lost; the next retry gets through.
    a_.proxy->failNext(fault(CloudFault::Kind::cutRequestAfter, "PUT", "revision-", 2, 200));
    const Uuid racer = uuid(1);
    a_.store().createProfile(racer, ProfileTests::settings(), 1);
    ASSERT_TRUE(waitUntil([&] { return a_.proxy->faultUsed(); }));
    ASSERT_TRUE(waitUntil([&] { return a_.controller->failures() > 0; }));
    a_.proxy->failNext(fault(CloudFault::Kind::dropReply, "PUT", "revision-", 2));

    ASSERT_TRUE(waitUntil([&] { return a_.upToDate() && a_.nothingPending(); }));
    const auto waited = std::find_if(a_.statuses.begin(), a_.statuses.end(), [](const RacerSyncStatus& status) {
        const auto* waiting = std::get_if<RacerSyncStatusCase::Waiting>(&status);
        return waiting && waiting->reason == RacerSyncWaitReason::network;
    });
    EXPECT_NE(waited, a_.statuses.end());
    EXPECT_EQ(a_.controller->failures(), 0);

    ASSERT_TRUE(waitUntil([&] {
        return b_.store().index().heads.contains(racer) && b_.upToDate() &&
               b_.controller->profileStatus(racer) == RacerProfileSyncStatus::upToDate;
    }));
    EXPECT_EQ(b_.store().liveState(racer), a_.store().liveState(racer));
    std::set<Uuid> onA, onB;
    for (const auto& [id, record] : a_.store().index().ancestry) onA.insert(id);
    for (const auto& [id, record] : b_.store().index().ancestry) onB.insert(id);
    EXPECT_EQ(onA, onB);
    EXPECT_TRUE(b_.nothingPending());
}

// The server's record of that name in a user's own database, or none.
std::optional<CloudRecord> recordOf(const CloudServerAccount& account, const std::string& name,
                                    const std::filesystem::path& folder) {
    CloudDatabase direct(account);
    try {
        return Testing::await(direct.fetchRecord(CloudRecordID{name, direct.zoneID(zone)}, folder));
    } catch (const CloudServiceError& error) {
        if (error.code != CloudServiceError::unknownItem) throw;
    }
    return std::nullopt;
}

QString addressOf(const Testing::CloudFaultProxy& proxy) {
    QString text = proxy.url().toString();
    while (text.endsWith(QLatin1Char('/'))) text.chop(1);
    return text;
}

TEST_F(SyncTwoComputersTest, AnAccountSwitchedOrForgottenUnderAPassEndsItThereAndTheNextPassUsesTheNewAccount) {
    // The family's two accounts, each reached through a proxy of its own; the game's server
    // settings (the keyring in memory) and its provider.
    const QString other = user_ + QStringLiteral("-second");
    server_->addUser(other, QStringLiteral("pw-") + other);
    const CloudServerAccount firstAccount = server_->account(user_, QStringLiteral("pw-") + user_);
    const CloudServerAccount secondAccount = server_->account(other, QStringLiteral("pw-") + other);
    Testing::CloudFaultProxy first(server_->url());
    Testing::CloudFaultProxy second(server_->url());
    OrreryDeviceTests::FakeKeychain keychain;
    const auto settings = std::make_shared<CloudServerSettings>(std::make_shared<OrreryCore::UserDefaults>(),
                                                                "com.tindle.Sumvale.Kerbdash.tests", keychain.keychainCalls());
    const auto provider = std::make_shared<CloudServerAccountProvider>(RacerStore::kerbContainer, settings);
    controlled(a_, "a", provider, provider->databaseSource());
    const auto folderOf = [](const Testing::CloudFaultProxy& proxy, const QString& user) {
        return RacerCloudHome::accountDirectoryName(accountKey(
            RacerStore::kerbContainer, CloudDatabase::normalizedAddress(proxy.url()) + "|" + user.toStdString()));
    };
    const auto syncingWith = [&](const std::string& folder) {
        return a_.controller->currentAccount() == folder && a_.controller->transport() && a_.upToDate();
    };

    ASSERT_EQ(Testing::await(settings->connect(addressOf(first), user_, QStringLiteral("pw-") + user_)), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return syncingWith(folderOf(first, user_)); }));

    // Mia's first save waits on the first account's answer when the grown-up switches; the
    // check of the new account (after the one "Connect" made) is held too.
    first.failNext(fault(CloudFault::Kind::hold, "PUT", "revision-", 1));
    const Uuid mia = uuid(1);
    a_.store().createProfile(mia, ProfileTests::settings(), 1);
    ASSERT_TRUE(waitUntil([&] { return first.faultUsed(); }));
    CloudFault checking = fault(CloudFault::Kind::hold, "GET", "_session", 1);
    checking.skip = 1;
    second.failNext(checking);
    const auto firstTransport = std::dynamic_pointer_cast<CloudProfileSync>(a_.controller->transport());
    ASSERT_TRUE(firstTransport);
    ASSERT_EQ(Testing::await(settings->connect(addressOf(second), other, QStringLiteral("pw-") + other)), std::nullopt);

    // The pass ended there, before the new account is even known: the first account's
    // answer, let go now, takes nothing further.
    ASSERT_TRUE(waitUntil([&] { return second.faultUsed(); }));
    EXPECT_TRUE(waitUntil([&] { return firstTransport->stopped() && !firstTransport->engine(); }));
    const int sentFirst = first.requests();
    first.release();
    Testing::await(QCoro::sleepFor(300ms));
    EXPECT_EQ(first.requests(), sentFirst) << "the first account was used after the switch";
    second.release();
    ASSERT_TRUE(waitUntil([&] { return syncingWith(folderOf(second, other)); }));
    EXPECT_FALSE(a_.store().index().heads.contains(mia));
    EXPECT_FALSE(recordOf(secondAccount, CloudFormat::revisionRecordName(mia), temporary_.path()));
    EXPECT_FALSE(recordOf(secondAccount, CloudFormat::headRecordName(mia), temporary_.path()));

    // The next racer goes to the second account only.
    const Uuid leo = uuid(2);
    a_.store().createProfile(leo, ProfileTests::settings(), 2);
    ASSERT_TRUE(waitUntil([&] { return a_.upToDate() && a_.nothingPending(); }));
    EXPECT_TRUE(recordOf(secondAccount, CloudFormat::headRecordName(leo), temporary_.path()));
    EXPECT_FALSE(recordOf(firstAccount, CloudFormat::headRecordName(leo), temporary_.path()));

    // The same account connected again is no change of account: the transport goes on.
    const std::shared_ptr<RacerCloudTransport> secondTransport = a_.controller->transport();
    ASSERT_EQ(Testing::await(settings->connect(addressOf(second), other, QStringLiteral("pw-") + other)), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return syncingWith(folderOf(second, other)); }));
    EXPECT_EQ(a_.controller->transport(), secondTransport);

    // Forgotten while Ana's save waits on its answer: sync is off and nothing more is sent.
    second.failNext(fault(CloudFault::Kind::hold, "PUT", "revision-", 1));
    a_.store().createProfile(uuid(3), ProfileTests::settings(), 3);
    ASSERT_TRUE(waitUntil([&] { return second.faultUsed(); }));
    ASSERT_EQ(Testing::await(settings->forget()), std::nullopt);
    const RacerSyncStatus off = RacerSyncStatusCase::Off{RacerSyncOffReason::noAccount};
    ASSERT_TRUE(waitUntil([&] { return a_.controller->status() == off && !a_.controller->transport(); }));
    const auto stoppedSecond = std::dynamic_pointer_cast<CloudProfileSync>(secondTransport);
    ASSERT_TRUE(stoppedSecond);
    EXPECT_TRUE(waitUntil([&] { return stoppedSecond->stopped() && !stoppedSecond->engine(); }));
    // What the pass sent before the forget reached it (a long poll may have begun) is counted
    // from here: once stopped, nothing more may go out.
    const int sentSecond = second.requests();
    second.release();
    Testing::await(QCoro::sleepFor(300ms));
    EXPECT_EQ(second.requests(), sentSecond) << "the account was used after it was forgotten";
    EXPECT_TRUE(a_.controller->store()->index().heads.contains(uuid(3)));
}

TEST_F(SyncTwoComputersTest, APasswordChangedOnTheServerAndConnectedAgainIsUsedByTheTransportUnderWay) {
    Testing::CloudFaultProxy proxy(server_->url());
    OrreryDeviceTests::FakeKeychain keychain;
    const auto settings = std::make_shared<CloudServerSettings>(std::make_shared<OrreryCore::UserDefaults>(),
                                                                "com.tindle.Sumvale.Kerbdash.tests", keychain.keychainCalls());
    const auto provider = std::make_shared<CloudServerAccountProvider>(RacerStore::kerbContainer, settings);
    controlled(a_, "a", provider, provider->databaseSource());
    // The change feed's answer is held, so nothing goes out between the server taking the new
    // password and "Connect" saving it but what the test makes.
    proxy.failNext(fault(CloudFault::Kind::hold, "GET", "feed=longpoll", 1));
    ASSERT_EQ(Testing::await(settings->connect(addressOf(proxy), user_, QStringLiteral("pw-") + user_)), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return a_.controller->transport() && a_.upToDate() && proxy.faultUsed(); }));
    const std::shared_ptr<RacerCloudTransport> transport = a_.controller->transport();

    // The same server and user with the server's new password: no change of account, so the
    // transport goes on, and its next request carries the new password.
    const QString changed = QStringLiteral("changed-") + user_;
    server_->changePassword(user_, changed);
    ASSERT_EQ(Testing::await(settings->connect(addressOf(proxy), user_, changed)), std::nullopt);
    const Uuid mia = uuid(1);
    a_.store().createProfile(mia, ProfileTests::settings(), 1);
    ASSERT_TRUE(waitUntil([&] { return a_.upToDate() && a_.nothingPending(); }));
    EXPECT_EQ(a_.controller->transport(), transport);
    EXPECT_TRUE(recordOf(server_->account(user_, changed), CloudFormat::headRecordName(mia), temporary_.path()));
}

TEST_F(SyncTwoComputersTest, AServerLostAsTheLongPollWakesIsWaitedOutAndRetriedInsteadOfShowingSyncing) {
    start(a_, "a", true);
    start(b_, "b");
    ASSERT_TRUE(waitUntil([&] { return a_.upToDate() && a_.controller->syncPass() == CoalescedWork::idle; }));
    // B's save wakes A's long poll; A's fetch that follows finds the server gone.
    a_.proxy->failNext(fault(CloudFault::Kind::refuse, "GET", "zone-", 1000));
    const Uuid racer = uuid(1);
    b_.store().createProfile(racer, ProfileTests::settings(), 1);
    const auto waitingForTheNetwork = [&] {
        const auto* waiting = std::get_if<RacerSyncStatusCase::Waiting>(&a_.controller->status());
        return waiting && waiting->reason == RacerSyncWaitReason::network;
    };
    EXPECT_TRUE(waitUntil(waitingForTheNetwork)) << "the lost fetch left the status " << a_.controller->status().index();
    EXPECT_TRUE(a_.controller->retryTask());

    a_.proxy->passAll();
    ASSERT_TRUE(waitUntil([&] { return a_.store().index().heads.contains(racer) && a_.upToDate(); }));
    EXPECT_EQ(a_.store().liveState(racer), b_.store().liveState(racer));
}

TEST_F(SyncTwoComputersTest, ASaveSentToADatabaseMadeAnewMakesItsZoneAndGoesInTheSamePass) {
    // Without the long-poll, nothing reaches the server between deleting the database and
    // making it again (a request to a missing database would make it), and A's send is the
    // first to find it made anew.
    automaticSync_ = false;
    start(a_, "a");
    start(b_, "b");
    const Uuid mia = uuid(1);
    const Uuid leo = uuid(2);
    a_.store().createProfile(mia, ProfileTests::settings(), 1);
    b_.store().createProfile(leo, ProfileTests::settings(), 2);
    ASSERT_TRUE(waitUntil([&] { return a_.upToDate() && b_.upToDate() && a_.nothingPending() && b_.nothingPending(); }));
    // Each fetches when it comes to the front (at most once in the foreground wait).
    const auto fetched = [](Computer& computer, const Uuid& racer) {
        return waitUntil([&] {
            computer.controller->fetchIfDue();
            return computer.store().index().heads.contains(racer) && computer.upToDate();
        });
    };
    ASSERT_TRUE(fetched(a_, leo));
    ASSERT_TRUE(fetched(b_, mia));

    // The family's server loses its database, which is made again empty; then Mia plays on A.
    server_->deleteDatabase(user_);
    server_->createDatabase(user_);
    ProfileSettings played = ProfileTests::settings();
    played.name = "Played after the reset";
    a_.store().perform(mia, uuid(0x300), ProfileCommand(ProfileCommand::UpdateSettings{played}));

    // A's send finds the zone gone: it makes the zone again and sends everything it holds, so
    // "up to date" means it, and B, come to the front, gets the new save.
    ASSERT_TRUE(waitUntil([&] { return a_.upToDate() && a_.nothingPending(); }))
        << "status " << a_.controller->status().index() << ", pending " << a_.store().index().pending.size();
    const CloudServerAccount account = server_->account(user_, QStringLiteral("pw-") + user_);
    EXPECT_TRUE(recordOf(account, CloudFormat::headRecordName(mia), temporary_.path()));
    EXPECT_TRUE(recordOf(account, CloudFormat::headRecordName(leo), temporary_.path()));
    EXPECT_TRUE(waitUntil([&] {
        b_.controller->fetchIfDue();
        return b_.store().liveState(mia).settings.name == "Played after the reset" && b_.upToDate() && b_.nothingPending();
    }));
}

}  // namespace
}  // namespace RacerStorage::SyncTests
