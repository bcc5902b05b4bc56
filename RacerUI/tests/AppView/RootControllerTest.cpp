// The window's controller without any QML: derived values, sheets and alerts, the reactions
// to model changes, and the grown-up gate, over a model with recorded audio and no store.

// The catalogue's item rules have a member named like Qt's keyword macro `slots`.
#pragma push_macro("slots")
#undef slots
#include "RacerStorage/TestSupport/FakeSyncController.h"
#include "RacerUI/tests/Shell/ShellPlaybackSupport.h"
#include "RacerUI/tests/Shell/ShellSessionSupport.h"
#pragma pop_macro("slots")

#include <algorithm>
#include <future>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryDevice/CredentialWork.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/GrownUps/ProfileEditorPresenter.h"
#include "RacerUI/AppServices/QtStoreEnvironment.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Home/HomeModel.h"
#include "RacerUI/Items/ItemsModel.h"
#include "RacerUI/Practice/PracticeModel.h"

namespace RacerUI {
namespace {

using RacerStorage::AdultGrant;
using RacerStorage::AdultScope;
using RacerStorage::RacerProfileSyncStatus;
using ShellTests::PlaybackRig;
using ShellTests::racer;
using ShellTests::uuid;
using Presentation = RacerShellModel::RacePresentation;

// An account whose sign-in may be running.
struct SigningAccount final : RacerAccount {
    struct Model final : AccountModelControl {
        // Flipped directly by a test. activity() reads it at each call, so the controller sees the
        // new value the next time it asks, without any notification.
        bool signingIn = false;
        void start() override {}
        void stop() override {}
        AccountActivity activity() const override {
            return signingIn ? AccountActivity::signingIn : AccountActivity::idle;
        }
    } accountModel;
    AccountModelControl& model() override { return accountModel; }
    void scheduleCheckIn() override {}
    void signInInBrowser(QWindow*) override {}
    void signOut() override {}
    void dismissNotice() override {}
};

// Member order matters. The controller is built from the model, so `recorded` and `model` come
// before `root`, and on destruction the controller goes first while its model still exists.
struct Rig {
    QtStoreEnvironment environment;
    ShellTests::RecordedModel recorded;
    RacerShellModel& model = *recorded.model;
    RootController root{model};
    int grants = 0;
    std::shared_ptr<RacerStorage::FakeSyncController> sync;

    Rig() {
        // Counts the grants and still issues real ones from the model's access, so holds() can
        // later tell a live grant from a revoked one. The lambda captures this Rig's address, so a
        // Rig has to stay where it was built.
        root.issueGrant = [this] {
            ++grants;
            return model.access().grant(AdultScope::app());
        };
    }

    // Loaded saved data with the intro done and Mia current; none of it is a change.
    static void ready(RacerShellModel& model) {
        // Sets all that profile content depends on. A caller that wants this to be the starting
        // point runs applyChanges() afterwards, as readyRig() does; without that the controller
        // treats it as news.
        model.setLoadState(RacerShellModel::LoadState::ready());
        model.setIntroCompleted(true);
        model.setProfiles({racer(1, "Mia"), racer(2, "Ola")});
        model.setProfile(racer(1, "Mia"));
    }

    // The hooks for opened files and support requests look at changes from the event loop.
    void apply() {
        // Posted events go first, so that what the hooks put into the model is already there when
        // applyChanges() compares. The other way round, a test would need a second call to see the
        // effect.
        QCoreApplication::sendPostedEvents();
        root.applyChanges();
    }
    std::vector<std::string>& audio() { return recorded.audio->calls; }
    // Reads the number from the current question, so it is right after a wrong try too. With no
    // question open the controller refuses it and this returns false.
    bool answer() { return root.submitChallenge(QString::number(root.challenge().number())); }
    bool holds(const AdultGrant& grant) const { return model.access().holds(grant, AdultScope::app()); }
    void attachSync() {
        // The rig and the model share this one fake, so a status set through the rig is what the
        // controller reads from the model.
        sync = std::make_shared<RacerStorage::FakeSyncController>(
            RacerStorage::RacerCloudHome{"/nonexistent", "iCloud.test", "LocalProfiles-v1"});
        model.setSync(sync);
    }
    // Both racers' status from now on.
    void syncStatus(RacerProfileSyncStatus status) { sync->setStatuses({{uuid(1), status}, {uuid(2), status}}); }
    // Opens the grown-ups area through the question.
    void openGrownUps(std::optional<RacerAdultPage> page = std::nullopt) {
        // Needs a state in which the question is asked. While a visit with a live token is open
        // none appears, answer() returns false and the assertion fails. A failed ASSERT here
        // leaves this helper but not the calling test, which is why several callers check
        // grownUpsPresent() themselves.
        root.presentGrownUps(page);
        ASSERT_TRUE(answer());
        apply();
    }
    // A new visit of `page` with the window in front; whether it is open.
    bool visitAfresh(RacerAdultPage page) {
        // The window comes to the front before the visit is opened, so a following step to
        // inactive or background is a real change of phase.
        root.setScenePhase(ScenePhase::active);
        apply();
        openGrownUps(page);
        return root.grownUpsPresent();
    }
};

// Returned by pointer because the controller refers to the rig's model and the grant hook to the
// rig itself. The audio log is emptied last, so a test sees just the calls it caused.
std::unique_ptr<Rig> readyRig() {
    // The controller sees the loaded state as its starting point.
    auto rig = std::make_unique<Rig>();
    Rig::ready(rig->model);
    rig->root.applyChanges();
    rig->audio().clear();
    return rig;
}

// --- Derived values -----------------------------------------------------------------------------

TEST(RootDerived, CompactBelowSixHundredAndLargerTextFromTheRacer) {
    auto rig = readyRig();
    // The limit itself is not compact: 599 is, 600 is not. Both the controller and the shared
    // environment are checked, since the value has to reach each of them.
    rig->root.setWindowWidth(599);
    EXPECT_TRUE(rig->root.compact());
    EXPECT_TRUE(RacerEnvironment::shared().compact());
    rig->root.setWindowWidth(600);
    EXPECT_FALSE(rig->root.compact());
    EXPECT_FALSE(RacerEnvironment::shared().compact());

    EXPECT_EQ(rig->root.baseTextStyle(), "body");
    auto larger = racer(1, "Mia");
    larger.settings.largerText = true;
    // No applyChanges() follows: the text style is derived from the model's racer and is up to
    // date as soon as the racer is set. Without a racer it falls back to "body".
    rig->model.setProfile(larger);
    EXPECT_EQ(rig->root.baseTextStyle(), "title3");
    EXPECT_TRUE(RacerEnvironment::shared().largerText());
    rig->model.setProfile(std::nullopt);
    EXPECT_EQ(rig->root.baseTextStyle(), "body");
    EXPECT_FALSE(RacerEnvironment::shared().largerText());
}

// Starts from a bare Rig, where nothing is loaded, and then takes away one condition at a time.
// The intro is restored before the load state fails, so the last check is about the load state
// alone.
TEST(RootDerived, ProfileContentNeedsReadySavesTheIntroAndARacer) {
    Rig rig;
    EXPECT_FALSE(rig.root.showsProfileContent());
    Rig::ready(rig.model);
    EXPECT_TRUE(rig.root.showsProfileContent());
    rig.model.setIntroCompleted(false);
    EXPECT_FALSE(rig.root.showsProfileContent());
    rig.model.setIntroCompleted(true);
    rig.model.setLoadState(RacerShellModel::LoadState::failed("x"));
    EXPECT_FALSE(rig.root.showsProfileContent());
}

TEST(RootDerived, TheRaceScreenShowsOnlyThisRacersRaceWithoutASaveChoice) {
    auto rig = readyRig();
    // Mia, the current racer, is uuid(1), so `mine` is hers and `theirs` belongs to the other
    // racer.
    PlaybackRig mine(uuid(1)), theirs(uuid(2));
    rig->model.setRoute(RacerRoute::race);
    rig->model.setRacePresentation(Presentation::racing(mine.playback));
    EXPECT_TRUE(rig->root.showsRaceScreen());
    EXPECT_EQ(rig->root.racePlayback(), mine.playback.get());

    rig->attachSync();
    // The route and the running race stay as they are; the pending choice alone hides the race
    // screen. The status then goes back, so it cannot cause the next result.
    rig->syncStatus(RacerProfileSyncStatus::needsChoice);
    EXPECT_TRUE(rig->root.saveChoicePending());
    EXPECT_FALSE(rig->root.showsRaceScreen());
    rig->syncStatus(RacerProfileSyncStatus::upToDate);

    // Another racer's playback (after a racer switch) shows the frame.
    rig->model.setRacePresentation(Presentation::postcard(theirs.playback));
    EXPECT_FALSE(rig->root.showsRaceScreen());
    rig->model.setRacePresentation(Presentation::postcard(mine.playback));
    EXPECT_TRUE(rig->root.showsRaceScreen());
    // The presentation is still Mia's postcard, so here the route alone decides.
    rig->model.setRoute(RacerRoute::result);
    EXPECT_FALSE(rig->root.showsRaceScreen());
}

// --- Sheets and alerts -----------------------------------------------------------------------------

TEST(RootSheets, AnErrorUnderASheetWaitsUntilItCloses) {
    auto rig = readyRig();
    // While a sheet is up, errorAlert() stays empty but modelError() already has the text, so the
    // sheet can show it. Closing the sheet moves it to the alert, and acknowledging it clears the
    // model's error, which would otherwise stay set.
    rig->root.setSheet(RacerSheet::symbol());
    rig->model.setError("Something went wrong.");
    EXPECT_EQ(rig->root.errorAlert(), "");
    EXPECT_EQ(rig->root.modelError(), "Something went wrong.");
    rig->root.closeSheet();
    EXPECT_EQ(rig->root.errorAlert(), "Something went wrong.");
    rig->root.acknowledgeError();
    EXPECT_FALSE(rig->model.error());

    rig->model.setNotice("The local backup is open.");
    EXPECT_EQ(rig->root.noticeAlert(), "The local backup is open.");
    rig->root.acknowledgeNotice();
    EXPECT_FALSE(rig->model.notice());
}

TEST(RootSheets, ASheetGoingAwayOutsideTheGrownUpsAreaEndsTheGrants) {
    auto rig = readyRig();
    rig->root.openCreateProfile();
    ASSERT_TRUE(rig->answer());
    ASSERT_EQ(rig->root.sheetIdentifierText(), "create");
    // Copied before the sheet closes, because the sheet that carries the token is gone afterwards
    // and the grant still has to be looked up.
    const AdultGrant grant = rig->root.sheet()->grownUps->grant;
    EXPECT_TRUE(rig->holds(grant));
    rig->root.closeSheet();
    EXPECT_FALSE(rig->holds(grant));

    // The purchase sheet takes the garage confirmation with it.
    rig->model.garage().setGarageConfirmation(GarageConfirmation{});
    rig->root.openSheet("purchase");
    // A negative number stands for no item and gives the extras sheet, while 2 gives "items-2".
    // Opening it replaces the purchase sheet, which is enough to drop the confirmation; no
    // explicit close is needed.
    rig->root.openItemsSheet(-1);
    EXPECT_EQ(rig->root.sheetIdentifierText(), "items-extras");
    EXPECT_FALSE(rig->model.garage().garageConfirmation());
    rig->root.openItemsSheet(2);
    EXPECT_EQ(rig->root.sheetIdentifierText(), "items-2");
}

// The editor of the create and identity sheets gets the sheet's grant; another sheet's gets none.
TEST(RootSheets, TheRacerEditorIsBoundToItsSheetsGrant) {
    auto rig = readyRig();
    // Bound while no sheet is open, so it gets no grant and its save is refused.
    ProfileEditorPresenter outside;
    rig->root.bindProfileEditor(&outside);
    outside.setName(QStringLiteral("Nia"));
    EXPECT_FALSE(outside.save());  // unbound: nothing is asked

    rig->root.openCreateProfile();
    ASSERT_TRUE(rig->answer());
    ProfileEditorPresenter editor;
    rig->root.bindProfileEditor(&editor);
    EXPECT_TRUE(editor.creating());
    editor.setName(QStringLiteral("Nia"));
    // An older error is planted so that the check below can tell a newly reported failure from one
    // left over. save() has to replace this text, not merely leave some error set.
    rig->model.setError("An earlier sentence.");
    // No store is open: the shell reports the failure and the sheet may not close.
    EXPECT_FALSE(editor.save());
    ASSERT_TRUE(rig->model.error());
    EXPECT_NE(*rig->model.error(), "An earlier sentence.");
    EXPECT_EQ(rig->root.sheetKindText(), "create");
}

// --- Race screens -------------------------------------------------------------------------------

TEST(RootRace, HeroActionsMoveToTheirRoutesAndFocusTheGarageSilently) {
    // Runs in two stages. Without a catalogue the actions still change the route but focus no
    // garage card; with one, the focus depends on which vehicle the racer has.
    auto rig = readyRig();
    auto& model = rig->model;
    struct Case {
        bool preview;
        const char* action;
        RacerRoute route;
    };
    for (const Case& c : {Case{true, "practice", RacerRoute::practice}, Case{false, "backHome", RacerRoute::home},
                          Case{false, "collectTrophy", RacerRoute::trophies}, Case{true, "showStarterInGarage", RacerRoute::garage},
                          Case{false, "powerUp", RacerRoute::garage}}) {
        // Each case starts from the result route, which is no case's target, so the expected route
        // can come only from the action.
        model.setRoute(RacerRoute::result);
        c.preview ? rig->root.previewAction(c.action) : rig->root.resultAction(c.action);
        EXPECT_EQ(model.route(), c.route) << c.action;
        EXPECT_FALSE(model.garage().garageFocus()) << c.action;  // no catalogue, so no garage card
    }
    // Unknown words do nothing.
    model.setRoute(RacerRoute::result);
    rig->root.previewAction("fly");
    rig->root.resultAction("");
    EXPECT_EQ(model.route(), RacerRoute::result);

    // The starter is focused whether owned or not; the race vehicle only when there is one.
    model.setContent(RacerStorage::ProfileTests::shippedContent());
    // Emptied here so that the count at the end covers the three focusing actions below and
    // nothing earlier.
    rig->audio().clear();
    rig->root.resultAction("powerUp");
    EXPECT_FALSE(model.garage().garageFocus());
    rig->root.previewAction("showStarterInGarage");
    EXPECT_EQ(model.garage().garageFocus(), std::optional(GarageModel::GarageFocus{uuid(1), "balanced"}));
    // Owning "speed" and having it selected gives "powerUp" a vehicle to focus. Before this the
    // same action left the focus empty, although the catalogue was already there.
    auto owner = racer(1, "Mia");
    owner.economy.vehicles["speed"] = {};
    owner.selectedVehicleID = "speed";
    model.setProfile(owner);
    rig->root.resultAction("powerUp");
    EXPECT_EQ(model.garage().garageFocus(), std::optional(GarageModel::GarageFocus{uuid(1), "speed"}));
    // The focus is set on the racer's behalf, so it must not play the cue that goes with choosing
    // a card.
    EXPECT_EQ(std::count(rig->audio().begin(), rig->audio().end(), "playCue select"), 0);
}

TEST(RootRace, WithoutAReadyShowdownNoConfirmationOpensAndRaceAgainShowsThePreview) {
    auto rig = readyRig();
    auto& model = rig->model;
    model.setRoute(RacerRoute::preview);
    // The preview button goes through the same check as the direct call, which reports the refusal
    // with false. Neither may leave a sheet behind.
    rig->root.previewAction("reviewRace");
    EXPECT_FALSE(rig->root.openRaceConfirmation(uuid(1)));
    EXPECT_EQ(rig->root.sheetKindText(), "");
    // The sheet's buttons do nothing while no confirmation is up.
    rig->root.setSheet(RacerSheet::symbol());
    // Both handlers have to look at the kind of the open sheet first; otherwise they would close
    // the unrelated symbol sheet here.
    rig->root.confirmRaceReview();
    rig->root.cancelRaceReview();
    EXPECT_EQ(rig->root.sheetKindText(), "symbol");
    rig->root.closeSheet();

    model.setRoute(RacerRoute::result);
    // "raceAgain" does two things: it goes to the preview and tries to open the confirmation. The
    // first must happen even when the second is refused.
    rig->root.resultAction("raceAgain");
    EXPECT_EQ(model.route(), RacerRoute::preview);
    EXPECT_EQ(rig->root.sheetKindText(), "");
}

TEST(RootRace, LeavingTheResultClearsItsEventsOnlyOnceTheRouteMovedOn) {
    auto rig = readyRig();
    auto& model = rig->model;
    // Fills the four places where a race result leaves something to celebrate, in three different
    // models, so a clearing that forgets one is noticed.
    const auto give = [&] {
        model.home().setLevelUp(LevelUpEvent{});
        model.collections().setSeasonStart(SeasonStartEvent{});
        model.items().setSlotEvent(SlotOpenedEvent{});
        model.collections().setRollups({RollupEvent{}});
    };
    give();
    model.setRoute(RacerRoute::result);
    // The route is still the result, so the call changes nothing. The events are cleared by the
    // second call, made after the route has become the garage; clearing earlier would empty a
    // screen that is still showing them.
    rig->root.leaveRaceResult();
    EXPECT_TRUE(model.home().levelUp() && model.collections().seasonStart() && model.items().slotEvent());
    EXPECT_EQ(model.collections().rollups().size(), 1u);
    model.setRoute(RacerRoute::garage);
    rig->root.leaveRaceResult();
    EXPECT_FALSE(model.home().levelUp() || model.collections().seasonStart() || model.items().slotEvent());
    EXPECT_TRUE(model.collections().rollups().empty());
}

// --- Reactions -------------------------------------------------------------------------------------

TEST(RootReactions, NothingReactsToTheValuesTheControllerStartsWith) {
    ShellTests::RecordedModel recorded;
    // The model is made ready before the controller exists, unlike in Rig. The controller takes
    // these values as its baseline, so the first applyChanges() finds no difference: no sound is
    // played and the garage route is kept.
    Rig::ready(*recorded.model);
    recorded.model->setRoute(RacerRoute::garage);
    RootController root(*recorded.model);
    root.applyChanges();
    EXPECT_TRUE(recorded.audio->calls.empty());
    EXPECT_EQ(recorded.model->route(), RacerRoute::garage);
}

TEST(RootReactions, ARacerChangeKeepsOnlyTheReceiveSheet) {
    auto rig = readyRig();
    const RacerIncomingFile file{uuid(9), {}};
    // An opened file does not belong to a racer yet, so its sheet survives the switch from Mia to
    // Ola, while the garage confirmation, which is about the old racer, goes.
    rig->root.setSheet(RacerSheet::receive(file));
    rig->model.garage().setGarageConfirmation(GarageConfirmation{});
    rig->model.setProfile(racer(2, "Ola"));
    rig->apply();
    EXPECT_EQ(rig->root.sheetKindText(), "receive");
    EXPECT_FALSE(rig->model.garage().garageConfirmation());

    // The second half has Ola as the current racer and opens everything that must not survive: a
    // visit with its grant, a sheet and the recovery question. The switch back to Mia has to end
    // all of them and return the route to home.
    rig->openGrownUps(RacerAdultPage::profile);
    const AdultGrant grant = rig->root.grownUps()->grant;
    rig->root.setSheet(RacerSheet::pitStop());
    rig->root.askEmergencyRecovery();
    rig->model.setProfile(racer(1, "Mia"));
    rig->apply();
    EXPECT_FALSE(rig->root.sheet());
    EXPECT_FALSE(rig->root.confirmEmergencyRecovery());
    EXPECT_FALSE(rig->root.grownUpsPresent());
    EXPECT_FALSE(rig->holds(grant));
    EXPECT_EQ(rig->model.route(), RacerRoute::home);
}

TEST(RootReactions, BackgroundPausesTheRaceAndAsksForASendAndActiveResumesIt) {
    auto rig = readyRig();
    rig->attachSync();
    PlaybackRig race(uuid(1));
    rig->model.setRoute(RacerRoute::race);
    rig->model.setRacePresentation(Presentation::racing(race.playback));
    // Lets the controller take in the race before the phases change, so the pause below is a
    // reaction to the phase and not to the new route.
    rig->apply();
    rig->root.setScenePhase(ScenePhase::active);
    rig->root.setScenePhase(ScenePhase::background);
    // Two different timings: the race is paused inside setScenePhase(), but the send waits for the
    // event loop. The count is therefore still 0 here and becomes 1 once apply() has delivered the
    // posted events.
    EXPECT_FALSE(race.playback->isActive());
    EXPECT_EQ(rig->sync->backgroundSends, 0);  // not while the reaction runs
    rig->apply();
    EXPECT_EQ(rig->sync->backgroundSends, 1);
    rig->root.setScenePhase(ScenePhase::active);
    EXPECT_TRUE(race.playback->isActive());
}

TEST(RootReactions, InactiveEndsTheVisitUnlessASignInRunsOrAFileChooserIsOpen) {
    auto rig = readyRig();
    auto account = std::make_shared<SigningAccount>();
    rig->root.setScenePhase(ScenePhase::active);

    struct Case {
        const char* name;
        bool account, signingIn, chooser;
        ScenePhase phase;
        // What is expected of the visit, its sheet and the adult route together. A running sign-in
        // or an open chooser protects them from `inactive`, where the focus may have gone to a
        // window the game itself asked for; nothing protects them from `background`.
        bool ends;
    } cases[] = {
        {"no account", false, false, false, ScenePhase::inactive, true},
        {"account idle", true, false, false, ScenePhase::inactive, true},
        {"signing in", true, true, false, ScenePhase::inactive, false},
        {"file chooser", false, false, true, ScenePhase::inactive, false},
        {"background while signing in", true, true, false, ScenePhase::background, true},
        {"background with a chooser", false, false, true, ScenePhase::background, true},
    };
    for (const auto& c : cases) {
        // Set anew for every row, so that a row without an account does not inherit the one before
        // it.
        rig->model.setAccount(c.account ? account : nullptr);
        account->accountModel.signingIn = c.signingIn;
        rig->openGrownUps(RacerAdultPage::saves);
        ASSERT_TRUE(rig->root.grownUpsPresent()) << c.name;
        // The identity sheet holds a copy of the visit's token, so it has to close exactly when
        // the visit ends.
        rig->root.setSheet(RacerSheet::identity(*rig->root.grownUps()));
        if (c.chooser) rig->root.beginFileChooser();
        rig->root.setScenePhase(c.phase);
        EXPECT_EQ(!rig->root.grownUpsPresent(), c.ends) << c.name;
        EXPECT_EQ(!rig->root.sheet(), c.ends) << c.name;
        EXPECT_EQ(rig->model.route() != RacerRoute::adult, c.ends) << c.name;
        // Puts the rig back for the next row. The chooser ends before the window returns, and
        // dismissGrownUps() closes a visit that this row kept; a visit left open would let the
        // next openGrownUps() in without a question, and its assertion would fail.
        if (c.chooser) rig->root.endFileChooser();
        rig->root.setScenePhase(ScenePhase::active);
        rig->root.dismissGrownUps();
        rig->root.closeSheet();
        rig->apply();
    }

    // A chooser still open when its visit ended (its page went with it) keeps no later visit.
    rig->openGrownUps(RacerAdultPage::saves);
    // Deliberately never ended with endFileChooser(). The end of the visit has to forget the
    // chooser, or it would go on protecting the second visit below from `inactive`.
    rig->root.beginFileChooser();
    rig->root.setScenePhase(ScenePhase::background);
    ASSERT_FALSE(rig->root.grownUpsPresent());
    rig->root.setScenePhase(ScenePhase::active);
    rig->apply();
    rig->openGrownUps(RacerAdultPage::saves);
    ASSERT_TRUE(rig->root.grownUpsPresent());
    rig->root.setScenePhase(ScenePhase::inactive);
    EXPECT_FALSE(rig->root.grownUpsPresent());
}

// A job on the credentials queue that waits, as one waits on the keyring's question, until
// it is answered.
struct HeldKeyringWork {
    // Declared before `work`, whose initialiser takes the future from it. The shared_future can be
    // copied, which keeps the lambda copyable as well.
    std::promise<void> question;
    QCoro::Task<void> work =
        OrreryDevice::CredentialWork::shared().perform([asked = question.get_future().share()] { asked.wait(); });
    void answer() {
        // Fulfilling the promise lets the waiting job return; awaiting the task then makes sure
        // that it has finished before the test goes on. Call it once: a second set_value() throws.
        question.set_value();
        TaskTesting::await(std::move(work));
    }
};

TEST(RootReactions, KeyringWorkRunningKeepsTheVisitWhenTheWindowLosesTheFocus) {
    // The desktop's keyring asks for its password in a window of its own while the game waits
    // on it (a sync server's password being kept, say): the grown-up comes back to the page
    // and its answer. Once the work is done, leaving the foreground ends the visit again.
    auto rig = readyRig();
    const auto visitAfresh = [&] { return rig->visitAfresh(RacerAdultPage::saves); };
    ASSERT_TRUE(visitAfresh());
    {
        HeldKeyringWork keyring;
        rig->root.setScenePhase(ScenePhase::inactive);
        // The job is still held at this point, so the check shows that running work keeps the
        // visit, before any answer is given.
        EXPECT_TRUE(rig->root.grownUpsPresent());
        EXPECT_EQ(rig->model.route(), RacerRoute::adult);
        keyring.answer();
    }
    // The window returns before it leaves again, and the work is done by now. This second
    // `inactive` therefore ends the visit at once, without a waiting time.
    rig->root.setScenePhase(ScenePhase::active);
    rig->root.setScenePhase(ScenePhase::inactive);
    EXPECT_FALSE(rig->root.grownUpsPresent());

    // The question answered, or given up, with the window still away: no grown-up is at it any
    // more, and the visit ends once the focus has had its time to come back.
    ASSERT_TRUE(visitAfresh());
    {
        HeldKeyringWork keyring;
        rig->root.setScenePhase(ScenePhase::inactive);
        // Answered while the window is still away. Compare the first block, where the window
        // returned after the answer.
        keyring.answer();
    }
    // The end of the work does not close the visit straight away, since the focus may be on its
    // way back. qWaitFor() then runs the event loop until the visit ends; 10 seconds is only the
    // upper limit, and the wait stops as soon as the condition holds.
    EXPECT_TRUE(rig->root.grownUpsPresent());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rig->root.grownUpsPresent(); }, 10'000));
    EXPECT_NE(rig->model.route(), RacerRoute::adult);

    // The background ends the visit even while the keyring asks.
    ASSERT_TRUE(visitAfresh());
    HeldKeyringWork keyring;
    rig->root.setScenePhase(ScenePhase::background);
    EXPECT_FALSE(rig->root.grownUpsPresent());
    // The job sits on the shared queue, so it is released before the test ends; otherwise it would
    // still be waiting there when `keyring` is destroyed.
    keyring.answer();
}

TEST(RootReactions, AChooserClosedWhileTheWindowStaysAwayEndsTheVisit) {
    // A chooser keeps the visit while the window is away; once the last one closes and the
    // focus does not come back (the mail app took the racer file and keeps the focus, say),
    // nobody is at the game any more and the visit ends as leaving the foreground does.
    auto rig = readyRig();
    const auto visitAfresh = [&] { return rig->visitAfresh(RacerAdultPage::send); };
    // Used to show that something does not happen, so it has to outlast the controller's own
    // check. Four intervals leave room for a late timer, and using the constant keeps the wait in
    // step if the interval changes.
    const auto waitAWhile = [] { QTest::qWait(4 * RootController::awayWatchInterval); };

    ASSERT_TRUE(visitAfresh());
    // Open choosers are counted, not just flagged: after two begins, one end still leaves one
    // open. With a simple flag the first endFileChooser() would already start the end of the
    // visit.
    rig->root.beginFileChooser();
    rig->root.beginFileChooser();
    rig->root.setScenePhase(ScenePhase::inactive);
    rig->root.endFileChooser();
    waitAWhile();
    EXPECT_TRUE(rig->root.grownUpsPresent()) << "another chooser is still open";
    rig->root.endFileChooser();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rig->root.grownUpsPresent(); }, 10'000));
    EXPECT_NE(rig->model.route(), RacerRoute::adult);

    // The focus coming back as the chooser closes keeps the visit.
    ASSERT_TRUE(visitAfresh());
    // A copy of the visit's token, to show at the end that the same grant is still held and that
    // the visit was not closed and opened again.
    const auto token = *rig->root.grownUps();
    rig->root.beginFileChooser();
    rig->root.setScenePhase(ScenePhase::inactive);
    rig->root.endFileChooser();
    // Comes directly after the chooser closed, before the event loop has run. The check that was
    // due must then find the window in front and leave the visit alone.
    rig->root.setScenePhase(ScenePhase::active);
    waitAWhile();
    EXPECT_TRUE(rig->root.grownUpsPresent());
    EXPECT_TRUE(rig->holds(token.grant));
}

TEST(RootReactions, ASaveChoiceDuringARaceEndsItAndClosesTheShopSheets) {
    auto rig = readyRig();
    rig->attachSync();
    // Takes in the sync controller before the race starts, so its arrival is not mixed up with the
    // change of status tested below.
    rig->apply();
    PlaybackRig race(uuid(1));
    rig->model.setRoute(RacerRoute::race);
    rig->model.setRacePresentation(Presentation::racing(race.playback));
    rig->model.garage().setGarageConfirmation(GarageConfirmation{});
    rig->root.setSheet(RacerSheet::pitStop());
    rig->apply();

    rig->syncStatus(RacerProfileSyncStatus::needsChoice);
    rig->model.setSync(rig->model.sync());  // the controller hears of the new status
    rig->apply();
    // The race is dropped outright, not paused. Of what was open, the garage confirmation goes,
    // but the pit stop sheet is not a shop sheet and stays.
    EXPECT_EQ(rig->model.racePresentation().kind, Presentation::Kind::idle);
    EXPECT_FALSE(rig->model.garage().garageConfirmation());
    EXPECT_EQ(rig->root.sheetKindText(), "pitStop");

    for (auto sheet : {RacerSheet::purchase(), RacerSheet::symbol()}) {
        // Back to a settled status first, so that the sheet is opened while no choice is pending
        // and the choice then arrives on top of it.
        rig->syncStatus(RacerProfileSyncStatus::upToDate);
        rig->model.setSync(rig->model.sync());
        rig->apply();
        rig->root.setSheet(sheet);
        rig->syncStatus(RacerProfileSyncStatus::needsChoice);
        rig->model.setSync(rig->model.sync());
        rig->apply();
        EXPECT_FALSE(rig->root.sheet()) << sheet.identifier();
    }
}

TEST(RootReactions, LeavingARouteSavesEndsOrRevokesWhatBelongsToIt) {
    auto rig = readyRig();
    // Leaving the grown-ups area for any route revokes every grant.
    rig->openGrownUps();
    // Copied while the visit is open; grownUps() has nothing to give once the route has changed.
    const AdultGrant grant = rig->root.grownUps()->grant;
    rig->model.setRoute(RacerRoute::garage);
    rig->apply();
    EXPECT_FALSE(rig->holds(grant));
    EXPECT_FALSE(rig->root.grownUpsPresent());

    // Leaving the race drops a running race.
    PlaybackRig race(uuid(1));
    rig->model.setRoute(RacerRoute::race);
    rig->model.setRacePresentation(Presentation::racing(race.playback));
    // The controller has to see the race route before it is left. With both route changes inside
    // one apply() it would have no race to leave.
    rig->apply();
    rig->model.setRoute(RacerRoute::home);
    rig->apply();
    EXPECT_EQ(rig->model.racePresentation().kind, Presentation::Kind::idle);

    // Every route change tells the sound host what is on screen.
    rig->audio().clear();
    rig->model.setRoute(RacerRoute::practice);
    rig->apply();
    rig->model.setRoute(RacerRoute::result);
    rig->apply();
    // Looks for the call anywhere in the log since it was cleared, so other sounds made by the two
    // route changes do not matter.
    EXPECT_NE(std::find(rig->audio().begin(), rig->audio().end(), "setMusic none 0.6"), rig->audio().end());
}

// The answer a child has typed is kept in the store when practice is left for any route, so a
// restart finds it again; staying on practice writes nothing.
TEST(RootReactions, LeavingPracticeSavesTheTypedAnswer) {
    // This rig has a real session behind its model, which the test needs because it reads the
    // saved draft back from the store.
    ShellTests::SessionRig rig;
    RacerShellModel& model = rig.model;
    const auto mia = rig.addRacer("Mia");
    const auto selection = *rig.session->profileState(mia).settings.allowedSelections.begin();
    const auto issued = rig.session->performPractice(mia, uuid(50), RacerStorage::ProfileCommand::NextProblem{selection});
    // The reply names the new problem as text in relatedID. It is parsed because a draft is stored
    // under the racer together with the problem.
    const auto problem = *RavuzUzov::Uuid::parse(*issued.relatedID);
    model.setIntroCompleted(true);
    rig.choose(mia);
    model.setRoute(RacerRoute::practice);
    // Built when practice is already the route, so practice is the starting value and the later
    // move to the garage is the first route change the controller sees.
    RootController root{model};
    root.applyChanges();

    model.practice().setPracticeDrafts({{{mia, problem}, "5"}});
    // A draft changed while practice is still on screen. The empty list below proves that this
    // alone is not saved; the next applyChanges(), after the route change, writes it.
    root.applyChanges();
    EXPECT_TRUE(rig.session->practiceMetadata().drafts.empty());
    model.setRoute(RacerRoute::garage);
    root.applyChanges();
    EXPECT_EQ(rig.session->practiceMetadata().drafts, (std::vector<RacerStorage::PracticeDraft>{{mia, problem, "5"}}));
}

TEST(RootReactions, AGrownUpsRequestClosesTheSheetAndOpensItsPageBehindTheQuestion) {
    auto rig = readyRig();
    rig->root.setSheet(RacerSheet::pitStop());
    rig->model.setGrownUpsRequest(RacerAdultPage::support);
    rig->apply();
    // The request is taken out of the model as soon as it is handled, or the next apply() would
    // open the question again. The sheet goes at the same time, since the question would otherwise
    // compete with it.
    EXPECT_FALSE(rig->model.grownUpsRequest());
    EXPECT_FALSE(rig->root.sheet());
    ASSERT_TRUE(rig->root.challengeOpen());
    // The page is remembered while the question is open, but no grant exists yet; the right answer
    // issues exactly one and then opens "support".
    EXPECT_EQ(rig->grants, 0);
    ASSERT_TRUE(rig->answer());
    EXPECT_EQ(rig->grants, 1);
    EXPECT_EQ(rig->model.route(), RacerRoute::adult);
    EXPECT_EQ(rig->root.grownUpsPageText(), "support");
}

TEST(RootReactions, BackFromAGrownUpPageKeepsTheVisitAndItsToken) {
    auto rig = readyRig();
    rig->root.presentGrownUps(QStringLiteral("math"));
    ASSERT_TRUE(rig->answer());
    rig->apply();
    // Clears the page but not the token, so the visitor lands on the area's front page, still on
    // the adult route, and the grant count stays at 1.
    rig->root.closeGrownUpsPage();
    rig->apply();
    EXPECT_EQ(rig->root.grownUpsPageText(), "");
    EXPECT_TRUE(rig->root.grownUpsPresent());
    EXPECT_EQ(rig->model.route(), RacerRoute::adult);
    EXPECT_EQ(rig->grants, 1);
}

// The area's cards and back button change the page only while the visit's token holds.
TEST(RootReactions, AreaPagesChangeOnlyWhileTheTokenHolds) {
    auto rig = readyRig();
    rig->root.showGrownUpsPage(QStringLiteral("saves"));
    EXPECT_EQ(rig->root.grownUpsPageText(), "");  // no visit
    rig->openGrownUps();
    rig->root.showGrownUpsPage(QStringLiteral("saves"));
    EXPECT_EQ(rig->root.grownUpsPageText(), "saves");
    // Page words are matched exactly, capitals included: "Support" is unknown and leaves the page
    // at "saves", whereas "support" is a page.
    rig->root.showGrownUpsPage(QStringLiteral("Support"));  // a title, not a raw value
    EXPECT_EQ(rig->root.grownUpsPageText(), "saves");
    // An empty word is valid and means the area's front page, unlike an unknown one, which is
    // ignored.
    rig->root.showGrownUpsPage(QString());
    EXPECT_EQ(rig->root.grownUpsPageText(), "");
    // The grants are revoked behind the controller's back, with the visit still open. The page
    // request has to check the grant itself, so "send" is not shown, and it does not bring up a
    // question or a new grant either.
    rig->model.access().revokeAll();
    rig->root.showGrownUpsPage(QStringLiteral("send"));
    EXPECT_EQ(rig->root.grownUpsPageText(), "");
    EXPECT_EQ(rig->grants, 1);
}

TEST(RootReactions, ASupportRequestIsTakenOnlyWhileActiveAndReady) {
    Rig rig;
    // A bare Rig, so at first both conditions are missing. The test supplies the loaded data, then
    // the active window, and the request must stay untouched until the second is there too.
    rig.root.setScenePhase(ScenePhase::inactive);
    rig.model.supportRequests().request(std::nullopt);
    rig.apply();
    EXPECT_TRUE(rig.model.supportRequests().isRequested());
    Rig::ready(rig.model);
    rig.apply();
    EXPECT_TRUE(rig.model.supportRequests().isRequested());
    rig.root.setScenePhase(ScenePhase::active);
    // Taken within setScenePhase() itself, before any apply(). The question follows with the next
    // apply(), which handles the request for the support page.
    EXPECT_FALSE(rig.model.supportRequests().isRequested());
    rig.apply();
    EXPECT_TRUE(rig.root.challengeOpen());
}

TEST(RootReactions, AnIncomingFileWaitsForTheStoreAndLeavesARace) {
    Rig rig;
    const RacerIncomingFile file{uuid(7), {1, 2, 3}};
    // Arrives before anything is loaded. It stays in the model, and no sheet may open yet.
    rig.model.setIncomingFile(file);
    rig.apply();
    EXPECT_FALSE(rig.root.sheet());
    Rig::ready(rig.model);
    rig.attachSync();
    rig.model.setRoute(RacerRoute::race);
    rig.apply();
    // The file has moved from the model into the sheet, so it cannot be offered twice. The race is
    // left for home, as the sheet would otherwise lie over a running race.
    EXPECT_EQ(rig.root.sheetIdentifierText().toStdString(), "receive-" + uuid(7).text());
    EXPECT_FALSE(rig.model.incomingFile());
    EXPECT_EQ(rig.model.route(), RacerRoute::home);
}

TEST(RootReactions, AFileOpenedWhileTheOpeningFailedIsShownAfterARecovery) {
    Rig rig;
    // The process number keeps test runs that go on at the same time from using the same file.
    const QString path = QDir::temp().filePath("RootReactions-" + QString::number(QCoreApplication::applicationPid()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("racer");
    // Closing writes the buffered bytes out, so the file is complete when openFile() reads it.
    file.close();

    rig.model.setLoadState(RacerShellModel::LoadState::failed("Your saved profiles could not be opened."));
    rig.apply();
    // Opening works even though loading has failed: the content is kept as the model's incoming
    // file and shown once loading succeeds. The file on disk is read but not moved or removed.
    rig.root.openFile(path);
    rig.apply();
    EXPECT_FALSE(rig.root.sheet());
    EXPECT_TRUE(rig.model.incomingFile());

    rig.attachSync();
    Rig::ready(rig.model);
    rig.apply();
    ASSERT_TRUE(rig.root.sheet());
    EXPECT_EQ(rig.root.sheetKindText(), "receive");
    EXPECT_FALSE(rig.model.incomingFile());
    EXPECT_TRUE(QFile::exists(path)) << "an opened file stays where it is";
    QFile::remove(path);
}

// --- The grown-up gate ---------------------------------------------------------------------------------

TEST(RootGate, EveryGrantPathAsksTheQuestionFirst) {
    // Each row is one way to a grant: `ask` takes the step that has to bring up the question, and
    // `granted` tells whether the wanted result is visible. For the recovery that sign is an error
    // in the model, because there is no store that could be recovered.
    struct Path {
        const char* name;
        std::function<void(Rig&)> ask;
        std::function<bool(Rig&)> granted;
    } paths[] = {
        {"Grown-ups button", [](Rig& r) { r.root.presentGrownUps(QString("math")); },
         [](Rig& r) { return r.root.grownUpsPresent() && r.model.route() == RacerRoute::adult; }},
        {"grown-ups request", [](Rig& r) { r.model.setGrownUpsRequest(RacerAdultPage::saves); r.apply(); },
         [](Rig& r) { return r.root.grownUpsPageText() == "saves"; }},
        {"New profile", [](Rig& r) { r.root.openCreateProfile(); },
         [](Rig& r) { return r.root.sheetKindText() == "create"; }},
        {"emergency recovery", [](Rig& r) { r.root.askEmergencyRecovery(); r.root.confirmRecovery(); },
         [](Rig& r) { return r.model.error().has_value(); }},
        {"entering the adult route", [](Rig& r) { r.model.setRoute(RacerRoute::adult); r.apply(); },
         [](Rig& r) { return r.root.grownUpsPresent(); }},
    };
    for (const auto& path : paths) {
        auto rig = readyRig();
        path.ask(*rig);
        ASSERT_TRUE(rig->root.challengeOpen()) << path.name;
        EXPECT_EQ(rig->grants, 0) << path.name;
        EXPECT_FALSE(path.granted(*rig)) << path.name;

        // A wrong answer brings a new number and no grant.
        const auto asked = rig->root.challenge().number();
        // A number next to the right one, so it is surely wrong. At the largest value it steps
        // down instead of up, which keeps the wrong answer within the range of possible questions.
        const auto wrong = asked == GrownUpChallenge::largest ? asked - 1 : asked + 1;
        EXPECT_FALSE(rig->root.submitChallenge(QString::number(wrong)));
        EXPECT_TRUE(rig->root.challengeWrong());
        // The number must change after a wrong try, so the old question cannot be worked on by
        // trying one number after another. answer() below reads the new one.
        EXPECT_NE(rig->root.challenge().number(), asked);
        EXPECT_EQ(rig->grants, 0) << path.name;

        EXPECT_TRUE(rig->answer()) << path.name;
        EXPECT_EQ(rig->grants, 1) << path.name;
        EXPECT_FALSE(rig->root.challengeOpen());
        EXPECT_TRUE(path.granted(*rig)) << path.name;
    }
}

TEST(RootGate, CancelIssuesNoGrantAndSendsTheAdultRouteHome) {
    auto rig = readyRig();
    rig->root.presentGrownUps(QString());
    // Asked from home, so the cancel has nowhere else to go. The second half enters the adult
    // route first, and there the cancel has to move the route back, or an area without a grant
    // would stay on screen.
    rig->root.cancelChallenge();
    EXPECT_EQ(rig->grants, 0);
    EXPECT_EQ(rig->model.route(), RacerRoute::home);

    rig->model.setRoute(RacerRoute::adult);
    rig->apply();
    ASSERT_TRUE(rig->root.challengeOpen());
    rig->root.cancelChallenge();
    EXPECT_EQ(rig->model.route(), RacerRoute::home);
    EXPECT_EQ(rig->grants, 0);
}

TEST(RootGate, TheOpenVisitsTokenAsksNoSecondQuestion) {
    auto rig = readyRig();
    rig->openGrownUps(RacerAdultPage::profile);
    ASSERT_EQ(rig->grants, 1);
    // The live token is reused: the page changes at once, and the create sheet further down gets
    // in the same way. The grant count of 1 shows that no new grant was issued for either.
    rig->root.presentGrownUps(QString("support"));
    EXPECT_FALSE(rig->root.challengeOpen());
    EXPECT_EQ(rig->root.grownUpsPageText(), "support");
    rig->root.openCreateProfile();
    EXPECT_FALSE(rig->root.challengeOpen());
    EXPECT_EQ(rig->root.sheetKindText(), "create");
    EXPECT_EQ(rig->grants, 1);

    // Revoked grants (here: by the model) ask again on the next way into the area.
    rig->root.closeSheet();
    rig->model.access().revokeAll();
    // Leaves the area and enters it again, so the controller has a route change to react to. The
    // earlier token no longer holds, and the way in leads through the question once more.
    rig->model.setRoute(RacerRoute::home);
    rig->apply();
    rig->model.setRoute(RacerRoute::adult);
    rig->apply();
    EXPECT_TRUE(rig->root.challengeOpen());
}

TEST(RootGate, AVisitEndCancelsTheQuestion) {
    auto rig = readyRig();
    rig->root.setScenePhase(ScenePhase::active);
    rig->root.openCreateProfile();
    ASSERT_TRUE(rig->root.challengeOpen());
    // The question was asked outside a visit and is still cancelled, so nobody who picks the game
    // up later finds it half answered.
    rig->root.setScenePhase(ScenePhase::background);
    EXPECT_FALSE(rig->root.challengeOpen());
    // This sends the number of the cancelled question, which was right a moment ago. With the
    // question closed it must count for nothing: no grant is issued and no create sheet appears.
    EXPECT_FALSE(rig->answer());
    EXPECT_EQ(rig->grants, 0);
    EXPECT_FALSE(rig->root.sheet());
}

}  // namespace
}  // namespace RacerUI
