// Draws the game window in its main states to PNG files, to look at what a child and a
// grown-up see: launched over fresh saved data in a temporary folder, offscreen.
// Usage: racer_window_screenshots <folder>

#include <cstdio>
#include <functional>
#include <vector>

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Shell/RacerShellModel.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QByteArray root = folder.path().toUtf8();
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (app.arguments().size() < 2) return 2;
    const QDir out(app.arguments().at(1));

    RacerUI::GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    if (!window) return 1;
    RacerUI::RootController& rootController = *game.root();
    RacerUI::RacerShellModel& model = rootController.model();
    rootController.setScenePhase(RacerUI::ScenePhase::active);

    int status = 0;
    // The named object; a missing one is said and fails the run, and a stand-in takes the call.
    QObject missing;
    const auto find = [window, &status, &missing](const char* name) -> QObject* {
        if (auto* found = window->findChild<QObject*>(name)) return found;
        if (auto* found = window->contentItem()->findChild<QObject*>(name)) return found;
        // Items a screen made for itself hang in the item tree only.
        QQuickItem* root = window->contentItem();
        while (root->parentItem()) root = root->parentItem();
        QList<QQuickItem*> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (item->objectName() == QLatin1String(name) && item->isVisible()) return item;
            pending << item->childItems();
        }
        std::fprintf(stderr, "not in the window: %s\n", name);
        status = 4;
        return &missing;
    };
    // Each step sets a state; the picture is taken once the window has drawn it.
    struct Step {
        const char* file;
        std::function<void()> prepare;
    };
    const std::vector<Step> steps = {
        {"window-start.png", [] {}},
        {"help-menu.png", [&] { QMetaObject::invokeMethod(find("menu.help"), "open"); }},
        // As a family gets to the question: past the intro, then the chooser's "New profile".
        {"chooser-first.png",
         [&] {
             QMetaObject::invokeMethod(find("menu.help"), "close");
             QMetaObject::invokeMethod(find("intro.continue"), "clicked");
         }},
        {"grownups-question.png", [&] { QMetaObject::invokeMethod(find("profiles.create"), "clicked"); }},
        {"grownups-question-wrong.png",
         [&] {
             const auto number = rootController.challenge().number();
             find("grownups.question.answer")->setProperty("text", QString::number(number == 99999 ? 1000 : number + 1));
             QMetaObject::invokeMethod(find("grownups.question.continue"), "clicked");
         }},
        {"create-sheet.png",
         [&] {
             rootController.submitChallenge(QString::number(rootController.challenge().number()));
             QTimer::singleShot(50, [&] { find("editor.name")->setProperty("text", QStringLiteral("Mia")); });
         }},
        {"after-create.png", [&] { QMetaObject::invokeMethod(find("editor.create"), "clicked"); }},
        {"error-alert.png",
         [&] { model.setError("Your saved profiles could not be refreshed. Retry opening them. The original files are kept."); }},
        {"recovery-question.png",
         [&] {
             rootController.acknowledgeError();
             rootController.askEmergencyRecovery();
         }},
        {"pit-stop-sheet.png",
         [&] {
             rootController.cancelRecovery();
             rootController.openSheet(QStringLiteral("pitStop"));
         }},
        {"choice-sheet-small-window.png",
         [&] {
             rootController.closeSheet();
             window->resize(800, 600);
             rootController.presentGrownUps(QString());
             rootController.submitChallenge(QString::number(rootController.challenge().number()));
             rootController.openSheet(QStringLiteral("choice"));
         }},
    };

    std::size_t next = 0;
    std::function<void()> run = [&] {
        if (next == steps.size()) {
            model.shutdown();
            app.exit(status);
            return;
        }
        steps[next].prepare();
        QTimer::singleShot(600, &app, [&] {
            const QImage image = window->grabWindow();
            if (image.isNull() || !image.save(out.filePath(QString::fromUtf8(steps[next].file)))) status = 3;
            ++next;
            run();
        });
    };
    QTimer::singleShot(600, &app, run);
    return app.exec();
}
