// A racer file opened in the whole game window, as the desktop hands one over: the game launched
// as main launches it, offscreen on the software renderer, over a store in a temporary folder.
// Mia is made on another computer (a store of her own) and reaches this one as the file its
// real encoder wrote; the grown-up adds her, plays as her, updates her from a newer file, meets
// a file that is no racer file, and cancels the question, by presses and by the keyboard alone,
// at the smallest window and on a full-HD screen.
//
// With RACER_FILES_PICTURES set to a folder, the window is saved there at each stage.

#include "FilesStoreRig.h"

#include <functional>
#include <fstream>

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "OrreryCore/tests/ScopedEnvironment.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/GrownUpQuestion.h"
#include "RacerUI/tests/Support/QtFileDialogChecks.h"
#include "RacerUI/tests/Support/RacerPreparer.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace RacerUI {
namespace {

namespace fs = std::filesystem;
using RavuzUzov::Uuid;
using namespace TestSupport;

[[maybe_unused]] const auto* const kGame = addGameWindowApplication({.name = "files-window-tests"});

const PictureFolder pictures{"RACER_FILES_PICTURES"};

// Whether the named item stands whole in the sheet's scrolling area as it opens, above the
// actions pinned to the bottom.
::testing::AssertionResult wholeInSheet(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    QQuickItem* scroller = visibleItem(window, "receive.scroll");
    if (!item || !scroller) return ::testing::AssertionFailure() << name << " is not on screen";
    const QRectF view = sceneRect(scroller);
    const QRectF rect = sceneRect(item);
    if (view.contains(rect)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << " spans " << rect.top() << " to " << rect.bottom()
                                         << ", the sheet shows " << view.top() << " to " << view.bottom();
}

// The screen on screen at each window size, the named parts whole, the receive sheet's save
// cards (and what else is asked) whole without scrolling, pictured.
void atEachSize(QQuickWindow* window, const char* name, std::initializer_list<const char*> shown,
                std::initializer_list<const char*> unscrolled = {}) {
    atEverySize(window, pictures, name, [&] {
        for (const char* each : shown) EXPECT_TRUE(withinWidth(window, each));
        if (visibleItem(window, "receive.cards")) {
            EXPECT_TRUE(wholeInSheet(window, "receive.cards"));
        }
        for (const char* each : unscrolled) EXPECT_TRUE(wholeInSheet(window, each));
    });
}

fs::path writeFile(const fs::path& folder, const std::string& name, const std::string& bytes) {
    const fs::path path = folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(FilesWindow, ARacerFileOpenedInTheGameIsAddedUpdatedAndPlayed) {
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    root.setScenePhase(ScenePhase::active);
    settle();
    ASSERT_EQ(model.loadState(), RacerShellModel::LoadState::ready());
    ASSERT_TRUE(model.sync());
    ASSERT_TRUE(model.content());

    // Mia on another computer, with coins, a win and its trophy.
    FilesTests::StoreRig other(RavuzUzov::RacerTheme::street, "Other");
    const Uuid mia = RacerPreparer(*other.session, *model.content())
                         .createPrepared(other.model.access(), {.completedWins = 1, .pointsUnits = 16 * 40}, "Mia");
    const RacerStorage::ProfileState sent = other.store().liveState(mia);
    ASSERT_GT(sent.economy.availablePointsUnits, 0);
    OrreryCore::Testing::TestFolder downloads;
    const fs::path file = writeFile(downloads.path(), "Mia.kerbdash", other.fileOf(mia));

    // --- As the single-instance channel hands it over: the sheet, by presses. ----------------------
    root.openFile(QString::fromStdString(file.string()));
    settle();
    EXPECT_EQ(textOf(window, "receive.title"), "Add Mia to this computer?");
    EXPECT_EQ(textOf(window, "receive.close"), "Cancel");
    EXPECT_NE(visibleItem(window, "receive.file"), nullptr);
    EXPECT_TRUE(fs::exists(file));
    atEachSize(window, "window-new-racer", {"receive.title", "receive.add", "receive.close", "receive.file"});

    ASSERT_TRUE(press(window, "receive.add"));
    ASSERT_TRUE(answerQuestion(window, root));
    EXPECT_EQ(textOf(window, "receive.title"), "Mia is on this computer");
    EXPECT_EQ(textOf(window, "receive.close"), "Done");
    // Pressed by the pointer, the step leaves no ring behind.
    EXPECT_FALSE(keysOn(window, "receive.play"));
    atEachSize(window, "window-finished-added", {"receive.title", "receive.play"});
    ASSERT_TRUE(press(window, "receive.play"));
    EXPECT_EQ(root.sheetKindText(), "");
    EXPECT_EQ(textOf(window, "home.greeting"), "Ready, Mia?");
    ASSERT_TRUE(model.profile());
    EXPECT_EQ(model.profile()->id, mia);
    const RacerStorage::ProfileState arrived = model.sync()->store()->liveState(mia);
    EXPECT_EQ(arrived.economy.availablePointsUnits, sent.economy.availablePointsUnits);
    EXPECT_EQ(arrived.completedWins, sent.completedWins);
    EXPECT_EQ(arrived.cupCounts(), sent.cupCounts());
    EXPECT_EQ(arrived.totalCourseWins(), sent.totalCourseWins());

    // --- A newer file of Mia, by the keyboard alone. ----------------------------------------------
    other.play(mia, "Mia");
    const fs::path newer = writeFile(downloads.path(), "Mia (2).kerbdash", other.fileOf(mia));
    root.openFile(QString::fromStdString(newer.string()));
    settle();
    EXPECT_EQ(textOf(window, "receive.title"), "Update Mia?");
    EXPECT_NE(visibleItem(window, "receive.here"), nullptr);
    EXPECT_NE(visibleItem(window, "receive.backupNote"), nullptr);
    atEachSize(window, "window-file-is-newer", {"receive.title", "receive.update", "receive.separate", "receive.here"},
               {"receive.backupNote", "receive.close"});
    ASSERT_TRUE(tabTo(window, "receive.update"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(answerQuestion(window, root, Answering::byKeys));
    EXPECT_EQ(textOf(window, "receive.title"), "Mia is up to date");
    // The keys carry on from the new step: its first action holds them, ringed.
    EXPECT_TRUE(keysOn(window, "receive.play"));
    EXPECT_EQ(model.sync()->keptBackups(mia).size(), 1u);
    pictures(window, "window-finished-updated");
    ASSERT_TRUE(tabTo(window, "receive.close"));
    key(window, Qt::Key_Escape);
    EXPECT_EQ(root.sheetKindText(), "");

    // The same file again: nothing to change.
    root.openFile(QString::fromStdString(newer.string()));
    settle();
    EXPECT_EQ(textOf(window, "receive.title"), "Mia is up to date");
    EXPECT_EQ(textOf(window, "receive.done"), "Done");
    pictures(window, "window-same-save");
    ASSERT_TRUE(press(window, "receive.done"));

    // --- A file that is no racer file. ------------------------------------------------------------
    root.openFile(QString::fromStdString(writeFile(downloads.path(), "notes.txt", "Dear family").string()));
    settle();
    EXPECT_EQ(textOf(window, "receive.title"), QString::fromUtf8("This file can’t be opened"));
    atEachSize(window, "window-failed", {"receive.title", "receive.ok"});
    ASSERT_TRUE(press(window, "receive.ok"));
    EXPECT_EQ(root.sheetKindText(), "");

    // --- The question cancelled: nothing is stored. ------------------------------------------------
    other.play(mia, "Mia");
    root.openFile(QString::fromStdString(writeFile(downloads.path(), "Mia (3).kerbdash", other.fileOf(mia)).string()));
    settle();
    const RacerStorage::ProfileState before = model.sync()->store()->liveState(mia);
    ASSERT_TRUE(press(window, "receive.update"));
    ASSERT_TRUE(root.challengeOpen());
    ASSERT_TRUE(press(window, "grownups.question.cancel"));
    EXPECT_EQ(model.sync()->store()->liveState(mia), before);
    EXPECT_EQ(model.sync()->keptBackups(mia).size(), 1u);
    EXPECT_EQ(textOf(window, "receive.title"), "Update Mia?");
    EXPECT_EQ(visibleItem(window, "receive.note"), nullptr);
    ASSERT_TRUE(press(window, "receive.close"));
    EXPECT_EQ(root.sheetKindText(), "");

    // --- The send page, by the keyboard alone: Mia's row, the steps and "Open a file…". -----------
    // A home of the grown-up's own, with a documents folder, where the file choosers start,
    // holding a folder of its own (the first row of the choosers' lists).
    OrreryCore::Testing::TestFolder home;
    const fs::path documents = home / "Documents";
    fs::create_directories(documents / "Holiday photos");
    OrreryCore::Testing::ScopedEnvironment environment;
    environment.set("HOME", home.path().string());
    ASSERT_TRUE(tabTo(window, "shell.adult"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(answerQuestion(window, root, Answering::byKeys));
    ASSERT_TRUE(tabTo(window, "settings.open.send"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(textOf(window, "send.name.Mia"), "Mia");
    EXPECT_NE(visibleItem(window, "send.step.3"), nullptr);
    atEachSize(window, "window-send-page", {"send.intro", "send.save.Mia"});

    // Qt's own save dialog over the page, by keys: Mia's name proposed, the dialog whole and
    // readable in the game's colours at each size and counted open with the window, Escape
    // closing it.
    ASSERT_TRUE(tabTo(window, "send.save.Mia"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(root.visit().openFileChoosers(), 1);
    ASSERT_NE(visibleItem(window, "fileNameTextField"), nullptr);
    EXPECT_EQ(textOf(window, "fileNameTextField"), "Mia");
    atEverySize(window, pictures, "window-send-save-dialog", [&] {
        for (const char* each : {"fileNameTextField", "fileDialogListView"}) EXPECT_TRUE(withinWidth(window, each));
        EXPECT_TRUE(readableQtDialog(window));
    });
    EXPECT_EQ(openQtDialogFolder(window).toLocalFile().toStdString(), documents.string());
    key(window, Qt::Key_Escape);
    EXPECT_EQ(visibleItem(window, "fileNameTextField"), nullptr);
    EXPECT_EQ(root.visit().openFileChoosers(), 0);
    EXPECT_TRUE(root.grownUpsPresent());

    // Saved by keys alone: Return as the dialog opens (its name field has the focus, not the
    // list, where Return would go into the folder), Return on its focused Save, and a name
    // typed over the proposed one, which the field opens with selected.
    const auto saveByKeys = [&](const std::function<void()>& inTheDialog, const char* file) {
        ASSERT_TRUE(tabTo(window, "send.save.Mia"));
        key(window, Qt::Key_Return);
        ASSERT_NE(window->activeFocusItem(), nullptr);
        EXPECT_EQ(window->activeFocusItem()->objectName().toStdString(), "fileNameTextField");
        inTheDialog();
        key(window, Qt::Key_Return);
        EXPECT_EQ(visibleItem(window, "fileNameTextField"), nullptr);
        EXPECT_TRUE(fs::exists(documents / file)) << file;
    };
    saveByKeys([] {}, "Mia.kerbdash");
    const std::string saved = OrreryCore::Testing::readFile(documents / "Mia.kerbdash");
    ASSERT_FALSE(saved.empty());

    // Qt's own dialog writes over a file of the chosen name without a word: the page asks
    // first, with Cancel focused, so Return keeps the older file; Replace writes the new one.
    OrreryCore::Testing::writeFile(documents / "Mia.kerbdash", "an older file");
    saveByKeys([&] { ASSERT_TRUE(tabToButton(window, QStringLiteral("Save"))); }, "Mia.kerbdash");
    ASSERT_NE(visibleItem(window, "send.replaceQuestion.title"), nullptr);
    EXPECT_EQ(textOf(window, "send.replaceQuestion.title"), "Replace “Mia.kerbdash”?");
    EXPECT_TRUE(keysOn(window, "send.replace.cancel"));
    atEachSize(window, "window-send-replace", {"send.replace.confirm", "send.replace.cancel"});
    key(window, Qt::Key_Return);
    EXPECT_EQ(visibleItem(window, "send.replaceQuestion.title"), nullptr);
    EXPECT_EQ(OrreryCore::Testing::readFile(documents / "Mia.kerbdash"), "an older file");
    // The keys come back, ring and all, to the row's Save as a file….
    EXPECT_TRUE(QTest::qWaitFor([&] { return keysOn(window, "send.save.Mia"); }, 2000));
    saveByKeys([] {}, "Mia.kerbdash");
    ASSERT_TRUE(tabTo(window, "send.replace.confirm"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(visibleItem(window, "send.replaceQuestion.title"), nullptr);
    EXPECT_EQ(OrreryCore::Testing::readFile(documents / "Mia.kerbdash"), saved);

    saveByKeys([&] { typeKeys(window, QStringLiteral("Mia2")); }, "Mia2.kerbdash");
    EXPECT_EQ(visibleItem(window, "send.replaceQuestion.title"), nullptr);
    EXPECT_EQ(root.visit().openFileChoosers(), 0);
    ASSERT_TRUE(tabTo(window, "send.openFile"));

    // --- "Open a file…" by keys, on a file that is no racer file: the dialog's list holds the
    // keys as it opens, Down reaches the file and Return opens it. The sheet hands its OK the
    // keys, ringed, and Return closes it. ---------------------------------------------------------
    writeFile(documents, "Dear family.kerbdash", "Dear family");
    key(window, Qt::Key_Return);
    const auto onTheLetter = [&] {
        const QQuickItem* focused = window->activeFocusItem();
        return focused && focused->property("fileName").toString() == "Dear family.kerbdash";
    };
    for (int step = 0; step < 8 && !onTheLetter(); ++step) key(window, Qt::Key_Down);
    ASSERT_TRUE(onTheLetter());
    key(window, Qt::Key_Return);
    EXPECT_EQ(root.sheetKindText(), "receive");
    EXPECT_EQ(textOf(window, "receive.title"), QString::fromUtf8("This file can’t be opened"));
    EXPECT_TRUE(keysOn(window, "receive.ok"));
    pictures(window, "window-failed-by-keys");
    key(window, Qt::Key_Return);
    EXPECT_EQ(root.sheetKindText(), "");
}

}  // namespace
}  // namespace RacerUI
