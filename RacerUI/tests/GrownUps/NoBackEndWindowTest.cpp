// A fresh install with the shipped configuration sends nothing anywhere, through the whole game
// window as a family uses it: the intro, a new racer behind the grown-up question, practice
// answered on the keyboard, then the Grown-ups area's Account and Support pages, and Our Apps,
// which is not offered without an account. The shipped configuration names no back end, so the
// account services stay off: the account page says "Account services could not start. Close the
// app and try again.", the Support page "Support services could not start. Close the app and try
// again.", and nothing waits on the network.
//
// Requests are counted at the transport: every request of Qt's network access goes to an HTTP
// proxy of the test's own, which counts the connections made to it, and the back end's stand-in,
// where the test-only base address points, records every request that reaches it. Both count
// none; a request made at the end shows the proxy counts what is sent.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include "OrreryStandIn.h"
#include "RacerServices/RacerAccount.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Practice/PracticeModel.h"
#include "RacerUI/Shell/RacerShellStartup.h"
#include "RacerUI/Shell/ServicesAccount.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/GrownUpQuestion.h"

#include "OrreryDevice/tests/PrivateSecretService.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::TestSupport;

[[maybe_unused]] const auto* const kGame = addGameWindowApplication({.name = "no-back-end-window-tests"});

// The tests' private keyring, so nothing reaches the keyring of whoever runs them.
class Keyring : public ::testing::Environment {
public:
    void SetUp() override { service = new OrreryDeviceTests::PrivateSecretService; }
    void TearDown() override { delete service; }
    static inline OrreryDeviceTests::PrivateSecretService* service = nullptr;
};
[[maybe_unused]] const auto* const kKeyring = ::testing::AddGlobalTestEnvironment(new Keyring);

// The application's proxy for every request of Qt's network access: it counts each connection
// and closes it unanswered.
class CountingProxy {
public:
    CountingProxy() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections_;
                socket->abort();
                socket->deleteLater();
            }
        });
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"),
                                                         server_.serverPort()));
    }
    ~CountingProxy() { QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy)); }
    int connections() const { return connections_; }

private:
    QTcpServer server_;
    int connections_ = 0;
};

// The answer to the problem line on screen ("7 + 5 =", "12 − 4 =", "3 × 6 =", "18 ÷ 3 =").
std::optional<long long> answerTo(const QString& line) {
    static const QRegularExpression problem(QStringLiteral("^\\s*(\\d+)\\s*(\\S)\\s*(\\d+)\\s*=\\s*$"));
    const auto match = problem.match(line);
    if (!match.hasMatch()) return std::nullopt;
    const long long a = match.captured(1).toLongLong(), b = match.captured(3).toLongLong();
    const QString op = match.captured(2);
    if (op == QStringLiteral("+")) return a + b;
    if (op == QStringLiteral("-") || op == QStringLiteral("\u2212")) return a - b;
    if (op == QStringLiteral("\u00D7")) return a * b;
    if (op == QStringLiteral("\u00F7") && b != 0) return a / b;
    return std::nullopt;
}

TEST(NoBackEndWindow, AWholeSessionOfAFreshInstallSendsNoRequestAtAll) {
    CountingProxy proxy;
    OrreryStandIn::OrreryStandIn standIn;
    qputenv(RacerServices::RacerAccount::baseURLVariable, QByteArray::fromStdString(standIn.baseAddress()));

    // The game's own hook over the shipped configuration, as main launches the game.
    const auto theme = RavuzUzov::RacerTheme::street;
    RacerShellStartup::of(RacerShellModel::forTheme(theme), servicesHook());
    GameLaunch game;
    QQuickWindow* window = game.launch(theme);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    root.setScenePhase(ScenePhase::active);
    settle();
    EXPECT_EQ(model.account(), nullptr);
    EXPECT_TRUE(model.accountConfigurationFailed());

    // The intro, and a new racer behind the grown-up question.
    ASSERT_TRUE(press(window, "intro.continue"));
    ASSERT_TRUE(press(window, "profiles.create"));
    EXPECT_TRUE(readableSelection(window, "grownups.question.answer"));
    ASSERT_TRUE(answerQuestion(window, root));
    ASSERT_TRUE(click(window, "editor.name"));
    typeKeys(window, QStringLiteral("Mia"));
    EXPECT_TRUE(readableSelection(window, "editor.name"));
    ASSERT_TRUE(press(window, "editor.create"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.sheetKindText().isEmpty() && model.profile(); }, 10'000));

    // Practice: a few right answers on the keyboard.
    ASSERT_TRUE(press(window, "nav.practice"));
    ASSERT_EQ(model.route(), RacerRoute::practice);
    for (int answered = 0; answered < 3; ++answered) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return visibleItem(window, "practice.problem") != nullptr; }, 10'000));
        ASSERT_TRUE(model.practice().currentPracticeProblem());
        const auto asked = model.practice().currentPracticeProblem()->id();
        const auto answer = answerTo(textOf(window, "practice.problem"));
        ASSERT_TRUE(answer) << textOf(window, "practice.problem").toStdString();
        typeKeys(window, QString::number(*answer));
        key(window, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                settle();
                const auto now = model.practice().currentPracticeProblem();
                return now && now->id() != asked;
            },
            10'000));
    }

    // The game sent to the background and activated again, as a check-in would follow.
    root.setScenePhase(ScenePhase::inactive);
    root.setScenePhase(ScenePhase::active);

    // The Grown-ups area: its Account and Support pages; Our Apps is not offered.
    ASSERT_TRUE(press(window, "nav.home"));
    ASSERT_TRUE(press(window, "shell.adult"));
    ASSERT_TRUE(answerQuestion(window, root));
    ASSERT_EQ(model.route(), RacerRoute::adult);
    EXPECT_EQ(visibleItem(window, "settings.open.ourApps"), nullptr);
    ASSERT_TRUE(press(window, "settings.open.account"));
    EXPECT_EQ(textOf(window, "account.unavailable"), "Account services could not start. Close the app and try again.");
    EXPECT_EQ(visibleItem(window, "account.signIn"), nullptr);
    ASSERT_TRUE(press(window, "settings.back"));
    ASSERT_TRUE(press(window, "settings.open.support"));
    EXPECT_EQ(textOf(window, "settings.supportUnavailable"),
              "Support services could not start. Close the app and try again.");
    // Given time for anything that would go out.
    QTest::qWait(500);
    ASSERT_TRUE(press(window, "settings.back"));

    EXPECT_EQ(proxy.connections(), 0);
    EXPECT_TRUE(standIn.requests().empty());

    // The count sees what Qt's network access sends (Qt tries a closed connection again, so a
    // busy machine may count more than one).
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(QStringLiteral("https://sumvale.invalid/")))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return proxy.connections() >= 1; }, 10'000))
        << reply->errorString().toStdString() << " " << QNetworkProxy::applicationProxy().port();
    qunsetenv(RacerServices::RacerAccount::baseURLVariable);
}

}  // namespace
