/*
 * Checks how the shell model takes racers from the session and its store, and what a reload clears
 * or keeps. The tests change the session or the store behind the model, then call
 * loadDurableState, reloadDurableState or remoteChanged and compare the published profiles,
 * current racer, route, load state and adult grants. A closed store stands for failure, and the
 * two reload paths that meet it are told apart by what survives.
 */
#include "RacerUI/Shell/RacerShellModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "RacerUI/Shell/ProfileActionErrors.h"
#include "ShellPlaybackSupport.h"
#include "ShellSessionSupport.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Home/HomeModel.h"

namespace RacerUI {
namespace {

using namespace ShellTests;
using RacerStorage::AdultAccessError;
using RacerStorage::AdultScope;

// Covers four racers, then a deletion and a rename made through the session, each followed by a
// reload.
TEST(ShellReload, PublishesRacersByNameAndTheLastUsedOne) {
    SessionRig rig;
    const auto ten = rig.addRacer("Racer 10");
    const auto nine = rig.addRacer("Racer 9");
    const auto first = rig.addRacer("mia");
    const auto second = rig.addRacer("Mia");
    rig.session->completeOnboarding();
    rig.model.loadDurableState();
    ASSERT_EQ(rig.model.profiles().size(), 4u);
    // Digits in names compare as numbers: "Racer 9" comes before "Racer 10", although character
    // order would reverse them. The two spellings of Mia count as equal and take places 0 and 1.
    EXPECT_EQ(rig.model.profiles()[2].id, nine);
    EXPECT_EQ(rig.model.profiles()[3].id, ten);
    // Equal names keep the session's order.
    std::vector<RavuzUzov::Uuid> sessionOrder;
    for (const auto& summary : rig.session->profileSummaries()) {
        if (summary.id == first || summary.id == second) sessionOrder.push_back(summary.id);
    }
    // The expected pair is read from the session's own listing, so the test does not assume that
    // the racer added first is listed first.
    EXPECT_EQ((std::vector{rig.model.profiles()[0].id, rig.model.profiles()[1].id}), sessionOrder);
    EXPECT_TRUE(rig.model.introCompleted());
    EXPECT_FALSE(rig.model.profile());

    rig.choose(nine);
    ASSERT_TRUE(rig.model.profile());
    EXPECT_EQ(rig.model.profile()->id, nine);

    // The last racer deleted: nobody is current.
    rig.session->deleteProfile(nine, rig.appGrant());
    rig.model.loadDurableState();
    // The deleted racer's place as the current one is not passed on to one of the three who
    // remain.
    EXPECT_FALSE(rig.model.profile());
    EXPECT_EQ(rig.model.profiles().size(), 3u);

    // The current racer renamed to the end of the list: every place and the current racer
    // show the session's states.
    rig.choose(first);
    rig.session->updateNameAndAvatar(first, "Zed", "avatar-2", rig.appGrant());
    rig.model.loadDurableState();
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"Mia", "Racer 10", "Zed"}));
    // Whole states are compared, so a stale field at any place in the list fails here, not only
    // the renamed entry.
    for (const auto& held : rig.model.profiles()) EXPECT_EQ(held, rig.session->profileState(held.id));
    ASSERT_TRUE(rig.model.profile());
    EXPECT_EQ(*rig.model.profile(), rig.session->profileState(first));
    EXPECT_EQ(rig.model.profile()->settings.avatar, "avatar-2");
}

TEST(ShellReload, AnotherRacerClosesThePreviousRacersScreensInOrder) {
    SessionRig rig;
    const auto mia = rig.addRacer("Mia");
    const auto leo = rig.addRacer("Leo");
    rig.choose(mia);

    auto& model = rig.model;
    PlaybackRig playback(mia, uuid(9));
    const auto race = playback.playback;
    // Fills each piece of state that belongs to one racer with something other than its cleared
    // value, so that clearing it later is a real change and emits its signal.
    const auto setTransient = [&] {
        model.setRoute(RacerRoute::adult);
        model.setSyncNotice(std::string("Saved to iCloud."));
        model.garage().setGarageConfirmation(GarageConfirmation{});
        model.setRacePresentation(RacerShellModel::RacePresentation::racing(race));
        model.setRaceNote(RaceNote::saveFailed);
        model.home().setLevelUp(LevelUpEvent{});
        model.collections().setSeasonStart(SeasonStartEvent{});
        model.collections().setRollups({RollupEvent{}});
    };
    setTransient();
    // The same grant serves both halves: it must outlive a reload of the same racer and end when
    // the racer changes.
    const auto grant = model.access().grant(AdultScope::app());

    // The same racer again keeps everything.
    model.loadDurableState();
    EXPECT_TRUE(model.garage().garageConfirmation());
    EXPECT_EQ(model.racePresentation().kind, RacerShellModel::RacePresentation::Kind::racing);
    EXPECT_NO_THROW(model.access().authorize(grant, AdultScope::app()));

    std::vector<std::string> order;
    // The name is captured by value because the parameter is gone once the lambda returns.
    // Recording starts after the first reload, so only signals from the change of racer enter the
    // list.
    const auto record = [&](auto* sender, auto signal, const char* name) {
        QObject::connect(sender, signal, &model, [&order, name] { order.emplace_back(name); });
    };
    record(&model, &RacerShellModel::syncNoticeChanged, "syncNotice");
    record(&model, &RacerShellModel::routeChanged, "route");
    record(&model.garage(), &GarageModel::garageConfirmationChanged, "garageConfirmation");
    record(&model, &RacerShellModel::racePresentationChanged, "racePresentation");
    record(&model, &RacerShellModel::raceNoteChanged, "raceNote");
    record(&model.home(), &HomeModel::levelUpChanged, "levelUp");
    record(&model.collections(), &CollectionsModel::seasonStartChanged, "seasonStart");
    record(&model.collections(), &CollectionsModel::rollupsChanged, "rollups");
    record(&model, &RacerShellModel::profileChanged, "profile");
    // Another device made Leo the last racer (the session itself would end the grants).
    rig.store->saveAppMetadata(RacerStorage::LocalAppMetadata{leo, false});
    model.loadDurableState();

    // Comparing the whole list also proves that each signal fires exactly once. With profile last,
    // a listener that reacts to the new racer finds the old racer's screens already cleared.
    EXPECT_EQ(order, (std::vector<std::string>{"syncNotice", "route", "garageConfirmation", "racePresentation",
                                               "raceNote", "levelUp", "seasonStart", "rollups", "profile"}));
    EXPECT_THROW(model.access().authorize(grant, AdultScope::app()), AdultAccessError);
    EXPECT_EQ(race->lifecycle(), RacerRacePlayback::Lifecycle::stopped);
    EXPECT_EQ(model.route(), RacerRoute::home);
    EXPECT_EQ(model.profile()->id, leo);
}

TEST(ShellReload, AFailedReloadLeavesTheRacersAndShowsRecovery) {
    SessionRig rig;
    const auto mia = rig.addRacer("Mia");
    rig.choose(mia);
    rig.model.setRoute(RacerRoute::adult);
    const auto grant = rig.appGrant();
    rig.store->close();  // every read now fails

    // The failure comes back as false and not as an exception. This path drops the racers, the
    // route and the grants, where a failed remoteChanged keeps the racers and grants.
    EXPECT_FALSE(rig.model.reloadDurableState());
    EXPECT_FALSE(rig.model.profile());
    EXPECT_TRUE(rig.model.profiles().empty());
    EXPECT_EQ(rig.model.route(), RacerRoute::home);
    EXPECT_THROW(rig.model.access().authorize(grant, AdultScope::app()), AdultAccessError);
    EXPECT_EQ(rig.model.loadState(), RacerShellModel::LoadState::failed(std::string(ActionSentence::refreshFailed)));
    // The storage error's name goes to the log, while the load state carries only the sentence for
    // the player.
    EXPECT_TRUE(rig.harness.logged("error", "The game could not reload its durable state. StorageError.accountChanged"));
    EXPECT_TRUE(rig.model.session());
}

TEST(ShellReload, ARemoteChangeReloadsOnlyWhileReadyAndKeepsTheRacersOnFailure) {
    SessionRig rig;
    const auto mia = rig.addRacer("Mia");
    rig.choose(mia);
    const auto leo = rig.addRacer("Leo");

    rig.model.setLoadState(RacerShellModel::LoadState::opening());
    QSignalSpy profiles(&rig.model, &RacerShellModel::profilesChanged);
    rig.model.remoteChanged();
    // While the model is opening the call changes nothing: the list still holds Mia alone,
    // although the store already has Leo too.
    EXPECT_EQ(profiles.count(), 0);
    EXPECT_EQ(rig.model.profiles().size(), 1u);

    rig.model.setLoadState(RacerShellModel::LoadState::ready());
    rig.model.remoteChanged();
    EXPECT_EQ(rig.model.profiles().size(), 2u);

    const auto grant = rig.appGrant();
    rig.store->close();
    rig.model.remoteChanged();
    EXPECT_EQ(rig.model.loadState(), RacerShellModel::LoadState::failed(std::string(ActionSentence::refreshFailed)));
    // The two racers from the last good refresh stay, with Mia current and the grant valid. Only
    // the load state tells of the failure.
    EXPECT_EQ(rig.model.profiles().size(), 2u);
    EXPECT_EQ(rig.model.profile()->id, mia);
    EXPECT_NO_THROW(rig.model.access().authorize(grant, AdultScope::app()));
    EXPECT_TRUE(rig.harness.logged("error", "Profiles could not be refreshed after sync. StorageError.accountChanged"));
    (void)leo;
}

TEST(ShellReload, ClosingTheGrownUpsAreaLeavesOtherRoutes) {
    SessionRig rig;
    rig.model.setRoute(RacerRoute::garage);
    const auto grant = rig.appGrant();
    rig.model.closeGrownUps();
    EXPECT_EQ(rig.model.route(), RacerRoute::garage);
    // The grants end whatever the route is, and only the route is left as it was.
    EXPECT_THROW(rig.model.access().authorize(grant, AdultScope::app()), AdultAccessError);
}

}  // namespace
}  // namespace RacerUI
