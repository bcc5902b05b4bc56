// What the support model's tests share: the real client against the local stand-in (with
// answers held where an owner must change mid-wait, pages of two tickets and of three
// messages, and attachments in parts of four bytes), a scripted account context, a guest store
// in memory and drafts in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>

#include "OrreryAccount/AccountModel.h"
#include "OrreryAccount/SupportModel/SupportModel.h"
#include "OrreryCore/FileError.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/TestSupport/FaultyFileSystem.h"
#include "OrreryCore/tests/TestFolder.h"
#include "OrreryDevice/KeychainItem.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "OrreryTransport/TransportErrors.h"
#include "OrreryTransport/tests/ClientTestSupport.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/Uuid.h"

namespace SupportModelTesting {

using namespace OrreryAccount;
using OrreryCore::OrreryToken::sha256Hex;
using OrreryCore::SupportCapabilities;
using OrreryCore::SupportCredential;
using OrreryTransportTests::configurationFor;
using OrreryTransportTests::testIdentity;
using TaskTesting::await;
using Status = SupportNotificationStatus;
using Authorization = SupportNotificationSettings::Authorization;
namespace fs = std::filesystem;

inline const std::string validToken = "guest-token-0123456789-abcdefghijklmnopqrstu";  // 43 characters

// Answers from its public fields at the moment of the call, so a test can swap the session, the
// account or the whole client under a living model. Session and account are separate fields, which
// allows a remembered account that has no session.
class ScriptedContext final : public SupportContext {
public:
    explicit ScriptedContext(OrreryTransport::OrreryClient client) : client(std::move(client)) {}
    OrreryTransport::OrreryClient supportClient() const override { return client; }
    std::optional<std::string> supportSessionToken() const override { return sessionToken; }
    std::optional<std::string> supportAccountID() const override { return accountID; }
    std::string supportDeviceID() const override { return "device-1"; }
    std::shared_ptr<DiagnosticSupportContext> supportDiagnostics() override { return diagnostics; }

    OrreryTransport::OrreryClient client;
    std::shared_ptr<DiagnosticSupportContext> diagnostics;
    std::optional<std::string> sessionToken;
    std::optional<std::string> accountID;
};

// Used on the credentials thread.
class MemoryGuestStore final : public SupportGuestStore {
public:
    std::optional<std::string> load() override {
        // The wait comes before the lock, so a held read leaves the mutex free and a save can go
        // through meanwhile.
        if (held.valid()) held.wait();  // a keyring slow to answer
        const std::lock_guard lock(mutex);
        // Once set, the flag stays set through later calls, and it is set before a scripted
        // failure throws.
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) onMainThread = true;
        if (failing) throw OrreryDevice::KeychainFailure(*failing);
        return token;
    }
    void save(const std::optional<std::string>& value) override {
        const std::lock_guard lock(mutex);
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) onMainThread = true;
        if (failing) throw OrreryDevice::KeychainFailure(*failing);
        // Counts the writes that took effect: a scripted failure has already thrown by here.
        ++saves;
        token = value;
    }
    std::mutex mutex;
    std::optional<std::string> token;
    std::optional<OrreryDevice::KeychainStatus> failing;
    int saves = 0;
    std::shared_future<void> held;  // when valid, each read waits for it
    bool onMainThread = false;  // the keyring must never be asked from the window's thread
};

class FixedSettings final : public SupportNotificationSettings {
public:
    QCoro::Task<Authorization> authorization() override { co_return answer; }
    Authorization answer = Authorization::authorized;
};

class SupportModelFixture : public ::testing::Test {
protected:
    std::shared_ptr<SupportModel> makeModel(std::shared_ptr<OrreryCore::FileSystem> files = nullptr) {
        SupportModel::Parameters parameters;
        parameters.context = context;
        parameters.defaults = defaults;
        parameters.guestStore = guests;
        parameters.filesRoot = root;
        parameters.requestNotificationPermission = [this]() -> QCoro::Task<bool> {
            // The question is counted before its outcome, and a failure wins over
            // permissionGranted. Both are read through the fixture when the model asks, so one
            // model can get a different answer each time.
            ++permissionAsks;
            if (permissionFailure) std::rethrow_exception(permissionFailure);
            co_return permissionGranted;
        };
        parameters.registerForRemoteNotifications = [this] { ++tokenRequests; };
        parameters.notificationSettings = settings;
        parameters.files = std::move(files);
        parameters.logStore = logStore;
        return SupportModel::create(std::move(parameters));
    }

    // A session the stand-in knows, for the account "acct-1".
    void signIn() {
        if (!signedInBefore) {
            await(client.signIn("identity-1", "nonce", "session-1", "dev-1", "Ann", std::nullopt, {}));
            signedInBefore = true;
        }
        context->sessionToken = "session-1";
        context->accountID = "acct-1";
    }
    void signOut() {
        context->sessionToken.reset();
        context->accountID.reset();
    }

    void waitForHeld(std::size_t count) {
        QElapsedTimer timer;
        timer.start();
        // The requests are sent from this thread's event loop, so it has to keep turning while the
        // test waits. After ten seconds the assertion below fails, but it leaves this helper alone
        // and the calling test runs on.
        while (standIn.heldCount() < count && timer.elapsed() < 10'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        ASSERT_EQ(standIn.heldCount(), count);
    }

    std::vector<OrreryStandIn::RecordedRequest> requestsTo(const std::string& method, const std::string& suffix) const {
        std::vector<OrreryStandIn::RecordedRequest> found;
        for (auto& request : standIn.requests()) {
            // The size check comes first because the unsigned subtraction after it would wrap for
            // a path shorter than the suffix. An empty suffix matches every path, which finds all
            // requests of one method.
            if (request.method == method && request.path.size() >= suffix.size() &&
                request.path.compare(request.path.size() - suffix.size(), suffix.size(), suffix) == 0) {
                found.push_back(request);
            }
        }
        return found;
    }

    fs::path sourceFile(const std::string& name, const std::string& bytes) {
        const fs::path path = folder.path() / "chosen" / name;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::size_t copyFolders(const std::string& owner) const {
        // Iterating over a missing folder would throw; an owner without copies counts as zero.
        if (!fs::exists(root / owner)) return 0;
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(root / owner), fs::directory_iterator()));
    }
    static std::string fileText(const fs::path& path) {
        // A file that cannot be opened reads as the empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static OrreryStandIn::Options smallPages() {
        OrreryStandIn::Options options;
        options.supportPageSize = 2;
        options.supportMessagePageSize = 3;
        options.supportPartSize = 4;
        return options;
    }

    OrreryStandIn::OrreryStandIn standIn{smallPages()};
    OrreryTransport::OrreryClient client{configurationFor(standIn.baseAddress()), testIdentity(),
                                         std::make_shared<OrreryTransport::QtNetworkTransport>(), [] { return true; }};
    std::shared_ptr<ScriptedContext> context = std::make_shared<ScriptedContext>(client);
    std::shared_ptr<OrreryCore::UserDefaults> defaults = std::make_shared<OrreryCore::UserDefaults>();
    std::shared_ptr<MemoryGuestStore> guests = std::make_shared<MemoryGuestStore>();
    std::shared_ptr<FixedSettings> settings = std::make_shared<FixedSettings>();
    std::shared_ptr<OrreryCore::DiagnosticLogStore> logStore;  // the model's when it offers diagnostics
    OrreryCore::Testing::TestFolder folder;
    // Not created here, so a test can check that a refused operation did not create it either.
    fs::path root = folder.path() / "SupportDrafts";
    bool permissionGranted = true;
    std::exception_ptr permissionFailure;
    int permissionAsks = 0;
    int tokenRequests = 0;
    bool signedInBefore = false;
};

}  // namespace SupportModelTesting
