// The family's sync server as this computer keeps it and the account provider over it, on
// the sync test server, the fault proxy and a real Secret Service (gnome-keyring on a private
// session bus, started here and stopped by its process): every row of the provider's status
// table, the keys it gives, its change notices, and the checks "Connect" runs before it keeps
// anything.

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "OrreryCore/UserDefaults.h"
#include "OrreryDevice/CredentialWork.h"
#include "OrreryDevice/SecretServiceKeychain.h"
#include "OrreryDevice/tests/LogCapture.h"
#include "OrreryDevice/tests/PrivateSecretService.h"
#include "RacerStorage/Cloud/CloudValues.h"
#include "RacerStorage/CloudTransport/CloudServerAccountProvider.h"
#include "RacerStorage/CloudTransport/CloudServerSettings.h"
#include "RacerStorage/TestSupport/CloudFaultProxy.h"
#include "RacerStorage/TestSupport/CloudTestServer.h"

namespace RacerStorage {
inline void PrintTo(const CloudAccountStatus& status, std::ostream* out) {
    if (const auto* available = std::get_if<CloudAccountStatusCase::Available>(&status)) {
        *out << "available(" << available->accountKey << ")";
    } else if (std::holds_alternative<CloudAccountStatusCase::NoAccount>(status)) {
        *out << "noAccount";
    } else if (std::holds_alternative<CloudAccountStatusCase::Restricted>(status)) {
        *out << "restricted";
    } else {
        *out << "temporarilyUnavailable";
    }
}
}  // namespace RacerStorage

namespace {

using namespace RacerStorage;
using RacerStorage::Testing::await;
using RacerStorage::Testing::CloudFault;
using RacerStorage::Testing::CloudFaultProxy;
using RacerStorage::Testing::CloudTestServer;
namespace Code = OrreryDevice::KeychainStatusCode;

[[maybe_unused]] const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new TaskTesting::CoreApplication);

// The keyring, made once the application exists and before anything talks to the session bus.
class Keyring : public ::testing::Environment {
public:
    void SetUp() override {
        service = new OrreryDeviceTests::PrivateSecretService;
        ASSERT_EQ(service->error(), QString());
    }
    void TearDown() override { delete service; }
    static inline OrreryDeviceTests::PrivateSecretService* service = nullptr;
};
[[maybe_unused]] const auto* const kKeyring = ::testing::AddGlobalTestEnvironment(new Keyring);

constexpr const char* container = "iCloud.com.tindle.Sumvale.Kerbdash";
constexpr const char* service = "com.tindle.Sumvale.Kerbdash.accountTests";

const CloudAccountStatus noAccount = CloudAccountStatusCase::NoAccount{};
const CloudAccountStatus restricted = CloudAccountStatusCase::Restricted{};
const CloudAccountStatus unavailable = CloudAccountStatusCase::TemporarilyUnavailable{};

// Keyring calls that fail every request with one status, as a locked keyring or a computer
// without one does.
OrreryDevice::KeychainCalls failingKeychain(OrreryDevice::KeychainStatus status) {
    OrreryDevice::KeychainCalls calls;
    calls.copyMatching = [status](const OrreryDevice::KeychainQuery&, std::optional<OrreryDevice::KeychainBytes>&) {
        return status;
    };
    calls.add = [status](const OrreryDevice::KeychainQuery&, const OrreryDevice::KeychainBytes&, const std::string&) {
        return status;
    };
    calls.update = [status](const OrreryDevice::KeychainQuery&, const OrreryDevice::KeychainBytes&) { return status; };
    calls.remove = [status](const OrreryDevice::KeychainQuery&) { return status; };
    return calls;
}

class CloudServerAccountTest : public ::testing::Test {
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
        proxy_ = std::make_unique<CloudFaultProxy>(server_->url());
        settings_ = makeSettings(OrreryDevice::secretServiceKeychainCalls());
        provider_ = std::make_shared<CloudServerAccountProvider>(container, settings_);
    }
    void TearDown() override {
        // The keyring outlives the tests: leave no password of this test in it.
        if (settings_) await(settings_->forget());
    }

    std::shared_ptr<CloudServerSettings> makeSettings(OrreryDevice::KeychainCalls calls) {
        return std::make_shared<CloudServerSettings>(defaults_, service, std::move(calls));
    }
    QString password() const { return QStringLiteral("pw-") + user_; }
    QString address() const {
        QString text = proxy_->url().toString();
        while (text.endsWith('/')) text.chop(1);
        return text;
    }
    CloudServerEntry entry() const { return {address().toStdString(), user_.toStdString()}; }
    std::string expectedKey(const std::string& containerID = container) const {
        return accountKey(containerID, CloudDatabase::normalizedAddress(proxy_->url()) + "|" + user_.toStdString());
    }
    CloudAccountStatus status() { return await(provider_->status()); }
    std::optional<CloudServerRefusal> connect(const QString& address, const QString& user, const QString& password) {
        return await(settings_->connect(address, user, password));
    }
    void connected() { ASSERT_EQ(connect(address(), user_, password()), std::nullopt); }

    // The keyring item of the saved server, as the test reads or writes it directly.
    std::optional<std::string> keptPassword() const {
        const OrreryDevice::KeychainItem item(service, CloudServerSettings::keychainKey(entry()), "",
                                              OrreryDevice::secretServiceKeychainCalls());
        return await(OrreryDevice::CredentialWork::shared().perform([item] { return item.read(true); }));
    }
    void keepPassword(const std::optional<std::string>& value) const {
        const OrreryDevice::KeychainItem item(service, CloudServerSettings::keychainKey(entry()), "",
                                              OrreryDevice::secretServiceKeychainCalls());
        await(OrreryDevice::CredentialWork::shared().perform([item, value] {
            if (value) {
                item.write(*value, true);
            } else {
                item.remove(true);
            }
        }));
    }
    bool savedNothing() const {
        return !defaults_->contains(CloudServerSettings::addressKey) && !defaults_->contains(CloudServerSettings::userKey);
    }

    static inline CloudTestServer* server_ = nullptr;
    QString user_;
    std::unique_ptr<CloudFaultProxy> proxy_;
    std::shared_ptr<OrreryCore::UserDefaults> defaults_ = std::make_shared<OrreryCore::UserDefaults>();
    std::shared_ptr<CloudServerSettings> settings_;
    std::shared_ptr<CloudServerAccountProvider> provider_;
};

TEST_F(CloudServerAccountTest, WithoutAServerTheAccountIsNoneAndNothingIsSent) {
    EXPECT_EQ(status(), noAccount);
    EXPECT_EQ(provider_->database(container), nullptr);

    // An address without its user, or a saved address the game would refuse, is no server.
    defaults_->setString(CloudServerSettings::addressKey, address().toStdString());
    EXPECT_EQ(status(), noAccount);
    defaults_->setString(CloudServerSettings::userKey, user_.toStdString());
    defaults_->setString(CloudServerSettings::addressKey, "http://sync.example.org");
    EXPECT_EQ(status(), noAccount);
    EXPECT_EQ(proxy_->requests(), 0);
}

TEST_F(CloudServerAccountTest, ASavedServerGivesOneKeyPerContainerServerAndUser) {
    connected();
    EXPECT_EQ(keptPassword(), password().toStdString());
    EXPECT_EQ(settings_->saved(), entry());

    const CloudAccountStatus first = status();
    EXPECT_EQ(first, CloudAccountStatus(CloudAccountStatusCase::Available{expectedKey()}));
    EXPECT_EQ(status(), first);
    ASSERT_NE(provider_->database(container), nullptr);
    EXPECT_EQ(provider_->database("iCloud.com.tindle.Sumvale.Orbitdash"), nullptr);

    CloudServerAccountProvider other("iCloud.com.tindle.Sumvale.Orbitdash", settings_);
    const CloudAccountStatus otherStatus = await(other.status());
    EXPECT_EQ(otherStatus, CloudAccountStatus(CloudAccountStatusCase::Available{expectedKey(other.containerID())}));
    EXPECT_NE(otherStatus, first);

    // The same server under another spelling of its address is the same account; another
    // server is another.
    EXPECT_EQ(CloudDatabase::normalizedAddress(QUrl("HTTPS://Sync.Example.org/")),
              CloudDatabase::normalizedAddress(QUrl("https://sync.example.org:443")));
    EXPECT_NE(CloudDatabase::normalizedAddress(QUrl("https://sync.example.org")),
              CloudDatabase::normalizedAddress(QUrl("https://sync.example.org:6984")));
}

TEST_F(CloudServerAccountTest, EachRowOfTheStatusTable) {
    connected();
    ASSERT_EQ(status(), CloudAccountStatus(CloudAccountStatusCase::Available{expectedKey()}));

    // The server failing or out of reach.
    for (CloudFault::Kind kind : {CloudFault::Kind::answer, CloudFault::Kind::refuse}) {
        CloudFault fault;
        fault.kind = kind;
        fault.pathContains = QStringLiteral("_session");
        fault.times = 3;
        proxy_->failNext(fault);
        EXPECT_EQ(status(), unavailable) << static_cast<int>(kind);
        // Whatever of the fault is left matches nothing now.
        CloudFault none;
        none.pathContains = QStringLiteral("no request has this path");
        proxy_->failNext(none);
    }
    CloudFault databaseFault;
    databaseFault.kind = CloudFault::Kind::answer;
    databaseFault.pathContains = QStringLiteral("userdb-");
    databaseFault.status = 500;
    proxy_->failNext(databaseFault);
    EXPECT_EQ(status(), unavailable);

    // The user's database refused or missing.
    databaseFault.status = 403;
    proxy_->failNext(databaseFault);
    EXPECT_EQ(status(), restricted);
    server_->deleteDatabase(user_);
    EXPECT_EQ(status(), restricted);
    server_->createDatabase(user_);
    EXPECT_EQ(status(), CloudAccountStatus(CloudAccountStatusCase::Available{expectedKey()}));

    // A password the server no longer takes, or none in the keyring.
    keepPassword("changed elsewhere");
    EXPECT_EQ(status(), noAccount);
    keepPassword(std::nullopt);
    EXPECT_EQ(status(), noAccount);

    // The keyring locked, refused or missing.
    for (OrreryDevice::KeychainStatus failing : {Code::lockedOrRefused, Code::noKeyring, Code::requestFailed}) {
        CloudServerAccountProvider locked(container, makeSettings(failingKeychain(failing)));
        EXPECT_EQ(await(locked.status()), unavailable) << failing;
    }
}

// The server forgotten while its answer was on the way: that answer names an account the
// grown-up just left, and nothing may move to it.
TEST_F(CloudServerAccountTest, AnAnswerForAServerForgottenMeanwhileNamesNoAccount) {
    connected();
    CloudFault hold;
    hold.kind = CloudFault::Kind::hold;
    hold.pathContains = QStringLiteral("_session");
    proxy_->failNext(hold);
    QCoro::Task<CloudAccountStatus> asking = provider_->status();
    for (int i = 0; i < 500 && !proxy_->faultUsed(); ++i) QTest::qWait(10);
    ASSERT_TRUE(proxy_->faultUsed());
    EXPECT_EQ(await(settings_->forget()), std::nullopt);
    proxy_->release();
    EXPECT_EQ(await(std::move(asking)), unavailable);
    EXPECT_EQ(provider_->database(container), nullptr);
}

TEST_F(CloudServerAccountTest, EachConnectOrForgetCallsOnChangeOnceAndAGoneProviderNothing) {
    int changes = 0;
    provider_->onChange = [&] { ++changes; };
    connected();
    EXPECT_EQ(changes, 1);
    ASSERT_NE(status(), noAccount);
    ASSERT_NE(provider_->database(container), nullptr);
    const CloudDatabaseSource source = provider_->databaseSource();

    EXPECT_EQ(await(settings_->forget()), std::nullopt);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(savedNothing());
    EXPECT_EQ(keptPassword(), std::nullopt);
    // A transport asking now finds no account.
    EXPECT_EQ(source(container), nullptr);
    const int before = proxy_->requests();
    EXPECT_EQ(status(), noAccount);
    EXPECT_EQ(proxy_->requests(), before);

    // Forgetting nothing changes nothing.
    EXPECT_EQ(await(settings_->forget()), std::nullopt);
    EXPECT_EQ(changes, 2);

    provider_.reset();
    connected();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(source(container), nullptr);
}

TEST_F(CloudServerAccountTest, ConnectRefusesInCheckOrderAndSavesNothing) {
    OrreryDeviceTests::LogCapture log;
    const QUrl plain = server_->url();
    QUrl tls = plain;
    tls.setScheme(QStringLiteral("https"));
    QUrl closed = plain;
    closed.setPort(1);

    struct Case {
        QString address;
        QString user;
        QString password;
        CloudServerRefusal refusal;
    };
    const Case cases[] = {
        {QStringLiteral("sync.example.org"), user_, password(), CloudServerRefusal::address},
        {QStringLiteral("ftp://127.0.0.1"), user_, password(), CloudServerRefusal::address},
        {QStringLiteral("http://sync.example.org"), user_, password(), CloudServerRefusal::address},
        {QStringLiteral("https://me:secret@sync.example.org"), user_, password(), CloudServerRefusal::address},
        {closed.toString(), user_, password(), CloudServerRefusal::unreachable},
        // The test server speaks no TLS, so the handshake fails as with a certificate not trusted.
        {tls.toString(), user_, password(), CloudServerRefusal::untrustedCertificate},
        {address(), user_, QStringLiteral("not the password"), CloudServerRefusal::wrongCredentials},
        {address(), QStringLiteral("nobody"), password(), CloudServerRefusal::wrongCredentials},
        {address(), user_, QString(), CloudServerRefusal::wrongCredentials},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(connect(c.address, c.user, c.password), c.refusal) << c.address.toStdString();
        EXPECT_TRUE(savedNothing());
    }

    // The session is checked before the database, the database before the keyring.
    server_->deleteDatabase(user_);
    EXPECT_EQ(connect(address(), user_, QStringLiteral("wrong")), CloudServerRefusal::wrongCredentials);
    EXPECT_EQ(connect(address(), user_, password()), CloudServerRefusal::noDatabase);
    EXPECT_EQ(keptPassword(), std::nullopt);
    server_->createDatabase(user_);
    for (auto [failing, refusal] : {std::pair{Code::lockedOrRefused, CloudServerRefusal::keyringLocked},
                                    std::pair{Code::noKeyring, CloudServerRefusal::noKeyring}}) {
        const auto locked = makeSettings(failingKeychain(failing));
        int changes = 0;
        QObject::connect(locked.get(), &CloudServerSettings::changed, [&] { ++changes; });
        EXPECT_EQ(await(locked->connect(address(), user_, password())), refusal);
        EXPECT_EQ(changes, 0);
    }
    EXPECT_TRUE(savedNothing());
    EXPECT_EQ(keptPassword(), std::nullopt);

    // A proxy request was made only for the checks that reach the server.
    connected();
    EXPECT_EQ(log.all().find(password().toStdString()), std::string::npos) << log.all();
    EXPECT_EQ(log.all().find("not the password"), std::string::npos);
}

TEST_F(CloudServerAccountTest, AnotherServerReplacesTheSavedOneAndItsPassword) {
    connected();
    const CloudServerEntry first = entry();
    const auto otherProxy = std::make_unique<CloudFaultProxy>(server_->url());
    QString otherAddress = otherProxy->url().toString();
    while (otherAddress.endsWith('/')) otherAddress.chop(1);
    ASSERT_EQ(connect(otherAddress + "/", user_, password()), std::nullopt);
    EXPECT_EQ(settings_->saved(), (CloudServerEntry{otherAddress.toStdString(), user_.toStdString()}));
    const CloudAccountStatus other = status();
    EXPECT_NE(other, CloudAccountStatus(CloudAccountStatusCase::Available{expectedKey()}));
    EXPECT_TRUE(std::holds_alternative<CloudAccountStatusCase::Available>(other));
    // The first server's password went with it.
    const OrreryDevice::KeychainItem old(service, CloudServerSettings::keychainKey(first), "",
                                         OrreryDevice::secretServiceKeychainCalls());
    EXPECT_EQ(await(OrreryDevice::CredentialWork::shared().perform([old] { return old.read(true); })), std::nullopt);
}

}  // namespace
