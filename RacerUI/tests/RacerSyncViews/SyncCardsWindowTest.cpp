// The sync cards through the whole game window, as a grown-up reaches them: the game launched as
// main launches it, offscreen, over a store in a temporary folder. Leo waits for a choice in that
// store before the game opens; Mia is made through the real profile session and her competing
// save arrives as the server would hand it over. The grown-up question answered, the page list
// shows Mia waiting for a choice and opens the save choice for her; the saved-data page shows the
// attention cards and the sync status card, and keeping Mia's save from this computer there
// leaves the sync card saying so while Leo's card still waits.
//
// With RACER_SYNC_CARDS_PICTURES set to a folder, the window is saved there at each stage.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <optional>

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Store/DeviceIdentityFile.h"
#include "RacerStorage/Store/RacerCloudHome.h"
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

// Before the game opens: Leo in this computer's own store (no sync account), played here and on
// the attic computer, whose save arrived.
Uuid leoWaitingInThisComputersStore() {
    const std::string applicationID = RacerApplicationPaths::applicationIdentifier(RavuzUzov::RacerTheme::street);
    const RacerStorage::RacerCloudHome home{RacerApplicationPaths::localProfilesDirectory(applicationID),
                                            RacerApplicationPaths::containerIdentifier(applicationID),
                                            std::string(RacerStorage::RacerCloudHome::cloudZoneName)};
    const auto device = RacerStorage::loadDeviceIdentity(home.root, RacerStorage::RacerDeviceIdentity::linuxLabel);
    QtStoreEnvironment environment;
    RacerStorage::RacerStore store(home.activeStoreFolder(std::nullopt), home.localScope(), device.deviceText(),
                                   std::nullopt, environment.environment());
    RacerStorage::AdultAccessController access;
    RacerStorage::RacerProfileSession session(store, access);
    const Uuid leo =
        TestSupport::playedOnTwoComputers(session, store, access.grant(RacerStorage::AdultScope::app()), "Leo", 1000);
    store.close();
    return leo;
}

TEST(SyncCardsWindow, ARacerWaitingForAChoiceLeadsToTheSaveChoiceAndTheStatusCardShows) {
    const Uuid leo = leoWaitingInThisComputersStore();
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
    ASSERT_EQ(model.sync()->profileStatus(leo), RacerStorage::RacerProfileSyncStatus::needsChoice);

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
    // Closed without choosing: "Not now".
    ASSERT_TRUE(press(window, "choice.cancel"));
    settle();
    ASSERT_TRUE(root.sheetKindText().isEmpty());

    // The saved-data page: the attention cards first, then the status card.
    ASSERT_TRUE(press(window, "settings.open.saves"));
    EXPECT_NE(visibleItem(window, "sync.choose.Mia"), nullptr);
    EXPECT_EQ(textOf(window, "sync.title"), "Sync");
    EXPECT_FALSE(textOf(window, "sync.status").isEmpty());
    EXPECT_EQ(textOf(window, "sync.nowDetail"), "Sends every save on this computer to your sync server again.");

    // Mia's save from this computer kept from her card here: the sheet closes, the sync card
    // says which save she continues from, and Leo's card still waits; the sync card's OK.
    ASSERT_TRUE(press(window, "sync.choose.Mia"));
    ASSERT_EQ(root.sheetKindText(), "choice");
    const QString first = textOf(window, "choice.device.0"), second = textOf(window, "choice.device.1");
    ASSERT_TRUE(first == "This computer" || second == "This computer") << first.toStdString() << " / "
                                                                       << second.toStdString();
    const char* keep = first == "This computer" ? "choice.keep.0" : "choice.keep.1";
    ASSERT_TRUE(press(window, keep));
    ASSERT_TRUE(press(window, "choice.confirm"));
    EXPECT_EQ(root.sheetKindText(), "");
    EXPECT_EQ(textOf(window, "sync.done"),
              QString::fromUtf8("Mia continues from this computer’s save. The other save is kept as a backup in "
                                "Grown-ups."));
    EXPECT_NE(model.sync()->profileStatus(mia), RacerStorage::RacerProfileSyncStatus::needsChoice);
    EXPECT_EQ(visibleItem(window, "sync.choose.Mia"), nullptr);
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        for (const char* name : {"sync.now", "sync.done.ok", "sync.choose.Leo", "sync.statusCard"})
            EXPECT_TRUE(withinWidth(window, name)) << name << " at " << size.width();
        ASSERT_TRUE(TestSupport::scrollTo(window, "sync.done"));
        picture(window, QStringLiteral("saves-cards-%1x%2").arg(size.width()).arg(size.height()));
    }
    ASSERT_TRUE(press(window, "sync.done.ok"));
    EXPECT_FALSE(model.syncNotice());
    EXPECT_EQ(visibleItem(window, "sync.done"), nullptr);
}

}  // namespace
