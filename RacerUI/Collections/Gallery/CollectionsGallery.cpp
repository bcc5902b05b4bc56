// Shows the class-progress card in its six states in both editions, and rows of upgrade pips
// (--page turbo, the default); or sticker badges earned and to earn (--page stickers).
// With --screenshot <file> it renders the page offscreen once and saves it as a PNG; --width
// and --height size the window, --reduced-motion stills the pips.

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
    const QCommandLineOption width("width", "Window width.", "points", "1000");
    const QCommandLineOption height("height", "Window height.", "points", "1560");
    const QCommandLineOption reduced("reduced-motion", "The desktop asks for reduced motion.");
    const QCommandLineOption page("page", "turbo or stickers.", "name", "turbo");
    parser.addOptions({screenshot, width, height, reduced, page});
    parser.process(app);

    RacerUI::RacerEnvironment::shared().setSystemReducedMotion(parser.isSet(reduced));

    QQmlApplicationEngine engine;
    RacerUI::installRacerKit(engine);
    engine.setInitialProperties({{"width", parser.value(width).toInt()}, {"height", parser.value(height).toInt()}});
    engine.load(QUrl(parser.value(page) == QLatin1String("stickers") ? QStringLiteral("qrc:/collections/Stickers.qml")
                                                                      : QStringLiteral("qrc:/collections/Turbo.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return 1;

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        // Let the layouts and the pips' springs settle before grabbing.
        QTimer::singleShot(1500, &app, [&] {
            const QImage image = window->grabWindow();
            app.exit(!image.isNull() && image.save(file) ? 0 : 2);
        });
    }
    return app.exec();
}
