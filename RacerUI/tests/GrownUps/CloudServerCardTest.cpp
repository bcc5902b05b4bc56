// The "Sync server" card's model over real settings: the sync test server on loopback and a
// keyring in memory behind the keyring calls. Each refusal comes from a real check and saves
// nothing; a connect clears the password and shows the server; forgetting asks first; every
// press needs the visit's grant; the password appears in no log line and no text of the card;
// settings that cannot be written connect nothing and forget nothing.

#include <gtest/gtest.h>

#include <filesystem>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "FakeGrownUpsHost.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryCore/UserDefaults.h"
#include "OrreryDevice/tests/FakeKeychain.h"
#include "OrreryDevice/tests/LogCapture.h"
#include "RacerStorage/TestSupport/CloudTestServer.h"
#include "RacerUI/GrownUps/CloudServerCardModel.h"
#include "RacerUI/GrownUps/GrownUpsModel.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"

namespace {

using namespace RacerUI;
using RacerStorage::CloudServerRefusal;
using RacerStorage::CloudServerSettings;
using TestBuilders::uuid;
namespace Code = OrreryDevice::KeychainStatusCode;

// GoogleTest owns this environment and sets it up before any suite's SetUpTestSuite(), so it is in
// place by the time the fixture makes its server.
[[maybe_unused]] const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new TaskTesting::CoreApplication);

class CloudServerCardTest : public ::testing::Test {
protected:
    // One server serves the whole suite, so a test that changes its accounts or databases has to
    // put them back before it ends.
    static void SetUpTestSuite() {
        server_ = new RacerStorage::Testing::CloudTestServer;
        server_->addUser(user, password);
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        host.authorized = {grant};
        host.cloudServer = std::make_shared<CloudServerSettings>(defaults, "com.tindle.Sumvale.Kerbdash",
                                                                 keychain.keychainCalls());
        area.bind(&model, grant, std::nullopt);
        area.setPage("saves");
        card.setArea(&area);
    }

    static QString address() {
        // The card's status and the keyring key are compared with this exact text, so a URL that
        // ends in "/" would fail those comparisons.
        QString text = server_->url().toString();
        while (text.endsWith('/')) text.chop(1);
        return text;
    }
    void fill(const QString& at, const QString& name, const QString& secret) {
        card.setAddress(at);
        card.setUser(name);
        card.setPassword(secret);
    }
    // Presses "Connect" and waits for the check to end.
    void pressConnect() {
        // If the press starts nothing, the card is not busy and the wait ends at once, so callers
        // must check the outcome themselves. The assertion returns only from this helper: after a
        // timeout the calling test still runs on.
        card.connectServer();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !card.busy(); }, 20'000));
    }
    // True only when the address, the user and the keyring entry are all absent. Its negation is
    // weaker: a single one of the three left behind already makes it false.
    bool savedNothing() const {
        return !defaults->contains(CloudServerSettings::addressKey) && !defaults->contains(CloudServerSettings::userKey) &&
               keychain.entries[true].empty();
    }

    static inline RacerStorage::Testing::CloudTestServer* server_ = nullptr;
    static inline const QString user = QStringLiteral("family");
    // Shares the marker "7c1e" with the wrong password of the log test, so one search finds either
    // of them.
    static inline const QString password = QStringLiteral("pw-family-7c1e");

    FakeGrownUpsHost host;
    // The order of these members matters: the model is built from the host, the area is bound to
    // the model and the card is given the area. Each is destroyed before the one it depends on.
    GrownUpsModel model{host};
    AdultSettingsPresenter area;
    CloudServerCardModel card;
    RacerStorage::AdultGrant grant{uuid(77)};
    std::shared_ptr<OrreryCore::UserDefaults> defaults = std::make_shared<OrreryCore::UserDefaults>();
    // Mutable so that the const savedNothing() can index the entries as on a non-const object.
    mutable OrreryDeviceTests::FakeKeychain keychain;
};

TEST_F(CloudServerCardTest, ConnectShowsTheCheckThenTheServerAndClearsThePassword) {
    EXPECT_EQ(card.heading(), "Sync server");
    EXPECT_EQ(card.statusText(), "Not connected: racers are saved on this computer only.");
    EXPECT_TRUE(card.showsFields());
    EXPECT_FALSE(card.showsForget());
    EXPECT_FALSE(card.connectEnabled());
    card.setAddress(address());
    card.setUser(user);
    EXPECT_FALSE(card.connectEnabled());
    card.setPassword(password);
    EXPECT_TRUE(card.connectEnabled());

    card.connectServer();
    // The card is busy as soon as connectServer() returns, and the check ends only while the wait
    // below runs the event loop. The "Checking…" state therefore has to be read before that wait.
    EXPECT_TRUE(card.busy());
    EXPECT_EQ(card.statusText(), "Checking…");
    EXPECT_FALSE(card.connectEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !card.busy(); }, 20'000));

    EXPECT_EQ(card.refusalText(), "");
    EXPECT_EQ(card.statusText(), "Connected to " + address() + " as family.");
    EXPECT_EQ(card.password(), "");
    EXPECT_FALSE(card.showsFields());
    EXPECT_TRUE(card.showsForget());
    EXPECT_TRUE(card.forgetEnabled());
    EXPECT_EQ(defaults->stringValue(CloudServerSettings::userKey), "family");
    EXPECT_EQ(keychain.entries[true].size(), 1u);
}

TEST_F(CloudServerCardTest, EachRefusalIsOneSentenceAndSavesNothing) {
    QUrl tls = server_->url();
    tls.setScheme("https");
    // The same host on port 1, where nothing is expected to listen, so the attempt fails before a
    // user name or password matters.
    QUrl closed = server_->url();
    closed.setPort(1);
    struct Case {
        QString address;
        QString password;
        const char* sentence;
    };
    // Each row spoils one thing and keeps the user valid. The first address has no scheme and the
    // second names another host over plain http; both get the same sentence. The last three vary
    // the port, the scheme and the password of the working server.
    const Case cases[] = {
        {"sync.example.org", password, "Enter the full address, starting with https://."},
        {"http://sync.example.org", password, "Enter the full address, starting with https://."},
        {closed.toString(), password, "The server could not be reached. Check the address and the network."},
        {tls.toString(), password, "The server’s certificate is not trusted."},
        {address(), "wrong", "The user name or password is not right."},
    };
    for (const Case& c : cases) {
        fill(c.address, user, c.password);
        pressConnect();
        EXPECT_EQ(card.refusalText(), QString::fromUtf8(c.sentence)) << c.address.toStdString();
        EXPECT_EQ(card.statusText(), "Not connected: racers are saved on this computer only.");
        EXPECT_TRUE(card.showsFields());
        EXPECT_TRUE(savedNothing());
    }

    // The account stays and only its database goes, so the password is right and the refusal comes
    // from the later step. The database is made again straight after the press because the presses
    // below, and the other tests, need it.
    server_->deleteDatabase(user);
    fill(address(), user, password);
    pressConnect();
    server_->createDatabase(user);
    EXPECT_EQ(card.refusalText(),
              "This account has no save database on the server. Turn on per-user databases there, or ask its admin.");
    EXPECT_TRUE(savedNothing());

    for (auto [status, sentence] :
         {std::pair{Code::noKeyring, "This computer has no keyring to keep the password safe, so sync can’t be turned on."},
          std::pair{Code::lockedOrRefused, "The keyring is locked. Unlock it and try again."}}) {
        // Both ways of writing an entry fail, so the password cannot be kept whichever one is
        // used. The server accepts the account here, so savedNothing() also shows that no address
        // or user is left without its password.
        keychain.failing["update:dp"] = status;
        keychain.failing["add:dp"] = status;
        pressConnect();
        EXPECT_EQ(card.refusalText(), QString::fromUtf8(sentence));
        EXPECT_TRUE(savedNothing());
        // The fields stay as typed, to try again.
        EXPECT_EQ(card.password(), password);
    }
    keychain.failing.clear();
    // Nothing is typed again: this press succeeds with the fields left over from the refusals.
    pressConnect();
    EXPECT_EQ(card.refusalText(), "");
    EXPECT_TRUE(card.showsForget());
}

TEST_F(CloudServerCardTest, ForgetAsksFirstAndEveryPressNeedsTheGrant) {
    fill(address(), user, password);
    pressConnect();
    ASSERT_TRUE(card.showsForget());

    card.askForget();
    EXPECT_TRUE(card.confirmForget());
    card.cancelForget();
    EXPECT_FALSE(card.confirmForget());
    EXPECT_FALSE(savedNothing());

    // The visit ends while the question is open: confirming forgets nothing.
    card.askForget();
    // The grant is withdrawn after the question was opened, so this shows that it is looked at
    // when forget() is pressed and not only when the question is asked.
    host.authorized.clear();
    card.forget();
    EXPECT_FALSE(card.busy());
    EXPECT_FALSE(savedNothing());
    EXPECT_FALSE(card.forgetEnabled());
    card.askForget();
    // The question opened under the grant is closed by now as well, or this would still be true.
    EXPECT_FALSE(card.confirmForget());

    host.authorized = {grant};
    card.askForget();
    card.forget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !card.busy(); }, 10'000));
    EXPECT_TRUE(savedNothing());
    EXPECT_EQ(card.statusText(), "Not connected: racers are saved on this computer only.");
    EXPECT_TRUE(card.showsFields());

    // Without the grant "Connect" starts nothing.
    host.authorized.clear();
    fill(address(), user, password);
    EXPECT_FALSE(card.connectEnabled());
    // All three fields are filled, so only the missing grant disables the button. The direct call
    // shows that the press itself refuses too, not just the button's state.
    card.connectServer();
    EXPECT_FALSE(card.busy());
    EXPECT_TRUE(savedNothing());
}

TEST_F(CloudServerCardTest, ThePasswordIsInNoLogAndNoText) {
    // Made before the first press, so the search at the end covers a keyring refusal, a wrong
    // password and a successful connect.
    OrreryDeviceTests::LogCapture log;
    keychain.failing["update:dp"] = Code::lockedOrRefused;
    keychain.failing["add:dp"] = Code::lockedOrRefused;
    fill(address(), user, password);
    pressConnect();
    keychain.failing.clear();
    fill(address(), user, "wrong-7c1e");
    pressConnect();
    fill(address(), user, password);
    pressConnect();
    ASSERT_TRUE(card.showsForget());
    for (const QString& text : {card.statusText(), card.refusalText()}) EXPECT_FALSE(text.contains("7c1e"));
    EXPECT_EQ(log.all().find("7c1e"), std::string::npos) << log.all();
}

// The settings file's place taken by a folder, which no rename replaces (for root too), while
// the file itself waits beside it: a connect or a forget that cannot be written says so, and
// leaves the settings, the keyring and the card as they were.
TEST_F(CloudServerCardTest, SettingsThatCannotBeWrittenConnectNothingAndForgetNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path path = std::filesystem::path(folder.path().toStdString()) / "UserDefaults.json";
    const std::filesystem::path aside = path.parent_path() / "aside.json";
    const auto block = [&] {
        if (std::filesystem::exists(path)) std::filesystem::rename(path, aside);
        std::filesystem::create_directory(path);
    };
    // Undoes block(). The remove takes only an empty folder and throws on a full one. After the
    // first block() there is no file set aside, so the path is simply free again; after the
    // second, the saved file returns.
    const auto unblock = [&] {
        std::filesystem::remove(path);
        if (std::filesystem::exists(aside)) std::filesystem::rename(aside, path);
    };
    const auto onDisk = std::make_shared<OrreryCore::UserDefaults>(path);
    // Takes the place of the settings from SetUp() after the card was given its area; the card's
    // presses below reach these. The keyring is the same one, so the entries are still counted
    // there.
    host.cloudServer =
        std::make_shared<CloudServerSettings>(onDisk, "com.tindle.Sumvale.Kerbdash", keychain.keychainCalls());
    int changes = 0;
    QObject::connect(host.cloudServer.get(), &CloudServerSettings::changed, [&] { ++changes; });
    const QString notSaved =
        "The settings could not be saved on this computer. Check that the disk has free space and try again.";
    const QString connected = "Connected to " + address() + " as family.";
    const std::string item = "com.tindle.Sumvale.Kerbdash/" +
                             CloudServerSettings::keychainKey({address().toStdString(), user.toStdString()});
    const QByteArray secret = password.toUtf8();
    const OrreryDevice::KeychainBytes kept(secret.constData(), static_cast<std::size_t>(secret.size()));

    block();
    fill(address(), user, password);
    pressConnect();
    EXPECT_EQ(card.refusalText(), notSaved);
    EXPECT_EQ(card.statusText(), "Not connected: racers are saved on this computer only.");
    EXPECT_TRUE(card.showsFields());
    EXPECT_EQ(card.password(), password);  // as typed, to try again
    // Asks the object in memory, not the file: a failed write must not leave the new values there
    // either.
    EXPECT_FALSE(onDisk->contains(CloudServerSettings::addressKey) || onDisk->contains(CloudServerSettings::userKey));
    EXPECT_TRUE(keychain.entries[true].empty());
    EXPECT_EQ(changes, 0);

    unblock();
    pressConnect();
    EXPECT_EQ(card.refusalText(), "");
    EXPECT_EQ(card.statusText(), connected);
    // A fresh object reads the file itself, so this proves the write and not just what onDisk
    // holds in memory.
    EXPECT_EQ(OrreryCore::UserDefaults(path).stringValue(CloudServerSettings::userKey), "family");
    EXPECT_EQ(changes, 1);

    // Another spelling of the same server is another entry: one that cannot be written keeps
    // the saved server and its password, and leaves no password of its own.
    block();
    QString other = address();
    other.replace("127.0.0.1", "localhost");
    ASSERT_NE(other, address());
    // Goes to the settings directly, since a connected card shows no fields. A result other than
    // nullopt is a refusal.
    EXPECT_NE(TaskTesting::await(host.cloudServer->connect(other, user, password)), std::nullopt);
    EXPECT_EQ(card.statusText(), connected);
    ASSERT_EQ(keychain.entries[true].size(), 1u);
    EXPECT_EQ(keychain.entries[true].begin()->first, item);

    // A forget that cannot be written keeps the server and its password.
    card.askForget();
    card.forget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !card.busy(); }, 10'000));
    EXPECT_EQ(card.refusalText(), notSaved);
    EXPECT_EQ(card.statusText(), connected);
    EXPECT_TRUE(card.showsForget());
    // Counted before it is indexed, since indexing a map with a missing key would add an empty
    // entry.
    ASSERT_EQ(keychain.entries[true].count(item), 1u);
    EXPECT_EQ(keychain.entries[true][item].value, kept);
    // Still 1, from the one successful connect: neither the refused second address nor the failed
    // forget announced a change. The forget that succeeds below makes it 2.
    EXPECT_EQ(changes, 1);

    unblock();
    EXPECT_EQ(OrreryCore::UserDefaults(path).stringValue(CloudServerSettings::userKey), "family");
    card.askForget();
    card.forget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !card.busy(); }, 10'000));
    EXPECT_EQ(card.refusalText(), "");
    EXPECT_EQ(card.statusText(), "Not connected: racers are saved on this computer only.");
    EXPECT_TRUE(keychain.entries[true].empty());
    EXPECT_FALSE(OrreryCore::UserDefaults(path).contains(CloudServerSettings::userKey));
    EXPECT_EQ(changes, 2);
}

}  // namespace
