// The kept backups and set-aside profiles cards through the whole game window, as a grown-up
// uses them: the game launched as main launches it, offscreen, over real stores in a temporary
// folder. A grown-up sorts out a racer's competing saves through the save choice, keeping this
// computer's, so the other save is kept; Restore brings that save back and keeps the replaced
// one. A second sync account's folder, with a racer made through a real store and listed in the
// account ledger, is set aside while this computer's own store is open; Copy adds its racer
// here, and a second copy is refused.
//
// With RACER_SYNC_CARDS_PICTURES set to a folder, the window is saved there at each stage.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerCloudHome.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/AppServices/QtStoreEnvironment.h"
#include "RacerUI/AppServices/RacerApplicationPaths.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/GrownUpQuestion.h"
#include "RacerUI/tests/RacerSyncViews/CompetingSaves.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using RacerStorage::ProfileCommand;
using RavuzUzov::Uuid;

[[maybe_unused]] const auto* const kGame = TestSupport::addGameWindowApplication({.name = "kept-backups-window-tests"});

using TestSupport::answerQuestion;
using TestSupport::commandID;
using TestSupport::press;
using TestSupport::settle;
using TestSupport::textOf;
using TestSupport::visibleItem;
using TestSupport::withinWidth;

const TestSupport::PictureFolder picture{"RACER_SYNC_CARDS_PICTURES"};

}  // namespace

// Failures print the words.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Before the game starts: another sync account's folder holding one racer, Ola, who earned
// coins there, listed in the ledger but not current.
RacerStorage::ProfileState otherAccountWithOla() {
    const std::string applicationID = RacerApplicationPaths::applicationIdentifier(RavuzUzov::RacerTheme::street);
    const RacerStorage::RacerCloudHome home{RacerApplicationPaths::localProfilesDirectory(applicationID),
                                            RacerApplicationPaths::containerIdentifier(applicationID),
                                            std::string(RacerStorage::RacerCloudHome::cloudZoneName)};
    const std::string key = "the-other-family-account";
    const std::string folder = RacerStorage::RacerCloudHome::accountDirectoryName(key);
    QtStoreEnvironment environment;
    RacerStorage::RacerStore store(home.accountFolder(folder) / "main", home.cloudScope(key), "device-9", std::nullopt,
                                   environment.environment());
    RacerStorage::AdultAccessController access;
    RacerStorage::RacerProfileSession session(store, access);
    const Uuid ola =
        session
            .createProfile(RacerStorage::ProfileSettings("Ola", "avatar-3", RavuzUzov::AgeBand::sevenToNine), 5,
                           access.grant(RacerStorage::AdultScope::app()))
            .id;
    const auto selection = *session.profileState(ola).settings.allowedSelections.begin();
    for (int next = 100; next < 120; next += 2) {
        const auto issued = session.performPractice(ola, commandID(next), ProfileCommand::NextProblem{selection});
        const auto problemID = *Uuid::parse(*issued.relatedID);
        const auto answer = session.profileState(ola).problems.at(problemID).fact().answer();
        session.performPractice(ola, commandID(next + 1), ProfileCommand::SubmitAnswer{problemID, answer});
    }
    const RacerStorage::ProfileState state = session.profileState(ola);
    store.close();
    RacerStorage::RacerCloudHome::Ledger ledger;
    ledger.accounts[folder] = {key, RavuzUzov::Timestamp::fromUnixSeconds(1'797'484'740)};
    home.saveLedger(ledger);
    return state;
}

TEST(KeptBackupsWindow, RestoreAKeptBackupAndCopyARacerFromAnotherAccount) {
    const RacerStorage::ProfileState ola = otherAccountWithOla();
    ASSERT_GT(ola.economy.availablePointsUnits, 0);
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    root.setScenePhase(ScenePhase::active);
    settle();
    ASSERT_TRUE(model.sync());
    ASSERT_TRUE(press(window, "intro.continue"));

    const Uuid mia = TestSupport::racerWithCompetingSaves(model, "Mia");
    auto& sync = *model.sync();
    ASSERT_EQ(sync.setAsideAccounts().size(), 1U);

    // Through the question, Mia's save choice from her card: this computer's save kept, so the
    // attic computer's is kept as a backup.
    ASSERT_TRUE(press(window, "shell.adult"));
    ASSERT_TRUE(answerQuestion(window, root));
    ASSERT_TRUE(press(window, "sync.choose.Mia"));
    ASSERT_EQ(root.sheetKindText(), "choice");
    const QString first = textOf(window, "choice.device.0"), second = textOf(window, "choice.device.1");
    ASSERT_TRUE(first == "This computer" || second == "This computer") << first.toStdString() << " / "
                                                                       << second.toStdString();
    ASSERT_TRUE(press(window, first == "This computer" ? "choice.keep.0" : "choice.keep.1"));
    ASSERT_TRUE(press(window, "choice.confirm"));
    ASSERT_EQ(root.sheetKindText(), "");
    const auto kept = sync.keptBackups(mia);
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_FALSE(kept[0].save.isThisDevice);
    const Uuid backup = kept[0].save.id;
    const Uuid replaced = model.store()->index().heads.at(mia).revisionID;

    // The area's saved-data page.
    ASSERT_TRUE(press(window, "settings.open.saves"));
    EXPECT_EQ(textOf(window, "sync.backups"), "Kept backups");
    EXPECT_EQ(textOf(window, "sync.backup.Mia"), "Mia");
    EXPECT_EQ(textOf(window, "sync.setAside"), "Profiles from another sync account");
    EXPECT_EQ(textOf(window, "sync.setAside.Ola"), "Ola");
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        for (const char* name : {"sync.restore.Mia.0", "sync.copy.Ola", "sync.backupsCard", "sync.setAsideCard"})
            EXPECT_TRUE(withinWidth(window, name)) << name << " at " << size.width();
        ASSERT_TRUE(TestSupport::scrollTo(window, "sync.setAside"));
        picture(window, QStringLiteral("backups-page-%1x%2").arg(size.width()).arg(size.height()));
    }
    window->resize(900, 650);
    settle();

    // Restore by keys, confirmed: a new head whose first parent is the kept save; the replaced
    // one kept, its Restore holding the keyboard's place with its ring.
    ASSERT_TRUE(TestSupport::tabTo(window, "sync.restore.Mia.0"));
    TestSupport::key(window, Qt::Key_Return);
    settle();
    EXPECT_EQ(textOf(window, "sync.restoreQuestion.title"), "Restore this backup of Mia?");
    picture(window, QStringLiteral("backups-question"));
    ASSERT_TRUE(TestSupport::tabTo(window, "sync.restore.confirm"));
    TestSupport::key(window, Qt::Key_Return);
    settle();
    // The Restore is made anew with the list; the keys come back to it at the next frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return TestSupport::keysOn(window, "sync.restore.Mia.0"); }, 2000));
    const auto& index = model.store()->index();
    const Uuid head = index.heads.at(mia).revisionID;
    EXPECT_NE(head, replaced);
    ASSERT_FALSE(index.ancestry.at(head).parentIDs.empty());
    EXPECT_EQ(index.ancestry.at(head).parentIDs.front(), backup);
    bool replacedKept = false;
    for (const auto& each : sync.keptBackups(mia)) replacedKept = replacedKept || each.save.id == replaced;
    EXPECT_TRUE(replacedKept);
    EXPECT_EQ(textOf(window, "sync.backups.note"),
              QString::fromUtf8("Mia’s backup is restored. The save it replaced is kept as a backup."));

    // Copy Ola into this computer's store; a second copy finds Ola already here.
    ASSERT_TRUE(TestSupport::click(window, "sync.copy.Ola"));
    settle();
    EXPECT_EQ(textOf(window, "sync.copyQuestion.title"), "Copy Ola to this sync account?");
    ASSERT_TRUE(press(window, "sync.copy.confirm"));
    settle();
    EXPECT_EQ(textOf(window, "sync.setAside.note"),
              "Ola was copied to this sync account. Choose Ola from the profile list to play.");
    const RacerStorage::ProfileState* copy = nullptr;
    for (const auto& profile : model.profiles()) {
        if (profile.settings.name == "Ola") copy = &profile;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->id, ola.id);
    EXPECT_EQ(copy->economy.availablePointsUnits, ola.economy.availablePointsUnits);
    EXPECT_EQ(copy->trophies.size(), ola.trophies.size());
    ASSERT_TRUE(TestSupport::click(window, "sync.copy.Ola"));
    settle();
    ASSERT_TRUE(press(window, "sync.copy.confirm"));
    settle();
    EXPECT_EQ(textOf(window, "sync.setAside.note"), "Ola is already here");
    ASSERT_TRUE(TestSupport::scrollTo(window, "sync.setAside.note"));
    picture(window, QStringLiteral("set-aside-note"));
}

}  // namespace
