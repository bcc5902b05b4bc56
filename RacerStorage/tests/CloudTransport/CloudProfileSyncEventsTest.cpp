// The transport as the engine's delegate, fed events and asked for batches by hand over a
// started transport on the sync test server: the gate, account changes, a reset zone,
// fetched records and their account check, zone results, the batch filter and its writer
// failing, and what the transport does with each kind of saved, refused and deleted record.

#include "CloudTransportTestSupport.h"
#include "RacerStorage/Cloud/CloudRecordMapping.h"

namespace RacerStorage::CloudTransportTests {
namespace {

// The tests hand each event straight to the transport's handler instead of waiting for an engine
// to raise it, so the order of events is exactly the order of the calls. What a handled event did
// is read in four places: the transport's counters, the recording receiver, the computer's store
// and the log. Computers `a_` and `b_` are set up separately, which gives a test a second
// transport whose account change has not latched yet.
class CloudProfileSyncEventsTest : public CloudTransportTest {
protected:
    // Waits for the handler to finish, so counters, receiver and store can be checked on the next
    // line. The transport must have been started, because its engine is dereferenced here.
    void handle(Computer& computer, SyncEngineEvent event) {
        Testing::await(computer.transport->handleEvent(std::move(event), *computer.transport->engine()));
    }
    // Returns -1 for a counter that was never written, which keeps it apart from one written as 0.
    // An empty zone result gives `savedZones` 0, for example, while ignoring another zone's
    // deletion leaves `zoneResets` at -1.
    std::int64_t counted(const Computer& computer, const std::string& key) const {
        const auto& counts = computer.transport->eventCounts();
        const auto found = counts.find(key);
        return found == counts.end() ? -1 : found->second;
    }
    // The server's copy of a record, as another computer reads it.
    CloudRecord onServer(const Computer& computer, const std::string& name) {
        CloudRecordID id{name, computer.transport->zone()};
        std::filesystem::path folder = temporary_.path();
        return Testing::await(database(server_->url())->fetchRecord(std::move(id), std::move(folder)));
    }
    // Names a record in this computer's own zone. Records built with it pass the zone comparison,
    // so a test that wants them ignored must replace the zone.
    CloudRecordID recordID(const Computer& computer, const std::string& name) const {
        return CloudRecordID{name, computer.transport->zone()};
    }
    // A zone that is not the transport's, for checking that events are compared by zone before
    // they change the store or the engine's queue.
    static CloudZoneID elsewhere() { return CloudZoneID{"OtherProfiles-v1", "http://127.0.0.1:1/other"}; }
};

TEST_F(CloudProfileSyncEventsTest, AStoppedOrLatchedTransportTakesNoEventIn) {
    started(a_, "a");
    const auto through = *a_.signedIn;
    // The handler takes an engine by reference, and `handle` would dereference the transport's
    // own. This separate one is built before the stop, so the events still have a valid engine to
    // arrive with afterwards.
    SyncEngine spare(SyncEngineConfiguration{through, std::nullopt, {}, false, "RacerSync-spare", temporary_.path()});
    // Each kind leaves its own trace when it is let in: a state update would store engine state,
    // the two "will" events would raise `began`, and the two "did" events would add to `fetched`.
    // The checks below look for those traces.
    const auto everyKind = [&] {
        return std::vector<SyncEngineEvent>{
            SyncEvent::StateUpdate{"{}"},
            SyncEvent::AccountChange{SyncEvent::AccountChange::Kind::signOut, {}},
            SyncEvent::FetchedDatabaseChanges{{}, {a_.sync().zone()}},
            SyncEvent::FetchedRecordZoneChanges{},
            SyncEvent::SentDatabaseChanges{},
            SyncEvent::WillFetchChanges{},
            SyncEvent::DidFetchChanges{},
            SyncEvent::WillSendChanges{},
            SyncEvent::DidSendChanges{},
        };
    };
    Testing::await(a_.sync().stop());
    for (auto& event : everyKind()) Testing::await(a_.sync().handleEvent(std::move(event), spare));
    // An empty map, not just zero counts, shows that the gate comes before the counting.
    EXPECT_TRUE(a_.sync().eventCounts().empty());
    EXPECT_EQ(a_.receiver->began, 0);
    EXPECT_TRUE(a_.receiver->fetched.empty());
    EXPECT_EQ(a_.receiver->accountChanges, 0);
    EXPECT_FALSE(a_.store->engineState());
}

TEST_F(CloudProfileSyncEventsTest, ASignInOfTheSameUserOnlyCountsAnyOtherChangeLatchesOnce) {
    started(a_, "a");
    // The account is compared by the record name the server gives the user, so the test asks the
    // signed-in database for it rather than using the plain user name.
    const std::string ownUser = a_.signedIn->get()->userRecordName(user_);
    handle(a_, SyncEvent::AccountChange{SyncEvent::AccountChange::Kind::signIn, ownUser});
    EXPECT_EQ(counted(a_, "accountChanges"), 1);
    EXPECT_EQ(a_.receiver->accountChanges, 0);

    // A sign-in under another name is a change of account: it is counted, reported to the receiver
    // and latched.
    handle(a_, SyncEvent::AccountChange{SyncEvent::AccountChange::Kind::signIn, ownUser + "-other"});
    EXPECT_EQ(counted(a_, "accountChanges"), 2);
    EXPECT_EQ(a_.receiver->accountChanges, 1);
    // After the latch both events are dropped at the gate. The switch leaves the counter at 2 and
    // the receiver's count at 1, and the state update stores nothing.
    handle(a_, SyncEvent::AccountChange{SyncEvent::AccountChange::Kind::switchAccounts, {}});
    handle(a_, SyncEvent::StateUpdate{"{}"});
    EXPECT_EQ(counted(a_, "accountChanges"), 2);
    EXPECT_EQ(a_.receiver->accountChanges, 1);
    EXPECT_FALSE(a_.store->engineState());

    // recordFailure with the change: reported once, the pass's error left alone.
    started(b_, "b");
    // The latch can also be reached through a failure. The second call finds it already set, so
    // the receiver hears of one account change and no ordinary failure.
    b_.sync().recordFailure(std::make_exception_ptr(CloudSyncError::accountChanged()));
    b_.sync().recordFailure(std::make_exception_ptr(CloudSyncError::accountChanged()));
    EXPECT_EQ(b_.receiver->accountChanges, 1);
    EXPECT_TRUE(b_.receiver->failures.empty());
    EXPECT_TRUE(harness_.logged("error", "A sync engine event failed. RacerStorage.CloudSyncError"));
}

TEST_F(CloudProfileSyncEventsTest, AReportedDeletionOfTheZoneResetsTheStoreOnceAndQueuesEverythingAgain) {
    started(a_, "a");
    const Uuid racer = make(a_, 1);
    // The racer must be known to be on the server first; otherwise the reset would have nothing to
    // forget and the checks below would prove nothing.
    Testing::await(a_.sync().sendChanges());
    ASSERT_TRUE(a_.store->index().servers.contains(racer));
    // This reference is used again after the reset, so it relies on the transport keeping the same
    // engine throughout.
    SyncEngineState& state = a_.sync().engine()->state();

    handle(a_, SyncEvent::FetchedDatabaseChanges{{}, {elsewhere()}});
    EXPECT_EQ(counted(a_, "zoneResets"), -1);
    EXPECT_TRUE(a_.store->index().servers.contains(racer));

    // The zone is listed twice as deleted and once more in the event's other list, yet the store
    // is reset once and one database change is queued.
    handle(a_, SyncEvent::FetchedDatabaseChanges{{a_.sync().zone()}, {a_.sync().zone(), a_.sync().zone()}});
    EXPECT_EQ(counted(a_, "zoneResets"), 1);
    EXPECT_FALSE(a_.store->index().servers.contains(racer));
    EXPECT_EQ(state.pendingDatabaseChanges().size(), 1u);
    EXPECT_EQ(state.pendingRecordZoneChanges().size(), 2u);  // the head's revision and the head
    EXPECT_TRUE(harness_.logged("notice", "Sync server reset the save zone; current local saves will upload again."));

    // Sent again, the racer is on the server once more.
    Testing::await(a_.sync().sendChanges());
    EXPECT_TRUE(a_.store->index().servers.contains(racer));
    EXPECT_TRUE(state.pendingRecordZoneChanges().empty());
}

TEST_F(CloudProfileSyncEventsTest, FetchedRecordsOfOtherZonesAreCountedButNotTakenIn) {
    started(a_, "a");
    // Two changed records and one deletion, all in another zone. The log gives both numbers, while
    // `fetchedRecords` counts just the two modifications, before the zone filter drops them.
    SyncEvent::FetchedRecordZoneChanges event;
    event.modifications.push_back(CloudRecordMapping::record(CloudHeadRecord{uuid(1), uuid(2), 1, {}}, elsewhere()));
    event.modifications.push_back(CloudRecordMapping::record(CloudHeadRecord{uuid(3), uuid(4), 1, {}}, elsewhere()));
    event.deletions.push_back(CloudRecordID{"head-" + uuid(5).text(), elsewhere()});
    handle(a_, std::move(event));
    EXPECT_TRUE(harness_.logged("info", "Sync server delivered record changes: 2 modifications, 1 deletions."));
    EXPECT_EQ(counted(a_, "fetchedRecords"), 2);
    // The receiver is still told that a fetch arrived, with an empty set, even though no record
    // was kept.
    ASSERT_EQ(a_.receiver->fetched.size(), 1u);
    EXPECT_TRUE(a_.receiver->fetched[0].empty());
    EXPECT_TRUE(a_.store->index().holds.empty());

    // Once and twice: the start and the end of a fetch or a send.
    handle(a_, SyncEvent::WillFetchChanges{});
    handle(a_, SyncEvent::WillSendChanges{});
    handle(a_, SyncEvent::DidFetchChanges{});
    handle(a_, SyncEvent::DidSendChanges{});
    // Each "will" event adds one to `began`, giving 2. Each "did" event delivers one empty set,
    // which with the earlier delivery makes 3.
    EXPECT_EQ(a_.receiver->began, 2);
    ASSERT_EQ(a_.receiver->fetched.size(), 3u);
    EXPECT_TRUE(a_.receiver->fetched[1].empty() && a_.receiver->fetched[2].empty());
    EXPECT_TRUE(harness_.logged("info", "Sync engine began fetching changes."));
    EXPECT_TRUE(harness_.logged("info", "Sync engine finished the send event."));
}

TEST_F(CloudProfileSyncEventsTest, ARecordThisBuildCannotReadIsUnreadableWithTheProfileItNames) {
    // The transport is set up but not started, since `incoming` is called directly and needs no
    // running engine.
    setUp(a_, "a");
    ProfileRevision revision;
    revision.id = uuid(7);
    revision.profileID = uuid(8);
    revision.deviceID = "elsewhere";
    revision.createdAt = RavuzUzov::Timestamp::fromUnixSeconds(1'797'000'000);
    revision.schemaVersion = 4;
    revision.payload = textBytes("{}");
    // The checksum matches the payload, so the field removed below is what makes the record
    // unreadable.
    revision.checksum = sha256Hex(revision.payload);
    CloudRecord record = CloudRecordMapping::record(CloudRevisionRecord{revision, 1}, a_.sync().zone(), temporary_.path());
    // Without its device the revision cannot be rebuilt, but the profile field is intact, so the
    // result can still name the racer.
    std::erase_if(record.fields, [](const auto& field) { return field.first == "deviceID"; });
    const std::string name = record.recordID.recordName;
    EXPECT_EQ(a_.sync().incoming(record), CloudIncoming(CloudIncomingCase::Unreadable{name, uuid(8), 10}));
    // Now the profile cannot be parsed either. The record is still reported under its name, with
    // no racer attached.
    record.set("profileID", std::string("not a UUID"));
    EXPECT_EQ(a_.sync().incoming(record), CloudIncoming(CloudIncomingCase::Unreadable{name, std::nullopt, 10}));
}

TEST_F(CloudProfileSyncEventsTest, AFailedAccountCheckHoldsTheDeliveredRacersUnlessTheAccountChanged) {
    started(a_, "a");
    SyncEvent::FetchedRecordZoneChanges event;
    // One head is in the transport's zone and one elsewhere. When the check fails, only the first
    // racer is held, which is why a single hold is expected.
    event.modifications.push_back(CloudRecordMapping::record(CloudHeadRecord{uuid(1), uuid(2), 1, {}}, a_.sync().zone()));
    event.modifications.push_back(CloudRecordMapping::record(CloudHeadRecord{uuid(3), uuid(4), 1, {}}, elsewhere()));
    // Keeps the database object alive while the signed-in slot is emptied.
    const auto family = *a_.signedIn;
    *a_.signedIn = nullptr;
    // Passed as a copy, because the same event is changed and delivered to the second computer
    // below.
    handle(a_, event);
    EXPECT_EQ(a_.store->index().holds.size(), 1u);
    EXPECT_EQ(a_.store->index().holds.at(uuid(1)).reason, ProfileHold::Reason::waiting);
    EXPECT_EQ(a_.receiver->failures, std::vector{CloudSyncFailure::accountUnavailable()});
    // The records are not passed on when the account cannot be checked; the hold marks the racer
    // as waiting instead.
    EXPECT_TRUE(a_.receiver->fetched.empty());

    // Another account: nothing is held, the change is latched.
    started(b_, "b");
    const QString other = user_ + QStringLiteral("-other");
    // The other user really exists on the server, so the check succeeds and finds a different
    // account. That separates this case from the unavailable account above.
    server_->addUser(other, QStringLiteral("other-secret"));
    *b_.signedIn = std::make_shared<CloudDatabase>(CloudServerAccount{server_->url(), other, QStringLiteral("other-secret")});
    // The record is rebuilt in the second computer's zone, so it is one that would be held if the
    // failure were an ordinary one.
    event.modifications[0] = CloudRecordMapping::record(CloudHeadRecord{uuid(1), uuid(2), 1, {}}, b_.sync().zone());
    handle(b_, event);
    EXPECT_TRUE(b_.store->index().holds.empty());
    EXPECT_EQ(b_.receiver->accountChanges, 1);
    EXPECT_TRUE(b_.receiver->failures.empty());
}

TEST_F(CloudProfileSyncEventsTest, ZoneResultsReportTheirFirstFailureOnly) {
    started(a_, "a");
    // An event with empty lists still writes both counters, as 0, and reports nothing.
    handle(a_, SyncEvent::SentDatabaseChanges{});
    EXPECT_EQ(counted(a_, "savedZones"), 0);
    EXPECT_EQ(counted(a_, "deletedZones"), 0);
    EXPECT_TRUE(a_.receiver->failures.empty());

    SyncEvent::SentDatabaseChanges event;
    event.savedZones = {a_.sync().zone()};
    // Three failures arrive in one event. Failed saves are looked at before failed deletes, so
    // code 25 comes first and is reported as full storage; codes 4 and 7 produce no report of
    // their own.
    event.failedZoneSaves = {{elsewhere(), std::make_exception_ptr(CloudServiceError(25))},
                             {elsewhere(), std::make_exception_ptr(CloudServiceError(4))}};
    event.failedZoneDeletes = {{elsewhere(), std::make_exception_ptr(CloudServiceError(7))}};
    handle(a_, std::move(event));
    EXPECT_EQ(counted(a_, "savedZones"), 1);
    EXPECT_EQ(a_.receiver->failures, std::vector{CloudSyncFailure::iCloudFull()});

    // A failure while no receiver listens is logged and kept for the pass, not reported.
    a_.sync().setEvents({});
    a_.sync().recordFailure(std::make_exception_ptr(CloudServiceError(4)));
    // Still the one failure from the event above.
    EXPECT_EQ(a_.receiver->failures.size(), 1u);
}

TEST_F(CloudProfileSyncEventsTest, ABatchHoldsOnlyWhatTheEngineHasPendingInTheSendsScope) {
    started(a_, "a");
    const Uuid racer = make(a_, 1);
    const Uuid revision = a_.store->index().heads.at(racer).revisionID;
    SyncEngine& engine = *a_.sync().engine();
    // Asks for a batch as the engine would, with the send limited to the given zones.
    const auto batch = [&](std::vector<CloudZoneID> zones) {
        const SendChangesContext context(SyncEngineScope{std::move(zones)}, nullptr);
        return Testing::await(a_.sync().nextRecordZoneChangeBatch(context, engine));
    };

    // The engine knows nothing pending yet.
    EXPECT_EQ(batch({a_.sync().zone()}), std::nullopt);
    // Copies what the store wants sent into the engine's state. The next request still gives
    // nothing, because its scope names another zone.
    a_.sync().enqueuePendingChanges();
    EXPECT_EQ(batch({elsewhere()}), std::nullopt);
    // A save of the revision where the store wants no delete: the delete alone is no change.
    const auto first = batch({a_.sync().zone()});
    ASSERT_TRUE(first);
    // Only the revision goes out; the racer's head is not in the batch while that revision is
    // still pending.
    ASSERT_EQ(first->recordsToSave.size(), 1u);
    EXPECT_EQ(first->recordsToSave[0].recordID.recordName, CloudFormat::revisionRecordName(revision));
    EXPECT_TRUE(first->recordIDsToDelete.empty());
    EXPECT_FALSE(first->atomicByZone);
    // The payload is written to a file named after the revision, in the asset directory, as part
    // of building the batch.
    EXPECT_TRUE(std::filesystem::exists(a_.sync().assetDirectory() / (revision.text() + ".json")));

    // A writer that fails: no batch, one failure.
    std::filesystem::remove_all(a_.sync().assetDirectory());
    EXPECT_EQ(batch({a_.sync().zone()}), std::nullopt);
    EXPECT_EQ(a_.receiver->failures.size(), 1u);
}

TEST_F(CloudProfileSyncEventsTest, SavedRecordsAreConfirmedAndUnusableOnesPassedOverOrFailTheEvent) {
    started(a_, "a");
    const Uuid racer = make(a_, 1);
    const Uuid revision = a_.store->index().heads.at(racer).revisionID;
    a_.sync().enqueuePendingChanges();
    const CloudRecord revisionRecord =
        CloudRecordMapping::record(CloudRevisionRecord{*a_.store->readRevision(revision), 1}, a_.sync().zone(), temporary_.path());

    // A saved head the reader rejects ends the event before anything is confirmed.
    SyncEvent::SentRecordZoneChanges rejected;
    // The record has the head's type and name but no fields, so it cannot be read as a head.
    CloudRecord badHead(std::string(CloudRecordMapping::headRecordType), recordID(a_, "head-" + racer.text()));
    // The good revision comes first in the list and still stays pending, so nothing is confirmed
    // until the records have been read.
    rejected.savedRecords = {revisionRecord, badHead};
    handle(a_, std::move(rejected));
    EXPECT_EQ(a_.receiver->failures, std::vector{CloudSyncFailure::other(CloudSyncError::invalidRecord().code())});
    EXPECT_TRUE(a_.store->index().pending.contains(revision));

    // Names that are no revision of this store, and another zone, are passed over.
    SyncEvent::SentRecordZoneChanges saved;
    CloudRecord elsewhereRecord = revisionRecord;
    elsewhereRecord.recordID.zoneID = elsewhere();
    // Of these four records only the first is confirmed. The others have a name that does not
    // parse, a revision the store does not hold, and a foreign zone; none of them raises a
    // failure.
    saved.savedRecords = {revisionRecord, CloudRecord("RacerRevisionV1", recordID(a_, "revision-not-a-uuid")),
                          CloudRecord("RacerRevisionV1", recordID(a_, "revision-" + uuid(99).text())), elsewhereRecord};
    handle(a_, std::move(saved));
    EXPECT_EQ(a_.receiver->failures.size(), 1u);
    // Records are counted on arrival, before they are checked: 2 from the rejected event and 4
    // from this one.
    EXPECT_EQ(counted(a_, "savedRecords"), 6);  // the rejected event's two count too
    EXPECT_FALSE(a_.store->index().pending.contains(revision));
    EXPECT_TRUE(harness_.logged("info", "Sync server acknowledged record changes: 4 saves, 0 failed saves."));
}

TEST_F(CloudProfileSyncEventsTest, RefusedSavesGoToTheCoreTheZoneOrOneReportAtTheEnd) {
    started(a_, "a");
    const Uuid racer = make(a_, 1);
    Testing::await(a_.sync().sendChanges());
    const Uuid first = a_.store->index().heads.at(racer).revisionID;
    const Uuid second = play(a_, racer, "Second");
    a_.sync().enqueuePendingChanges();
    SyncEngineState& state = a_.sync().engine()->state();
    const CloudRecord secondRecord =
        CloudRecordMapping::record(CloudRevisionRecord{*a_.store->readRevision(second), 1}, a_.sync().zone(), temporary_.path());

    // The second revision reached the server, but its answer never came back.
    CloudRecord uploaded = secondRecord;
    // Puts the same revision on the server behind the transport's back, so that resolving the
    // conflict finds an identical copy there.
    Testing::await(database(server_->url())->saveRecord(std::move(uploaded)));
    // Several refusals in one event: a conflict on the revision, a request to back off and a
    // full server (the last kept failure wins), a missing zone.
    SyncEvent::SentRecordZoneChanges event;
    // Each code takes its own path: 14 is settled against the server's copy, 7 and 25 are kept for
    // the report at the end, and 26 queues the zone again. Since 25 comes after 7, the single
    // report is full storage.
    event.failedRecordSaves = {{secondRecord, CloudServiceError(14)},
                               {CloudRecord("RacerRevisionV1", recordID(a_, "revision-" + uuid(50).text())), CloudServiceError(7)},
                               {CloudRecord("RacerRevisionV1", recordID(a_, "revision-" + uuid(51).text())), CloudServiceError(25)},
                               {CloudRecord("RacerRevisionV1", recordID(a_, "revision-" + uuid(52).text())), CloudServiceError(26)}};
    handle(a_, std::move(event));
    EXPECT_EQ(counted(a_, "conditionalConflicts"), 1);
    // The conflict was on a revision, so the head counter was never written.
    EXPECT_EQ(counted(a_, "headConditionalConflicts"), -1);
    EXPECT_FALSE(a_.store->index().pending.contains(second));  // the same revision: sent
    EXPECT_FALSE(state.contains(CloudPendingRecordZoneChange::save(secondRecord.recordID)));
    EXPECT_EQ(state.pendingDatabaseChanges().size(), 1u);
    EXPECT_EQ(a_.receiver->failures, std::vector{CloudSyncFailure::iCloudFull()});

    // A failed delete of a record already gone counts as deleted; another failure does not.
    a_.store->updateCloudPresent({first}, {});
    SyncEvent::SentRecordZoneChanges deletes;
    // Code 11 means the record is already gone, so it counts as deleted. Code 26 does not count,
    // and neither is reported, which leaves the failures at 1.
    deletes.failedRecordDeletes = {{recordID(a_, CloudFormat::revisionRecordName(first)), CloudServiceError(11)},
                                   {recordID(a_, CloudFormat::revisionRecordName(second)), CloudServiceError(26)}};
    handle(a_, std::move(deletes));
    EXPECT_EQ(counted(a_, "deletedRecords"), 1);
    EXPECT_EQ(a_.receiver->failures.size(), 1u);

    // A deleted zone resets what the store knew of the server first.
    SyncEvent::SentRecordZoneChanges deletedZone;
    deletedZone.failedRecordSaves = {{secondRecord, CloudServiceError(28)}};
    handle(a_, std::move(deletedZone));
    EXPECT_FALSE(a_.store->index().servers.contains(racer));
    // This revision was confirmed above; the reset makes it pending again so that it can be
    // uploaded anew.
    EXPECT_TRUE(a_.store->index().pending.contains(second));
    EXPECT_EQ(a_.receiver->failures.size(), 1u);
}

TEST_F(CloudProfileSyncEventsTest, ARefusedHeadTakesTheServersHeadInOnlyWhileSomeoneListens) {
    started(a_, "a");
    const Uuid racer = make(a_, 1);
    Testing::await(a_.sync().sendChanges());
    const std::string headName = CloudFormat::headRecordName(racer);
    // Another computer saved the head again meanwhile: the server's copy has a new tag.
    CloudRecord again = onServer(a_, headName);
    const CloudRecord newer = Testing::await(database(server_->url())->saveRecord(std::move(again)));
    play(a_, racer, "Second");
    a_.sync().enqueuePendingChanges();
    // The tag from the first send, now older than the server's. The store must hold on to it until
    // the newer head is really taken in.
    const auto knownTag = a_.store->index().servers.at(racer).systemFields;
    CloudServiceError refused(14);
    // The refusal carries the server's current copy, from which the transport takes the newer
    // head.
    refused.serverRecord = onServer(a_, headName);
    const CloudRecord mine = CloudRecordMapping::record(CloudHeadRecord{racer, racer, 1, knownTag}, a_.sync().zone());

    // Keeps the receiver, so it can be put back after the transport has been left without one.
    const auto receiver = a_.receiver;
    const std::size_t fetchedBefore = receiver->fetched.size();
    a_.sync().setEvents({});
    // With nobody listening the conflict is counted, but the server's head is not applied and the
    // old tag stays.
    handle(a_, SyncEvent::SentRecordZoneChanges{{}, {{mine, refused}}, {}, {}});
    EXPECT_EQ(counted(a_, "conditionalConflicts"), 1);
    EXPECT_EQ(counted(a_, "headConditionalConflicts"), 1);
    EXPECT_EQ(a_.store->index().servers.at(racer).systemFields, knownTag);

    a_.sync().setEvents(receiver);
    // The same refusal with a receiver in place: the store takes the server's newer tag, and the
    // receiver gets one more fetched set and no failure.
    handle(a_, SyncEvent::SentRecordZoneChanges{{}, {{mine, refused}}, {}, {}});
    EXPECT_EQ(counted(a_, "headConditionalConflicts"), 2);
    EXPECT_EQ(a_.store->index().servers.at(racer).systemFields, encodeSystemFields(newer.systemFields()));
    EXPECT_EQ(receiver->fetched.size(), fetchedBefore + 1);
    EXPECT_TRUE(receiver->failures.empty());
    // Re-queued at the end, the head goes out over the server's copy now.
    Testing::await(a_.sync().sendChanges());
    // The server's head now names the revision played here, which shows that the save was accepted
    // with the newer tag.
    EXPECT_EQ(std::get<std::string>(*onServer(a_, headName).field("revisionID")),
              a_.store->index().heads.at(racer).revisionID.text());
    EXPECT_TRUE(a_.sync().engine()->state().pendingRecordZoneChanges().empty());
}

}  // namespace
}  // namespace RacerStorage::CloudTransportTests
