#pragma once
// Computers for the transport's tests: a real store in a temporary folder, its transport on
// the sync test server (directly or through a fault proxy) and a receiver that records what
// the transport reports. Every test gets a family member of its own, and TMPDIR points into
// the test's own folder, so the asset folders a test makes are the only ones there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotimer.h>

#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/CloudTransport/CloudProfileSync.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/TestSupport/CloudFaultProxy.h"
#include "RacerStorage/TestSupport/CloudTestServer.h"
#include "RacerStorage/tests/Store/SaveKeepingSupport.h"

namespace RacerStorage {
inline void PrintTo(const CloudPendingRecordZoneChange& change, std::ostream* out) {
    *out << (change.kind == CloudPendingRecordZoneChange::Kind::saveRecord ? "save " : "delete ") << change.recordID.recordName;
}
}  // namespace RacerStorage

namespace RacerStorage::CloudTransportTests {

using ProfileTests::uuid;
using RavuzUzov::Uuid;
using Testing::CloudFault;
using Testing::CloudTestServer;
using namespace StoreTests;
using namespace std::chrono_literals;

inline const std::string zoneName = "RacerProfiles-v1";

// One application object for the whole executable.
[[maybe_unused]] inline const auto* const application = ::testing::AddGlobalTestEnvironment(new TaskTesting::CoreApplication);

struct RecordingReceiver final : RacerCloudTransportEvents {
    void transportDidBegin() override { ++began; }
    void transportDidFetch(const CloudFetchOutcome& outcome) override { fetched.push_back(outcome); }
    void transportDidFail(const CloudSyncFailure& failure) override { failures.push_back(failure); }
    void transportAccountDidChange() override { ++accountChanges; }

    int began = 0;
    std::vector<CloudFetchOutcome> fetched;
    std::vector<CloudSyncFailure> failures;
    int accountChanges = 0;
};

// One computer of the family: its store, its transport and what the transport told it.
struct Computer {
    std::shared_ptr<RacerStore> store;
    std::shared_ptr<CloudProfileSync> transport;
    std::shared_ptr<RecordingReceiver> receiver;
    // The account the computer's sync settings name now; the transport's source reads it.
    std::shared_ptr<std::shared_ptr<CloudDatabase>> signedIn;
    std::unique_ptr<Testing::CloudFaultProxy> proxy;

    CloudProfileSync& sync() const { return *transport; }
};

// The error a task ends with, or none when it succeeds.
inline std::exception_ptr failureOf(QCoro::Task<> task) {
    try {
        Testing::await(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}
inline std::optional<CloudSyncError> syncErrorOf(QCoro::Task<> task) {
    const std::exception_ptr error = failureOf(std::move(task));
    if (!error) return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const CloudSyncError& failure) {
        return failure;
    } catch (const std::exception& other) {
        ADD_FAILURE() << "not a CloudSyncError: " << other.what();
    }
    return std::nullopt;
}
inline std::int64_t serviceCodeOf(QCoro::Task<> task) {
    const std::exception_ptr error = failureOf(std::move(task));
    if (!error) return 0;
    try {
        std::rethrow_exception(error);
    } catch (const CloudServiceError& failure) {
        return failure.code;
    } catch (const std::exception& other) {
        ADD_FAILURE() << "not a CloudServiceError: " << other.what();
    }
    return -1;
}

// Lets the event loop run until `done` holds, at most about five seconds.
template <class F>
bool waitUntil(F done) {
    Testing::await([&]() -> QCoro::Task<> {
        for (int i = 0; i < 500 && !done(); ++i) co_await QCoro::sleepFor(10ms);
    }());
    return done();
}

inline CloudFault fault(CloudFault::Kind kind, QByteArray method, QString path, int times = 1, qint64 bytes = 0,
                        int status = 503) {
    CloudFault out;
    out.kind = kind;
    out.method = std::move(method);
    out.pathContains = std::move(path);
    out.times = times;
    out.bytes = bytes;
    out.status = status;
    return out;
}

class CloudTransportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new CloudTestServer; }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        static int users = 0;
        user_ = QStringLiteral("family%1").arg(++users);
        server_->addUser(user_, password());
        if (const char* previous = std::getenv("TMPDIR")) previousTemporary_ = previous;
        ::setenv("TMPDIR", temporary_.path().c_str(), 1);
    }
    void TearDown() override {
        for (auto* computer : {&a_, &b_}) {
            if (computer->transport) Testing::await(computer->transport->stop());
            computer->transport.reset();
            if (computer->store) computer->store->close();
        }
        if (previousTemporary_) {
            ::setenv("TMPDIR", previousTemporary_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

    QString password() const { return QStringLiteral("pw-") + user_; }
    std::shared_ptr<CloudDatabase> database(const QUrl& server) const {
        return std::make_shared<CloudDatabase>(CloudServerAccount{server, user_, password()});
    }
    // The scope of a store of this family member, as seen through `database`.
    CloudScope scope(const CloudDatabase& through) const {
        const std::string container = RacerStore::kerbContainer;
        return CloudScope{container, accountKey(container, through.userRecordName(user_)), zoneName};
    }

    // A computer whose store lives in `folder`, talking to the server directly or through a
    // proxy of its own; its transport is built, not started.
    void setUp(Computer& computer, const std::string& folder, bool viaProxy = false, bool automatic = false) {
        if (viaProxy) computer.proxy = std::make_unique<Testing::CloudFaultProxy>(server_->url());
        const auto through = database(viaProxy ? computer.proxy->url() : server_->url());
        computer.signedIn = std::make_shared<std::shared_ptr<CloudDatabase>>(through);
        computer.store = harness_.open(root_ / folder, scope(*through), folder);
        computer.receiver = std::make_shared<RecordingReceiver>();
        rebuildTransport(computer, automatic);
    }
    // A new transport over the computer's store (the old one is left as it is).
    void rebuildTransport(Computer& computer, bool automatic = false) {
        const auto signedIn = computer.signedIn;
        computer.transport = std::make_shared<CloudProfileSync>(
            computer.store, automatic, [signedIn](const std::string&) { return *signedIn; });
        computer.transport->setEvents(computer.receiver);
    }
    void started(Computer& computer, const std::string& folder, bool viaProxy = false, bool automatic = false) {
        setUp(computer, folder, viaProxy, automatic);
        Testing::await(computer.transport->start());
    }

    // A new racer on the computer: its first revision pending, its head new.
    Uuid make(Computer& computer, int n) {
        computer.store->createProfile(uuid(n), ProfileTests::settings(), static_cast<std::uint64_t>(n));
        return uuid(n);
    }
    // One change played: a new revision becomes the racer's head.
    Uuid play(Computer& computer, const Uuid& racer, const std::string& name) {
        harness_.clock.advance(1);
        ProfileSettings settings = ProfileTests::settings();
        settings.name = name;
        computer.store->perform(racer, uuid(0x10000 + ++commands_), ProfileCommand(ProfileCommand::UpdateSettings{settings}));
        return computer.store->index().heads.at(racer).revisionID;
    }
    static void sync(Computer& computer) {
        Testing::await(computer.transport->fetchChanges());
        Testing::await(computer.transport->sendChanges());
    }

    static inline CloudTestServer* server_ = nullptr;
    QString user_;
    OrreryCore::Testing::TestFolder temporary_;
    OrreryCore::Testing::TestFolder root_;
    std::optional<std::string> previousTemporary_;
    StoreHarness harness_;
    Computer a_;
    Computer b_;
    int commands_ = 0;
};

}  // namespace RacerStorage::CloudTransportTests
