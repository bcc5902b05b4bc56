// The model's header first: Qt's keyword macros must not reach the rule headers it includes.
#include "RacerUI/Shell/RacerShellModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

#include "ShellPlaybackSupport.h"
#include "ShellTestSupport.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Practice/PracticeModel.h"

namespace RacerUI {
namespace {

using RavuzUzov::RacerTheme;
using RavuzUzov::Uuid;
using ShellTests::PlaybackRig;


// Runs the posted calls, so that whatever waits for the event loop happens.
void returnToEventLoop() { QCoreApplication::processEvents(); }

// Compares addresses, not contents: repeated calls for a theme must give the same object, and the
// two themes must share neither the model nor the parts checked here.
TEST(ShellModelRegistry, OneModelPerEditionKeptForTheProcess) {
    RacerShellModel& street = RacerShellModel::forTheme(RacerTheme::street);
    RacerShellModel& space = RacerShellModel::forTheme(RacerTheme::space);
    EXPECT_EQ(&street, &RacerShellModel::forTheme(RacerTheme::street));
    EXPECT_NE(&street, &space);
    EXPECT_EQ(street.theme(), RacerTheme::street);
    EXPECT_EQ(space.theme(), RacerTheme::space);
    EXPECT_NE(&street.sound(), &space.sound());
    EXPECT_NE(&street.access(), &space.access());
    EXPECT_NE(&street.supportRequests(), &space.supportRequests());
}

// create() hands QML the registry's own object. If the engine owned it, the engine would delete it
// on its way out and leave the registry with a dangling pointer; the inner block ends the engine
// to test this.
TEST(ShellModelRegistry, QmlSingletonStaysOwnedByCpp) {
    RacerShellModel* model = nullptr;
    {
        QQmlEngine engine;
        model = RacerShellModel::create(&engine, &engine);
        EXPECT_EQ(model, &RacerShellModel::forTheme(RacerShellModel::qmlEdition()));
        EXPECT_EQ(QJSEngine::objectOwnership(model), QJSEngine::CppOwnership);
    }
    returnToEventLoop();
    // Still the registry's live instance after the engine went.
    EXPECT_EQ(model->theme(), RacerTheme::street);
    // The test sets no edition itself, so create() must have picked street.
    EXPECT_EQ(model, &RacerShellModel::forTheme(RacerTheme::street));
}

// Uses a model of its own, not the registry's, so that changes made to the shared ones cannot show
// up here.
TEST(ShellModelState, FreshModelHasTheDefaultsAndOpensNothing) {
    RacerShellModel model(RacerTheme::space);
    EXPECT_EQ(model.loadState(), RacerShellModel::LoadState::opening());
    EXPECT_EQ(model.route(), RacerRoute::home);
    EXPECT_FALSE(model.profile());
    EXPECT_TRUE(model.profiles().empty());
    EXPECT_FALSE(model.introCompleted());
    EXPECT_EQ(model.racePresentation().kind, RacerShellModel::RacePresentation::Kind::idle);
    EXPECT_EQ(model.looks().profileCategory(), RavuzUzov::CosmeticSlot::frame);
    EXPECT_EQ(model.garage().garageTab(), GarageTab::vehicles);
    EXPECT_EQ(model.looks().customizeCategory(), CustomizeCategory::ofSlot(RavuzUzov::CosmeticSlot::paint));
    EXPECT_EQ(model.looks().customizeScope(), CustomizeScope::vehicle);
    EXPECT_EQ(model.collections().stickerBookTab(), StickerBookTab::stickers);
    EXPECT_EQ(model.collections().stickerPage(), RavuzUzov::StickerPage::math);
    EXPECT_EQ(model.looks().celebrationRun(), 0);
    EXPECT_EQ(model.collections().albumPageIndex(), 0);
    // Constructing a model opens no store and does not even try a directory; these stay empty
    // until something sets them.
    EXPECT_FALSE(model.content());
    EXPECT_FALSE(model.session());
    EXPECT_FALSE(model.store());
    EXPECT_FALSE(model.sync());
    EXPECT_FALSE(model.root());
    EXPECT_FALSE(model.attemptedStoreDirectory());
    EXPECT_FALSE(model.supportRequests().isRequested());
    EXPECT_TRUE(model.practice().allowedPracticeSelections().empty());
}

// Covers two kinds of setter: those for plain values compare first and stay silent when nothing
// changes, while the session's setter signals on each call.
TEST(ShellModelState, AnEqualValueNotifiesNobodyAReferenceAlwaysDoes) {
    RacerShellModel model(RacerTheme::street);
    QSignalSpy route(&model, &RacerShellModel::routeChanged);
    QSignalSpy intro(&model, &RacerShellModel::introCompletedChanged);
    QSignalSpy error(&model, &RacerShellModel::errorChanged);
    QSignalSpy session(&model, &RacerShellModel::sessionChanged);
    QSignalSpy loadState(&model, &RacerShellModel::loadStateChanged);

    // These are the values a fresh model already has, so each call meets an equal one. Counts
    // cannot be negative, so a sum of zero means that each is zero.
    model.setRoute(RacerRoute::home);
    model.setIntroCompleted(false);
    model.setError(std::nullopt);
    model.setLoadState(RacerShellModel::LoadState::opening());
    EXPECT_EQ(route.count() + intro.count() + error.count() + loadState.count(), 0);

    model.setRoute(RacerRoute::garage);
    model.setRoute(RacerRoute::garage);
    model.setIntroCompleted(true);
    model.setIntroCompleted(true);
    model.setError(std::string("Oops."));
    model.setError(std::string("Oops."));
    // A different text counts as a change: none to "Oops.", then to "Other.", makes two signals
    // out of three calls.
    model.setError(std::string("Other."));
    model.setLoadState(RacerShellModel::LoadState::failed("A"));
    model.setLoadState(RacerShellModel::LoadState::failed("A"));
    // Failed states are compared with their message: opening to "A" to "B" gives two signals, and
    // the repeated "A" none.
    model.setLoadState(RacerShellModel::LoadState::failed("B"));
    EXPECT_EQ(route.count(), 1);
    EXPECT_EQ(intro.count(), 1);
    EXPECT_EQ(error.count(), 2);
    EXPECT_EQ(loadState.count(), 2);

    // The session is null from the start, yet both calls count.
    model.setSession(nullptr);
    model.setSession(nullptr);
    EXPECT_EQ(session.count(), 2);
}

// Each route must survive the way to its raw text and back, so a route added to the list is
// covered too.
TEST(ShellModelRoute, BuiltFromItsExactRawValueOnly) {
    for (RacerRoute route : allRacerRoutes) EXPECT_EQ(racerRouteFromRaw(racerRouteRaw(route)), route);
    EXPECT_EQ(racerRouteFromRaw("adult"), RacerRoute::adult);
    EXPECT_EQ(racerRouteFromRaw("stickers"), RacerRoute::stickers);
    // Letter case is not folded and spaces are not trimmed; anything but the exact text gives no
    // route.
    EXPECT_FALSE(racerRouteFromRaw("Adult"));
    EXPECT_FALSE(racerRouteFromRaw("HOME"));
    EXPECT_FALSE(racerRouteFromRaw(""));
    EXPECT_FALSE(racerRouteFromRaw("adult "));
}

bool stopped(const RacerRacePlayback& playback) {
    return playback.lifecycle() == RacerRacePlayback::Lifecycle::stopped;
}

TEST(ShellModelRace, EveryWriteNotifiesAndLeavingRacingStopsThePlayback) {
    RacerShellModel model(RacerTheme::street);
    QSignalSpy changed(&model, &RacerShellModel::racePresentationChanged);
    model.setRacePresentation(RacerShellModel::RacePresentation::idle());
    model.setRacePresentation(RacerShellModel::RacePresentation::idle());
    EXPECT_EQ(changed.count(), 2);

    PlaybackRig racing;
    PlaybackRig postcard;
    // The rig keeps its own reference to the playback, so its lifecycle can still be read after
    // the model has let go of it.
    model.setRacePresentation(RacerShellModel::RacePresentation::racing(racing.playback));
    EXPECT_FALSE(stopped(*racing.playback));
    // The replaced playback stops even though another playback takes its place, and the new one is
    // left alone.
    model.setRacePresentation(RacerShellModel::RacePresentation::postcard(postcard.playback));
    EXPECT_TRUE(stopped(*racing.playback));
    EXPECT_FALSE(stopped(*postcard.playback));
    model.setRacePresentation(RacerShellModel::RacePresentation::showingResult({}));
    EXPECT_TRUE(stopped(*postcard.playback));
    model.setRacePresentation(RacerShellModel::RacePresentation::idle());
    // Two idle writes, then racing, postcard, result and idle: six writes, six signals.
    EXPECT_EQ(changed.count(), 6);
}

// The completion of a race replaces the presentation from inside the playback's own frame
// tick. The playback must be stopped at once but stay alive until the tick has returned.
TEST(ShellModelRace, ACompletionInsideTheTickKeepsThePlaybackAliveUntilTheEventLoop) {
    RacerShellModel model(RacerTheme::street);
    PlaybackRig rig;
    RacerRacePlayback* running = rig.playback.get();
    // Watches the playback's lifetime without prolonging it.
    std::weak_ptr<RacerRacePlayback> watch = rig.playback;
    int completions = 0;
    running->setOnComplete([&model, &completions] {
        ++completions;
        model.setRacePresentation(RacerShellModel::RacePresentation::showingResult({}));
    });
    // Moves the rig's reference into the model. A copy left in the rig would keep the playback
    // alive and hide a release that comes too early.
    model.setRacePresentation(RacerShellModel::RacePresentation::racing(std::move(rig.playback)));
    ASSERT_EQ(watch.use_count(), 1);  // the model holds the only reference

    running->begin();
    // Sixty frames a second for at most a minute of race time, so frame 90 comes at 1.5 seconds.
    // The limit turns a race that never completes into a failed check instead of an endless loop.
    for (int frame = 0; completions == 0 && frame < 60 * 60; ++frame) {
        rig.renderer->frame(frame / 60.0);  // a use after free here without the deferred release
    }

    ASSERT_EQ(completions, 1);
    // Must stop the test on failure, because the next line reads the playback through the raw
    // pointer.
    ASSERT_FALSE(watch.expired());
    EXPECT_TRUE(stopped(*running));
    EXPECT_EQ(model.racePresentation().kind, RacerShellModel::RacePresentation::Kind::result);
    // The model's postponed release happens here, and with it the last reference goes.
    returnToEventLoop();
    EXPECT_TRUE(watch.expired());
}

TEST(ShellModelState, GoHomePlaysBackAndShowsHomeOnce) {
    ShellTests::RecordedModel recorded;
    RacerShellModel& model = *recorded.model;
    model.setRoute(RacerRoute::trophies);
    // Attached after the move to the trophies, so that only goHome() is counted. The second call
    // finds home already shown: the cue plays again, but the route does not signal.
    QSignalSpy route(&model, &RacerShellModel::routeChanged);
    model.goHome();
    model.goHome();
    EXPECT_EQ(model.route(), RacerRoute::home);
    EXPECT_EQ(route.count(), 1);
    EXPECT_EQ(recorded.audio->calls, (std::vector<std::string>{"playCue back", "playCue back"}));
}

}  // namespace
}  // namespace RacerUI
