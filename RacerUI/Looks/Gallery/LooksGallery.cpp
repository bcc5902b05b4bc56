// Shows the garage's tab switch at three widths, one for each arrangement. With --screenshot
// <file> it renders the page offscreen once and saves it as a PNG; --theme space shows the
// space edition, --width and --height size the window.

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Shell/RacerShellModel.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot("screenshot", "Render once and save to <file>.", "file");
    const QCommandLineOption width("width", "Window width.", "points", "720");
    const QCommandLineOption height("height", "Window height.", "points", "560");
    const QCommandLineOption theme("theme", "street or space.", "name", "street");
    parser.addOptions({screenshot, width, height, theme});
    parser.process(app);

    const auto edition = parser.value(theme) == QLatin1String("space") ? RavuzUzov::RacerTheme::space
                                                                        : RavuzUzov::RacerTheme::street;
    RacerUI::RacerShellModel::setQmlEdition(edition);
    RacerUI::RacerShellModel::forTheme(edition).garage().setGarageTab(RacerUI::GarageTab::customize);

    QQmlApplicationEngine engine;
    RacerUI::installRacerKit(engine);
    engine.setInitialProperties({{"width", parser.value(width).toInt()}, {"height", parser.value(height).toInt()}});
    engine.load(QUrl(QStringLiteral("qrc:/looks/Tabs.qml")));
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
