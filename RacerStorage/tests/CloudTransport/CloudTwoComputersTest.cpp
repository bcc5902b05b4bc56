// Two computers of one family, each with its own store and transport, on one account of the
// sync test server: a racer travels whole, saves made on both meet as a conflict that a
// choice settles everywhere, failed uploads and lost answers are retried without loss, a
// store closed in the middle resumes, a recreated database is filled again, a racer needing
// a newer build waits until the build reads it, and a head deleted on the server is made
// again.

#include "CloudTransportTestSupport.h"
#include "RacerStorage/Cloud/CloudRecordMapping.h"

namespace RacerStorage::CloudTransportTests {
namespace {

class CloudTwoComputersTest : public CloudTransportTest {
protected:
    // Every revision of the racer the store holds, by id.
    static std::set<Uuid> revisionsOf(const Computer& computer, const Uuid& racer) {
        std::set<Uuid> out;
        for (const auto& [id, record] : computer.store->index().ancestry) {
            if (record.profileID == racer) out.insert(id);
        }
        return out;
    }
    static Uuid headOf(const Computer& computer, const Uuid& racer) {
        return computer.store->index().heads.at(racer).revisionID;
    }
    static bool nothingPending(const Computer& computer) {
        return computer.store->index().pending.empty() && computer.transport->engine()->state().pendingRecordZoneChanges().empty();
    }
    // The server's record of that name read as this build reads it, or none.
    std::optional<CloudIncoming> onServer(const Computer& computer, const std::string& name) {
        return Testing::await(computer.transport->fetchRecord(name));
    }
};

TEST_F(CloudTwoComputersTest, ARacerMadeOnOneComputerArrivesWholeOnTheOther) {
    started(a_, "a");
    const Uuid racer = make(a_, 1);
    play(a_, racer, "Two");
    play(a_, racer, "Three");
    sync(a_);
    EXPECT_TRUE(nothingPending(a_));

    started(b_, "b");
    sync(b_);
    ASSERT_TRUE(b_.store->index().heads.contains(racer));
    EXPECT_EQ(headOf(b_, racer), headOf(a_, racer));
    EXPECT_EQ(revisionsOf(b_, racer), revisionsOf(a_, racer));
    for (const Uuid& id : revisionsOf(a_, racer)) EXPECT_EQ(b_.store->readRevision(id), a_.store->readRevision(id));
    EXPECT_EQ(b_.store->liveState(racer).settings.name, "Three");
    EXPECT_TRUE(nothingPending(b_));
    EXPECT_FALSE(b_.receiver->fetched.empty());
}

TEST_F(CloudTwoComputersTest, ARevisionThatArrivesBeforeItsHeadIsKeptUntilTheHeadComes) {
    started(a_, "a", true);
    started(b_, "b");
    const Uuid racer = make(a_, 1);
    sync(a_);
    sync(b_);

    // A's head is refused for now, so B's fetch brings the new revision alone.
    const Uuid played = play(a_, racer, "Played on A");
    a_.proxy->failNext(fault(CloudFault::Kind::answer, "PUT", "head-", 1, 0, 503));
    EXPECT_EQ(serviceCodeOf(a_.transport->sendChanges()), CloudServiceError::serviceUnavailable);
    Testing::await(b_.transport->fetchChanges());
    ASSERT_TRUE(b_.store->index().ancestry.contains(played));
    EXPECT_NE(headOf(b_, racer), played);
    Testing::await(a_.transport->sendChanges());

    Testing::await(b_.transport->fetchChanges());
    EXPECT_EQ(headOf(b_, racer), played);
    EXPECT_EQ(b_.store->liveState(racer).settings.name, "Played on A");
}

TEST_F(CloudTwoComputersTest, SavesMadeOnBothWhileOfflineMeetAsAConflictThatOneChoiceSettles) {
    started(a_, "a", true);
    started(b_, "b", true);
    const Uuid racer = make(a_, 1);
    sync(a_);
    sync(b_);

    // Both play while their connections fail.
    play(a_, racer, "Played on A");
    play(b_, racer, "Played on B");
    a_.proxy->failNext(fault(CloudFault::Kind::refuse, "", "", 1000));
    b_.proxy->failNext(fault(CloudFault::Kind::refuse, "", "", 1000));
    EXPECT_NE(failureOf(a_.transport->sendChanges()), nullptr);
    EXPECT_NE(failureOf(b_.transport->sendChanges()), nullptr);
    a_.proxy->failNext(fault(CloudFault::Kind::refuse, "NONE", ""));  // the connections are back
    b_.proxy->failNext(fault(CloudFault::Kind::refuse, "NONE", ""));

    sync(a_);
    sync(b_);
    ASSERT_TRUE(b_.store->hasConflicts(racer));
    EXPECT_FALSE(a_.store->hasConflicts(racer));
    const auto& shown = b_.store->index().heads.at(racer).conflicts;
    const std::set<Uuid> candidates(shown.begin(), shown.end());
    const Uuid aSave = headOf(a_, racer);
    ASSERT_TRUE(candidates.contains(aSave));

    // A grown-up on B keeps A's save; both computers end on B's merge.
    b_.store->choose(racer, aSave, candidates);
    sync(b_);
    sync(a_);
    EXPECT_EQ(headOf(a_, racer), headOf(b_, racer));
    EXPECT_FALSE(a_.store->hasConflicts(racer));
    EXPECT_FALSE(b_.store->hasConflicts(racer));
    EXPECT_EQ(a_.store->liveState(racer).settings.name, "Played on A");
    EXPECT_EQ(b_.store->liveState(racer).settings.name, "Played on A");
    EXPECT_TRUE(nothingPending(a_));
    EXPECT_TRUE(nothingPending(b_));
}

TEST_F(CloudTwoComputersTest, ACutUploadAndALostAnswerAreRetriedUntilEverythingIsThereOnce) {
    started(a_, "a", true);
    sync(a_);
    // Two revisions of one racer waiting to be sent: one of nearly 8 MiB, one small.
    const Uuid racer = make(a_, 1);
    sync(a_);
    const ProfileState state = a_.store->liveState(racer);
    const Uuid parent = headOf(a_, racer);
    ProfileRevision large = a_.store->makeRevision(state, {parent}, uuid(0x8000));
    large.payload.insert(large.payload.end() - 1, 8'300'000 - large.payload.size(), ' ');
    large.checksum = sha256Hex(large.payload);
    const Uuid small = play(a_, racer, "Small");
    {
        auto writing = a_.store->transaction();
        a_.store->insertRevision(large, true, writing);
        a_.store->commit(writing);
    }

    // The large upload is cut half way (each attempt, Qt's own retry included).
    a_.proxy->failNext(fault(CloudFault::Kind::cutRequestAfter, "PUT", QString::fromStdString("revision-" + large.id.text()), 3, 4'000'000));
    EXPECT_EQ(serviceCodeOf(a_.transport->sendChanges()), CloudServiceError::networkFailure);
    // The next attempt reaches the server, but the answers are lost.
    a_.proxy->failNext(fault(CloudFault::Kind::dropReply, "PUT", "revision-", 3));
    EXPECT_EQ(serviceCodeOf(a_.transport->sendChanges()), CloudServiceError::networkFailure);
    EXPECT_FALSE(a_.store->index().pending.empty());
    Testing::await(a_.transport->sendChanges());
    EXPECT_TRUE(nothingPending(a_));

    for (const Uuid& id : {large.id, small}) {
        const auto stored = onServer(a_, CloudFormat::revisionRecordName(id));
        ASSERT_TRUE(stored);
        const auto* record = std::get_if<CloudIncomingCase::Record>(&*stored);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(std::get<CloudRevisionRecord>(record->value).revision, *a_.store->readRevision(id));
    }
    EXPECT_TRUE(a_.receiver->failures.empty());
}

TEST_F(CloudTwoComputersTest, AStoreClosedInThePassResumesUnderANewTransport) {
    started(a_, "a", true);
    sync(a_);
    const Uuid first = make(a_, 1);
    const Uuid second = make(a_, 2);
    // The pass stops at the first head's answer; the store is closed under it.
    a_.proxy->failNext(fault(CloudFault::Kind::hold, "PUT", "head-"));
    auto pass = a_.transport->sendChanges();
    ASSERT_TRUE(waitUntil([&] { return a_.proxy->faultUsed(); }));
    const CloudScope scope = a_.store->cloudScope();
    a_.store->close();
    a_.proxy->release();
    EXPECT_NE(failureOf(std::move(pass)), nullptr);
    Testing::await(a_.transport->stop());

    a_.store = harness_.open(root_ / "a", scope, "a");
    rebuildTransport(a_);
    Testing::await(a_.transport->start());
    sync(a_);
    EXPECT_TRUE(nothingPending(a_));

    started(b_, "b");
    sync(b_);
    EXPECT_EQ(headOf(b_, first), headOf(a_, first));
    EXPECT_EQ(headOf(b_, second), headOf(a_, second));
}

TEST_F(CloudTwoComputersTest, ARecreatedDatabaseIsFilledAgainAndTheOtherComputerFollows) {
    started(a_, "a");
    started(b_, "b");
    const Uuid racer = make(a_, 1);
    sync(a_);
    sync(b_);

    server_->deleteDatabase(user_);
    server_->createDatabase(user_);
    sync(a_);
    EXPECT_EQ(a_.transport->eventCounts().at("zoneResets"), 1);
    EXPECT_TRUE(nothingPending(a_));
    ASSERT_TRUE(onServer(a_, CloudFormat::headRecordName(racer)));

    const Uuid played = play(a_, racer, "After the reset");
    sync(a_);
    sync(b_);
    sync(b_);
    EXPECT_EQ(b_.transport->eventCounts().at("zoneResets"), 1);
    EXPECT_EQ(headOf(b_, racer), played);
    EXPECT_FALSE(b_.store->hasConflicts(racer));
    EXPECT_TRUE(nothingPending(b_));
    EXPECT_TRUE(b_.receiver->failures.empty());
}

TEST_F(CloudTwoComputersTest, AHeadNeedingANewerBuildHoldsTheRacerUntilTheBuildReadsIt) {
    started(a_, "a");
    started(b_, "b");
    const Uuid racer = make(a_, 1);
    sync(a_);
    sync(b_);

    // The head on the server now says it needs reader version 10.
    const auto direct = database(server_->url());
    CloudRecordID headID{CloudFormat::headRecordName(racer), direct->zoneID(zoneName)};
    std::filesystem::path folder = temporary_.path();
    CloudRecord head = Testing::await(direct->fetchRecord(std::move(headID), std::move(folder)));
    head.set("minimumReaderVersion", std::int64_t{10});
    Testing::await(direct->saveRecord(std::move(head)));

    sync(b_);
    ASSERT_TRUE(b_.store->index().holds.contains(racer));
    EXPECT_EQ(b_.store->index().holds.at(racer).reason, ProfileHold::Reason::needsUpdate);
    EXPECT_EQ(b_.store->index().holds.at(racer).minimumReaderVersion, 10);

    const CloudFormat::ScopedReaderVersion newer(10);
    Testing::await(b_.transport->fetchChanges());
    EXPECT_FALSE(b_.store->index().holds.contains(racer));
    EXPECT_EQ(headOf(b_, racer), headOf(a_, racer));
}

TEST_F(CloudTwoComputersTest, AHeadDeletedOnTheServerIsMadeAgainByTheNextSend) {
    started(a_, "a");
    const Uuid racer = make(a_, 1);
    sync(a_);
    const auto direct = database(server_->url());
    CloudRecordID headID{CloudFormat::headRecordName(racer), direct->zoneID(zoneName)};
    Testing::await(direct->deleteRecord(std::move(headID)));

    // Saved over the copy this computer knew, the head meets nothing there.
    const Uuid played = play(a_, racer, "After the deletion");
    Testing::await(a_.transport->sendChanges());
    EXPECT_FALSE(a_.store->index().servers.contains(racer));
    Testing::await(a_.transport->sendChanges());
    const auto stored = onServer(a_, CloudFormat::headRecordName(racer));
    ASSERT_TRUE(stored);
    EXPECT_EQ(std::get<CloudHeadRecord>(std::get<CloudIncomingCase::Record>(*stored).value).revisionID, played);
    EXPECT_TRUE(nothingPending(a_));
    EXPECT_TRUE(a_.receiver->failures.empty());

    // The other computer takes the head in.
    started(b_, "b");
    sync(b_);
    EXPECT_EQ(headOf(b_, racer), played);
}

}  // namespace
}  // namespace RacerStorage::CloudTransportTests
