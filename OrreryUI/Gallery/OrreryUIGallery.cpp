// Shows the diagnostics block (--page view) or its send sheet (--page sheet) over a sample
// model, plain or in a sample host's look (--look sample). --set state=… puts the model in
// a sample state: for the view "sent", "issue", "unavailable"; for the sheet "empty",
// "counter", "hint", "error", "sending". With --screenshot <file> the page is rendered
// offscreen once and saved as a PNG; --width and --height size the window.

#include <cerrno>

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "OrreryCore/OrreryError.h"
#include "OrreryUI/tests/Support/SampleDiagnostics.h"

Q_IMPORT_QML_PLUGIN(OrreryUIPlugin)

namespace {

using OrreryUI::TestSupport::SampleDiagnostics;

// Waits for the running operations of the model on the event loop.
void settle(QGuiApplication& app, int milliseconds = 300) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    Q_UNUSED(app);
}

void prepare(QGuiApplication& app, SampleDiagnostics& sample, const QString& page, const QString& state) {
    auto& model = *sample.model;
    model.setLogging(true);
    if (state == "unavailable") {
        sample.context->available = false;
        sample.context->changed();
    }
    if (state == "sent") {
        model.setDescription("The race froze after the countdown.");
        sample.context->answers.emplace_back("DX-4821-KQ");
        model.send();
        settle(app);
    }
    if (state == "issue") {
        // After the view's own refresh on appearing: a deletion that fails.
        sample.store->flush();
        sample.files->plan().failing(OrreryCore::FaultPlan::Operation::unlink, 1, EACCES);
        QTimer::singleShot(200, &app, [&model] { model.deleteSavedLogs(); });
    }
    if (page != "sheet") return;
    if (state == "counter") model.setDescription(std::string(3'420, 'a') + " and then the screen went dark.");
    if (state == "hint") {
        model.setDescription("The garage did not open.");
        model.setEmail("grown-up@");
    }
    if (state == "error") {
        model.setDescription("The race froze after the countdown.");
        model.setEmail("family@example.com");
        sample.context->answers.emplace_back(std::make_exception_ptr(OrreryCore::OrreryError::status(503)));
        model.send();
        settle(app);
    }
    if (state == "sending") {
        model.setDescription("The race froze after the countdown.");
        sample.context->gate = std::make_shared<OrreryAccount::SharedCompletion>();
        model.send();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption page("page", "view or sheet.", "name", "view");
    const QCommandLineOption look("look", "plain or sample.", "name", "plain");
    const QCommandLineOption screenshot("screenshot", "Render once and save to <file>.", "file");
    const QCommandLineOption width("width", "Window width.", "points", "800");
    const QCommandLineOption height("height", "Window height.", "points", "600");
    const QCommandLineOption set("set", "state=<state>.", "assignment");
    parser.addOptions({page, look, screenshot, width, height, set});
    parser.process(app);

    QString state;
    for (const QString& assignment : parser.values(set)) {
        if (assignment.startsWith(QLatin1String("state="))) state = assignment.mid(6);
    }
    SampleDiagnostics sample;
    prepare(app, sample, parser.value(page), state);

    QQmlApplicationEngine engine;
    engine.setInitialProperties({{"width", parser.value(width).toInt()},
                                 {"height", parser.value(height).toInt()},
                                 {"pageName", parser.value(page)},
                                 {"styled", parser.value(look) == QLatin1String("sample")},
                                 {"model", QVariant::fromValue(static_cast<QObject*>(sample.model.get()))}});
    engine.load(QUrl(QStringLiteral("qrc:/orreryui/Window.qml")));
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
    const int code = app.exec();
    if (sample.context->gate) sample.context->gate->finish(false);
    return code;
}
