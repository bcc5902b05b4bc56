// The way back from the browser: the browser starts the game again with the sign-in's
// address; that launch hands it to the running game, whose waiting browser step takes it.
// Here the test is the running game, and the real Kerbdash is the browser's launch.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "OrreryAccount/BrowserSession.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "RacerUI/AppServices/SingleInstance.h"

namespace {

using OrreryAccount::BrowserCallbacks;
using OrreryAccount::BrowserSession;

constexpr const char* scheme = "com.tindle.sumvale.kerbdash.auth";

// The browser: on opening the page, the page leads back by starting the game with the
// callback address, as the desktop does for the scheme the game's entry claims.
class Browser : public QObject {
    Q_OBJECT
public:
    Browser() { QDesktopServices::setUrlHandler("https", this, "open"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler("https"); }
    QString callback;
    int exitCode = -1;
signals:
    void ended();
public slots:
    void open(const QUrl&) {
        auto* launch = new QProcess(this);
        connect(launch, &QProcess::finished, this, [this](int code) {
            exitCode = code;
            Q_EMIT ended();
        });
        launch->start(QStringLiteral(KERBDASH_FOLDER "/Kerbdash"), {callback});
    }
};

TEST(KerbdashCallback, ALaunchByTheBrowserHandsItsAddressToTheWaitingSignIn) {
    RacerUI::SingleInstance game(RacerUI::SingleInstance::socketPath(RavuzUzov::RacerTheme::street));
    ASSERT_EQ(game.start({}), RacerUI::SingleInstance::Start::primary) << game.errorString().toStdString();
    QObject::connect(&game, &RacerUI::SingleInstance::callbackReceived,
                     [](const QString& address) { BrowserCallbacks::shared().deliver(address); });

    QWindow window;
    Browser browser;
    browser.callback = QString::fromLatin1(scheme) + "://callback?state=s&ticket=t";
    BrowserSession session(&window);
    const auto address =
        TaskTesting::await(session.open("https://appleid.example.com/auth/authorize?state=s", scheme));
    EXPECT_EQ(address, browser.callback.toStdString());
    if (browser.exitCode < 0) {
        QEventLoop ending;
        QObject::connect(&browser, &Browser::ended, &ending, &QEventLoop::quit);
        QTimer::singleShot(20'000, &ending, &QEventLoop::quit);
        ending.exec();
    }
    EXPECT_EQ(browser.exitCode, 0);  // the launch forwarded and ended
}

}  // namespace

int main(int argc, char** argv) {
    // The running game and the browser's launch share folders of their own.
    QTemporaryDir folder;
    for (const char* sub : {"data", "config", "cache", "runtime"}) QDir(folder.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(folder.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ::setenv("XDG_DATA_HOME", (folder.path() + "/data").toUtf8().constData(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder.path() + "/config").toUtf8().constData(), 1);
    ::setenv("XDG_CACHE_HOME", (folder.path() + "/cache").toUtf8().constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", (folder.path() + "/runtime").toUtf8().constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "CallbackLaunchTest.moc"
