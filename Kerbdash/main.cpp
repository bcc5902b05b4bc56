// The game's entry: the application object; a game already running takes this launch's
// opened files and the address by which the browser returns from a sign-in, and comes
// forward, and this launch ends; otherwise the launch (edition, crash
// reporting, the updater, the window's controller and its QML), then the event loop. Closing the window ends
// the process; the shell model's shutdown runs as the application quits.

#include <atomic>
#include <cstdio>

#include <QDir>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "OrreryAccount/BrowserSession.h"
#include "OrreryCore/ApplicationBundle.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/AppServices/SingleInstance.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

// Whether a visible item of that name is in the window.
bool showsItem(QQuickWindow* window, const QString& name) {
    QList<QQuickItem*> pending{window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        // A hidden or fully faded item shows nothing, nor do its children.
        if (!item->isVisible() || item->opacity() <= 0) continue;
        if (item->objectName() == name) return true;
        pending << item->childItems();
    }
    return false;
}

// The start-up benchmarks' report (see main). A frame's items are read while the scene graph
// takes their state, with the window's thread held, and reported once that frame is swapped.
void reportFirstFrames(QQuickWindow* window) {
    struct Report {
        QString wanted = qEnvironmentVariable("RACER_BENCH_QUIT_WHEN_SHOWN");
        std::atomic<bool> synced{false};
        std::atomic<bool> first{true};
        std::atomic<bool> done{false};
    };
    auto* report = new Report;  // lives as long as the process
    const auto say = [](const QString& line) {
        std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
        std::fflush(stdout);
    };
    const auto quit = [] { QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection); };
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [window, report] { report->synced = !report->wanted.isEmpty() && showsItem(window, report->wanted); },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window, report, say, quit] {
            if (report->done) return;
            const bool shows = report->synced;
            if (report->first.exchange(false)) {
                say(QStringLiteral("colour %1 shows %2").arg(window->color().name()).arg(shows ? 1 : 0));
                say(QStringLiteral("first frame"));
            }
            if (report->wanted.isEmpty() || shows) {
                if (!report->wanted.isEmpty()) say(QStringLiteral("shown"));
                report->done = true;
                quit();
            }
        },
        Qt::DirectConnection);
    QTimer::singleShot(60'000, window, [window, report, say, quit] {
        if (report->done.exchange(true)) return;
        // Which screens the window shows instead.
        QStringList screens;
        QList<QQuickItem*> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (!item->isVisible() || item->opacity() <= 0) continue;
            const QString name = item->objectName();
            if (name.endsWith(QLatin1String("screen")) || name.endsWith(QLatin1String("Screen")) ||
                name == QLatin1String("shell.chooser")) {
                screens << name;
            }
            pending << item->childItems();
        }
        say(QStringLiteral("not shown; showing %1").arg(screens.join(QLatin1Char(' '))));
        quit();
    });
}

}  // namespace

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
    // Only for the start-up benchmarks: once the window has swapped its first frame the process
    // says so on its standard output, with the colour that frame was cleared with and whether it
    // already showed the item RACER_BENCH_QUIT_WHEN_SHOWN names; with such a name it then waits for
    // the first frame that shows that item and says "shown" (or "not shown" after a minute).
    // Then it ends.
    if (qEnvironmentVariableIntValue("RACER_BENCH_QUIT_AT_FIRST_FRAME") == 1) reportFirstFrames(window);
    return app.exec();
}
