// Shows the class-progress card in its six states in both editions, and rows of upgrade pips
// (--page turbo, the default); or sticker badges earned and to earn (--page stickers); or
// every cup of the cabinet won and not, with the gems (--page cups); or the roll-up trophies,
// place-value shelves and the roll-up card over sample roll-ups (--page trophies); or the
// course banner in every race look (--page seasons).
// With --screenshot <file> it renders the page offscreen once and saves it as a PNG; --width
// and --height size the window, --reduced-motion stills the pips, --wait sets the time the
// page runs before the picture.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerUI/tests/Support/SampleRollups.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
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
    const QCommandLineOption page("page", "turbo, stickers, cups, trophies or seasons.", "name", "turbo");
    const QCommandLineOption wait("wait", "Milliseconds before the picture.", "ms", "1500");
    parser.addOptions({screenshot, width, height, reduced, page, wait});
    parser.process(app);

    RacerUI::RacerEnvironment::shared().setSystemReducedMotion(parser.isSet(reduced));

    QQmlApplicationEngine engine;
    RacerUI::installRacerKit(engine);
    engine.setInitialProperties({{"width", parser.value(width).toInt()}, {"height", parser.value(height).toInt()}});
    // The roll-up card's sample: a course and a cup rolled up in one race of the current racer.
    RacerUI::TestSupport::SampleRollups sample;
    engine.rootContext()->setContextProperty("sampleCollections", &sample.collections);
    engine.rootContext()->setContextProperty("sampleRaceID", sample.raceIDText());

    const QString name = parser.value(page);
    const QString file = name == QLatin1String("stickers")   ? QStringLiteral("Stickers")
                         : name == QLatin1String("cups")     ? QStringLiteral("Cups")
                         : name == QLatin1String("trophies") ? QStringLiteral("Trophies")
                         : name == QLatin1String("seasons")  ? QStringLiteral("SeasonLooks")
                                                             : QStringLiteral("Turbo");
    engine.load(QUrl(QStringLiteral("qrc:/collections/%1.qml").arg(file)));
    if (engine.rootObjects().isEmpty()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return 1;

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        // Let the layouts and the pips' springs settle before grabbing.
        QTimer::singleShot(parser.value(wait).toInt(), &app, [&] {
            const QImage image = window->grabWindow();
            app.exit(!image.isNull() && image.save(file) ? 0 : 2);
        });
    }
    return app.exec();
}
