// The grown-up's account through the whole game window, end to end: the game launched as main
// launches it, offscreen, over a store in a temporary folder, with the real account model
// behind the account card, the tests' private keyring, the back end's stand-in on loopback and
// a URL handler standing for the system browser, whose way back is a real second launch of
// the game handing the sign-in's address to this one over the single-instance channel.
//
// - A signed-in account kept in the keyring is restored at launch and shows on the card;
//   offline, the card says so and nothing is sent; back online, one check-in goes at once; a
//   check-in answered "expired" leaves the account stored without its session and the card
//   offers to sign in again.
// - A grown-up signs in from the card (past the grown-up question) and out again; a
//   completion the stand-in fails (503, garbage, a dropped connection, an answer slower than
//   the time-out) ends in a clear sentence on the card and leaves the keyring and the racer as
//   they were; a browser that never comes back is ended with the card's "Cancel".
//
// With RACER_GROWNUPS_PICTURES set to a folder, the window is saved there at some stages.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include "OrreryAccount/AccountModel.h"
#include "OrreryAccount/AccountStore.h"
#include "OrreryAccount/BrowserSession.h"
#include "OrreryDevice/CredentialWork.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/tests/ClientTestSupport.h"
#include "RacerUI/AppServices/AccountModelSeam.h"
#include "RacerUI/AppServices/SingleInstance.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Shell/RacerShellStartup.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/GrownUpQuestion.h"
#include "RacerUI/tests/Support/RacerPreparer.h"

#include "OrreryDevice/tests/PrivateSecretService.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrlQuery>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::TestSupport;
using OrreryAccount::AccountModel;
using OrreryCore::StoredAccount;
using OrreryStandIn::Fault;
using TaskTesting::await;

[[maybe_unused]] const auto* const kGame = addGameWindowApplication({.name = "account-window-tests"});

// The keyring of the tests, made once the application and its folders exist and before anything
// talks to the session bus.
class Keyring : public ::testing::Environment {
public:
    void SetUp() override { service = new OrreryDeviceTests::PrivateSecretService; }
    void TearDown() override { delete service; }
    static inline OrreryDeviceTests::PrivateSecretService* service = nullptr;
};
[[maybe_unused]] const auto* const kKeyring = ::testing::AddGlobalTestEnvironment(new Keyring);

constexpr const char* keyringService = "Racer.windowTest.account";
constexpr const char* callbackScheme = "com.tindle.sumvale.kerbdash.auth";

void keep(std::optional<StoredAccount> account) {
    await(OrreryDevice::CredentialWork::shared().perform(
        [account] { OrreryAccount::KeychainAccountStore(keyringService, "Account").save(account); }));
}

std::optional<StoredAccount> kept() {
    return await(OrreryDevice::CredentialWork::shared().perform(
        [] { return OrreryAccount::KeychainAccountStore(keyringService, "Account").load(); }));
}

// The network as the test says: nothing until it first reports.
class TestMonitor final : public OrreryDevice::PathMonitor {
public:
    void start(std::function<void(bool)> onUpdate) override { report_ = std::move(onUpdate); }
    void cancel() override { report_ = nullptr; }
    void report(bool usable) {
        if (report_) report_(usable);
        settle();
    }

private:
    std::function<void(bool)> report_;
};

// Waits, letting the window and the processes around it run, until `done` holds.
template <class Done>
::testing::AssertionResult waitUntil(Done done, const char* what) {
    if (QTest::qWaitFor([&] { return done(); }, 30'000)) {
        settle();
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "still waiting for " << what;
}

// The system browser and the sign-in page: it opens the address and, unless told to stay, leads
// back by starting the game again with the callback address, as the desktop does for the
// scheme the game's entry claims. The launch hands the address to this game and ends.
class Browser : public QObject {
    Q_OBJECT
public:
    explicit Browser(OrreryStandIn::OrreryStandIn& standIn) : standIn_(standIn) {
        QDesktopServices::setUrlHandler("https", this, "open");
    }
    ~Browser() override { QDesktopServices::unsetUrlHandler("https"); }

    bool returns = true;
    std::function<void()> onOpen;  // before the way back
    int opened = 0;
    int launchesEnded = 0;
    std::vector<int> exitCodes;

public slots:
    void open(const QUrl& url) {
        ++opened;
        if (onOpen) onOpen();
        if (!returns) return;
        const std::string state = QUrlQuery(url).queryItemValue("state", QUrl::FullyDecoded).toStdString();
        const std::string address =
            std::string(callbackScheme) + "://callback?state=" + state + "&ticket=" + standIn_.ticketFor(state).value_or("");
        auto* launch = new QProcess(this);
        connect(launch, &QProcess::finished, this, [this, launch](int code) {
            exitCodes.push_back(code);
            ++launchesEnded;
            launch->deleteLater();
        });
        launch->start(QStringLiteral(KERBDASH_FOLDER "/Kerbdash"), {QString::fromStdString(address)});
    }

private:
    OrreryStandIn::OrreryStandIn& standIn_;
};

// The account of a game window: the stand-in, the network, the real model over the keyring,
// behind the shell's account seam, and this process as the running game that later launches
// reach.
struct WindowAccount {
    // A slowed answer sends its head, then waits a second before each half of its body.
    static OrreryStandIn::Options slowAnswers() {
        OrreryStandIn::Options options;
        options.trickleInterval = std::chrono::milliseconds(1000);
        options.tricklePieces = 2;
        return options;
    }

    OrreryStandIn::OrreryStandIn standIn{slowAnswers()};
    // Time-outs as the client asks, unless a test cuts them short.
    std::shared_ptr<OrreryTransportTests::ShortTimeouts> transport =
        std::make_shared<OrreryTransportTests::ShortTimeouts>(1000.0);
    std::shared_ptr<TestMonitor> monitor = std::make_shared<TestMonitor>();
    std::shared_ptr<OrreryDevice::NetworkConnectivity> connectivity =
        std::make_shared<OrreryDevice::NetworkConnectivity>([this] { return monitor; });
    std::shared_ptr<AccountModel> model;
    std::shared_ptr<AccountModelSeam> seam;
    SingleInstance game{SingleInstance::socketPath(RavuzUzov::RacerTheme::street)};
    Browser browser{standIn};

    // The client of the model, online while the network says so; with `alwaysOnline`, one for
    // preparing the service before the game starts.
    OrreryTransport::OrreryClient client(bool alwaysOnline = false) {
        return OrreryTransport::OrreryClient(OrreryTransportTests::configurationFor(standIn.baseAddress()),
                                             OrreryTransportTests::testIdentity(), transport,
                                             [alwaysOnline, weak = std::weak_ptr(connectivity)] {
                                                 const auto online = weak.lock();
                                                 return alwaysOnline || (online && online->isOnline());
                                             });
    }

    // The model as the game builds it: restored from the keyring on the credentials thread.
    // Its loop never wakes on its own: only the network's return and the check-ins the game
    // asks for reach the stand-in.
    void build() {
        AccountModel::Parameters parameters{client(),
                                            std::make_shared<OrreryAccount::KeychainAccountStore>(keyringService, "Account"),
                                            OrreryCore::UserDefaults::standard(),
                                            AccountModel::Storage("Racer.windowTest"),
                                            OrreryCore::DeviceDescription{"DEVICEID-0123456789", "Linux", "Debian 12", "en_US"},
                                            connectivity,
                                            "Sumvale",
                                            {},
                                            {},
                                            true,
                                            {},
                                            {}};
        model = await(AccountModel::createRestoringAsync(std::move(parameters)));
        model->setLoopSleep([](std::chrono::seconds, std::stop_token stop) -> QCoro::Task<> {
            auto woken = std::make_shared<OrreryAccount::SharedCompletion>();
            std::stop_callback onStop(stop, [woken] { woken->finish(false); });
            co_await *woken;
            throw OrreryTransport::CancellationError{};
        });
        seam = std::make_shared<AccountModelSeam>(model);
        ASSERT_EQ(game.start({}), SingleInstance::Start::primary) << game.errorString().toStdString();
        QObject::connect(&game, &SingleInstance::callbackReceived,
                         [](const QString& address) { OrreryAccount::BrowserCallbacks::shared().deliver(address); });
    }

    // What the stand-in was asked, as "METHOD path" below the project's version.
    std::vector<std::string> seen() const {
        std::vector<std::string> paths;
        for (const auto& request : standIn.requests()) paths.push_back(request.method + " " + request.path.substr(12));
        return paths;
    }
    std::size_t count(const std::string& request) const {
        const auto paths = seen();
        return static_cast<std::size_t>(std::count(paths.begin(), paths.end(), request));
    }
};

// The launched game with this account behind its account hook; the intro passed.
struct Launched {
    GameLaunch launch;
    QQuickWindow* window = nullptr;
    RootController* root = nullptr;
    RacerShellModel* model = nullptr;

    Launched(RavuzUzov::RacerTheme theme, const std::shared_ptr<AccountModelSeam>& seam) {
        RacerShellStartup::of(RacerShellModel::forTheme(theme), [weak = std::weak_ptr<RacerAccount>(seam)] {
            return RacerAccountWiring{weak.lock(), nullptr};
        });
        window = launch.launch(theme);
        if (!window) return;
        root = launch.root();
        model = &root->model();
        root->setScenePhase(ScenePhase::active);
        settle();
        if (visibleItem(window, "intro.continue")) press(window, "intro.continue");
    }
};

// Through the grown-up question to the account page: by presses, or by the keyboard alone.
void openAccountPage(QQuickWindow* window, RootController& root, bool byKeys) {
    ASSERT_TRUE(press(window, "shell.adult"));
    ASSERT_TRUE(answerQuestion(window, root, byKeys ? Answering::byKeys : Answering::byPress));
    if (byKeys) {
        ASSERT_TRUE(tabTo(window, "settings.open.account"));
        key(window, Qt::Key_Return);
    } else {
        ASSERT_TRUE(press(window, "settings.open.account"));
    }
    ASSERT_NE(visibleItem(window, "settings.account"), nullptr);
}

// Every visible text under the named item, in tree order.
QStringList textsUnder(QQuickWindow* window, const char* name) {
    QStringList texts;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible()) return;
        const QVariant text = item->property("text");
        if (text.isValid() && !text.toString().isEmpty()) texts << text.toString();
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    if (QQuickItem* item = visibleItem(window, name)) walk(item);
    return texts;
}

const PictureFolder pictures{"RACER_GROWNUPS_PICTURES"};

TEST(AccountWindow, TheKeptAccountIsRestoredChecksInWhenOnlineAndShowsItsExpiry) {
    WindowAccount account;
    // A session the service gave earlier, kept in the keyring.
    const std::string token(43, 'r');
    const auto summary = await(account.client(true).signIn("identity-ann", "nonce", token, "DEVICEID-0123456789", "Ann",
                                                       std::nullopt, {}));
    const StoredAccount ann{summary.accountID, token, "apple.ann", "ann@example.com", "Ann"};
    keep(ann);
    account.standIn.clearRequests();
    ASSERT_NO_FATAL_FAILURE(account.build());
    ASSERT_EQ(account.model->account(), ann);

    Launched game(RavuzUzov::RacerTheme::space, account.seam);
    ASSERT_NE(game.window, nullptr);
    QQuickWindow* window = game.window;
    ASSERT_EQ(game.model->account(), account.seam);
    openAccountPage(window, *game.root, true);

    // Restored and shown; the network has not reported yet: offline, and nothing was sent.
    EXPECT_EQ(textOf(window, "account.title"), "Sumvale access");
    EXPECT_NE(visibleItem(window, "account.signOut"), nullptr);
    EXPECT_EQ(visibleItem(window, "account.signIn"), nullptr);
    EXPECT_EQ(textOf(window, "account.offline"), "Connect to the internet to sign in.");
    EXPECT_TRUE(account.standIn.requests().empty());
    pictures(window, "account-restored-offline");

    // Online: one check-in at once, with the kept session.
    account.monitor->report(true);
    ASSERT_TRUE(waitUntil([&] { return account.count("POST devices/check-in") == 1 && !account.model->isCheckInRunning(); },
                          "the first check-in"));
    EXPECT_EQ(account.standIn.requests().at(0).header("Authorization"), "Bearer " + token);
    EXPECT_EQ(visibleItem(window, "account.offline"), nullptr);
    EXPECT_TRUE(account.model->isSignedIn());
    EXPECT_EQ(account.seen(), std::vector<std::string>{"POST devices/check-in"});

    // Offline again while the service ends the session; back online, the check-in hears it.
    account.monitor->report(false);
    EXPECT_EQ(textOf(window, "account.offline"), "Connect to the internet to sign in.");
    account.standIn.expireSession(token);
    account.monitor->report(true);
    ASSERT_TRUE(waitUntil([&] { return account.model->isSessionExpired(); }, "the expiry"));
    EXPECT_EQ(account.count("POST devices/check-in"), 2u);
    EXPECT_EQ(visibleItem(window, "account.title"), nullptr);
    EXPECT_EQ(visibleItem(window, "account.signOut"), nullptr);
    ASSERT_NE(visibleItem(window, "account.signIn"), nullptr);
    EXPECT_TRUE(visibleItem(window, "account.signIn")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return kept() && kept()->token.empty(); }, "the expiry kept"));
    EXPECT_EQ(kept()->accountID, ann.accountID);
    pictures(window, "account-expired");

    game.model->shutdown();
    game.model->setAccount(nullptr);
}

TEST(AccountWindow, AGrownUpSignsInAndOutAndEveryFailedSignInEndsInASentence) {
    WindowAccount account;
    keep(std::nullopt);
    ASSERT_NO_FATAL_FAILURE(account.build());
    Launched game(RavuzUzov::RacerTheme::street, account.seam);
    ASSERT_NE(game.window, nullptr);
    QQuickWindow* window = game.window;
    RacerShellModel& model = *game.model;
    account.monitor->report(true);
    ASSERT_TRUE(waitUntil([&] { return account.count("POST devices/check-in") == 1 && !account.model->isCheckInRunning(); },
                          "the first check-in"));
    ASSERT_TRUE(account.model->serviceStatus());

    const RavuzUzov::Uuid mia = RacerPreparer(*model.session(), *model.content())
                                    .createPrepared(model.access(), {0, 0, false, "balanced", false}, "Mia");
    model.access().revokeAll();
    model.loadDurableState();
    settle();
    const RacerStorage::ProfileState before = model.store()->liveState(mia);

    // --- Signing in, by the keyboard: the browser comes back through a second launch. ------------
    openAccountPage(window, *game.root, false);
    ASSERT_TRUE(tabTo(window, "account.signIn"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return account.model->isSignedIn() && account.browser.launchesEnded == 1; },
                          "the sign-in"));
    ASSERT_TRUE(waitUntil([&] { return account.count("POST devices/check-in") == 2; }, "the check-in after it"));
    EXPECT_EQ(account.browser.exitCodes, std::vector<int>{0});
    const auto signedIn = account.model->account();
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(kept(), signedIn);
    EXPECT_EQ(account.seen(), (std::vector<std::string>{"POST devices/check-in", "POST auth/apple/start",
                                                        "POST auth/apple/complete", "POST devices/check-in"}));
    EXPECT_EQ(textOf(window, "account.title"), "Sumvale access");
    EXPECT_EQ(visibleItem(window, "account.signIn"), nullptr);
    EXPECT_EQ(visibleItem(window, "account.notice"), nullptr);
    // "Sign in" went with the keys on it; "Sign out" has them now, ring and all.
    EXPECT_TRUE(keysOn(window, "account.signOut"));
    pictures(window, "account-signed-in-for-real");

    // --- Signing out after the question: the keyring is empty and the service heard of it. -------
    ASSERT_TRUE(press(window, "account.signOut"));
    ASSERT_TRUE(press(window, "account.confirmSignOut"));
    ASSERT_TRUE(waitUntil([&] { return !account.model->account() && account.count("DELETE account/session") == 1; },
                          "the sign-out"));
    EXPECT_EQ(kept(), std::nullopt);
    EXPECT_EQ(account.standIn.requests().back().header("Authorization"), "Bearer " + signedIn->token);
    ASSERT_NE(visibleItem(window, "account.signIn"), nullptr);

    // --- The service fails the completion: each time a sentence, and nothing kept. ----------------
    const std::string generic = "Apple sign-in could not be completed. Try again.";
    struct Row {
        const char* name;
        Fault fault;
        double timeout;  // the longest wait without progress
        std::string sentence;
    };
    const std::vector<Row> rows{
        {"503", Fault::unavailable, 1000.0, generic},
        {"garbage", Fault::garbage, 1000.0, generic},
        {"a dropped connection", Fault::drop, 1000.0, generic},
        {"a body slower than the time-out", Fault::trickle, 0.3,
         "The service cannot be reached. You can continue offline."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        account.standIn.clearRequests();
        const int launches = account.browser.launchesEnded;
        // Once the service has started the sign-in: the completion's fault and time-out.
        account.browser.onOpen = [&] {
            account.transport->cap = row.timeout;
            account.standIn.scriptFault(row.fault);
        };
        ASSERT_TRUE(press(window, "account.signIn"));
        ASSERT_TRUE(waitUntil([&] {
            return account.model->activity() == AccountModel::Activity::idle && account.model->hasNotice() &&
                   account.browser.launchesEnded == launches + 1;
        }, "the failed sign-in"));
        account.transport->cap = 1000.0;
        const QStringList notice = textsUnder(window, "account.notice");
        EXPECT_TRUE(notice.contains("Sign In Failed")) << notice.join(" | ").toStdString();
        EXPECT_TRUE(notice.contains(QString::fromStdString(row.sentence))) << notice.join(" | ").toStdString();
        EXPECT_GE(account.count("POST auth/apple/complete"), 1u);
        EXPECT_EQ(kept(), std::nullopt);
        EXPECT_EQ(account.model->account(), std::nullopt);
        EXPECT_TRUE(model.store()->liveState(mia) == before);
        window->resize(800, 600);
        EXPECT_TRUE(withinWidth(window, "account.notice"));
        if (row.fault == Fault::trickle) pictures(window, "account-sign-in-failed");
        window->resize(900, 650);
        ASSERT_TRUE(press(window, "account.noticeOK"));
        EXPECT_EQ(visibleItem(window, "account.notice"), nullptr);
    }
    account.browser.onOpen = nullptr;

    // --- A browser that never comes back: "Cancel" beside the running sign-in ends it. ------------
    account.browser.returns = false;
    const int opened = account.browser.opened;
    ASSERT_TRUE(press(window, "account.signIn"));
    ASSERT_TRUE(waitUntil([&] { return account.browser.opened == opened + 1; }, "the browser"));
    EXPECT_EQ(account.model->activity(), AccountModel::Activity::signingIn);
    EXPECT_TRUE(textsUnder(window, "account.busy").contains(QString::fromUtf8("Signing in…")));
    EXPECT_FALSE(visibleItem(window, "account.signIn")->isEnabled());
    // After the failed sign-ins above hid and showed the line again, its words still end before "Cancel".
    const QQuickItem* words = visibleTextItem(window, QString::fromUtf8("Signing in…"));
    ASSERT_NE(words, nullptr);
    EXPECT_LE(words->mapToScene(QPointF(words->implicitWidth(), 0)).x(),
              sceneRect(visibleItem(window, "account.cancelSignIn")).left());
    pictures(window, "account-signing-in-for-real");
    ASSERT_TRUE(tabTo(window, "account.cancelSignIn"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return account.model->activity() == AccountModel::Activity::idle; }, "the cancel"));
    EXPECT_FALSE(account.model->hasNotice());
    EXPECT_EQ(visibleItem(window, "account.busy"), nullptr);
    EXPECT_TRUE(visibleItem(window, "account.signIn")->isEnabled());
    EXPECT_TRUE(keysOn(window, "account.signIn"));

    // By keys again, a sign-in the service fails: "Cancel" has the keys while it runs, then
    // the notice's "OK", then "Sign in" once the notice goes.
    account.browser.returns = true;
    account.browser.onOpen = [&] { account.standIn.scriptFault(Fault::unavailable); };
    const int launched = account.browser.launchesEnded;
    key(window, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return keysOn(window, "account.cancelSignIn"); }, "the keys on Cancel"));
    ASSERT_TRUE(waitUntil([&] { return account.model->hasNotice() && account.browser.launchesEnded == launched + 1; },
                          "the failed sign-in"));
    EXPECT_TRUE(keysOn(window, "account.noticeOK"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(visibleItem(window, "account.notice"), nullptr);
    EXPECT_TRUE(keysOn(window, "account.signIn"));
    account.browser.onOpen = nullptr;
    EXPECT_EQ(kept(), std::nullopt);
    EXPECT_TRUE(model.store()->liveState(mia) == before);

    model.shutdown();
    model.setAccount(nullptr);
}

}  // namespace

#include "AccountWindowTest.moc"
