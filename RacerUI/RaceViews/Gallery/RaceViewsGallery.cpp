// Shows one race view page with sample values: --page small | race | waiting (more pages
// name their screen). With --screenshot <file> it renders the page offscreen once and saves
// it as a PNG; --theme, --compact, --width, --height and --set key=value (repeatable, handed
// to the page as properties) choose what is shown; the result page shows sample roll-ups with
// --set rollups=true.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerUI/tests/Support/SampleRollups.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLocale>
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
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption page("page", "The page to show.", "name", "small");
    const QCommandLineOption screenshot("screenshot", "Render once and save to <file>.", "file");
    const QCommandLineOption compact("compact", "Compact layout.");
    const QCommandLineOption width("width", "Window width.", "points", "1000");
    const QCommandLineOption height("height", "Window height.", "points", "700");
    const QCommandLineOption theme("theme", "Edition (street or space).", "edition", "street");
    const QCommandLineOption set("set", "A page property, key=value.", "assignment");
    parser.addOptions({page, screenshot, compact, width, height, theme, set});
    parser.process(app);

    RacerUI::RacerEnvironment::shared().setCompact(parser.isSet(compact));

    QQmlApplicationEngine engine;
    RacerUI::installRacerKit(engine);
    // The result's roll-ups (--set rollups=true): two of one race, held by a sample collections model.
    RacerUI::TestSupport::SampleRollups sample;
    engine.rootContext()->setContextProperty("sampleCollections", &sample.collections);
    engine.rootContext()->setContextProperty("sampleRaceID", sample.raceIDText());
    QVariantMap pageProperties{{"theme", parser.value(theme)}};
    for (const QString& assignment : parser.values(set)) {
        const auto split = assignment.indexOf(QLatin1Char('='));
        if (split > 0) pageProperties.insert(assignment.left(split), assignment.mid(split + 1));
    }
    engine.setInitialProperties({{"width", parser.value(width).toInt()},
                                 {"height", parser.value(height).toInt()},
                                 {"pageName", parser.value(page)},
                                 {"pageProperties", pageProperties}});
    engine.load(QUrl(QStringLiteral("qrc:/raceviews/") + QStringLiteral("Window.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return 1;

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        // Let the layouts and the entrance animations settle before grabbing (the result's
        // level-up banner lands after the ring's sweep).
        QTimer::singleShot(3000, &app, [&] {
            const QImage image = window->grabWindow();
            app.exit(!image.isNull() && image.save(file) ? 0 : 2);
        });
    }
    return app.exec();
}
