// Two computers of one family, each with its own profiles root and sync controller, on one
// account of the sync test server, over the real transport and real timers (the timing
// scaled down): a racer made on one reaches the other through the first one's send timer
// and the other's long-poll; a cut upload and a lost answer are waited out and retried
// until both computers are up to date with nothing lost and nothing pending.

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include "RacerStorage/CloudTransport/CloudProfileSync.h"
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
        computer.root = folder_.path() / name / "LocalProfiles";
        if (viaProxy) computer.proxy = std::make_unique<Testing::CloudFaultProxy>(server_->url());
        computer.database = std::make_shared<CloudDatabase>(CloudServerAccount{
            viaProxy ? computer.proxy->url() : server_->url(), user_, QStringLiteral("pw-") + user_});
        const std::string key =
            accountKey(RacerStore::kerbContainer, computer.database->userRecordName(user_));
        computer.provider = std::make_shared<FakeCloudAccountProvider>(available(key));
        const auto database = computer.database;
        computer.controller = std::make_shared<RacerSyncController>(
            RacerCloudHome{computer.root, RacerStore::kerbContainer, zone}, RacerDeviceIdentity(std::nullopt, name),
            computer.provider, ProfileTests::shippedContent(), qt_.environment(),
            [database](std::shared_ptr<RacerStore> store) {
                return std::make_shared<CloudProfileSync>(std::move(store), true,
                                                          [database](const std::string&) { return database; });
            },
            RacerSyncTiming{}.scaled(0.01), harness_.options());
        computer.controller->onRemoteChange = [&computer] { ++computer.remoteChanges; };
        QObject::connect(computer.controller.get(), &RacerSyncController::statusChanged,
                         [&computer] { computer.statuses.push_back(computer.controller->status()); });
        computer.controller->openCurrentAccount();
        computer.controller->connectAccountProvider();
        ASSERT_TRUE(waitUntil([&] { return computer.controller->transport() && computer.upToDate(); }))
            << name << " did not start";
    }

    static inline CloudTestServer* server_ = nullptr;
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

}  // namespace
}  // namespace RacerStorage::SyncTests
