// When the controller sends, fetches and retries: the send after a change and the longest
// wait, changes during a pass, the back-off and its warnings, activation and the background
// send, the transport's own "already running", and what the transport's events do.

#include "SyncControllerTestSupport.h"

namespace RacerStorage::SyncTests {
namespace {

using Waiting = RacerSyncStatusCase::Waiting;

class SyncSchedulingTest : public SyncControllerTest {};

TEST_F(SyncSchedulingTest, OneChangeSendsTwentySecondsLaterWithoutFetching) {
    signedIn();
    EXPECT_EQ(transport().calls, (std::vector<std::string>{"start", "fetch", "send"}));
    transport().calls.clear();

    const Timestamp changedAt = harness.clock.now();
    makeRacer(1);
    EXPECT_EQ(controller->firstUnsentChange(), changedAt);
    EXPECT_EQ(controller->profileStatus(uuid(1)), RacerProfileSyncStatus::waitingToSend);
    timers.advance(19.9);
    EXPECT_TRUE(transport().calls.empty());
    timers.advance(0.1);
    EXPECT_EQ(transport().calls, (std::vector<std::string>{"enqueue", "send"}));
}

TEST_F(SyncSchedulingTest, ChangesEveryFiveSecondsSendAtTheLongestWaitAndALateChangeSendsAtOnce) {
    signedIn();
    const Uuid racer = makeRacer(1);
    transport().calls.clear();
    // The racer was made at 0; a change every 5 s keeps pushing the short wait out.
    for (int second = 5; second < 120; second += 5) {
        timers.advance(5);
        ASSERT_EQ(transport().count("send"), 0) << "at " << second;
        play(racer);
    }
    timers.advance(4.9);
    EXPECT_EQ(transport().count("send"), 0);
    timers.advance(0.1);  // 120 s after the first unsent change
    EXPECT_EQ(transport().count("send"), 1);

    // The scripted server took nothing, so the oldest change is still unsent: a change more
    // than 120 s after it sends at once.
    timers.advance(5);
    transport().calls.clear();
    play(racer);
    timers.advance(0);
    EXPECT_EQ(transport().calls, (std::vector<std::string>{"enqueue", "send"}));
}

TEST_F(SyncSchedulingTest, AChangeWithoutATransportIsNotedButArmsNoTimer) {
    make();
    controller->connectAccountProvider();
    const Timestamp changedAt = harness.clock.now();
    makeRacer(1);
    EXPECT_EQ(controller->firstUnsentChange(), changedAt);
    EXPECT_EQ(controller->profileStatus(uuid(1)), RacerProfileSyncStatus::localOnly);
    EXPECT_FALSE(controller->sendTask());
}

TEST_F(SyncSchedulingTest, AChangeDuringAPassKeepsItsTimeAndIsSentByTheRearmedTimer) {
    signedIn();
    const Uuid racer = makeRacer(1);
    const Timestamp firstChange = *controller->firstUnsentChange();
    transport().holding = true;
    timers.advance(20);
    ASSERT_EQ(transport().waiting(), 1u);  // the send of the first pass
    EXPECT_EQ(controller->status(), RacerSyncStatus(RacerSyncStatusCase::Syncing{}));

    timers.advance(3);
    play(racer);
    transport().finish();
    // The server knows nothing of the change: it is still unsent.
    EXPECT_EQ(controller->status(), RacerSyncStatus(RacerSyncStatusCase::UpToDate{harness.clock.now()}));
    EXPECT_EQ(controller->firstUnsentChange(), firstChange);
    EXPECT_EQ(controller->syncPass(), CoalescedWork::idle);

    transport().holding = false;
    transport().calls.clear();
    timers.advance(20);
    EXPECT_EQ(transport().calls, (std::vector<std::string>{"enqueue", "send"}));
}

TEST_F(SyncSchedulingTest, FailuresBackOffByDoublingUpToTheCapAndSayWhenTheyRetry) {
    signedIn();
    controller->report(CloudSyncFailure::network());
    const Timestamp since = harness.clock.now();
    EXPECT_EQ(controller->status(), RacerSyncStatus(Waiting{RacerSyncWaitReason::network, since, since}));

    const double delays[] = {30, 60, 120, 240, 480, 900, 900};
    for (std::size_t n = 1; n <= std::size(delays); ++n) {
        SCOPED_TRACE(n);
        if (n > 1) {
            timers.advance(1);
            controller->report(CloudSyncFailure::network());
        }
        const std::string delay = RacerSyncController::secondsText(delays[n - 1]);
        EXPECT_TRUE(logged("warning Cloud sync is waiting: network; retry " + std::to_string(n) + " after " + delay +
                           " seconds. Unsent work remains queued."));
        // The first failure's time stays.
        EXPECT_EQ(std::get<Waiting>(controller->status()).since, since);
    }
    EXPECT_TRUE(logged("warning Cloud sync is waiting: network; retry 2 after 60.0 seconds. Unsent work remains queued."));
    EXPECT_TRUE(logged("warning Cloud sync is waiting: network; retry 6 after 900.0 seconds. Unsent work remains queued."));

    // The retry fetches and sends; its success says so once.
    transport().calls.clear();
    timers.advance(899);
    EXPECT_TRUE(transport().calls.empty());
    timers.advance(1);
    EXPECT_EQ(transport().calls, (std::vector<std::string>{"fetch", "send"}));
    EXPECT_EQ(controller->status(), RacerSyncStatus(RacerSyncStatusCase::UpToDate{harness.clock.now()}));
    EXPECT_EQ(controller->lastSyncedAt(), harness.clock.now());
    EXPECT_EQ(loggedCount("info Cloud sync recovered after a temporary failure."), 1);
    EXPECT_EQ(controller->failures(), 0);
    EXPECT_FALSE(controller->retryTask());
}

TEST_F(SyncSchedulingTest, EachFailureWaitsForItsReasonAndTheServersRequest) {
    struct Case {
        const char* name;
        CloudSyncFailure failure;
        RacerSyncWaitReason reason;
        double delay;
    } cases[] = {
        {"busy asking 300 s", CloudSyncFailure::busy(300), RacerSyncWaitReason::iCloudBusy, 300},
        {"busy asking 10 s", CloudSyncFailure::busy(10), RacerSyncWaitReason::iCloudBusy, 30},
        {"busy asking nothing", CloudSyncFailure::busy(std::nullopt), RacerSyncWaitReason::iCloudBusy, 30},
        {"busy asking a negative wait", CloudSyncFailure::busy(-5), RacerSyncWaitReason::iCloudBusy, 30},
        {"busy asking no number", CloudSyncFailure::busy(std::nan("")), RacerSyncWaitReason::iCloudBusy, 30},
        {"busy asking a year", CloudSyncFailure::busy(31'536'000), RacerSyncWaitReason::iCloudBusy, 86'400},
        {"busy asking forever", CloudSyncFailure::busy(INFINITY), RacerSyncWaitReason::iCloudBusy, 30},
        {"other", CloudSyncFailure::other(42), RacerSyncWaitReason::network, 30},
        {"full", CloudSyncFailure::iCloudFull(), RacerSyncWaitReason::iCloudFull, 30},
        {"unavailable", CloudSyncFailure::accountUnavailable(), RacerSyncWaitReason::iCloudUnavailable, 30},
    };
    signedIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller->synced();
        transport().calls.clear();
        provider->queries = 0;
        controller->report(c.failure);
        ASSERT_TRUE(std::holds_alternative<Waiting>(controller->status()));
        EXPECT_EQ(std::get<Waiting>(controller->status()).reason, c.reason);
        timers.advance(c.delay - 0.5);
        EXPECT_TRUE(transport().calls.empty());
        EXPECT_EQ(provider->queries, 0);
        timers.advance(0.5);
        if (c.failure.kind == CloudSyncFailure::Kind::accountUnavailable) {
            // An unavailable account is asked about again, not retried.
            EXPECT_EQ(provider->queries, 1);
        } else {
            EXPECT_EQ(transport().calls, (std::vector<std::string>{"fetch", "send"}));
        }
    }

    // An account change is no failure to wait on.
    const RacerSyncStatus before = controller->status();
    controller->report(CloudSyncFailure::accountChanged());
    EXPECT_EQ(controller->status(), before);
}

TEST_F(SyncSchedulingTest, ActivationFetchesOnlyAfterTheForegroundWait) {
    signedIn();  // its first pass fetched just now
    transport().calls.clear();
    timers.advance(10);
    controller->fetchIfDue();
    EXPECT_TRUE(transport().calls.empty());
    timers.advance(20);
    controller->fetchIfDue();
    EXPECT_EQ(transport().calls, (std::vector<std::string>{"fetch", "send"}));
}

TEST_F(SyncSchedulingTest, TheBackgroundSendWaitsForARunningPassThenSendsWhatRemains) {
    signedIn();
    const Uuid racer = makeRacer(1);
    transport().holding = true;
    timers.advance(20);
    ASSERT_EQ(transport().waiting(), 1u);
    play(racer);

    auto background = controller->sendBeforeBackground();
    EXPECT_FALSE(controller->sendTask());
    timers.advance(10);
    EXPECT_FALSE(background.isReady());
    transport().calls.clear();
    transport().finish();  // the pass ends; the change made during it remains
    timers.advance(0.1);
    EXPECT_EQ(transport().calls, (std::vector<std::string>{"enqueue", "send"}));
    transport().finish();
    EXPECT_TRUE(background.isReady());

    // A pass that never ends: the wait gives up at 25 s and only asks for a repeat.
    play(racer);
    transport().calls.clear();
    timers.advance(20);
    ASSERT_EQ(transport().waiting(), 1u);
    auto giving = controller->sendBeforeBackground();
    timers.advance(24.9);
    EXPECT_FALSE(giving.isReady());
    timers.advance(0.2);
    EXPECT_TRUE(giving.isReady());
    EXPECT_EQ(controller->syncPass(), CoalescedWork::repeatRequested);
    transport().finish();
    transport().finish();  // the repeat, which fetches
    transport().finish();
    EXPECT_EQ(transport().calls, (std::vector<std::string>{"enqueue", "send", "fetch", "send"}));
}

TEST_F(SyncSchedulingTest, TheTransportAlreadyRunningDuringAPassGivesOneMorePassWithoutAWarning) {
    signedIn();
    transport().calls.clear();
    transport().failNext("send", errorOf(CloudSyncError::operationInProgress()));
    controller->fetchIfDue();  // too soon: nothing
    timers.advance(30);
    controller->fetchIfDue();
    EXPECT_EQ(transport().calls, (std::vector<std::string>{"fetch", "send", "fetch", "send"}));
    EXPECT_EQ(loggedCount("warning"), 0);
    EXPECT_TRUE(std::holds_alternative<RacerSyncStatusCase::UpToDate>(controller->status()));

    // Outside a pass it is the server being busy.
    controller->reportError(errorOf(CloudSyncError::operationInProgress()));
    EXPECT_EQ(std::get<Waiting>(controller->status()).reason, RacerSyncWaitReason::iCloudBusy);
}

// The transport refuses every pass while it starts: a pass asked for then would fail, ask
// for its own repeat and fail again, without end. The start's own pass serves it.
TEST_F(SyncSchedulingTest, PassesAskedForWhileTheTransportStartsAreServedByTheStartsOwnPass) {
    prepare = [](ScriptedTransport& made) { made.holdingStart = true; };
    make(std::make_shared<FakeCloudAccountProvider>(available(keyA)));
    controller->connectAccountProvider();
    ASSERT_EQ(transport().waiting(), 1u);

    controller->fetchIfDue();   // the window comes to the front
    makeRacer(1);               // a change, and its send 20 s later
    timers.advance(20);
    EXPECT_EQ(transport().calls, (std::vector<std::string>{"start"}));
    EXPECT_EQ(controller->status(), RacerSyncStatus(RacerSyncStatusCase::Syncing{}));
    EXPECT_EQ(controller->syncPass(), CoalescedWork::idle);

    transport().finish();
    EXPECT_EQ(transport().calls, (std::vector<std::string>{"start", "fetch", "send"}));
    EXPECT_TRUE(std::holds_alternative<RacerSyncStatusCase::UpToDate>(controller->status()));
    EXPECT_EQ(loggedCount("warning"), 0);
}

TEST_F(SyncSchedulingTest, AnAccountChangeDuringAPassDropsItsRepeatAndEvaluatesAgain) {
    signedIn();
    transport().holding = true;
    timers.advance(30);
    controller->fetchIfDue();
    ASSERT_EQ(transport().waiting(), 1u);
    controller->fetchIfDue();  // asks for a repeat
    EXPECT_EQ(controller->syncPass(), CoalescedWork::repeatRequested);
    auto& first = transport();
    provider->queries = 0;
    first.finish(errorOf(CloudSyncError::accountChanged()));
    EXPECT_TRUE(logged("notice The iCloud account changed; stopping the previous transport before checking saves."));
    EXPECT_TRUE(first.stopped);
    EXPECT_EQ(provider->queries, 1);
    EXPECT_EQ(first.count("fetch"), 2);  // the first pass's and none for the repeat
    ASSERT_EQ(transports.size(), 2u);
    EXPECT_EQ(controller->transport(), transports.back());
}

TEST_F(SyncSchedulingTest, TheTransportsEventsMoveTheStatusOnlyOutsideAPass) {
    // Begin leaves every status but up-to-date alone.
    make(std::make_shared<FakeCloudAccountProvider>(available(keyA)));
    controller->transportDidBegin();
    EXPECT_EQ(controller->status(), RacerSyncStatus(RacerSyncStatusCase::Checking{}));
    controller.reset();
    transports.clear();
    signedIn();
    controller->report(CloudSyncFailure::network());
    controller->transportDidBegin();
    EXPECT_TRUE(std::holds_alternative<Waiting>(controller->status()));
    controller->synced();
    controller->transportDidBegin();
    EXPECT_EQ(controller->status(), RacerSyncStatus(RacerSyncStatusCase::Syncing{}));

    // An empty fetch outside a pass: statuses refreshed, no reload, up to date again.
    timers.advance(5);
    remoteChanges = 0;
    controller->transportDidFetch({});
    EXPECT_EQ(remoteChanges, 0);
    EXPECT_EQ(controller->status(), RacerSyncStatus(RacerSyncStatusCase::UpToDate{harness.clock.now()}));
    EXPECT_EQ(controller->lastSyncedAt(), harness.clock.now());

    // During a pass: a changed racer reloads the shell; status and time stay.
    transport().holding = true;
    timers.advance(30);
    controller->fetchIfDue();
    ASSERT_EQ(transport().waiting(), 1u);
    const auto lastSynced = controller->lastSyncedAt();
    controller->transportDidBegin();
    controller->transportDidFetch(CloudFetchOutcome{{uuid(1)}, {}, {}});
    EXPECT_EQ(remoteChanges, 1);
    EXPECT_EQ(controller->status(), RacerSyncStatus(RacerSyncStatusCase::Syncing{}));
    EXPECT_EQ(controller->lastSyncedAt(), lastSynced);
    // A failure during the pass is the pass's to report.
    controller->transportDidFail(CloudSyncFailure::network());
    EXPECT_EQ(controller->failures(), 0);
    transport().finish();
    transport().finish();

    // Outside a pass it waits.
    controller->transportDidFail(CloudSyncFailure::network());
    EXPECT_EQ(std::get<Waiting>(controller->status()).reason, RacerSyncWaitReason::network);
    EXPECT_EQ(controller->failures(), 1);

    // An account change starts the change even while a pass runs; the new transport's first
    // pass runs once the stopped one's pass has ended.
    timers.advance(30);
    ASSERT_EQ(transport().waiting(), 1u);  // the retry's fetch
    auto old = transports.back();
    controller->transportDidFail(CloudSyncFailure::accountChanged());
    EXPECT_TRUE(old->stopped);
    ASSERT_EQ(controller->transport(), transports.back());
    EXPECT_NE(transports.back(), old);
    old->finish(errorOf(CloudSyncError::scopeBlocked()));
    EXPECT_EQ(transports.back()->calls, (std::vector<std::string>{"start", "fetch", "send"}));
    EXPECT_TRUE(std::holds_alternative<RacerSyncStatusCase::UpToDate>(controller->status()));
    EXPECT_EQ(controller->failures(), 0);
}

}  // namespace
}  // namespace RacerStorage::SyncTests
