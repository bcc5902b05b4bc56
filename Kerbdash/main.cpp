// The game's entry: the application object, then the launch (edition, crash reporting, the
// updater, the window's controller and its QML), then the event loop. Closing the window ends
// the process; the shell model's shutdown runs as the application quits.

#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include "RacerUI/RacerAppView/GameLaunch.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    RacerUI::GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    if (!window) return 1;
    // Only for the start-up benchmark: the process ends once the window has shown its first frame.
    if (qEnvironmentVariableIntValue("RACER_BENCH_QUIT_AT_FIRST_FRAME") == 1) {
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] { QCoreApplication::exit(0); },
                         Qt::QueuedConnection);
    }
    return app.exec();
}
