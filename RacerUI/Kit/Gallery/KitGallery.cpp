// Shows every kit element in both editions. With --screenshot <file> it renders the gallery
// offscreen once and saves it as a PNG; --compact, --larger-text and --text-scale <f> set the
// environment first, --width <w> the window width, --theme <edition> shows one edition only.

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
    const QCommandLineOption compact("compact", "Compact layout.");
    const QCommandLineOption larger("larger-text", "Larger text.");
    const QCommandLineOption scale("text-scale", "Desktop text scale.", "factor", "1.0");
    const QCommandLineOption width("width", "Window width.", "points", "1180");
    const QCommandLineOption theme("theme", "Show one edition only (street or space).", "edition");
    parser.addOptions({screenshot, compact, larger, scale, width, theme});
    parser.process(app);

    auto& environment = RacerUI::RacerEnvironment::shared();
    environment.setCompact(parser.isSet(compact));
    environment.setLargerText(parser.isSet(larger));
    environment.setTextScale(parser.value(scale).toDouble());

    QQmlApplicationEngine engine;
    RacerUI::installRacerKit(engine);
    QVariantMap initial{{"width", parser.value(width).toInt()}};
    if (parser.isSet(theme)) initial.insert("themes", QStringList{parser.value(theme)});
    engine.setInitialProperties(initial);
    engine.load(QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return 1;

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        // Let the layouts and the springs settle before grabbing.
        QTimer::singleShot(1500, &app, [&] {
            const QImage image = window->grabWindow();
            app.exit(!image.isNull() && image.save(file) ? 0 : 2);
        });
    }
    return app.exec();
}
