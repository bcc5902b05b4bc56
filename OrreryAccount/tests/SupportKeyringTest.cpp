// The support desk against a real Secret Service and a notification server on a private
// session bus: the guest token's keyring item, and the desktop's answer for notifications.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

#include "OrreryAccount/SupportModel/SupportModel.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryCore/tests/TestFolder.h"
#include "OrreryDevice/CredentialWork.h"
#include "OrreryDevice/SecretServiceKeychain.h"
#include "OrreryDevice/tests/PrivateSecretService.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "OrreryTransport/tests/ClientTestSupport.h"

namespace {

using namespace OrreryAccount;
using OrreryDevice::CredentialWork;
using TaskTesting::await;

// Null outside the span between the environment's SetUp and TearDown, so only fixtures and test
// bodies may follow it, not static initialisers.
OrreryDeviceTests::PrivateSecretService* secretService = nullptr;

class KeyringEnvironment : public ::testing::Environment {
public:
    void SetUp() override { secretService = new OrreryDeviceTests::PrivateSecretService; }
    void TearDown() override {
        delete secretService;
        secretService = nullptr;
    }
};

// GoogleTest owns registered environments, sets them up in the order of registration and tears
// them down in reverse. Registering the application first means it exists before the private
// secret service starts and until that service has been deleted.
const auto* const keyringApplication = ::testing::AddGlobalTestEnvironment(new TaskTesting::CoreApplication);
const auto* const keyringService = ::testing::AddGlobalTestEnvironment(new KeyringEnvironment);

// A notification server that answers what it can show.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public Q_SLOTS:
    // Reachable over the bus because the object is registered with ExportAllSlots, under the
    // interface name given in the class info. The counter lets a test tell an answer that came
    // from here from one reached without asking.
    QStringList GetCapabilities() {
        ++asked;
        return {"body"};
    }

public:
    int asked = 0;
};

class ScriptedAccount final : public SupportContext {
public:
    explicit ScriptedAccount(OrreryTransport::OrreryClient client) : client(std::move(client)) {}
    OrreryTransport::OrreryClient supportClient() const override { return client; }
    // No session and no account: the context is that of someone signed out, which is why the model
    // ends up with a guest credential below.
    std::optional<std::string> supportSessionToken() const override { return std::nullopt; }
    std::optional<std::string> supportAccountID() const override { return std::nullopt; }
    std::string supportDeviceID() const override { return "device-1"; }
    OrreryTransport::OrreryClient client;
};

class SupportKeyringTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a secret service that did
    // not start is reported with its own error text rather than as a puzzling keyring mismatch.
    void SetUp() override { ASSERT_TRUE(secretService->error().isEmpty()) << secretService->error().toStdString(); }

    // Hands the work to the shared CredentialWork and waits for its result. Because it returns
    // only after the work has ended, callers may capture their locals by reference.
    template <class Work>
    auto onCredentials(Work work) {
        return await(CredentialWork::shared().perform(std::move(work)));
    }
};

TEST_F(SupportKeyringTest, TheGuestTokenLivesInItsOwnKeyringItem) {
    const std::string service = "com.tindle.Sumvale.Kerbdash.tests.support";
    const auto seen = onCredentials([&] {
        KeychainSupportGuestStore store(service);
        std::vector<std::optional<std::string>> reads;
        reads.push_back(store.load());
        store.save(std::nullopt);  // nothing stored: still fine
        store.save("guest-token");
        reads.push_back(store.load());
        store.save(std::nullopt);
        reads.push_back(store.load());
        return reads;
    });
    // The three reads in order: nothing before the first real save, the token after it, and
    // nothing again after saving nullopt, which therefore deletes the item.
    EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{std::nullopt, "guest-token", std::nullopt}));
    const KeychainSupportGuestStore store(service);
    EXPECT_EQ(store.item().service(), service);
    EXPECT_EQ(store.item().account(), "support-guest");
    EXPECT_EQ(store.item().label(), "Support Tickets");
}

TEST_F(SupportKeyringTest, AModelWithoutAStoreKeepsItsGuestInTheKeyring) {
    OrreryStandIn::OrreryStandIn standIn;
    OrreryTransport::OrreryClient client(OrreryTransportTests::configurationFor(standIn.baseAddress()),
                                         OrreryTransportTests::testIdentity(),
                                         std::make_shared<OrreryTransport::QtNetworkTransport>(), [] { return true; });
    OrreryCore::Testing::TestFolder folder;
    // No guest store is given here, so the model has to make its own. The keyring read below shows
    // which service name it picks: the bundle identifier followed by ".support".
    SupportModel::Parameters parameters;
    parameters.context = std::make_shared<ScriptedAccount>(client);
    parameters.defaults = std::make_shared<OrreryCore::UserDefaults>();
    parameters.filesRoot = folder.path();
    auto model = SupportModel::create(std::move(parameters));
    // Has to finish before the keyring is read, since asking for the credential is what creates
    // the guest token and stores it.
    const OrreryCore::SupportCredential credential = await(model->credential());
    const std::string service = OrreryTransportTests::testIdentity().bundleID + ".support";
    const auto stored = onCredentials([&] {
        // Built separately from the model's store, so the test pins the service, account and label
        // under which the token can be found, not merely that the store can read back its own
        // writes.
        return OrreryDevice::KeychainItem(service, "support-guest", "Support Tickets",
                                          OrreryDevice::secretServiceKeychainCalls())
            .read();
    });
    EXPECT_EQ(stored, credential.token());
    EXPECT_TRUE(OrreryCore::OrreryToken::isValid(credential.token()));
}

TEST_F(SupportKeyringTest, TheDesktopAllowsNotificationsWhenAServerAnswers) {
    DesktopNotificationSettings settings(std::nullopt, std::chrono::milliseconds(2000));
    // With no server on the bus the answer is unknown, not a refusal.
    EXPECT_EQ(await(settings.authorization()), SupportNotificationSettings::Authorization::unknown);

    FakeNotificationServer server;
    // A connection under its own name, so the fake server can be taken off the bus at the end
    // without touching the default session connection.
    QDBusConnection connection =
        QDBusConnection::connectToBus(QString::fromUtf8(qgetenv("DBUS_SESSION_BUS_ADDRESS")), "fake-notifications");
    ASSERT_TRUE(connection.isConnected());
    // The object comes before the service name: once the name is visible, a caller must already
    // find something at the path.
    ASSERT_TRUE(connection.registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(connection.registerService("org.freedesktop.Notifications"));
    EXPECT_EQ(await(settings.authorization()), SupportNotificationSettings::Authorization::authorized);
    // Exactly one, because the earlier question was put before this server existed.
    EXPECT_EQ(server.asked, 1);
    // The name goes first, so nobody is directed to an object that is about to disappear, and
    // later tests in the process find the bus without a notification server again.
    connection.unregisterService("org.freedesktop.Notifications");
    connection.unregisterObject("/org/freedesktop/Notifications");
    QDBusConnection::disconnectFromBus("fake-notifications");
}

}  // namespace

#include "SupportKeyringTest.moc"
