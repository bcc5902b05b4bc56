// The screens' presenter over a shell model: what it reads, what it hands to QML, and which
// actions go to the model and which to the root view.
#include "RacerUI/Shell/RacerShellModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>

#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Shell/RacerShellScreens.h"
#include "ShellSessionSupport.h"
#include "ShellTestSupport.h"

namespace {

using namespace RacerUI;
using ShellTests::racer;
using ShellTests::RecordedModel;

// A presenter over a model that is already past loading and the intro, so each test starts at the
// chooser. The order of members matters: model refers into recorded, and screens, declared last,
// is destroyed before the model it points to.
struct Fixture {
    RecordedModel recorded;
    RacerShellModel& model = *recorded.model;
    RacerShellScreens screens;

    Fixture() {
        model.setLoadState(RacerShellModel::LoadState::ready());
        model.setIntroCompleted(true);
        screens.setModel(&model);
    }
};

TEST(ShellScreensPresenterTest, FollowsTheModelAndTheWindow) {
    Fixture f;
    EXPECT_EQ(f.screens.frame().value("loadScreen").toString(), "chooser");
    EXPECT_EQ(f.screens.chrome().value("showsTitle").toBool(), false);
    EXPECT_TRUE(f.screens.chooser().value("showsWelcome").toBool());

    // The spy is in place before the racers are set, and one setProfiles call must give exactly
    // one chooserChanged, however many racers it brings.
    QSignalSpy chooserChanges(&f.screens, &RacerShellScreens::chooserChanged);
    auto mia = racer(1, "Mia");
    // Points are held in units and shown as coins: 24 units read as 1.5 coins below, so 16 units
    // make one coin.
    mia.economy.availablePointsUnits = 24;
    f.model.setProfiles({mia, racer(2, "Leo")});
    ASSERT_EQ(chooserChanges.count(), 1);
    const QVariantList tiles = f.screens.chooser().value("tiles").toList();
    ASSERT_EQ(tiles.size(), 2);
    // The identifier is built from the racer's name and serves to find the tile. The id is the
    // UUID text, the form that pickProfile takes back.
    EXPECT_EQ(tiles[0].toMap().value("identifier").toString(), "profile.Mia");
    EXPECT_EQ(tiles[0].toMap().value("id").toString(), QString::fromStdString(mia.id.text()));
    EXPECT_EQ(tiles[0].toMap().value("line").toString(), QString::fromUtf8("0 trophies · 1.5 coins"));

    f.model.setProfile(mia);
    f.model.setRoute(RacerRoute::practice);
    EXPECT_EQ(f.screens.frame().value("contentArea").toString(), "practice");
    EXPECT_EQ(f.screens.frame().value("practiceIdentity").toString(),
              QString::fromStdString("practice-" + mia.id.text()));
    EXPECT_EQ(f.screens.chrome().value("profilesLabel").toString(), "Profiles, Mia");

    // A sheet over practice stops its input; the width reaches the layout.
    f.screens.setSheetShown(true);
    EXPECT_FALSE(f.screens.frame().value("practiceInputEnabled").toBool());
    f.screens.setWidth(599);
    EXPECT_TRUE(f.screens.chrome().value("compact").toBool());
    EXPECT_TRUE(f.screens.chrome().value("iconOnly").toBool());

    // The desktop's settings reach the chrome without a call.
    RacerEnvironment::shared().setSystemReducedMotion(true);
    EXPECT_TRUE(f.screens.chrome().value("stickerPeelCalm").toBool());
    // The environment is shared by the whole process, so the setting is put back here. Otherwise
    // later tests in the same run would start with reduced motion.
    RacerEnvironment::shared().setSystemReducedMotion(false);

    f.screens.setWidth(900);
    // A failed load outranks everything chosen before it: the recovery screen shows although Mia
    // is still current and the route is still practice.
    f.model.setLoadState(RacerShellModel::LoadState::failed("Your saved profiles could not be opened."));
    EXPECT_EQ(f.screens.frame().value("loadScreen").toString(), "recovery");
    EXPECT_EQ(f.screens.frame().value("failure").toString(), "Your saved profiles could not be opened.");
    EXPECT_EQ(f.screens.chrome().value("leading").toString(), "editionIcon");
}

// The banner shows the archive's trouble as the pass that met it ends, and goes as a later
// pass writes, with no change to a racer in between.
TEST(ShellScreensPresenterTest, TheBackupBannerFollowsEachArchivePassAsItEnds) {
    ShellTests::SessionRig rig;
    rig.model.setIntroCompleted(true);
    RacerShellScreens screens;
    screens.setModel(&rig.model);
    const auto banner = [&] { return screens.chrome().value("showsBackupBanner").toBool(); };
    // Adds a racer, then fires the timers and lets the archive passes finish, in that order. The
    // banner may be read only after this, as it follows the end of a pass.
    const auto commitAndArchive = [&](const std::string& name) {
        rig.addRacer(name);  // straight in the store: the model hears nothing of it
        rig.harness.timers.fireAll();
        rig.harness.finishPasses();
    };
    EXPECT_FALSE(banner());

    // The archive's temporary file cannot be made.
    const std::filesystem::path inTheWay = rig.store->directory() / "backup.json.writing";
    // A directory that bears the temporary file's name keeps a file from being opened there, so
    // the pass fails without any change to permissions.
    std::filesystem::create_directory(inTheWay);
    commitAndArchive("Mia");
    // The store's own warning is asserted before the banner, so a failure shows whether the
    // archive or the presenter is at fault.
    ASSERT_TRUE(rig.store->backupWarning());
    EXPECT_TRUE(banner());

    // This call removes a directory only when it is empty, which holds because nothing could be
    // written into it.
    std::filesystem::remove(inTheWay);
    commitAndArchive("Leo");
    ASSERT_FALSE(rig.store->backupWarning());
    EXPECT_FALSE(banner());
}

TEST(ShellScreensPresenterTest, BackClosesAGrownUpPageThroughTheWindowElseGoesHome) {
    Fixture f;
    f.model.setProfile(racer(1, "Mia"));
    f.model.setRoute(RacerRoute::adult);
    f.screens.setHasGrownUps(true);
    // The page is set by its key, "math", while the scroll identity below carries its title, "Math
    // and effort".
    f.screens.setGrownUpsPage("math");
    EXPECT_EQ(f.screens.frame().value("scrollIdentity").toString(),
              QString::fromStdString("adult-" + racer(1).id.text() + "-true-Math and effort"));
    QSignalSpy closePage(&f.screens, &RacerShellScreens::grownUpsPageCloseRequested);
    // With a page open, going back only emits the request to close it. The route stays adult until
    // a later call finds no page open.
    f.screens.back();
    EXPECT_EQ(closePage.count(), 1);
    EXPECT_EQ(f.model.route(), RacerRoute::adult);

    f.screens.setGrownUpsPage("");
    EXPECT_EQ(f.screens.chrome().value("backLabel").toString(), "Back to launch pad");
    f.screens.back();
    // The count is still 1 from the first call, so the second one went to the model and did not
    // ask for a page to close again.
    EXPECT_EQ(closePage.count(), 1);
    EXPECT_EQ(f.model.route(), RacerRoute::home);
    EXPECT_EQ(f.recorded.audio->calls.back(), "playCue back") << "going back plays its cue";
}

TEST(ShellScreensPresenterTest, ChooserActions) {
    Fixture f;
    const auto mia = racer(1, "Mia");
    f.model.setProfiles({mia});
    f.model.setRoute(RacerRoute::garage);
    // Two kinds of unknown id are tried: text that is no UUID, and a well-formed UUID that belongs
    // to no listed racer. The garage route set before them makes a wrong pick visible, since
    // picking a racer leads home.
    f.screens.pickProfile("not a racer");
    f.screens.pickProfile(QString::fromStdString(racer(9).id.text()));
    EXPECT_EQ(f.model.route(), RacerRoute::garage) << "an unknown id is ignored";
    f.screens.pickProfile(QString::fromStdString(mia.id.text()));
    EXPECT_EQ(f.model.route(), RacerRoute::home);

    QSignalSpy create(&f.screens, &RacerShellScreens::createProfileRequested);
    QSignalSpy grownUps(&f.screens, &RacerShellScreens::grownUpsRequested);
    QSignalSpy recovery(&f.screens, &RacerShellScreens::emergencyRecoveryRequested);
    // Each of these three actions must reach its own signal exactly once, for the root view to
    // answer.
    f.screens.createProfile();
    f.screens.openGrownUps();
    f.screens.askEmergencyRecovery();
    EXPECT_EQ(create.count(), 1);
    EXPECT_EQ(grownUps.count(), 1);
    EXPECT_EQ(recovery.count(), 1);
}

}  // namespace
