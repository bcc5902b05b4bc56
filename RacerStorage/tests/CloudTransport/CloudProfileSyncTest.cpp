// The transport's frame and passes against the sync test server: which stores it serves and
// its private asset folder, starting fresh or from a saved engine state, one exclusive
// operation at a time, the account check that latches a change of account, what the engine
// is asked to send, conflicts of a whole send, an event failing under a pass, and a stop
// while the server's reply is held.

#include <sys/stat.h>

#include "CloudTransportTestSupport.h"
#include "RacerStorage/TestSupport/StoreFaults.h"

namespace RacerStorage::CloudTransportTests {
namespace {

using Kind = CloudPendingRecordZoneChange::Kind;

std::vector<std::filesystem::path> assetFolders(const std::filesystem::path& in) {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(in)) {
        if (entry.path().filename().string().starts_with("RacerCloudAssets-")) out.push_back(entry.path());
    }
    return out;
}

CloudPendingRecordZoneChange save(const std::string& name, const CloudZoneID& zone) {
    return CloudPendingRecordZoneChange::save(CloudRecordID{name, zone});
}
CloudPendingRecordZoneChange remove(const std::string& name, const CloudZoneID& zone) {
    return CloudPendingRecordZoneChange::remove(CloudRecordID{name, zone});
}

using CloudProfileSyncTest = CloudTransportTest;

TEST_F(CloudProfileSyncTest, OnlyTheTwoContainersWithAZoneAndAFullKeyAreServed) {
    const CloudScope good = scope(*database(server_->url()));
    ASSERT_EQ(good.accountKey.size(), 64u);
    struct Case {
        const char* label;
        CloudScope scope;
        bool served;
    };
    const std::vector<Case> cases = {
        {"the store's own", good, true},
        {"the other edition", {RacerStore::orbitContainer, good.accountKey, zoneName}, true},
        {"a container that only begins like one", {good.containerID + ".beta", good.accountKey, zoneName}, false},
        {"a container cut short", {"iCloud.com.tindle.Sumvale", good.accountKey, zoneName}, false},
        {"a key of 63 characters", {good.containerID, good.accountKey.substr(1), zoneName}, false},
        {"a key of 65 characters", {good.containerID, good.accountKey + "0", zoneName}, false},
        {"the local-only key", {good.containerID, "local-device-v1", zoneName}, false},
        {"no zone", {good.containerID, good.accountKey, ""}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(CloudProfileSync::servesScope(c.scope), c.served) << c.label;

    // Through real stores (which refuse other containers and empty zones themselves): keys of
    // the wrong length make no transport and no folder.
    const auto through = database(server_->url());
    const auto source = [through](const std::string&) { return through; };
    for (const std::string& key : {good.accountKey.substr(1), good.accountKey + "0", std::string("local-device-v1")}) {
        const std::shared_ptr<RacerStore> store =
            harness_.open(root_ / ("refused-" + std::to_string(key.size())), CloudScope{good.containerID, key, zoneName});
        try {
            CloudProfileSync refused(store, true, source);
            ADD_FAILURE() << "a transport for a key of " << key.size() << " characters";
        } catch (const CloudSyncError& error) {
            EXPECT_EQ(error, CloudSyncError::invalidRecord());
        }
        store->close();
    }
    EXPECT_TRUE(assetFolders(temporary_.path()).empty());
}

TEST_F(CloudProfileSyncTest, TheAssetFolderIsPrivateAndGoesWithStopOrWithTheTransport) {
    setUp(a_, "a");
    const std::filesystem::path folder = a_.sync().assetDirectory();
    EXPECT_EQ(assetFolders(temporary_.path()), std::vector{folder});
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    Testing::await(a_.sync().stop());
    EXPECT_FALSE(std::filesystem::exists(folder));

    // A send's payloads go once its answers are in; released without a stop, the folder goes
    // with what is in it (a download under way, say).
    rebuildTransport(a_);
    make(a_, 1);
    Testing::await(a_.sync().start());
    Testing::await(a_.sync().sendChanges());
    const std::filesystem::path second = a_.sync().assetDirectory();
    ASSERT_TRUE(std::filesystem::exists(second));
    EXPECT_TRUE(std::filesystem::is_empty(second));
    std::ofstream(second / "download.payload") << "x";
    a_.transport.reset();
    EXPECT_FALSE(std::filesystem::exists(second));

    // At quit, where no stop finishes, the folder goes at once.
    rebuildTransport(a_);
    const std::filesystem::path third = a_.sync().assetDirectory();
    ASSERT_TRUE(std::filesystem::exists(third));
    a_.sync().discardFiles();
    EXPECT_FALSE(std::filesystem::exists(third));
}

TEST_F(CloudProfileSyncTest, AFirstStartQueuesTheZoneAndASavedStartOnlyWhatTheStoreOwes) {
    setUp(a_, "a");
    // Never started: enqueueing does nothing and raises nothing; the throwing form refuses.
    a_.sync().enqueue();
    try {
        a_.sync().enqueuePendingChanges();
        ADD_FAILURE() << "enqueued without an engine";
    } catch (const CloudSyncError& error) {
        EXPECT_EQ(error, CloudSyncError::scopeBlocked());
    }
    EXPECT_EQ(syncErrorOf(a_.sync().sendChanges()), CloudSyncError::scopeBlocked());

    const Uuid racer = make(a_, 1);
    const Uuid first = a_.store->index().heads.at(racer).revisionID;
    Testing::await(a_.sync().start());
    const CloudZoneID zone = a_.sync().zone();
    EXPECT_EQ(a_.sync().engine()->state().pendingDatabaseChanges(),
              (std::vector{CloudPendingDatabaseChange{CloudPendingDatabaseChange::Kind::saveZone, zone}}));
    EXPECT_EQ(a_.sync().engine()->state().pendingRecordZoneChanges(),
              (std::vector{save(CloudFormat::revisionRecordName(first), zone), save(CloudFormat::headRecordName(racer), zone)}));
    EXPECT_TRUE(harness_.logged("info", "Sync engine started with manual sync enabled."));
    EXPECT_EQ(syncErrorOf(a_.sync().start()), CloudSyncError::scopeBlocked());
    EXPECT_FALSE(a_.store->engineState());  // start writes nothing itself

    Testing::await(a_.sync().sendChanges());
    ASSERT_TRUE(a_.store->engineState());
    EXPECT_TRUE(a_.sync().engine()->state().pendingRecordZoneChanges().empty());
    Testing::await(a_.sync().stop());

    // The next transport over the store starts from the saved state: the zone is known.
    const Uuid second = play(a_, racer, "Second");
    rebuildTransport(a_, true);
    Testing::await(a_.sync().start());
    EXPECT_TRUE(harness_.logged("info", "Sync engine started with automatic sync enabled."));
    EXPECT_TRUE(a_.sync().engine()->state().pendingDatabaseChanges().empty());
    EXPECT_EQ(a_.sync().engine()->state().pendingRecordZoneChanges(),
              (std::vector{save(CloudFormat::revisionRecordName(second), zone), save(CloudFormat::headRecordName(racer), zone)}));
}

TEST_F(CloudProfileSyncTest, AnEngineEntryThatDoesNotDecodeFailsTheStartAndStaysAsItWas) {
    setUp(a_, "a");
    const Bytes damaged = textBytes(R"({"version":1,"pending":"not a list"})");
    a_.store->saveEngineState(damaged);
    EXPECT_EQ(syncErrorOf(a_.sync().start()), CloudSyncError::invalidRecord());
    EXPECT_FALSE(a_.sync().busy());
    EXPECT_EQ(a_.sync().engine(), nullptr);
    EXPECT_EQ(a_.store->engineState(), damaged);
    // Still new: the start may be tried again, and fails the same way.
    EXPECT_EQ(syncErrorOf(a_.sync().start()), CloudSyncError::invalidRecord());
}

TEST_F(CloudProfileSyncTest, OneExclusiveOperationAtATimeWhileTheOthersMayRun) {
    started(a_, "a", true);
    a_.proxy->failNext(fault(CloudFault::Kind::hold, "GET", "_session"));
    auto pass = a_.sync().fetchChanges();
    ASSERT_TRUE(waitUntil([&] { return a_.proxy->faultUsed(); }));
    EXPECT_TRUE(a_.sync().busy());
    EXPECT_EQ(syncErrorOf(a_.sync().start()), CloudSyncError::operationInProgress());
    EXPECT_EQ(syncErrorOf(a_.sync().sendChanges()), CloudSyncError::operationInProgress());
    EXPECT_EQ(syncErrorOf(a_.sync().fetchChanges()), CloudSyncError::operationInProgress());
    EXPECT_TRUE(a_.sync().busy());
    // Not exclusive: enqueueing and a single-record fetch go on meanwhile.
    make(a_, 1);
    a_.sync().enqueue();
    EXPECT_EQ(a_.sync().engine()->state().pendingRecordZoneChanges().size(), 2u);
    EXPECT_EQ(Testing::await(a_.sync().fetchRecord(CloudFormat::headRecordName(uuid(1)))), std::nullopt);
    a_.proxy->release();
    Testing::await(std::move(pass));
    EXPECT_FALSE(a_.sync().busy());
}

TEST_F(CloudProfileSyncTest, AnotherAccountOnTheServerLatchesTheChangeAndIsToldOnce) {
    started(a_, "a");
    make(a_, 1);
    Testing::await(a_.sync().sendChanges());
    const auto family = *a_.signedIn;

    // The computer's sync settings now name another member of the server.
    const QString other = user_ + QStringLiteral("-other");
    server_->addUser(other, QStringLiteral("other-secret"));
    *a_.signedIn = std::make_shared<CloudDatabase>(CloudServerAccount{server_->url(), other, QStringLiteral("other-secret")});
    EXPECT_EQ(syncErrorOf(a_.sync().fetchChanges()), CloudSyncError::accountChanged());
    EXPECT_EQ(a_.receiver->accountChanges, 1);
    EXPECT_FALSE(a_.sync().busy());

    // Latched for good, also once the family's own account is back.
    *a_.signedIn = family;
    EXPECT_EQ(syncErrorOf(a_.sync().sendChanges()), CloudSyncError::accountChanged());
    EXPECT_EQ(syncErrorOf(a_.sync().verifyAccount()), CloudSyncError::accountChanged());
    EXPECT_EQ(a_.receiver->accountChanges, 1);

    // No event is taken in after it.
    const auto counts = a_.sync().eventCounts();
    const auto entry = a_.store->engineState();
    SyncEngineEvent update = SyncEvent::StateUpdate{"{}"};
    Testing::await(a_.sync().handleEvent(std::move(update), *a_.sync().engine()));
    EXPECT_EQ(a_.sync().eventCounts(), counts);
    EXPECT_EQ(a_.store->engineState(), entry);

    // A wrong password is no account at all, not another one.
    rebuildTransport(a_);
    *a_.signedIn = std::make_shared<CloudDatabase>(CloudServerAccount{server_->url(), user_, QStringLiteral("wrong")});
    EXPECT_EQ(syncErrorOf(a_.sync().start()), CloudSyncError::unavailableAccount());
    *a_.signedIn = nullptr;
    EXPECT_EQ(syncErrorOf(a_.sync().start()), CloudSyncError::unavailableAccount());
    EXPECT_EQ(a_.receiver->accountChanges, 1);
}

TEST_F(CloudProfileSyncTest, EnqueueingMakesTheEnginesPendingChangesWhatTheStoreOwes) {
    setUp(a_, "a");
    const Uuid racer = make(a_, 1);
    const Uuid first = a_.store->index().heads.at(racer).revisionID;
    Testing::await(a_.sync().start());
    const CloudZoneID zone = a_.sync().zone();
    SyncEngineState& state = a_.sync().engine()->state();

    // The engine holds the save of the revision and a delete of a revision nobody wants.
    state.remove(save(CloudFormat::headRecordName(racer), zone));
    state.add(remove(CloudFormat::revisionRecordName(uuid(0xB)), zone));
    a_.sync().enqueuePendingChanges();
    EXPECT_EQ(state.pendingRecordZoneChanges(),
              (std::vector{save(CloudFormat::revisionRecordName(first), zone), save(CloudFormat::headRecordName(racer), zone)}));

    // A revision the store wants deleted replaces a save of the same record.
    Testing::await(a_.sync().sendChanges());
    play(a_, racer, "Second");
    Testing::await(a_.sync().sendChanges());
    ASSERT_TRUE(a_.store->index().pending.empty());
    harness_.clock.advance(8 * 86'400);
    state.add(save(CloudFormat::revisionRecordName(first), zone));
    a_.sync().enqueuePendingChanges();
    EXPECT_EQ(state.pendingRecordZoneChanges(), (std::vector{remove(CloudFormat::revisionRecordName(first), zone)}));

    // Sent, the record is gone from the server and from the store's cloud presence.
    Testing::await(a_.sync().sendChanges());
    EXPECT_EQ(a_.sync().eventCounts().at("deletedRecords"), 1);
    EXPECT_TRUE(state.pendingRecordZoneChanges().empty());
    EXPECT_EQ(Testing::await(a_.sync().fetchRecord(CloudFormat::revisionRecordName(first))), std::nullopt);
}

TEST_F(CloudProfileSyncTest, ASendRetriesThreeWholeSendConflictsAndGivesUpAtTheFourth) {
    started(a_, "a", true);
    Testing::await(a_.sync().sendChanges());  // the zone exists from here on
    make(a_, 1);
    // Every send looks at the zone first; answered with a conflict, the whole send fails.
    a_.proxy->failNext(fault(CloudFault::Kind::answer, "GET", "zone-", 3, 0, 409));
    Testing::await(a_.sync().sendChanges());
    EXPECT_TRUE(a_.proxy->faultUsed());
    EXPECT_TRUE(a_.store->index().pending.empty());

    play(a_, uuid(1), "Second");
    a_.proxy->failNext(fault(CloudFault::Kind::answer, "GET", "zone-", 4, 0, 409));
    EXPECT_EQ(serviceCodeOf(a_.sync().sendChanges()), CloudServiceError::serverRecordChanged);
    EXPECT_TRUE(a_.proxy->faultUsed());  // four engine calls, no fifth
    EXPECT_FALSE(a_.sync().busy());
    EXPECT_FALSE(a_.store->index().pending.empty());
    Testing::await(a_.sync().sendChanges());
    EXPECT_TRUE(a_.store->index().pending.empty());
}

// The engine reports a save the server refused record by record and returns: the pass is
// what tells the sync controller, which shows "up to date" after a pass that returns.
TEST_F(CloudProfileSyncTest, ASaveTheServerRefusesFailsThePassAndIsSentByTheNextOne) {
    started(a_, "a", true);
    Testing::await(a_.sync().sendChanges());  // the zone exists from here on
    make(a_, 1);
    a_.proxy->failNext(fault(CloudFault::Kind::answer, "PUT", "revision-", 1, 0, 507));
    EXPECT_EQ(serviceCodeOf(a_.sync().sendChanges()), CloudServiceError::quotaExceeded);
    EXPECT_TRUE(a_.proxy->faultUsed());
    EXPECT_EQ(a_.receiver->failures, std::vector{CloudSyncFailure::iCloudFull()});
    EXPECT_FALSE(a_.store->index().pending.empty());

    Testing::await(a_.sync().sendChanges());
    EXPECT_TRUE(a_.store->index().pending.empty());
}

TEST_F(CloudProfileSyncTest, OnlyConflictsOfEveryPartMakeAWholeSendConflict) {
    const auto with = [](std::int64_t code, std::vector<std::exception_ptr> parts, bool hasParts = true) {
        CloudServiceError error(code);
        if (hasParts) {
            error.partialErrorsByItemID.emplace();
            int item = 0;
            for (auto& part : parts) error.partialErrorsByItemID->emplace_back("item-" + std::to_string(++item), part);
        }
        return std::make_exception_ptr(error);
    };
    const auto code = [](std::int64_t c) { return std::make_exception_ptr(CloudServiceError(c)); };
    const auto plain = std::make_exception_ptr(std::runtime_error("not a server error"));
    struct Case {
        const char* label;
        std::exception_ptr error;
        bool conflict;
    };
    const std::vector<Case> cases = {
        {"14", code(14), true},
        {"25", code(25), false},
        {"2 with 14 and 14", with(2, {code(14), code(14)}), true},
        {"2 with 14 and 25", with(2, {code(14), code(25)}), false},
        {"2 with 14 and a plain error", with(2, {code(14), plain}), true},
        {"2 with plain errors only", with(2, {plain}), false},
        {"2 with no parts", with(2, {}), false},
        {"2 without a parts list", with(2, {}, false), false},
        {"a sync error", std::make_exception_ptr(CloudSyncError::scopeBlocked()), false},
    };
    for (const auto& c : cases) EXPECT_EQ(CloudProfileSync::isWholeSendConflict(c.error), c.conflict) << c.label;
}

TEST_F(CloudProfileSyncTest, AnEventThatFailedUnderAFetchThatReturnedFailsThePassAndNothingIsLost) {
    started(a_, "a");
    const Uuid racer = make(a_, 1);
    Testing::await(a_.sync().sendChanges());
    started(b_, "b");

    // B's store refuses every commit while the racer comes in.
    StoreFaults faults;
    faults.fault = StoreCommitPoint::beforeSave;
    faults.faultRepeats = 1000;
    b_.store->commitHook().observer = &faults;
    const std::exception_ptr error = failureOf(b_.sync().fetchChanges());
    b_.store->commitHook().observer = nullptr;
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), StorageError);
    EXPECT_FALSE(b_.receiver->failures.empty());
    EXPECT_FALSE(b_.store->index().heads.contains(racer));
    EXPECT_FALSE(b_.sync().busy());

    // Nothing of that page was saved, the engine's place in the feed neither: a new
    // transport over B's store takes the racer in.
    Testing::await(b_.sync().stop());
    rebuildTransport(b_);
    Testing::await(b_.sync().start());
    Testing::await(b_.sync().fetchChanges());
    EXPECT_EQ(b_.store->index().heads.at(racer).revisionID, a_.store->index().heads.at(racer).revisionID);
}

TEST_F(CloudProfileSyncTest, AStopWhileTheServersReplyIsHeldEndsThePassAsBlocked) {
    started(a_, "a", true);
    make(a_, 1);
    const std::filesystem::path folder = a_.sync().assetDirectory();
    a_.proxy->failNext(fault(CloudFault::Kind::hold, "PUT", "revision-"));
    auto pass = a_.sync().sendChanges();
    ASSERT_TRUE(waitUntil([&] { return a_.proxy->faultUsed(); }));
    Testing::await(a_.sync().stop());
    EXPECT_EQ(syncErrorOf(std::move(pass)), CloudSyncError::scopeBlocked());
    EXPECT_FALSE(a_.sync().busy());
    EXPECT_EQ(a_.sync().engine(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(syncErrorOf(a_.sync().start()), CloudSyncError::scopeBlocked());
    EXPECT_EQ(syncErrorOf(a_.sync().fetchChanges()), CloudSyncError::scopeBlocked());
    a_.sync().enqueue();
}

TEST_F(CloudProfileSyncTest, ABlockedScopeActsLikeAStopWithoutEndingTheTransport) {
    started(a_, "a");
    a_.store->blockCloudScope();
    EXPECT_EQ(syncErrorOf(a_.sync().sendChanges()), CloudSyncError::scopeBlocked());
    EXPECT_EQ(syncErrorOf(a_.sync().fetchChanges()), CloudSyncError::scopeBlocked());
    EXPECT_FALSE(a_.sync().stopped());
    EXPECT_NE(a_.sync().engine(), nullptr);
}

}  // namespace
}  // namespace RacerStorage::CloudTransportTests
