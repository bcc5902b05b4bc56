// The sync cards through the whole game window, as a grown-up reaches them: the game launched as
// main launches it, offscreen, over a store in a temporary folder; the racer is made through the
// real profile session and its competing save arrives as the server would hand it over. The
// grown-up question answered, the page list shows the racer waiting for a choice and opens the
// save choice for it; the saved-data page shows the attention card and the sync status card.
//
// With RACER_SYNC_CARDS_PICTURES set to a folder, the window is saved there at each stage.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/GrownUpQuestion.h"
#include "RacerUI/tests/RacerSyncViews/CompetingSaves.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using RavuzUzov::Uuid;

[[maybe_unused]] const auto* const kGame = TestSupport::addGameWindowApplication({.name = "sync-cards-window-tests"});

using TestSupport::answerQuestion;
using TestSupport::racerWithCompetingSaves;
using TestSupport::key;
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

TEST(SyncCardsWindow, ARacerWaitingForAChoiceLeadsToTheSaveChoiceAndTheStatusCardShows) {
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    root.setScenePhase(ScenePhase::active);
    settle();
    ASSERT_TRUE(model.sync());
    ASSERT_TRUE(press(window, "intro.continue"));

    const Uuid mia = racerWithCompetingSaves(model, "Mia");
    ASSERT_EQ(model.sync()->profileStatus(mia), RacerStorage::RacerProfileSyncStatus::needsChoice);
    ASSERT_EQ(model.sync()->competingSaves(mia).size(), 2U);

    // The chooser's Grown-ups button, the question, and the page list's attention card.
    ASSERT_TRUE(press(window, "shell.adult"));
    ASSERT_TRUE(answerQuestion(window, root));
    ASSERT_EQ(model.route(), RacerRoute::adult);
    EXPECT_EQ(textOf(window, "sync.choice.Mia"), "Choose a save for Mia");
    EXPECT_EQ(textOf(window, "sync.choice.MiaDetail"),
              "Mia was played on this computer and another device before they could sync. Mia is paused on this "
              "computer until you choose. Other profiles play as usual.");
    EXPECT_EQ(visibleItem(window, "sync.statusCard"), nullptr);  // the status card is on the saved-data page
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        EXPECT_TRUE(withinWidth(window, "sync.choose.Mia")) << size.width();
        picture(window, QStringLiteral("attention-list-%1x%2").arg(size.width()).arg(size.height()));
    }
    window->resize(900, 650);
    settle();
    ASSERT_TRUE(press(window, "sync.choose.Mia"));
    EXPECT_EQ(root.sheetKindText(), "choice");
    EXPECT_EQ(root.sheetProfileID(), QString::fromStdString(mia.text()));
    // Closed without choosing ("Not now"; the sheet's stand-in has no way out of its own).
    if (!press(window, "choice.cancel")) root.closeSheet();
    settle();
    ASSERT_TRUE(root.sheetKindText().isEmpty());

    // The saved-data page: the attention card first, then the status card; the sync notice's OK.
    ASSERT_TRUE(press(window, "settings.open.saves"));
    EXPECT_NE(visibleItem(window, "sync.choose.Mia"), nullptr);
    EXPECT_EQ(textOf(window, "sync.title"), "Sync");
    EXPECT_FALSE(textOf(window, "sync.status").isEmpty());
    EXPECT_EQ(textOf(window, "sync.nowDetail"), "Sends every save on this computer to your sync server again.");
    model.setSyncNotice("Mia keeps the save from this computer.");
    settle();
    EXPECT_EQ(textOf(window, "sync.done"), "Mia keeps the save from this computer.");
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        for (const char* name : {"sync.now", "sync.done.ok", "sync.choose.Mia", "sync.statusCard"})
            EXPECT_TRUE(withinWidth(window, name)) << name << " at " << size.width();
        ASSERT_TRUE(TestSupport::scrollTo(window, "sync.done"));
        picture(window, QStringLiteral("saves-cards-%1x%2").arg(size.width()).arg(size.height()));
    }
    ASSERT_TRUE(press(window, "sync.done.ok"));
    EXPECT_FALSE(model.syncNotice());
    EXPECT_EQ(visibleItem(window, "sync.done"), nullptr);
}

}  // namespace
