// Shows the title art on one page. With --screenshot <file> it renders the page offscreen once
// and saves it as a PNG; --width and --height size the window, --compact lays it out as in a
// narrow window.

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Kit/RacerEnvironment.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot("screenshot", "Render once and save to <file>.", "file");
    const QCommandLineOption width("width", "Window width.", "points", "1200");
    const QCommandLineOption height("height", "Window height.", "points", "1900");
    const QCommandLineOption compact("compact", "Lay out as in a narrow window.");
    parser.addOptions({screenshot, width, height, compact});
    parser.process(app);

    RacerUI::RacerEnvironment::shared().setCompact(parser.isSet(compact));

    QQmlApplicationEngine engine;
    RacerUI::installRacerKit(engine);
    engine.setInitialProperties({{"width", parser.value(width).toInt()}, {"height", parser.value(height).toInt()}});
    engine.load(QUrl(QStringLiteral("qrc:/home/TitleArt.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return 1;

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(800, &app, [&] {
            const QImage image = window->grabWindow();
            app.exit(!image.isNull() && image.save(file) ? 0 : 2);
        });
    }
    return app.exec();
}
