// The controller itself and its account evaluation: which scope opens from the ledger, the
// racers' statuses, evaluations folded into one repeat, sync switched off and waiting for
// an unavailable account, and a closed controller that evaluates nothing.

#include "SyncControllerTestSupport.h"

#include <fstream>

namespace RacerStorage::SyncTests {
namespace {

class SyncAccountTest : public SyncControllerTest {
protected:
    void writeLedger(const std::string& text) const {
        std::filesystem::create_directories(profilesRoot);
        std::ofstream(profilesRoot / "accounts.json") << text;
    }
};

TEST_F(SyncAccountTest, TheLedgerChoosesTheScopeAndADamagedOneIsNotReadAsEmpty) {
    // No ledger, and a ledger whose current account it does not know: the local scope.
    for (const char* ledger : {"", R"({"current":"icloud-0123456789abcdef0123","accounts":{}})"}) {
        SCOPED_TRACE(ledger);
        if (*ledger) writeLedger(ledger);
        make();
        EXPECT_EQ(controller->currentAccount(), std::nullopt);
        EXPECT_EQ(controller->currentScope(), (CloudScope{RacerStore::kerbContainer, "local-device-v1", "LocalProfiles-v1"}));
        EXPECT_EQ(store().directory(), profilesRoot / "main");
        store().close();
    }
    // A current account whose name is no account folder's stays out of the path.
    writeLedger(R"({"current":"../elsewhere","accounts":{"../elsewhere":{"accountKey":"k","lastActive":1}}})");
    make();
    EXPECT_EQ(controller->currentAccount(), std::nullopt);
    EXPECT_EQ(store().directory(), profilesRoot / "main");
    store().close();

    // A damaged ledger reaches the shell's recovery instead of adopting the local racers again.
    writeLedger("{not json");
    controller = std::make_shared<RacerSyncController>(
        home(), RacerDeviceIdentity(std::nullopt, "Test"), nullptr, ProfileTests::shippedContent(),
        StoreEnvironment{harness.clock, harness.uptime, harness.executor, timers}, nullptr, RacerSyncTiming{},
        harness.options());
    EXPECT_EQ(controller->ledger(), RacerCloudHome::Ledger{});
    EXPECT_EQ(storageErrorOf([&] { controller->openCurrentAccount(); }), StorageError::recoveryRequired());
    EXPECT_FALSE(controller->store());

    // An account found while the failure shows (the window came to the front) writes no
    // ledger over the damaged one: there is no store to move, and nothing to record.
    make(std::make_shared<FakeCloudAccountProvider>(available(keyA)), {}, false);
    EXPECT_EQ(storageErrorOf([&] { controller->openCurrentAccount(); }), StorageError::recoveryRequired());
    controller->fetchIfDue();
    EXPECT_EQ(storageErrorOf([&] { home().readLedger(); }), StorageError::recoveryRequired());
    EXPECT_FALSE(controller->store());
}

TEST_F(SyncAccountTest, WithoutAProviderSyncIsOffAndEveryRacerStaysHereUnlessItWaitsForAGrownUp) {
    make();
    EXPECT_EQ(controller->status(), RacerSyncStatus(RacerSyncStatusCase::Off{RacerSyncOffReason::disabled}));
    controller->connectAccountProvider();
    TaskTesting::await(controller->evaluateAccount());
    EXPECT_EQ(controller->status(), RacerSyncStatus(RacerSyncStatusCase::Off{RacerSyncOffReason::disabled}));
    makeRacer(1);
    makeRacer(2);
    ProfileHold hold;
    hold.reason = ProfileHold::Reason::unreadable;
    store().setProfileHold(hold, uuid(2));
    controller->refreshProfileStatuses();
    EXPECT_EQ(controller->profileStatuses(), (std::map<Uuid, RacerProfileSyncStatus>{
                                                 {uuid(1), RacerProfileSyncStatus::localOnly},
                                                 {uuid(2), RacerProfileSyncStatus::needsUpdate}}));
    EXPECT_FALSE(controller->transport());
    EXPECT_FALSE(controller->sendTask());
}

TEST_F(SyncAccountTest, StatusesFollowTheHeadsHoldsAndPendingWorkAndRepeatNothing) {
    signedIn();
    const Uuid sent = makeRacer(1);
    const Uuid unsent = makeRacer(2);
    const Uuid waitingHold = makeRacer(3);
    // The server holds racer 1's and racer 3's heads as they are.
    for (const Uuid& racer : {sent, waitingHold}) {
        const auto revisionID = store().index().heads.at(racer).revisionID;
        store().recordSentChanges({revisionID});
        store().applyFetchedRevisions({}, {CloudHead{racer, revisionID, {}}}, {});
    }
    ProfileHold waiting;
    waiting.reason = ProfileHold::Reason::waiting;
    store().setProfileHold(waiting, waitingHold);
    // Racers only the server has that this build cannot read yet.
    ProfileHold newer;
    newer.reason = ProfileHold::Reason::needsUpdate;
    store().setProfileHold(newer, uuid(7));
    store().setProfileHold(waiting, uuid(8));

    int notified = 0;
    QObject::connect(controller.get(), &RacerSyncController::profileStatusesChanged, [&] { ++notified; });
    QObject::connect(controller.get(), &RacerSyncController::profilesWaitingForUpdateChanged, [&] { ++notified; });
    controller->refreshProfileStatuses();
    EXPECT_EQ(controller->profileStatuses(), (std::map<Uuid, RacerProfileSyncStatus>{
                                                 {sent, RacerProfileSyncStatus::upToDate},
                                                 {unsent, RacerProfileSyncStatus::waitingToSend},
                                                 {waitingHold, RacerProfileSyncStatus::upToDate}}));
    EXPECT_EQ(controller->profilesWaitingForUpdate(), 1);
    EXPECT_EQ(notified, 2);
    controller->refreshProfileStatuses();
    EXPECT_EQ(notified, 2);

    // Matching heads with a revision still pending is not up to date.
    play(sent);
    {
        const auto revisionID = store().index().heads.at(sent).revisionID;
        store().applyFetchedRevisions({}, {CloudHead{sent, revisionID, {}}}, {});
    }
    controller->refreshProfileStatuses();
    EXPECT_EQ(controller->profileStatus(sent), RacerProfileSyncStatus::waitingToSend);
}

TEST_F(SyncAccountTest, NotificationsDuringAnEvaluationAskOnceMore) {
    auto fake = std::make_shared<FakeCloudAccountProvider>(available(keyA));
    fake->holding = true;
    make(fake);
    controller->connectAccountProvider();
    ASSERT_EQ(fake->waiting(), 1u);
    EXPECT_EQ(controller->accountPass(), CoalescedWork::running);
    for (int i = 0; i < 3; ++i) fake->change(available(keyA));
    EXPECT_EQ(fake->queries, 1);
    EXPECT_EQ(controller->accountPass(), CoalescedWork::repeatRequested);
    fake->releaseAll();
    EXPECT_EQ(fake->queries, 2);
    fake->releaseAll();
    EXPECT_EQ(fake->queries, 2);
    EXPECT_EQ(controller->accountPass(), CoalescedWork::idle);
    EXPECT_EQ(transports.size(), 1u);
}

TEST_F(SyncAccountTest, SigningOutSwitchesSyncOffOnceAndAnUnavailableAccountIsAskedAgainWithBackOff) {
    signedIn();
    auto& first = transport();
    provider->change(CloudAccountStatusCase::NoAccount{});
    EXPECT_TRUE(first.stopped);
    EXPECT_FALSE(controller->transport());
    EXPECT_EQ(controller->status(), RacerSyncStatus(RacerSyncStatusCase::Off{RacerSyncOffReason::noAccount}));
    provider->change(CloudAccountStatusCase::NoAccount{});
    EXPECT_EQ(loggedCount("notice Cloud sync is off because no iCloud account is available."), 1);
    provider->change(CloudAccountStatusCase::Restricted{});
    EXPECT_TRUE(logged("notice Cloud sync is off because iCloud is restricted."));
    // The store stays open in its scope.
    EXPECT_TRUE(controller->store() && !store().closed());

    provider->change(CloudAccountStatusCase::TemporarilyUnavailable{});
    EXPECT_EQ(std::get<RacerSyncStatusCase::Waiting>(controller->status()).reason, RacerSyncWaitReason::iCloudUnavailable);
    for (const double delay : {30.0, 60.0, 120.0}) {
        provider->queries = 0;
        timers.advance(delay - 1);
        EXPECT_EQ(provider->queries, 0) << delay;
        timers.advance(1);
        EXPECT_EQ(provider->queries, 1) << delay;
    }
    // Signed in again: the same account's store, a new transport whose first pass fetches.
    const auto before = controller->store();
    provider->current = available(keyA);
    timers.advance(240);
    EXPECT_EQ(controller->store(), before);
    ASSERT_TRUE(controller->transport());
    EXPECT_EQ(transport().calls, (std::vector<std::string>{"start", "fetch", "send"}));
    EXPECT_TRUE(std::holds_alternative<RacerSyncStatusCase::UpToDate>(controller->status()));
}

TEST_F(SyncAccountTest, TheSameAccountAgainTouchesTheLedgerAndStartsNoSecondTransport) {
    signedIn();
    const std::string account = RacerCloudHome::accountDirectoryName(keyA);
    EXPECT_EQ(controller->currentAccount(), account);
    timers.advance(100);
    TaskTesting::await(controller->evaluateAccount());
    EXPECT_EQ(transports.size(), 1u);
    EXPECT_FALSE(transport().stopped);
    EXPECT_EQ(controller->ledger().accounts.at(account).lastActive, harness.clock.now());
    EXPECT_EQ(home().readLedger().accounts.at(account).lastActive, harness.clock.now());
}

TEST_F(SyncAccountTest, AFailedTransportIsReportedAndTheAccountAskedAgain) {
    prepare = [](ScriptedTransport& made) { made.failNext("start", errorOf(CloudServiceError(CloudServiceError::networkFailure))); };
    make(std::make_shared<FakeCloudAccountProvider>(available(keyA)));
    controller->connectAccountProvider();
    EXPECT_FALSE(controller->transport());
    EXPECT_EQ(std::get<RacerSyncStatusCase::Waiting>(controller->status()).reason, RacerSyncWaitReason::network);
    prepare = nullptr;
    timers.advance(30);
    ASSERT_TRUE(controller->transport());
    EXPECT_EQ(transport().calls, (std::vector<std::string>{"start", "fetch", "send"}));
}

TEST_F(SyncAccountTest, AClosedControllerEvaluatesNothingAndStartsNoTransport) {
    auto fake = std::make_shared<FakeCloudAccountProvider>(available(keyA));
    make(fake);
    controller->closeNow();
    controller->connectAccountProvider();
    fake->change(available(keyB));
    EXPECT_EQ(fake->queries, 0);
    TaskTesting::await(controller->startTransport());
    EXPECT_TRUE(transports.empty());
    controller->fetchIfDue();
    TaskTesting::await(controller->runSyncPass(true));
    EXPECT_EQ(fake->queries, 0);

    // Closing for good stops the transport and closes the store.
    controller.reset();
    signedIn();
    TaskTesting::await(controller->close());
    EXPECT_TRUE(transport().stopped);
    EXPECT_TRUE(store().closed());

    // At quit, where no stop finishes, the running transport lets go of its files at once.
    controller.reset();
    signedIn();
    ASSERT_TRUE(controller->transport());
    controller->closeNow();
    EXPECT_EQ(transport().calls.back(), "discard");
    EXPECT_FALSE(transport().stopped);
}

}  // namespace
}  // namespace RacerStorage::SyncTests
