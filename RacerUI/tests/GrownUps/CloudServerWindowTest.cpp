// The family's sync server through the whole game window, end to end: the game launched as main
// launches it, offscreen, over data and configuration folders of its own, the tests' private
// keyring (a real Secret Service) and the sync test server behind a fault proxy on loopback.
// A grown-up reaches the "Sync server" card behind the grown-up question, meets each refusal
// the server and the address can give (nothing is kept), connects by the keyboard (the racer
// made before goes up to the server), forgets the server after its question (sync goes off,
// the racer stays), and meets the keyring locked and then gone.
//
// With RACER_GROWNUPS_PICTURES set to a folder, the card is saved there in each state.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include "OrreryCore/UserDefaults.h"
#include "OrreryDevice/CredentialWork.h"
#include "OrreryDevice/SecretServiceKeychain.h"
#include "RacerStorage/CloudTransport/CloudServerSettings.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerStorage/TestSupport/CloudFaultProxy.h"
#include "RacerStorage/TestSupport/CloudTestServer.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/GrownUpQuestion.h"
#include "RacerUI/tests/Support/RacerPreparer.h"

#include "OrreryDevice/tests/PrivateSecretService.h"

#include <QtQml/qqmlextensionplugin.h>

#include <functional>

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::TestSupport;
using RacerStorage::Testing::CloudFault;

[[maybe_unused]] const auto* const kGame = addGameWindowApplication({.name = "cloud-server-window-tests"});

// The keyring of the tests, made once the application and its folders exist and before anything
// talks to the session bus.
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

const PictureFolder pictures{"RACER_GROWNUPS_PICTURES"};

template <class Done>
::testing::AssertionResult waitUntil(Done done, const char* what) {
    if (QTest::qWaitFor([&] { return done(); }, 30'000)) {
        settle();
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "still waiting for " << what;
}

// Clicks a field of the card, clears it and types into it on the keyboard, as a grown-up does.
void typeInto(QQuickWindow* window, const char* field, const QString& text) {
    QQuickItem* item = visibleItem(window, field);
    ASSERT_NE(item, nullptr) << field;
    ASSERT_TRUE(click(window, field)) << field;
    QTest::keySequence(window, QKeySequence::SelectAll);
    key(window, Qt::Key_Backspace);
    for (const QChar character : text) QTest::keyClick(window, character.toLatin1());
    settle();
    ASSERT_EQ(item->property("text").toString(), text) << field;
}

void fill(QQuickWindow* window, const QString& address, const QString& user, const QString& password) {
    typeInto(window, "settings.syncServer.address", address);
    EXPECT_TRUE(readableSelection(window, "settings.syncServer.address"));
    typeInto(window, "settings.syncServer.user", user);
    typeInto(window, "settings.syncServer.password", password);
}

bool keptNothing() {
    const auto defaults = OrreryCore::UserDefaults::standard();
    return !defaults->contains(RacerStorage::CloudServerSettings::addressKey) &&
           !defaults->contains(RacerStorage::CloudServerSettings::userKey);
}

TEST(CloudServerWindow, AGrownUpConnectsTheGameToTheFamilysServerAndForgetsIt) {
    RacerStorage::Testing::CloudTestServer server;
    server.addUser("family", "pw-family");
    RacerStorage::Testing::CloudFaultProxy proxy(server.url());
    QString address = proxy.url().toString();
    while (address.endsWith('/')) address.chop(1);

    GameLaunch launch;
    QQuickWindow* window = launch.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *launch.root();
    RacerShellModel& model = root.model();
    root.setScenePhase(ScenePhase::active);
    settle();
    ASSERT_EQ(model.loadState(), RacerShellModel::LoadState::ready());
    const auto sync = model.sync();
    ASSERT_TRUE(sync && sync->accountProvider());
    const RavuzUzov::Uuid mia = RacerPreparer(*model.session(), *model.content())
                                    .createPrepared(model.access(), {0, 0, false, "balanced", false}, "Mia");
    model.access().revokeAll();
    model.loadDurableState();
    if (visibleItem(window, "intro.continue")) {
        ASSERT_TRUE(press(window, "intro.continue"));
    }

    // --- Behind the grown-up question, first on the saved-data page. -----------------------------
    ASSERT_TRUE(press(window, "shell.adult"));
    ASSERT_TRUE(answerQuestion(window, root));
    ASSERT_TRUE(press(window, "settings.open.saves"));
    EXPECT_EQ(textOf(window, "settings.syncServer"), "Sync server");
    EXPECT_EQ(textOf(window, "settings.syncServer.status"), "Not connected: racers are saved on this computer only.");
    EXPECT_NE(visibleTextItem(window, "Racers stay on this computer until you connect your own sync server. Connect the "
                                      "same server and account on each family computer to share racers."),
              nullptr);
    EXPECT_EQ(visibleItem(window, "settings.syncServer.forget"), nullptr);
    EXPECT_FALSE(visibleItem(window, "settings.syncServer.connect")->isEnabled());
    EXPECT_EQ(proxy.requests(), 0);
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        EXPECT_TRUE(withinWidth(window, "settings.cloudServerCard"));
        pictures(window, QStringLiteral("sync-server-not-connected-%1x%2").arg(size.width()).arg(size.height()));
    }
    window->resize(800, 600);

    // --- Each refusal: one sentence, and nothing kept. -----------------------------------------------
    QUrl tls = server.url();
    tls.setScheme("https");
    QUrl closed = server.url();
    closed.setPort(1);
    struct Refusal {
        const char* picture;
        QString address;
        QString password;
        const char* sentence;
    };
    const Refusal refusals[] = {
        {"address", "sync.example.org", "pw-family", "Enter the full address, starting with https://."},
        {"unreachable", closed.toString(), "pw-family", "The server could not be reached. Check the address and the network."},
        {"certificate", tls.toString(), "pw-family", "The server’s certificate is not trusted."},
        {"credentials", address, "not-it", "The user name or password is not right."},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.picture);
        fill(window, refusal.address, "family", refusal.password);
        ASSERT_TRUE(press(window, "settings.syncServer.connect"));
        ASSERT_TRUE(waitUntil([&] { return textOf(window, "settings.syncServer.refusal") == QString::fromUtf8(refusal.sentence); },
                              refusal.sentence));
        EXPECT_EQ(textOf(window, "settings.syncServer.status"), "Not connected: racers are saved on this computer only.");
        EXPECT_TRUE(keptNothing());
        EXPECT_TRUE(withinWidth(window, "settings.syncServer.refusal"));
        // The whole card in view, its refusal included.
        window->resize(1920, 1080);
        pictures(window, QStringLiteral("sync-server-refused-%1").arg(refusal.picture));
        window->resize(800, 600);
    }
    // By the keys: Connect is disabled while the server is asked, which takes the focus off it;
    // the refusal gives the keys back to it, ring and all, with its sentence in view.
    fill(window, closed.toString(), "family", "pw-family");
    ASSERT_TRUE(tabTo(window, "settings.syncServer.connect"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return textOf(window, "settings.syncServer.refusal").startsWith("The server could not be reached"); },
                          "the refusal"));
    settle();
    EXPECT_TRUE(keysOn(window, "settings.syncServer.connect"));
    EXPECT_TRUE(standsInView(window, visibleItem(window, "settings.syncServer.connect")));
    EXPECT_TRUE(standsInView(window, visibleItem(window, "settings.syncServer.refusal")));
    server.deleteDatabase("family");
    fill(window, address, "family", "pw-family");
    ASSERT_TRUE(press(window, "settings.syncServer.connect"));
    ASSERT_TRUE(waitUntil([&] { return textOf(window, "settings.syncServer.refusal").startsWith("This account has no save database"); },
                          "the missing database"));
    EXPECT_TRUE(keptNothing());
    window->resize(1920, 1080);
    pictures(window, QStringLiteral("sync-server-refused-database"));
    window->resize(800, 600);
    server.createDatabase("family");

    // --- Connecting by the keyboard: "Checking…" while the server is asked, then connected. -------
    CloudFault hold;
    hold.kind = CloudFault::Kind::hold;
    hold.pathContains = QStringLiteral("_session");
    proxy.failNext(hold);
    typeInto(window, "settings.syncServer.password", "pw-family");
    key(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return textOf(window, "settings.syncServer.status") == "Checking…"; }, "the check"));
    EXPECT_FALSE(visibleItem(window, "settings.syncServer.connect")->isEnabled());
    // The field the keys were in rests while the server is asked; the page stays where it was.
    EXPECT_TRUE(standsInView(window, visibleItem(window, "settings.syncServer.status")));
    pictures(window, QStringLiteral("sync-server-checking"));
    proxy.release();
    const QString connected = "Connected to " + address + " as family.";
    ASSERT_TRUE(waitUntil([&] { return textOf(window, "settings.syncServer.status") == connected; }, "the connection"));
    EXPECT_EQ(textOf(window, "settings.syncServer.refusal"), "<settings.syncServer.refusal not on screen>");
    EXPECT_EQ(visibleItem(window, "settings.syncServer.password"), nullptr);
    EXPECT_FALSE(keptNothing());
    // The keys go on from the field that went to the card's control now on show.
    EXPECT_TRUE(keysOn(window, "settings.syncServer.forget"));
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        EXPECT_TRUE(withinWidth(window, "settings.cloudServerCard"));
        pictures(window, QStringLiteral("sync-server-connected-%1x%2").arg(size.width()).arg(size.height()));
    }
    window->resize(800, 600);

    // The game follows: the racer made before goes up into the family's account.
    ASSERT_TRUE(waitUntil([&] { return sync->currentAccount().has_value(); }, "the account's store"));
    ASSERT_TRUE(waitUntil([&] {
        return std::holds_alternative<RacerStorage::RacerSyncStatusCase::UpToDate>(model.sync()->status());
    }, "the first upload"));
    RacerStorage::CloudDatabase family(server.account("family", "pw-family"));
    const auto uploaded = RacerStorage::Testing::await(family.changes("0", 100));
    EXPECT_GE(uploaded.changes.size(), 2u);
    ASSERT_TRUE(model.store());
    EXPECT_TRUE(model.store()->index().heads.contains(mia));

    // --- Forgetting asks first; sync goes off and the racer stays. -------------------------------
    ASSERT_TRUE(press(window, "settings.syncServer.forget"));
    EXPECT_EQ(textOf(window, "settings.syncServer.forgetQuestion.title"), "Forget this server?");
    pictures(window, QStringLiteral("sync-server-forget-question"));
    ASSERT_TRUE(press(window, "settings.syncServer.cancelForget"));
    EXPECT_EQ(textOf(window, "settings.syncServer.status"), connected);
    // Forgotten by the keys: they go on to the address, in view, as the fields come back.
    ASSERT_TRUE(tabTo(window, "settings.syncServer.forget"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(tabTo(window, "settings.syncServer.confirmForget"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] {
        return textOf(window, "settings.syncServer.status") == "Not connected: racers are saved on this computer only.";
    }, "the forgotten server"));
    settle();
    ASSERT_NE(window->activeFocusItem(), nullptr);
    EXPECT_EQ(window->activeFocusItem()->objectName(), "settings.syncServer.address");
    EXPECT_TRUE(standsInView(window, visibleItem(window, "settings.syncServer.address")));
    EXPECT_TRUE(keptNothing());
    ASSERT_TRUE(waitUntil([&] {
        const auto* off = std::get_if<RacerStorage::RacerSyncStatusCase::Off>(&model.sync()->status());
        return off && off->reason == RacerStorage::RacerSyncOffReason::noAccount;
    }, "sync to go off"));
    EXPECT_TRUE(model.store()->index().heads.contains(mia));
    const int before = proxy.requests();
    settle();
    EXPECT_EQ(proxy.requests(), before);
    // Forgetting the server moves no saves: the notice that Mia's profile went up to the server,
    // still true of the copy kept there, stays until a grown-up dismisses it.
    ASSERT_TRUE(scrollTo(window, "sync.notice.ok"));
    pictures(window, QStringLiteral("sync-server-forgotten"));
    ASSERT_TRUE(press(window, "sync.notice.ok"));
    EXPECT_EQ(visibleItem(window, "sync.notice.ok"), nullptr);

    // --- The keyring refusing the password, locked and then gone: nothing kept either. ------------
    struct KeyringRefusal {
        const char* picture;
        std::function<bool()> make;
        const char* sentence;
    };
    const KeyringRefusal keyringRefusals[] = {
        {"keyring-locked", [] { return Keyring::service->lock(); }, "The keyring is locked. Unlock it and try again."},
        {"no-keyring", [] { return Keyring::service->stopKeyring(); },
         "This computer has no keyring to keep the password safe, so sync can’t be turned on."},
    };
    for (const KeyringRefusal& refusal : keyringRefusals) {
        SCOPED_TRACE(refusal.picture);
        ASSERT_TRUE(refusal.make());
        fill(window, address, "family", "pw-family");
        ASSERT_TRUE(press(window, "settings.syncServer.connect"));
        ASSERT_TRUE(waitUntil([&] { return textOf(window, "settings.syncServer.refusal") == QString::fromUtf8(refusal.sentence); },
                              refusal.sentence));
        EXPECT_EQ(textOf(window, "settings.syncServer.status"), "Not connected: racers are saved on this computer only.");
        EXPECT_TRUE(keptNothing());
        EXPECT_TRUE(withinWidth(window, "settings.syncServer.refusal"));
        window->resize(1920, 1080);
        pictures(window, QStringLiteral("sync-server-refused-%1").arg(refusal.picture));
        window->resize(800, 600);
    }

    model.shutdown();
}

}  // namespace
