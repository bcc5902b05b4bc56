// A racer played on two computers waits for a grown-up, end to end through the whole game
// window: the game launched as main launches it, offscreen, over a real store in a temporary
// folder. The child is practising when another computer's save of the same racer arrives (the
// store takes it in as fetched revisions do, then the sync controller looks again): the practice
// screen gives way to the paused card. "Ask a grown-up" brings the grown-up question; the
// grown-up answers it, opens the save choice from the racer's card, keeps the other computer's
// save and confirms. The sheet closes, the sync card says which save the racer continues from,
// the store holds one head without conflicts whose state is the kept save's with the other save
// kept as a backup, and the child practises again. In the smallest window, the save kept the
// second time by keys alone.
//
// With RACER_SYNCVIEWS_PICTURES set to a folder, the window is saved there at each stage.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <QtQml/qqmlextensionplugin.h>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Practice/PracticeModel.h"
#include "RacerUI/tests/Support/GameWindow.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::TestSupport;
using RavuzUzov::Uuid;

[[maybe_unused]] const auto* const kGame = addGameWindowApplication({.name = "save-choice-window-tests"});

const PictureFolder pictures{"RACER_SYNCVIEWS_PICTURES"};

}  // namespace

// Failures print the words.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// The problem on screen answered right by keys; waits for the saved answer.
::testing::AssertionResult answerRight(QQuickWindow* window, RacerShellModel& model) {
    const auto problem = model.practice().currentPracticeProblem();
    if (!problem || !visibleItem(window, "practice.problem")) return ::testing::AssertionFailure() << "no problem on screen";
    const auto attempted = model.profile()->statistics.total().attempted;
    typeKeys(window, QString::number(problem->fact().answer()));
    key(window, Qt::Key_Return);
    if (!QTest::qWaitFor([&] { return model.profile()->statistics.total().attempted == attempted + 1; }, 10'000))
        return ::testing::AssertionFailure() << "the answer was not saved";
    settle();
    return ::testing::AssertionSuccess();
}

TEST(SaveChoiceWindow, AGrownUpKeepsTheOtherComputersSaveAndTheChildPractisesAgain) {
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    // The smallest window the game allows.
    window->resize(800, 600);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    root.setScenePhase(ScenePhase::active);
    settle();

    // Mia, made through the real session, on the launch pad.
    auto& session = *model.session();
    const Uuid mia = session
                         .createProfile(RacerStorage::ProfileSettings("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine),
                                        7, model.access().grant(RacerStorage::AdultScope::app()))
                         .id;
    session.selectProfile(mia);
    model.completeIntro();
    model.loadDurableState();
    settle();
    ASSERT_TRUE(model.sync());
    auto store = model.store();
    ASSERT_TRUE(store);

    // The server has Mia as she is now: the save the other computer builds on.
    const Uuid shared = store->index().heads.at(mia).revisionID;
    store->recordSentChanges({shared});
    store->applyFetchedRevisions({}, {RacerStorage::CloudHead{mia, shared, {}}}, {});

    // Mia practises here: her head moves on.
    ASSERT_TRUE(press(window, "nav.practice"));
    ASSERT_TRUE(answerRight(window, model));
    ASSERT_TRUE(visibleItem(window, "practice.problem"));
    const Uuid here = store->index().heads.at(mia).revisionID;
    ASSERT_NE(here, shared);

    // Meanwhile, on another computer, a grown-up turned her music off; that save arrives.
    RacerStorage::ProfileState elsewhere = store->decodeState(mia, shared);
    elsewhere.settings.musicEnabled = false;
    RacerStorage::ProfileRevision other = store->makeRevision(elsewhere, {shared}, commandID(900));
    other.deviceID = RacerStorage::RacerDeviceIdentity(commandID(901), "Linux").deviceText();
    store->applyFetchedRevisions({other}, {RacerStorage::CloudHead{mia, other.id, {}}}, {});
    model.sync()->refreshProfileStatuses();
    settle();

    // The practice screen gives way to the paused card.
    ASSERT_TRUE(root.saveChoicePending());
    EXPECT_FALSE(visibleItem(window, "practice.problem"));
    ASSERT_TRUE(visibleItem(window, "paused.card"));
    pictures(window, "save-choice-window-paused");

    // A grown-up answers the question and opens the choice from Mia's card.
    ASSERT_TRUE(press(window, "paused.askGrownUp"));
    ASSERT_TRUE(root.challengeOpen());
    ASSERT_TRUE(visibleItem(window, "grownups.question.answer"));
    ASSERT_TRUE(click(window, "grownups.question.answer"));
    typeKeys(window, QString::number(root.challenge().number()));
    ASSERT_TRUE(press(window, "grownups.question.continue"));
    ASSERT_FALSE(root.challengeOpen());
    // Mia waits at the top of the area's first page.
    ASSERT_TRUE(scrollTo(window, "sync.choose.Mia"));
    ASSERT_TRUE(press(window, "sync.choose.Mia"));
    ASSERT_EQ(root.sheetKindText(), "choice");
    // Escape is "Not now": the sheet closes and Mia still waits; the grown-up opens it again,
    // by keys this time.
    ASSERT_TRUE(visibleItem(window, "choice.cancel"));
    key(window, Qt::Key_Escape);
    EXPECT_EQ(root.sheetKindText(), "");
    EXPECT_TRUE(root.saveChoicePending());
    ASSERT_TRUE(tabTo(window, "sync.choose.Mia"));
    key(window, Qt::Key_Return);
    ASSERT_EQ(root.sheetKindText(), "choice");

    // Both saves, with their computers: the other computer's, played last, first.
    EXPECT_EQ(textOf(window, "choice.title"), QString::fromUtf8("Choose Mia’s save"));
    ASSERT_TRUE(visibleItem(window, "choice.card.0"));
    ASSERT_TRUE(visibleItem(window, "choice.card.1"));
    EXPECT_FALSE(visibleItem(window, "choice.card.2"));
    const QString first = textOf(window, "choice.device.0"), second = textOf(window, "choice.device.1");
    EXPECT_TRUE((first == "This computer" && second == "Another computer") ||
                (first == "Another computer" && second == "This computer"))
        << first.toStdString() << " / " << second.toStdString();
    pictures(window, "save-choice-window-sheet");
    const char* keep = second == "Another computer" ? "choice.keep.1" : "choice.keep.0";

    // Keep the other computer's save, asked first.
    ASSERT_TRUE(scrollTo(window, keep));
    ASSERT_TRUE(press(window, keep));
    ASSERT_TRUE(visibleItem(window, "choice.confirm"));
    EXPECT_EQ(textOf(window, "choice.confirmation.title"), QString::fromUtf8("Keep the other computer’s save?"));
    pictures(window, "save-choice-window-confirmation");
    // Escape cancels the question, not the sheet.
    key(window, Qt::Key_Escape);
    EXPECT_FALSE(visibleItem(window, "choice.confirm"));
    ASSERT_EQ(root.sheetKindText(), "choice");
    // Then by keys alone: Tab to the card's button, Enter, Tab to the question's keep, Enter.
    ASSERT_TRUE(tabTo(window, keep));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(visibleItem(window, "choice.confirm"));
    ASSERT_TRUE(tabTo(window, "choice.confirm"));
    key(window, Qt::Key_Return);

    // The sheet closes and the sync card says which save Mia continues from. Her card's button
    // went with the choice: the keys go on to the notice's OK, ring and all.
    EXPECT_EQ(root.sheetKindText(), "");
    for (int i = 0; i < 3; ++i) (void)window->grabWindow(), settle();
    EXPECT_TRUE(keysOn(window, "sync.done.ok"));
    EXPECT_EQ(textOf(window, "sync.done"),
              QString::fromUtf8("Mia continues from the other computer’s save. The other save is kept as a backup in "
                                "Grown-ups."));
    scrollTo(window, "sync.done");
    pictures(window, "save-choice-window-done");

    // One head, no conflicts, the other computer's save; this computer's save kept as a backup.
    const auto& head = store->index().heads.at(mia);
    EXPECT_TRUE(head.conflicts.empty());
    const auto kept = store->liveState(mia);
    EXPECT_FALSE(kept.settings.musicEnabled);
    EXPECT_EQ(kept.economy, elsewhere.economy);
    EXPECT_EQ(kept.statistics.total().attempted, 0);
    const auto backups = model.sync()->keptBackups(mia);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].save.id, here);
    EXPECT_NE(model.sync()->profileStatus(mia), RacerStorage::RacerProfileSyncStatus::needsChoice);

    // The child practises again.
    ASSERT_TRUE(goFromHome(window, "nav.practice"));
    ASSERT_TRUE(visibleItem(window, "practice.problem"));
    EXPECT_TRUE(answerRight(window, model));
    model.shutdown();
}

}  // namespace
