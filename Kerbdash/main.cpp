// The game's entry: the application object; a game already running takes this launch's
// opened files and the address by which the browser returns from a sign-in, and comes
// forward, and this launch ends; otherwise the launch (edition, crash
// reporting, the updater, the window's controller and its QML), then the event loop. Closing the window ends
// the process; the shell model's shutdown runs as the application quits.

#include <cstdio>

#include <QDir>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include "OrreryAccount/BrowserSession.h"
#include "OrreryCore/ApplicationBundle.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/AppServices/SingleInstance.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    const auto edition = RavuzUzov::RacerTheme::street;
    RacerUI::SingleInstance instance(RacerUI::SingleInstance::socketPath(edition));
    const QStringList files = RacerUI::SingleInstance::openedFiles(app.arguments().mid(1), QDir::currentPath());
    const QString authScheme =
        QString::fromStdString(OrreryCore::ApplicationBundle::main().string("RacerAuthScheme").value_or(""));
    const QStringList callbacks = RacerUI::SingleInstance::callbackAddresses(app.arguments().mid(1), authScheme);
    switch (instance.start(files, callbacks)) {
        case RacerUI::SingleInstance::Start::forwarded:
            return 0;
        case RacerUI::SingleInstance::Start::failed:
            qCritical("%s", qPrintable(instance.errorString()));
            return 1;
        case RacerUI::SingleInstance::Start::primary:
        case RacerUI::SingleInstance::Start::alone:
            break;
    }

    RacerUI::GameLaunch game;
    QQuickWindow* window = game.launch(edition);
    if (!window) return 1;
    RacerUI::RootController* root = game.root();
    QObject::connect(&instance, &RacerUI::SingleInstance::fileOpened, root, &RacerUI::RootController::openFile);
    QObject::connect(&instance, &RacerUI::SingleInstance::callbackReceived, root, [](const QString& address) {
        OrreryAccount::BrowserCallbacks::shared().deliver(address);
    });
    QObject::connect(&instance, &RacerUI::SingleInstance::showRequested, root,
                     &RacerUI::RootController::bringWindowForward);
    for (const QString& file : files) root->openFile(file);
    // A browser that returned to a game that was not running: no sign-in waits for it.
    for (const QString& address : callbacks) OrreryAccount::BrowserCallbacks::shared().deliver(address);
    // Only for the start-up benchmark: once the window has swapped its first frame the process
    // says so on its standard output and ends.
    if (qEnvironmentVariableIntValue("RACER_BENCH_QUIT_AT_FIRST_FRAME") == 1) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [] {
                std::fputs("first frame\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::SingleShotConnection);
    }
    return app.exec();
}
