// The store's cloud bookkeeping on a real store: presence, server heads, holds and the full
// reset write exactly their keys in one commit, commit nothing when nothing changes, never
// run the local-change callback and refuse a closed or blocked store first.
#include <gtest/gtest.h>

#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Store/RevisionEntry.h"
#include "SaveKeepingSupport.h"

namespace RacerStorage {
namespace {

using ProfileTests::uuid;
using RavuzUzov::Uuid;
using namespace StoreTests;

// The counter lives in the store's backup schedule and setup commits raise it too, so the tests
// compare it with a value read just before the step under test, not with a fixed number.
struct CloudBookkeepingTest : SaveKeepingTest {
    std::int64_t commits() const { return store->backupSchedule().dirtyCommits(); }
};

// Everything but the reason and the reader version is fixed, so two holds made with the same
// arguments compare equal. The names entry mentions uuid(1) whichever racer the hold is set on.
ProfileHold hold(ProfileHold::Reason reason, std::int64_t version) {
    ProfileHold made;
    made.reason = reason;
    made.minimumReaderVersion = version;
    made.readerVersionAtHold = 9;
    made.since = Timestamp{800'000'000};
    made.names = {"head-" + uuid(1).text()};
    return made;
}

// One racer for each state the reset has to treat differently: already on the server, still on its
// local lineage, and split between two revisions.
TEST_F(CloudBookkeepingTest, TheResetForgetsTheCloudAndQueuesEveryCurrentSave) {
    const Uuid sent = uuid(1), unsent = uuid(2), conflicted = uuid(3);
    for (const auto& racer : {sent, unsent, conflicted}) store->createProfile(racer, ProfileTests::settings(), 42);
    sendHead(sent);  // no lineage, not pending, a server head
    sendHead(conflicted);
    // The conflicted racer: its head plus a competing save whose payload is not here.
    const Uuid missing = uuid(0x99);
    // The split head is a copy of the current one, so its own revision stays the head and only the
    // list of competing ids is new.
    StoredHead split = head(conflicted);
    split.conflicts = {split.revisionID, missing};
    const ProfileHold held = hold(ProfileHold::Reason::needsUpdate, 10);
    // The "local:app" row and the hold are written to show what the reset leaves alone: neither
    // key is among the changed keys expected below.
    writeRows({{keyOf(StoreKeys::head, conflicted), textBytes(StorageCodec::encodeValue(split))},
               {"local:app", textBytes("{}")},
               {keyOf(StoreKeys::hold, unsent), textBytes(StorageCodec::encodeValue(held))}});
    store->saveEngineState(bytes("engine"));
    // Presence must hold something beforehand, or emptying it would not show up as a changed key.
    // No revision here has the id uuid(0x77); it goes with the rest.
    store->updateCloudPresent({head(sent).revisionID, uuid(0x77)}, {});
    // Read before the reset, which takes the lineage off the head; afterwards the key of its
    // record could not be built from the head.
    const Uuid unsentLineage = *head(unsent).lineage;
    const Entries before = store->allEntries();
    const std::int64_t commitsBefore = commits();

    store->resetCloudState();
    const Entries after = store->allEntries();
    EXPECT_EQ(commits(), commitsBefore + 1);
    // Eight keys: two server rows, the engine state, the presence list, the unsent racer's head
    // and lineage record, and a pending row for each of the two heads that had been sent. The
    // conflicted head's own row is not listed, so its conflict survives the reset.
    EXPECT_EQ(changedKeys(before, after),
              (std::set<std::string>{keyOf(StoreKeys::server, sent), keyOf(StoreKeys::server, conflicted),
                                     std::string(StoreKeys::engine), std::string(StoreKeys::cloudPresent),
                                     keyOf(StoreKeys::head, unsent), keyOf(StoreKeys::lineage, unsentLineage),
                                     keyOf(StoreKeys::pending, head(sent).revisionID),
                                     keyOf(StoreKeys::pending, head(conflicted).revisionID)}));
    // The presence row stays and holds an empty list; at() would throw if the reset had removed
    // it.
    EXPECT_EQ(after.at(std::string(StoreKeys::cloudPresent)), bytes("[]"));
    // The unsent save is handed over from its lineage to a plain revision: the head drops the
    // lineage, and the lineage's record now names the profile and that head revision, so the
    // lineage can still be followed to it.
    EXPECT_FALSE(head(unsent).lineage);
    EXPECT_EQ(StorageCodec::decode<LineageRecord>(std::string(
                  after.at(keyOf(StoreKeys::lineage, unsentLineage)).begin(), after.at(keyOf(StoreKeys::lineage, unsentLineage)).end())),
              (LineageRecord{unsent, head(unsent).revisionID}));
    // The competing id has no payload in this store, so there is nothing to send for it and it
    // must not be queued, although the conflicted head lists it.
    EXPECT_FALSE(store->index().pending.contains(missing));
    EXPECT_TRUE(store->index().servers.empty());
    EXPECT_TRUE(store->index().cloudPresent.empty());
    EXPECT_EQ(store->profileHolds().at(unsent), held);
    // One for each createProfile call; the sending, the engine state, the presence update and the
    // reset add none.
    EXPECT_EQ(localChanges, 3);

    // An empty store still commits the empty presence list once.
    store->close();
    store = harness.open(root / "empty");
    // Read only after `store` points to the new store, because commits() asks whichever store is
    // current.
    const std::int64_t emptyBefore = commits();
    store->resetCloudState();
    EXPECT_EQ(commits(), emptyBefore + 1);
    EXPECT_EQ(store->allEntries().at(std::string(StoreKeys::cloudPresent)), bytes("[]"));
}

TEST_F(CloudBookkeepingTest, PresenceServerHeadsAndHoldsWriteOnlyWhatChanges) {
    const Uuid racer = uuid(1);
    store->createProfile(racer, ProfileTests::settings(), 42);
    sendHead(racer);
    std::int64_t before = commits();
    // Both helpers take the current count as the next baseline even when they fail, so one wrong
    // step does not make every later label fail as well.
    const auto unchanged = [&](const char* label) {
        EXPECT_EQ(commits(), before) << label;
        before = commits();
    };
    const auto oneCommit = [&](const char* label) {
        EXPECT_EQ(commits(), before + 1) << label;
        before = commits();
    };

    // Removal wins over addition: uuid(7) is in both lists and ends up absent, which leaves
    // uuid(8) alone.
    store->updateCloudPresent({uuid(8), uuid(7)}, {uuid(7)});
    oneCommit("presence");
    EXPECT_EQ(store->allEntries().at(std::string(StoreKeys::cloudPresent)), bytes("[\"" + uuid(8).text() + "\"]"));
    // uuid(9) is added and removed in one call and uuid(8) is already there, so the set stays {8}
    // and no commit may follow.
    store->updateCloudPresent({uuid(9), uuid(8)}, {uuid(9)});
    unchanged("the same presence");
    store->updateCloudPresent({uuid(2)}, {});
    EXPECT_EQ(store->index().cloudPresent, (std::set<Uuid>{uuid(2), uuid(8)}));
    oneCommit("more presence");

    store->forgetServerHeads({});
    // An id without a server head is ignored; mixed with a known one below, it does not stop that
    // one from being forgotten.
    store->forgetServerHeads({uuid(5)});
    unchanged("no server heads to forget");
    EXPECT_TRUE(store->hasServerHead(racer));
    store->forgetServerHeads({racer, uuid(5)});
    oneCommit("forgetting");
    EXPECT_FALSE(store->hasServerHead(racer));

    const ProfileHold first = hold(ProfileHold::Reason::needsUpdate, 10);
    store->setProfileHold(std::nullopt, racer);
    unchanged("no hold to remove");
    store->setProfileHold(first, racer);
    oneCommit("a hold");
    store->setProfileHold(first, racer);
    unchanged("the same hold");
    // Only the reason differs, so this fails if the store compares less than the whole hold when
    // it decides whether to write.
    ProfileHold second = first;
    second.reason = ProfileHold::Reason::waiting;
    store->setProfileHold(second, racer);
    oneCommit("another hold");
    EXPECT_EQ(store->allEntries().at(keyOf(StoreKeys::hold, racer)), textBytes(StorageCodec::encodeValue(second)));
    store->setProfileHold(std::nullopt, racer);
    oneCommit("no hold");
    EXPECT_FALSE(store->allEntries().contains(keyOf(StoreKeys::hold, racer)));
    // The single call comes from createProfile.
    EXPECT_EQ(localChanges, 1);

    EXPECT_EQ(store->storedHead(racer), head(racer).revisionID);
    // An unknown racer gives no value instead of an error.
    EXPECT_EQ(store->storedHead(uuid(5)), std::nullopt);
}

TEST_F(CloudBookkeepingTest, TheReaderVersionOfAHeadFallsBackToWhatIsKnown) {
    const Uuid racer = uuid(1);
    store->createProfile(racer, ProfileTests::settings(), 42);
    const Uuid stored = head(racer).revisionID;
    EXPECT_EQ(store->cloudRevisionRecord(stored), 2);  // a fresh racer uses no newer feature
    // Nothing is stored under this id, neither payload nor ancestry, so the answer is the newest
    // reader, 9.
    EXPECT_EQ(store->cloudRevisionRecord(uuid(0x55)), 9);

    // Revisions known by their ancestry alone: schema 3 needs reader 1, schema 4 reader 9.
    for (const auto& [id, schema, version] : {std::tuple{uuid(0x31), 3, 1}, std::tuple{uuid(0x41), 4, 9}}) {
        const AncestryRecord record{racer, {}, "device-1", Timestamp{800'000'000}, schema, std::string(64, 'a')};
        // Only the ancestry row is written, without a revision row, so the version has to come
        // from the record's schema.
        writeRows({{keyOf(StoreKeys::ancestry, id), textBytes(StorageCodec::encodeValue(record))}});
        EXPECT_EQ(store->cloudRevisionRecord(id), version);
    }
    store->close();
    // The same id gave 2 while the store was open; once the payload can't be read, the answer
    // rises to 9, the cautious end.
    EXPECT_EQ(store->cloudRevisionRecord(stored), 9);  // never throws, even closed
}

TEST_F(CloudBookkeepingTest, AClosedOrBlockedStoreIsRefusedFirst) {
    const Uuid racer = uuid(1);
    store->createProfile(racer, ProfileTests::settings(), 42);
    sendHead(racer);
    // The writing calls get empty lists or no hold, arguments that would commit nothing on an open
    // store. The refusal therefore has to come before the check for whether anything changes.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"pendingCloudChanges", [&] { (void)store->pendingCloudChanges(Timestamp{900'000'000}); }},
        {"updateCloudPresent", [&] { store->updateCloudPresent({}, {}); }},
        {"forgetServerHeads", [&] { store->forgetServerHeads({}); }},
        {"setProfileHold", [&] { store->setProfileHold(std::nullopt, racer); }},
        {"resetCloudState", [&] { store->resetCloudState(); }},
        {"storedHead", [&] { (void)store->storedHead(racer); }},
    };
    store->blockCloudScope();
    for (const auto& [label, call] : operations) EXPECT_EQ(storageErrorOf(call), StorageError::accountChanged()) << label;
    // This query is not in the table because it still answers while the store is blocked; it also
    // shows that the refused calls left the server head in place.
    EXPECT_TRUE(store->hasServerHead(racer));
    store->close();
    // The store is now both blocked and closed, and the account change is still the error
    // reported.
    for (const auto& [label, call] : operations) EXPECT_EQ(storageErrorOf(call), StorageError::accountChanged()) << label;
}

TEST_F(CloudBookkeepingTest, AFailedCommitChangesNothing) {
    const Uuid racer = uuid(1);
    store->createProfile(racer, ProfileTests::settings(), 42);
    sendHead(racer);
    // Each call here has a real change to make, since one with nothing to write would not reach
    // the commit that is meant to fail. They can share one store because each failure must leave
    // it as it was; the server head, for instance, is still there for the reset.
    expectFailedCommitChangesNothing("updateCloudPresent", [&] { store->updateCloudPresent({uuid(4)}, {}); });
    expectFailedCommitChangesNothing("forgetServerHeads", [&] { store->forgetServerHeads({racer}); });
    expectFailedCommitChangesNothing("setProfileHold",
                                     [&] { store->setProfileHold(hold(ProfileHold::Reason::unreadable, 9), racer); });
    expectFailedCommitChangesNothing("resetCloudState", [&] { store->resetCloudState(); });
}

// The version probed for a revision's record is remembered for its head record only while
// the same payload is stored under the revision.
TEST_F(CloudBookkeepingTest, AProbedReaderVersionHoldsOnlyWhileItsPayloadIsStored) {
    for (const auto& racer : {uuid(1), uuid(2)}) store->createProfile(racer, ProfileTests::settings(), 42);
    const Uuid replaced = head(uuid(1)).revisionID, removed = head(uuid(2)).revisionID;
    // Asks for both versions first, so that a remembered 2 exists for each id before its row is
    // changed behind it.
    for (const auto& id : {replaced, removed}) {
        EXPECT_EQ(store->readerVersion(*store->readRevision(id)), 2);
        EXPECT_EQ(store->cloudRevisionRecord(id), 2);
    }

    // Another payload under the same id (text no reader can take, so the newest reader).
    ProfileRevision other = *store->readRevision(replaced);
    other.payload = bytes("not a racer");
    other.checksum = sha256Hex(other.payload);
    // The ancestry is rewritten with the revision, so the two rows agree and only the remembered
    // version is out of date.
    writeRows({{keyOf(StoreKeys::revision, replaced), encodeRevisionEntry(other)},
               {keyOf(StoreKeys::ancestry, replaced), textBytes(StorageCodec::encodeValue(AncestryRecord::of(other)))}});
    EXPECT_EQ(store->cloudRevisionRecord(replaced), 9);

    // The payload gone: the ancestry's answer (schema 4 needs the newest reader).
    writeRows({{keyOf(StoreKeys::revision, removed), std::nullopt}});
    EXPECT_EQ(store->cloudRevisionRecord(removed), 9);
}

// The store keeps its pruning answer between passes while the index stays as it is; every
// change of the index, whichever operation commits it, must be seen in the next answer.
TEST_F(CloudBookkeepingTest, ThePruningAnswerFollowsEveryChangeOfTheIndex) {
    const Uuid racer = uuid(1);
    store->createProfile(racer, ProfileTests::settings(), 42);
    store->assignLineages();
    // Shared by every save, so each gets a new command id and a new name: the first is named
    // "Racer 192" and runs as command 0xC1.
    int command = 0xC0;
    const auto localSave = [&] {
        ProfileSettings settings = ProfileTests::settings();
        settings.name = "Racer " + std::to_string(command);
        // A minute between saves gives each revision its own creation time.
        harness.clock.set(harness.clock.now().advanced(60));
        store->perform(racer, uuid(++command), ProfileCommand(ProfileCommand::UpdateSettings{settings}));
        store->assignLineages();  // the next change starts a revision of its own
    };
    // Brings the racer to the state in which its old revisions may go: nothing pending, the server
    // showing its head, and every known revision present in the cloud.
    const auto sendEverything = [&] {
        store->recordSentChanges(store->pendingRevisionIDs());
        sendHead(racer);
        std::set<Uuid> all;
        for (const auto& [id, record] : store->index().ancestry) all.insert(id);
        store->updateCloudPresent(all, {});
    };
    for (int i = 0; i < 3; ++i) localSave();
    sendEverything();
    // Thirty days on, every ancestor is past the 7 days for which unneeded ones are kept, so the
    // answer depends on the index alone and not on age.
    const Timestamp later = harness.clock.now().advanced(30 * 86'400.0);
    std::vector<Uuid> before = store->pendingCloudChanges(later);
    // The creation and three saves make four revisions; the newest is the head, which leaves
    // three.
    ASSERT_EQ(before.size(), 3u);  // the saves older than the head
    EXPECT_TRUE(store->pendingCloudChanges(harness.clock.now()).empty());  // the same plan, none old yet
    EXPECT_EQ(store->pendingCloudChanges(later), before);
    const Uuid oldest = before.front();

    // The order matters, as each step must move the answer left by the one before. Removing the
    // oldest takes it from three ids to two, the hold empties it and lifting the hold brings the
    // two back. Lifting a hold that was not set would change nothing and fail the last check of
    // the loop.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"presence removed", [&] { store->updateCloudPresent({}, {oldest}); }},
        {"a hold", [&] { store->setProfileHold(hold(ProfileHold::Reason::needsUpdate, 10), racer); }},
        {"the hold lifted", [&] { store->setProfileHold(std::nullopt, racer); }},
        {"the server head forgotten", [&] { store->forgetServerHeads({racer}); }},
        {"the server head fetched", [&] { sendHead(racer); }},
        {"a local save", localSave},
        {"the save sent", sendEverything},
        {"presence written by another part",
         [&] { writeRows({{std::string(StoreKeys::cloudPresent), textBytes(StorageCodec::encodeValue(std::vector{oldest}))}}); }},
        {"updated from a file",
         [&] { store->replaceWithImported(racer, store->liveState(racer), head(racer).revisionID); }},
        {"everything sent again", sendEverything},
        {"the reset", [&] { store->resetCloudState(); }},
    };
    for (const auto& [label, change] : changes) {
        change();
        const std::vector<Uuid> after = store->pendingCloudChanges(later);
        // The store's answer, possibly a kept one, must equal what the free function works out
        // from the current index.
        EXPECT_EQ(after, pendingCloudChanges(store->index(), later)) << label;
        // A copy, so clearing its history leaves the store's own index untouched.
        StoreIndex withoutHistory = store->index();  // the walk then builds its history afresh
        withoutHistory.history = HistoryView();
        EXPECT_EQ(after, pendingCloudChanges(withoutHistory, later)) << label;
        // Without this, a stale kept answer could pass unnoticed at a step that happened to leave
        // the result the same.
        EXPECT_NE(after, before) << label;  // each change moves the answer
        before = after;
    }

    // A commit that fails changes neither the index nor the answer.
    sendEverything();
    before = store->pendingCloudChanges(later);
    ASSERT_FALSE(before.empty());
    expectFailedCommitChangesNothing("forgetServerHeads", [&] { store->forgetServerHeads({racer}); });
    EXPECT_EQ(store->pendingCloudChanges(later), before);
}

}  // namespace
}  // namespace RacerStorage
