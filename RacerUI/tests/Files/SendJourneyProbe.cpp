// One game process of the send journey, offscreen on the software renderer over the XDG folders
// the test gives it, driven as a grown-up would drive it. Qt's own file dialog (the desktop
// offers no chooser of its own here) is used by its folder field (Ctrl+L, the folder typed,
// Return), its name field and its buttons and rows. Steps:
//   send <folder>   Mia, who has played a while, is on this computer; the Grown-ups button, the
//                   question, the send page, "Save as a file…", <folder> and the name "Mia for
//                   Sam" typed without its suffix; then a save into a folder nobody may write
//                   into, which shows the error alert;
//   receive <file>  the game started with the file, as the desktop starts it: the receive sheet,
//                   "Add Mia", the question, "Play as Mia"; then the Grown-ups button, the send
//                   page's "Open a file…", the file's folder and its row, which opens the sheet
//                   again.
// Prints Mia's coins, wins, trophies and answers as each computer's store holds them, and what
// it checked; exits 0 when everything held, 1 with the first fault on stderr.

#include "OrreryUI/tests/Support/QmlWarnings.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/AppServices/SingleInstance.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/tests/Support/RacerPreparer.h"
#include "RacerUI/tests/Support/JourneyProbe.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::JourneyProbe;

// A dialog of the page (a QObject, not an item) by its identifier.
QObject* dialog(QQuickWindow* window, const char* name) {
    QList<QQuickItem*> items;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        items << item;
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(sceneRoot(window));
    for (QQuickItem* item : items) {
        if (QObject* found = item->findChild<QObject*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly)) return found;
    }
    throw Fault{std::string("no dialog ") + name};
}

// The first visible item whose class name contains `typeName`, else null.
QQuickItem* visibleOfType(QQuickWindow* window, const char* typeName) {
    settle();
    QList<QQuickItem*> pending{sceneRoot(window)};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (!item->isVisible()) continue;
        if (QString::fromLatin1(item->metaObject()->className()).contains(QLatin1String(typeName))) return item;
        pending << item->childItems();
    }
    return nullptr;
}

// The visible button showing exactly these words, else null.
QQuickItem* visibleButton(QQuickWindow* window, const QString& words) {
    settle();
    QList<QQuickItem*> pending{sceneRoot(window)};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (!item->isVisible()) continue;
        if (item->property("text").toString() == words && item->metaObject()->indexOfSignal("clicked()") >= 0) return item;
        pending << item->childItems();
    }
    return nullptr;
}

void clickAt(QQuickWindow* window, QQuickItem* item) {
    QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    settle();
}

void typeText(QQuickWindow* window, const QString& text) {
    for (const QChar character : text) QTest::keyClick(window, character.toLatin1());
    settle();
}

// Qt's own file dialog (where the desktop offers no chooser of its own), as a grown-up uses it:
// Ctrl+L opens its folder field, the folder is typed and Return goes there. Save: the name the
// dialog proposes is replaced by `name` and "Save" is clicked. Open: the file's row is clicked,
// then "Open".
void goToFolder(QQuickWindow* window, QObject* chooser, const std::filesystem::path& folder) {
    check(chooser->property("visible").toBool(), "the file dialog did not open");
    QQuickItem* breadcrumbs = visibleOfType(window, "FolderBreadcrumbBar");
    check(breadcrumbs != nullptr, "the file dialog shows no folder bar");
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    settle();
    QQuickItem* field = breadcrumbs->property("textField").value<QQuickItem*>();
    check(field && field->isVisible() && field->hasActiveFocus(), "Ctrl+L did not open the folder field");
    typeText(window, QString::fromStdString(folder.string()));
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    const QUrl wanted = QUrl::fromLocalFile(QString::fromStdString(folder.string()));
    waitUntil([&] { return chooser->property("currentFolder").toUrl() == wanted; }, "the dialog to show " + folder.string());
}

void saveThroughDialog(QQuickWindow* window, const char* name, const std::filesystem::path& folder,
                       const QString& typedName) {
    QObject* chooser = dialog(window, name);
    check(visibleButton(window, QStringLiteral("Save")) != nullptr, "the save dialog's button does not read Save");
    goToFolder(window, chooser, folder);
    QQuickItem* fileName = visibleItem(window, "fileNameTextField");
    check(fileName != nullptr, "the save dialog shows no name field");
    clickAt(window, fileName);
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    typeText(window, typedName);
    check(fileName->property("text").toString() == typedName, "the name field did not take the typed name");
    // Qt's dialog takes a typed name at Return, and may save right then; else Save saves.
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    if (chooser->property("visible").toBool()) {
        QQuickItem* save = visibleButton(window, QStringLiteral("Save"));
        check(save && save->isEnabled(), "the save dialog's Save is not enabled");
        clickAt(window, save);
    }
    waitUntil([&] { return !chooser->property("visible").toBool(); }, "the save dialog to close");
}

void openThroughDialog(QQuickWindow* window, const char* name, const std::filesystem::path& file) {
    QObject* chooser = dialog(window, name);
    goToFolder(window, chooser, file.parent_path());
    const QString wanted = QString::fromStdString(file.filename().string());
    QQuickItem* row = nullptr;
    waitUntil(
        [&] {
            for (int i = 0; i < 16 && !row; ++i) {
                QQuickItem* each = visibleItem(window, ("fileDialogDelegate" + std::to_string(i)).c_str());
                if (each && each->property("fileName").toString() == wanted) row = each;
            }
            return row != nullptr;
        },
        "the file's row in the open dialog");
    clickAt(window, row);
    QQuickItem* open = visibleButton(window, QStringLiteral("Open"));
    check(open != nullptr, "the open dialog shows no Open button");
    clickAt(window, open);
    waitUntil([&] { return !chooser->property("visible").toBool(); }, "the open dialog to close");
}

void printRacer(const RacerStorage::ProfileState& mia) {
    const auto cups = mia.cupCounts();
    step("coins " + std::to_string(mia.economy.availablePointsUnits));
    step("wins " + std::to_string(mia.completedWins));
    step("course wins " + std::to_string(mia.totalCourseWins()));
    step("cups " + std::to_string(cups.bronze) + " " + std::to_string(cups.silver) + " " + std::to_string(cups.champion));
    step("answers " + std::to_string(mia.problems.size()));
}

void openSendPage(QQuickWindow* window, RootController& root) {
    press(window, "shell.adult");
    answerQuestion(window, root);
    press(window, "settings.open.send");
    expectText(window, "settings.pageTitle", "Send to another device");
}

void send(QQuickWindow* window, RootController& root, const std::filesystem::path& folder) {
    RacerShellModel& model = root.model();
    {
        // Mia has played a while: a win, its trophy and some coins.
        TestSupport::RacerPreparer(*model.session(), *model.content())
            .createPrepared(model.access(), {.completedWins = 1, .pointsUnits = 16 * 40}, "Mia");
        model.access().revokeAll();
        model.completeIntro();
        model.loadDurableState();
        settle();
    }
    check(model.profile() && model.profile()->settings.name == "Mia", "Mia is not the current racer");
    printRacer(*model.profile());

    openSendPage(window, root);
    expectText(window, "send.name.Mia", "Mia");
    press(window, "send.save.Mia");
    check(root.visit().openFileChoosers() == 1, "the save dialog is not counted open");
    // The name typed without its suffix, as a grown-up may type it.
    saveThroughDialog(window, "send.saveDialog", folder, QStringLiteral("Mia for Sam"));
    check(std::filesystem::exists(folder / "Mia for Sam.kerbdash"), "the file was not saved");
    check(root.visit().openFileChoosers() == 0, "the save dialog is still counted open");
    step("saved");

    // A folder nobody may write into (the superuser writes anywhere but the kernel's /proc).
    const std::filesystem::path locked = ::geteuid() == 0 ? std::filesystem::path("/proc") : folder / "locked";
    if (::geteuid() != 0) {
        std::filesystem::create_directories(locked);
        std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    press(window, "send.save.Mia");
    saveThroughDialog(window, "send.saveDialog", locked, QStringLiteral("Mia"));
    expectText(window, "alert.message", "The racer file could not be saved there. Nothing changed.");
    press(window, "alert.ok");
    step("error alert");
}

void receive(QQuickWindow* window, RootController& root, const std::filesystem::path& file) {
    RacerShellModel& model = root.model();
    // As main hands the files it was started with to the window.
    for (const QString& path : SingleInstance::openedFiles({QString::fromStdString(file.string())}, QDir::currentPath())) {
        root.openFile(path);
    }
    settle();
    expectText(window, "receive.title", "Add Mia to this computer?");
    press(window, "receive.add");
    answerQuestion(window, root);
    expectText(window, "receive.title", "Mia is on this computer");
    press(window, "receive.play");
    check(model.profile() && model.profile()->settings.name == "Mia", "Mia is not the current racer");
    expectText(window, "home.greeting", "Ready, Mia?");
    printRacer(model.sync()->store()->liveState(model.profile()->id));

    openSendPage(window, root);
    press(window, "send.openFile");
    openThroughDialog(window, "send.openDialog", std::filesystem::absolute(file));
    expectText(window, "receive.title", "Mia is up to date");
    step("reopened");
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    OrreryUI::TestSupport::countQmlWarnings();
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc < 3) {
        std::cerr << "usage: send <folder> | receive <file>\n";
        return 2;
    }
    const std::string which = argv[1];
    const std::filesystem::path path = argv[2];
    int status = 0;
    {
        GameLaunch game;
        QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
        if (!window) {
            std::cerr << "the window did not load\n";
            return 1;
        }
        RootController& root = *game.root();
        root.setScenePhase(ScenePhase::active);
        settle();
        try {
            check(root.model().loadState() == RacerShellModel::LoadState::ready() && root.model().sync(),
                  "the saves did not open");
            if (which == "send") send(window, root, path);
            else receive(window, root, path);
        } catch (const Fault& fault) {
            std::cerr << fault.what << std::endl;
            status = 1;
        }
        root.model().shutdown();
    }
    return OrreryUI::TestSupport::statusAfterQmlWarnings(status);
}
