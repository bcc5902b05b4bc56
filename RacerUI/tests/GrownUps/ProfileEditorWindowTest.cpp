// The racer editor and the Grown-ups area's racer pages through the whole game window, as a
// grown-up uses them: the game launched as main launches it, offscreen on the software renderer,
// over a store in a temporary folder. By the keyboard alone in the smallest window: a new racer
// is made from the chooser behind the grown-up question, then its name and symbol page, its
// identity sheet, its name plate, its music and its math limits. By presses on a full-HD screen:
// its name and picture changed (the first save failing, the retry going through), its name plate
// shown again, its music back on and its math widened.
//
// With RACER_GROWNUPS_PICTURES set to a folder, the window is saved there at each stage; with
// RACER_TEST_EDITION=space the space edition's editor is pictured instead.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/TestSupport/StoreFaults.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <set>
#include <string>

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerRendering/RacerAudio/RacerAudio.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Practice/PracticeModel.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/GrownUpQuestion.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using RacerStorage::ProfileCommand;
using RavuzUzov::AgeBand;
using RavuzUzov::EffortLevel;
using RavuzUzov::MathOperation;
using RavuzUzov::PracticeSelection;
using RavuzUzov::Uuid;

[[maybe_unused]] const auto* const kGame = TestSupport::addGameWindowApplication({.name = "editor-window-tests"});

using TestSupport::answerQuestion;
using TestSupport::Answering;
using TestSupport::atEverySize;
using TestSupport::commandID;
using TestSupport::key;
using TestSupport::labelOf;
using TestSupport::press;
using TestSupport::scrollTo;
using TestSupport::settle;
using TestSupport::shownWhole;
using TestSupport::tabTo;
using TestSupport::textOf;
using TestSupport::visibleItem;
using TestSupport::withinWidth;

const TestSupport::PictureFolder picture{"RACER_GROWNUPS_PICTURES"};

}  // namespace

// Failures print the words.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

void keyWith(QQuickWindow* window, int code, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, code, modifiers, text);
    QCoreApplication::sendEvent(window, &down);
    QKeyEvent up(QEvent::KeyRelease, code, modifiers, text);
    QCoreApplication::sendEvent(window, &up);
    settle();
}

// Letters, digits and spaces typed one key at a time into whatever has the focus.
void type(QQuickWindow* window, const QString& text) {
    for (const QChar c : text) {
        const int code = c.isDigit()    ? Qt::Key_0 + c.digitValue()
                         : c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                                        : Qt::Key_Space;
        keyWith(window, code, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
}

// The name field has the focus after Tab; a text field shows it by its outline, not by a ring.
::testing::AssertionResult tabToField(QQuickWindow* window, const char* name) {
    for (int step = 0; step < 60; ++step) {
        key(window, Qt::Key_Tab);
        QQuickItem* focused = window->activeFocusItem();
        if (focused && focused->objectName() == QString::fromUtf8(name)) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << name << " is never reached by Tab";
}

QString focusedName(QQuickWindow* window) {
    QQuickItem* focused = window->activeFocusItem();
    return focused ? focused->objectName() : QString();
}

// A mouse click in the middle of the named control, scrolled into view first.
bool click(QQuickWindow* window, const char* name) {
    if (!scrollTo(window, name)) return false;
    QQuickItem* item = visibleItem(window, name);
    if (!item || !item->isEnabled()) return false;
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
    settle();
    return true;
}

bool isChecked(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    return item && item->property("checked").toBool();
}

bool isEnabled(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    return item && item->isEnabled();
}

// Whether assistive technology hears the tile as the selected one.
bool heardSelected(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    QAccessibleInterface* accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return accessible && accessible->state().selected;
}

std::string limitName(MathOperation operation, EffortLevel level) {
    return "limits." + std::string(RavuzUzov::Json::rawValue(operation)) + "." + std::string(RavuzUzov::Json::rawValue(level));
}

// First-try answers through the session, so the racer has coins and statistics to keep.
void practise(RacerStorage::RacerProfileSession& session, const Uuid& racer, int answers, int& next) {
    const auto selection = *session.profileState(racer).settings.allowedSelections.begin();
    for (int i = 0; i < answers; ++i) {
        const auto issued = session.performPractice(racer, commandID(next++), ProfileCommand::NextProblem{selection});
        const auto problemID = *Uuid::parse(*issued.relatedID);
        const auto answer = session.profileState(racer).problems.at(problemID).fact().answer();
        session.performPractice(racer, commandID(next++), ProfileCommand::SubmitAnswer{problemID, answer});
    }
}

const char* const kEditorControls[] = {"editor.cancel", "editor.name", "avatar.avatar-1", "avatar.avatar-8", "avatar.heart"};

TEST(ProfileEditorWindow, ARacerMadeAndChangedByKeysAloneAndByPresses) {
    const bool space = qgetenv("RACER_TEST_EDITION") == "space";
    GameLaunch game;
    QQuickWindow* window = game.launch(space ? RavuzUzov::RacerTheme::space : RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    root.setScenePhase(ScenePhase::active);
    window->resize(800, 600);
    settle();

    // --- By the keyboard alone, 800 × 600: the intro, "New profile", the question, the editor. ----
    ASSERT_TRUE(tabTo(window, "intro.continue"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(tabTo(window, "profiles.create"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(answerQuestion(window, root, Answering::byKeys));
    ASSERT_EQ(root.sheetKindText(), "create");
    EXPECT_EQ(textOf(window, "editor.title"), "New racer");
    EXPECT_EQ(focusedName(window), "editor.name");
    EXPECT_FALSE(isEnabled(window, "editor.create"));
    EXPECT_TRUE(heardSelected(window, "avatar.avatar-1"));
    EXPECT_FALSE(heardSelected(window, "avatar.star"));
    EXPECT_EQ(labelOf(window, "avatar.star"), "Star");
    EXPECT_EQ(labelOf(window, "avatar.avatar-1"), "Owl");
    EXPECT_EQ(visibleItem(window, "editor.age")->property("displayText").toString(), QString::fromUtf8("Ages 4\u20136"));
    EXPECT_EQ(visibleItem(window, "editor.error"), nullptr);
    atEverySize(window, picture, space ? "space-editor-create" : "editor-create", [&] {
        for (const char* name : kEditorControls) EXPECT_TRUE(withinWidth(window, name));
        EXPECT_TRUE(shownWhole(window, "editor.create", true));
    });
    if (space) {
        model.shutdown();
        return;
    }

    // Escape closes the sheet; nothing is stored.
    key(window, Qt::Key_Escape);
    EXPECT_EQ(root.sheetKindText(), "");
    EXPECT_TRUE(model.profiles().empty());

    ASSERT_TRUE(tabTo(window, "profiles.create"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(answerQuestion(window, root, Answering::byKeys));
    ASSERT_EQ(focusedName(window), "editor.name");
    // Sixty-one characters: the button stays off and Return does nothing.
    type(window, QString(61, QLatin1Char('m')));
    EXPECT_FALSE(isEnabled(window, "editor.create"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(root.sheetKindText(), "create");
    EXPECT_TRUE(model.profiles().empty());
    picture(window, "editor-61-characters");
    keyWith(window, Qt::Key_A, Qt::ControlModifier);
    key(window, Qt::Key_Backspace);
    type(window, QStringLiteral("Mia"));
    EXPECT_TRUE(isEnabled(window, "editor.create"));
    ASSERT_TRUE(tabTo(window, "avatar.star"));
    key(window, Qt::Key_Space);
    EXPECT_TRUE(heardSelected(window, "avatar.star"));
    EXPECT_FALSE(heardSelected(window, "avatar.avatar-1"));
    ASSERT_TRUE(tabTo(window, "editor.age"));
    key(window, Qt::Key_Down);
    EXPECT_EQ(visibleItem(window, "editor.age")->property("displayText").toString(), QString::fromUtf8("Ages 7\u20139"));
    EXPECT_TRUE(shownWhole(window, "editor.age", true));  // scrolled to the focus
    picture(window, "editor-create-filled");
    // Return in the name saves as the button does.
    ASSERT_TRUE(tabToField(window, "editor.name"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(root.sheetKindText(), "");
    EXPECT_FALSE(model.error());
    EXPECT_EQ(textOf(window, "home.greeting"), "Ready, Mia?");
    ASSERT_TRUE(model.profile());
    const Uuid mia = model.profile()->id;
    {
        const auto stored = model.store()->liveState(mia).settings;
        const RacerStorage::ProfileSettings band("Mia", "star", AgeBand::sevenToNine);
        EXPECT_EQ(stored.name, "Mia");
        EXPECT_EQ(stored.avatar, "star");
        EXPECT_EQ(stored.ageBand, AgeBand::sevenToNine);
        EXPECT_EQ(stored.multiplier, band.multiplier);
        EXPECT_EQ(stored.allowedSelections, band.allowedSelections);
    }
    // Coins and answers the later changes must keep.
    int next = 1;
    practise(*model.session(), mia, 3, next);
    model.loadDurableState();
    settle();

    // --- Grown-ups by the keyboard: the name and symbol page. -------------------------------------------
    ASSERT_TRUE(tabTo(window, "shell.adult"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(answerQuestion(window, root, Answering::byKeys));
    ASSERT_TRUE(tabTo(window, "settings.open.profile"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(textOf(window, "settings.pageTitle"), "Name and symbol");
    EXPECT_EQ(labelOf(window, "settings.identity"), "Mia");
    EXPECT_EQ(textOf(window, "settings.namePlate"), "Show the name plate on the car");
    EXPECT_TRUE(isChecked(window, "settings.namePlate"));
    atEverySize(window, picture, "page-profile", [&] {
        for (const char* name : {"settings.identity", "settings.editIdentity", "settings.namePlate"}) {
            EXPECT_TRUE(withinWidth(window, name));
        }
    });
    // The identity sheet: the racer's name and symbol, no age band; Escape changes nothing.
    const RacerStorage::ProfileState before = model.store()->liveState(mia);
    ASSERT_TRUE(tabTo(window, "settings.editIdentity"));
    key(window, Qt::Key_Return);
    ASSERT_EQ(root.sheetKindText(), "identity");
    EXPECT_EQ(textOf(window, "editor.title"), "Edit profile");
    EXPECT_EQ(textOf(window, "editor.name"), "Mia");
    EXPECT_EQ(focusedName(window), "editor.name");
    EXPECT_TRUE(heardSelected(window, "avatar.star"));
    EXPECT_EQ(visibleItem(window, "editor.age"), nullptr);
    EXPECT_TRUE(isEnabled(window, "editor.save"));
    atEverySize(window, picture, "editor-edit", [&] {
        for (const char* name : kEditorControls) EXPECT_TRUE(withinWidth(window, name));
        EXPECT_TRUE(shownWhole(window, "editor.save", true));
    });
    key(window, Qt::Key_Escape);
    EXPECT_EQ(root.sheetKindText(), "");
    EXPECT_TRUE(model.store()->liveState(mia) == before);

    // The name plate off: this computer's record hides it; the racer's revision stays.
    const auto heads = model.store()->headList();
    ASSERT_TRUE(tabTo(window, "settings.namePlate"));
    key(window, Qt::Key_Space);
    EXPECT_TRUE(model.looks().isNamePlateHidden());
    EXPECT_FALSE(isChecked(window, "settings.namePlate"));
    EXPECT_EQ(model.store()->headList(), heads);

    // --- Sound and accessibility by the keyboard: music off, saved, heard. -----------------------------
    ASSERT_TRUE(tabTo(window, "settings.back"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(tabTo(window, "settings.open.preferences"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(textOf(window, "settings.pageTitle"), "Sound and accessibility");
    atEverySize(window, picture, "page-preferences", [&] {
        for (const char* name : {"settings.sound", "settings.largerText", "settings.savePreferences"}) {
            EXPECT_TRUE(withinWidth(window, name));
        }
    });
    picture.tall(window, "page-preferences-whole", 1100);
    ASSERT_TRUE(tabTo(window, "settings.music"));
    key(window, Qt::Key_Space);
    EXPECT_FALSE(isChecked(window, "settings.music"));
    EXPECT_TRUE(model.store()->liveState(mia).settings.musicEnabled);  // nothing stored yet
    ASSERT_TRUE(tabTo(window, "settings.savePreferences"));
    key(window, Qt::Key_Return);
    EXPECT_FALSE(model.store()->liveState(mia).settings.musicEnabled);
    EXPECT_EQ(textOf(window, "alert.message"), "Preferences saved for this profile.");
    picture(window, "page-preferences-saved");
    key(window, Qt::Key_Return);
    EXPECT_EQ(visibleItem(window, "alert.message"), nullptr);
    ASSERT_NE(model.sound().audio().gameAudio(), nullptr);
    EXPECT_EQ(model.sound().audio().gameAudio()->musicVolume(), 0.0f);

    // --- Math and effort by the keyboard: the band, its default, the stepper, only addition. ---------------
    ASSERT_TRUE(tabTo(window, "settings.back"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(tabTo(window, "settings.open.math"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(textOf(window, "settings.pageTitle"), "Math and effort");
    EXPECT_EQ(labelOf(window, "settings.effort"), QString::fromUtf8("Reward multiplier: 1.5\u00D7"));
    EXPECT_EQ(textOf(window, "settings.meterAnswers"),
              "A full Fuel meter takes about 54 easy, 27 medium, or 14 difficult first-try answers. Before the first "
              "win, a quarter of that.");
    EXPECT_EQ(labelOf(window, "limits.subtraction.difficult"), "Subtraction, difficult");
    atEverySize(window, picture, "page-math", [&] {
        for (const char* name : {"settings.age", "settings.effort", "settings.ageDefault", "limits.division.difficult",
                                 "settings.saveRestrictions"}) {
            EXPECT_TRUE(withinWidth(window, name));
        }
    });
    picture.tall(window, "page-math-whole", 1700);
    ASSERT_TRUE(tabTo(window, "settings.age"));
    key(window, Qt::Key_Down);  // Ages 10 and older: the multiplier stays
    EXPECT_EQ(labelOf(window, "settings.effort"), QString::fromUtf8("Reward multiplier: 1.5\u00D7"));
    {
        // Return opens the list, as Space does; Up and Return there choose the band above.
        QQuickItem* age = visibleItem(window, "settings.age");
        QObject* list = age->property("popup").value<QObject*>();
        ASSERT_NE(list, nullptr);
        key(window, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("opened").toBool(); }));
        key(window, Qt::Key_Up);
        key(window, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list->property("visible").toBool(); }));
        EXPECT_EQ(age->property("displayText").toString(), QString::fromUtf8("Ages 7\u20139"));
        EXPECT_TRUE(age->hasActiveFocus());
        key(window, Qt::Key_Down);  // and back to ages 10 and older
        EXPECT_EQ(age->property("displayText").toString(), QStringLiteral("Ages 10 and older"));
    }
    ASSERT_TRUE(tabTo(window, "settings.ageDefault"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(labelOf(window, "settings.effort"), QString::fromUtf8("Reward multiplier: 1\u00D7"));
    ASSERT_TRUE(tabTo(window, "settings.effort"));
    key(window, Qt::Key_Up);
    EXPECT_EQ(labelOf(window, "settings.effort"), QString::fromUtf8("Reward multiplier: 1.25\u00D7"));
    for (const MathOperation operation : RavuzUzov::allMathOperations) {
        for (const EffortLevel level : RavuzUzov::allEffortLevels) {
            const std::string name = limitName(operation, level);
            ASSERT_NE(visibleItem(window, name.c_str()), nullptr) << name;
            if (isChecked(window, name.c_str()) != (operation == MathOperation::addition)) {
                ASSERT_TRUE(tabTo(window, name.c_str()));
                key(window, Qt::Key_Space);
            }
        }
    }
    ASSERT_TRUE(tabTo(window, "settings.saveRestrictions"));
    EXPECT_TRUE(shownWhole(window, "settings.saveRestrictions"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(textOf(window, "alert.message"), "Math limits saved. Existing saved problem rewards stay unchanged.");
    key(window, Qt::Key_Return);
    const std::set<PracticeSelection> additions{{MathOperation::addition, EffortLevel::easy},
                                                {MathOperation::addition, EffortLevel::medium},
                                                {MathOperation::addition, EffortLevel::difficult}};
    {
        const auto stored = model.store()->liveState(mia).settings;
        EXPECT_EQ(stored.allowedSelections, additions);
        EXPECT_EQ(stored.ageBand, AgeBand::tenAndOlder);
        EXPECT_EQ(stored.multiplier.quarterUnits(), 5);
    }
    EXPECT_EQ(model.practice().allowedPracticeSelections(), additions);

    // --- By presses on a full-HD screen: a new name and picture, saved once the failed save is retried. ---
    window->resize(1920, 1080);
    settle();
    ASSERT_TRUE(press(window, "nav.home"));  // the top bar's back: the list
    ASSERT_TRUE(press(window, "nav.home"));  // and out of the area
    ASSERT_FALSE(root.grownUpsPresent());
    ASSERT_TRUE(press(window, "shell.adult"));
    ASSERT_TRUE(answerQuestion(window, root));
    ASSERT_TRUE(press(window, "settings.open.profile"));
    // Cancel closes the sheet without a change.
    ASSERT_TRUE(press(window, "settings.editIdentity"));
    ASSERT_EQ(root.sheetKindText(), "identity");
    keyWith(window, Qt::Key_A, Qt::ControlModifier);
    type(window, QStringLiteral("Nobody"));
    ASSERT_TRUE(click(window, "editor.cancel"));
    EXPECT_EQ(root.sheetKindText(), "");
    EXPECT_EQ(model.store()->liveState(mia).settings.name, "Mia");
    ASSERT_TRUE(press(window, "settings.editIdentity"));
    ASSERT_EQ(root.sheetKindText(), "identity");
    EXPECT_EQ(textOf(window, "editor.name"), "Mia");  // a new sheet starts over
    keyWith(window, Qt::Key_A, Qt::ControlModifier);
    type(window, QStringLiteral("Mia Rose"));
    ASSERT_TRUE(click(window, "avatar.avatar-4"));
    EXPECT_TRUE(heardSelected(window, "avatar.avatar-4"));
    const RacerStorage::ProfileState named = model.store()->liveState(mia);
    // The first save fails before it is written: the sheet stays with the typed name and says why.
    RacerStorage::StoreFaults faults;
    model.store()->commitHook().observer = &faults;
    faults.fault = RacerStorage::StoreCommitPoint::beforeSave;
    ASSERT_TRUE(click(window, "editor.save"));
    model.store()->commitHook().observer = nullptr;
    ASSERT_EQ(root.sheetKindText(), "identity");
    EXPECT_EQ(textOf(window, "editor.error"),
              "The action could not finish. Check the current saved state before retrying. Open Grown-ups again if "
              "needed.");
    EXPECT_EQ(textOf(window, "editor.name"), "Mia Rose");
    EXPECT_EQ(model.store()->liveState(mia).settings.name, "Mia");
    atEverySize(window, picture, "editor-edit-error", [&] { EXPECT_TRUE(withinWidth(window, "editor.error")); });
    // Saved again, it goes through: the sheet closes and the error with it.
    ASSERT_TRUE(click(window, "editor.save"));
    EXPECT_EQ(root.sheetKindText(), "");
    EXPECT_FALSE(model.error());
    {
        const auto after = model.store()->liveState(mia);
        EXPECT_EQ(after.settings.name, "Mia Rose");
        EXPECT_EQ(after.settings.avatar, "avatar-4");
        EXPECT_GT(named.economy.availablePointsUnits, 0);
        EXPECT_TRUE(after.economy == named.economy);
        EXPECT_TRUE(after.statistics == named.statistics);
    }
    EXPECT_EQ(labelOf(window, "settings.identity"), "Mia Rose");

    // The name plate on again by a click.
    ASSERT_TRUE(click(window, "settings.namePlate"));
    EXPECT_FALSE(model.looks().isNamePlateHidden());
    EXPECT_TRUE(isChecked(window, "settings.namePlate"));

    // Music back on by a click, saved by a press.
    ASSERT_TRUE(press(window, "settings.back"));
    ASSERT_TRUE(press(window, "settings.open.preferences"));
    ASSERT_TRUE(click(window, "settings.music"));
    ASSERT_TRUE(click(window, "settings.savePreferences"));
    EXPECT_TRUE(model.store()->liveState(mia).settings.musicEnabled);
    EXPECT_EQ(textOf(window, "alert.message"), "Preferences saved for this profile.");
    key(window, Qt::Key_Escape);
    EXPECT_EQ(model.sound().audio().gameAudio()->musicVolume(), 1.0f);

    // Subtraction at the easy level added by a click; then nothing allowed holds the save back.
    ASSERT_TRUE(press(window, "settings.back"));
    ASSERT_TRUE(press(window, "settings.open.math"));
    ASSERT_TRUE(click(window, "limits.subtraction.easy"));
    ASSERT_TRUE(click(window, "settings.saveRestrictions"));
    EXPECT_EQ(textOf(window, "alert.message"), "Math limits saved. Existing saved problem rewards stay unchanged.");
    key(window, Qt::Key_Escape);
    auto widened = additions;
    widened.insert({MathOperation::subtraction, EffortLevel::easy});
    EXPECT_EQ(model.store()->liveState(mia).settings.allowedSelections, widened);
    EXPECT_EQ(model.practice().allowedPracticeSelections(), widened);
    for (const auto& selection : widened) ASSERT_TRUE(click(window, limitName(selection.operation, selection.level).c_str()));
    EXPECT_NE(visibleItem(window, "settings.limitsWarning"), nullptr);
    EXPECT_FALSE(isEnabled(window, "settings.saveRestrictions"));
    picture(window, "page-math-nothing-allowed");

    model.shutdown();
}

}  // namespace
