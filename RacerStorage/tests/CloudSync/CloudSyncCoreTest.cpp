// The sync core's outgoing side, holds and readability over a real store in a temporary
// folder: racers made and played through the store, server heads and cloud presence set
// through the store's own operations, and every refusal of a closed or blocked store
// committing nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <variant>

#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/CloudSync/CloudSyncCore.h"
#include "CloudSyncTestSupport.h"
#include "RavuzUzov/Base/JsonErrors.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RacerStorage {
namespace {

using namespace CloudSyncTests;

// Gives revision IDs for revisions and profile IDs for heads, in the order of the saves. The two
// kinds are not told apart in the result, and deletions are left out.
std::vector<Uuid> idsOf(const CloudBatch& batch) {
    std::vector<Uuid> ids;
    for (const auto& value : batch.saves) {
        if (const auto* revision = std::get_if<CloudRevisionRecord>(&value)) {
            ids.push_back(revision->revision.id);
        } else {
            ids.push_back(std::get<CloudHeadRecord>(value).profileID);
        }
    }
    return ids;
}

TEST_F(CloudSyncCoreTest, ChangesAndOutcomesAreValuesNamedByTheirRecords) {
    // Written in small letters on purpose: the record names below come out in capitals, so the
    // name does not depend on how the ID was typed.
    const Uuid id = *Uuid::parse("0a1b2c3d-0000-4000-8000-00000000abcd");
    EXPECT_EQ(Change::saveHead(id).recordName(), "head-0A1B2C3D-0000-4000-8000-00000000ABCD");
    EXPECT_EQ(Change::saveRevision(id).recordName(), "revision-0A1B2C3D-0000-4000-8000-00000000ABCD");
    // Saving and deleting a revision address the same record on the server, yet they are different
    // changes. Code that keys on the record name alone would mix them up.
    EXPECT_EQ(Change::deleteRevision(id).recordName(), Change::saveRevision(id).recordName());
    EXPECT_NE(Change::saveRevision(id), Change::deleteRevision(id));
    EXPECT_EQ(Change::saveHead(id), Change::saveHead(id));
    const std::hash<Change> hash;
    EXPECT_EQ(hash(Change::saveHead(id)), hash(Change::saveHead(id)));
    const std::unordered_set<Change> set{Change::saveRevision(id), Change::saveHead(id), Change::deleteRevision(id),
                                         Change::saveHead(id)};
    // Four changes go in and the repeated head falls away. The save and the deletion of the
    // revision both stay.
    EXPECT_EQ(set.size(), 3u);

    const CloudFetchOutcome changed{{uuid(1)}, {}, {}};
    const CloudFetchOutcome held{{}, {uuid(1)}, {}};
    EXPECT_NE(changed, held);
    EXPECT_EQ(changed, (CloudFetchOutcome{{uuid(1)}, {}, {}}));
    EXPECT_TRUE(CloudFetchOutcome{}.empty());
}

TEST_F(CloudSyncCoreTest, WithoutAClockTheCoreReadsTheStoresOwn) {
    const Uuid racer = make(1);
    CloudSyncCore storeTime = core();
    // Set after the core was made, so the core must ask the store's clock at each call and not
    // keep a time from its start.
    harness.clock.set(Timestamp{812'345'678});
    EXPECT_EQ(storeTime.now(), Timestamp{812'345'678});
    storeTime.hold(racer, Reason::waiting, R, {"head-x"});
    EXPECT_EQ(store->index().holds.at(racer).since, Timestamp{812'345'678});

    const Uuid other = make(2);
    // A clock handed to the constructor takes precedence: the hold below is dated 1,000 although
    // the store's clock stands elsewhere.
    CloudSyncCore ownTime(shared(), [] { return Timestamp{1'000}; });
    ownTime.hold(other, Reason::waiting, R, {"head-y"});
    EXPECT_EQ(store->index().holds.at(other).since, Timestamp{1'000});
}

// --- pendingChanges ------------------------------------------------------------------------

TEST_F(CloudSyncCoreTest, PendingChangesListWhatTheServerStillLacks) {
    // Each build runs on a new store and returns the list that it expects, because the IDs of
    // played saves are known only once they are made. The lambdas capture nothing and reach the
    // store through the fixture passed in.
    struct Case {
        const char* label;
        std::function<std::vector<Change>(CloudSyncCoreTest&)> build;  // sets up, returns the expected list
    };
    const std::vector<Case> cases{
        {"a held racer sends neither revision nor head",
         [](CloudSyncCoreTest& t) {
             const Uuid held = t.make(1);
             t.core().hold(held, Reason::needsUpdate, 10, {"head-a"});
             return std::vector<Change>{};
         }},
        {"a pending revision without ancestry is not offered",
         [](CloudSyncCoreTest& t) {
             const Uuid racer = t.make(1);
             // With the racer itself fully sent, anything in the list could come only from the row
             // written next.
             t.send(racer);
             // Written straight into the store's table, which leaves a pending entry with no
             // ancestry to tell whose revision it is.
             t.writeRows({{keyOf(StoreKeys::pending, uuid(0x99)), Bytes{0x01}}});
             EXPECT_TRUE(t.store->index().pending.contains(uuid(0x99)));
             return std::vector<Change>{};
         }},
        {"a head equal to the server's gives nothing; a later one its revision, then its head",
         [](CloudSyncCoreTest& t) {
             const Uuid racer = t.make(1);
             t.send(racer);
             EXPECT_TRUE(t.core().pendingChanges().empty());
             const Uuid next = t.play(racer);
             return std::vector<Change>{Change::saveRevision(next), Change::saveHead(racer)};
         }},
        {"a stale server head keeps the head back",
         [](CloudSyncCoreTest& t) {
             const Uuid racer = t.make(1);
             t.send(racer);
             // The server points at a save this store has never seen.
             t.store->applyFetchedRevisions({}, {CloudHead{racer, uuid(0x77), {}}}, {});
             EXPECT_TRUE(t.store->index().staleServer.contains(racer));
             return std::vector<Change>{};
         }},
        {"competing saves keep the head back, not the revision",
         [](CloudSyncCoreTest& t) {
             const Uuid racer = t.make(1);
             t.send(racer);
             // Read before the play, which moves the head on. The fetched save below gets the same
             // parent, and that makes the two compete.
             const Uuid base = t.head(racer).revisionID;
             const Uuid mine = t.play(racer);
             t.fetchedChild(racer, base, uuid(0x55));
             EXPECT_TRUE(t.store->hasConflicts(racer));
             // Rules out the stale server head of the case before, so it is the conflict that
             // keeps the head back.
             EXPECT_FALSE(t.store->index().staleServer.contains(racer));
             return std::vector<Change>{Change::saveRevision(mine)};
         }},
        {"revisions in store order, then heads by profile text, whatever order they came in",
         [](CloudSyncCoreTest& t) {
             // Made as 30, 10, 20 in hexadecimal, so a list in order of creation would not pass
             // for one sorted by profile.
             for (int n : {0x30, 0x10, 0x20}) t.make(n);
             std::vector<Change> expected;
             // The order of the revisions is asked from the store and not assumed here; only the
             // order of the heads is written out.
             for (const Uuid& id : t.store->pendingRevisionIDs()) expected.push_back(Change::saveRevision(id));
             EXPECT_EQ(expected.size(), 3u);
             // Heads are listed while their revisions wait (the batch sends them after).
             for (int n : {0x10, 0x20, 0x30}) expected.push_back(Change::saveHead(uuid(n)));
             EXPECT_EQ(t.core().pendingChanges(), expected);
             // Marking the revisions as sent does not move the server's heads, so all three heads
             // are still due. The new play then adds one revision in front of them.
             t.store->recordSentChanges(t.store->pendingRevisionIDs());
             const Uuid later = t.play(uuid(0x20));
             return std::vector<Change>{Change::saveRevision(later), Change::saveHead(uuid(0x10)),
                                        Change::saveHead(uuid(0x20)), Change::saveHead(uuid(0x30))};
         }},
    };
    int folder = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case gets an empty store in a numbered folder of its own. The fixture's store is
        // replaced, so the next call of core() works on the new one.
        store->close();
        store = harness.open(root / std::to_string(++folder));
        // Built in a statement of its own, because it also sets the store up and the order in
        // which EXPECT_EQ evaluates its arguments is not fixed.
        const std::vector<Change> expected = c.build(*this);
        EXPECT_EQ(core().pendingChanges(), expected);
    }
}

TEST_F(CloudSyncCoreTest, DeletionsWaitWhileAnyRevisionIsSendable) {
    const Uuid racer = make(1);
    for (int i = 0; i < 70; ++i) {
        store->recordSentChanges(store->pendingRevisionIDs());  // each change its own sent revision
        play(racer);
    }
    sendAll(racer);
    harness.clock.advance(8 * 86'400);  // every ancestor older than a week
    const std::vector<Uuid> wanted = store->pendingCloudChanges(harness.clock.now());
    // The racer has 71 revisions, the first and one for each of 70 plays. The head is not up for
    // deletion, which leaves 70.
    ASSERT_EQ(wanted.size(), 70u);

    std::vector<Change> deletions;
    for (const Uuid& id : wanted) deletions.push_back(Change::deleteRevision(id));
    EXPECT_EQ(core().pendingChanges(), deletions);

    const Uuid other = make(2);
    const Uuid first = head(other).revisionID;
    // One unsent revision of another racer is enough to hold back all 70 deletions, not just those
    // of its own racer.
    EXPECT_EQ(core().pendingChanges(), (std::vector<Change>{Change::saveRevision(first), Change::saveHead(other)}));
    // Held, the other racer's revision is no longer sendable and the deletions come back.
    core().hold(other, Reason::waiting, R, {});
    EXPECT_EQ(core().pendingChanges(), deletions);
}

TEST_F(CloudSyncCoreTest, PendingChangesHandLineagesOverFirst) {
    const Uuid racer = make(1);
    const Uuid first = head(racer).revisionID;
    // A new racer's head carries a lineage. Without it there would be nothing to hand over and the
    // commit count would prove nothing.
    ASSERT_TRUE(head(racer).lineage);
    const std::vector<Change> expected{Change::saveRevision(first), Change::saveHead(racer)};
    const std::int64_t before = commits();
    EXPECT_EQ(core().pendingChanges(), expected);
    // Asking for the list writes to the store: the lineage is handed over in one commit before the
    // answer. It is therefore not a plain read, even though both calls return the same list.
    EXPECT_FALSE(head(racer).lineage);
    EXPECT_EQ(commits(), before + 1);
    // Nothing left to hand over: the same list, nothing committed.
    EXPECT_EQ(core().pendingChanges(), expected);
    EXPECT_EQ(commits(), before + 1);
}

// --- batch ----------------------------------------------------------------------------------

TEST_F(CloudSyncCoreTest, ABatchTakesRevisionsAloneWithinItsLimits) {
    constexpr std::size_t KiB = 1024, MiB = 1024 * 1024;
    struct Case {
        const char* label;
        std::vector<std::size_t> sizes;
        // How many revisions from the front of the list the batch should hold.
        std::size_t taken;
    };
    // Two limits apply, 40 records and 8 MiB of payload together, and the second includes its end.
    // 4, 3 and 1 MiB make exactly 8,388,608 bytes and all pass; one byte more and the third stays
    // behind.
    const std::vector<Case> cases{
        {"41 revisions of 1 KiB: 40", std::vector<std::size_t>(41, KiB), 40},
        {"5 MiB then 4 MiB: the first alone", {5 * MiB, 4 * MiB}, 1},
        {"8 MiB alone, whatever follows", {8 * MiB, KiB}, 1},
        {"exactly 8,388,608 bytes together", {4 * MiB, 3 * MiB, MiB}, 3},
        {"one byte over", {4 * MiB, 3 * MiB, MiB + 1}, 2},
    };
    int folder = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        store->close();
        store = harness.open(root / std::to_string(++folder));
        std::vector<Change> changes;
        std::vector<Uuid> expected;
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            const Uuid id = pendingRevision(0x100 + static_cast<int>(i), c.sizes[i]);
            changes.push_back(Change::saveRevision(id));
            if (i < c.taken) expected.push_back(id);
        }
        // Put behind the revisions in every case, to show that a deletion does not travel with
        // them even when there is room.
        changes.push_back(Change::deleteRevision(uuid(0x999)));
        const CloudBatch batch = core().batch(changes);
        EXPECT_EQ(idsOf(batch), expected);
        EXPECT_TRUE(batch.deletions.empty());
    }
}

TEST_F(CloudSyncCoreTest, WithoutRevisionValuesABatchCarriesHeadsAndDeletions) {
    std::vector<Uuid> racers;
    for (int n = 1; n <= 3; ++n) {
        racers.push_back(make(n));
        // A head has no value while its own revision is unsent, so the revisions are marked as
        // sent first and the heads can go into a batch.
        store->recordSentChanges({head(racers.back()).revisionID});
    }
    const Uuid sendable = pendingRevision(0x100, 100);

    // The revision stands second, after a head, so the batch cannot simply go by the kind of the
    // first change.
    std::vector<Change> mixed{Change::saveHead(racers[0]), Change::saveRevision(sendable),
                              Change::deleteRevision(uuid(0x900)), Change::saveHead(racers[1])};
    // Alternative 0 of the value is the revision record. It goes alone, and both heads and the
    // deletion wait.
    EXPECT_EQ(core().batch(mixed), (CloudBatch{{std::get<0>(*core().recordValue(Change::saveRevision(sendable)))}, {}}));

    // The revision is sent meanwhile: heads and deletions travel together.
    store->recordSentChanges({sendable});
    // The list still names the revision, but that has no value any more. What decides is what can
    // be sent now, not which changes were asked for.
    const CloudBatch batch = core().batch(mixed);
    EXPECT_EQ(idsOf(batch), (std::vector<Uuid>{racers[0], racers[1]}));
    EXPECT_EQ(batch.deletions, std::vector<Uuid>{uuid(0x900)});

    // 50 deletions: the first 40. 41 heads asked for: 40 records.
    std::vector<Change> many;
    std::vector<Uuid> first40;
    for (int i = 0; i < 50; ++i) {
        many.push_back(Change::deleteRevision(uuid(0x1000 + i)));
        if (i < 40) first40.push_back(uuid(0x1000 + i));
    }
    CloudBatch deletions = core().batch(many);
    EXPECT_TRUE(deletions.saves.empty());
    EXPECT_EQ(deletions.deletions, first40);
    // Goes through the three racers again and again, so the same head is asked for many times and
    // the batch does not drop the repeats. They go in at the front, ahead of the deletions.
    for (int i = 0; i < 41; ++i) many.insert(many.begin(), Change::saveHead(racers[i % 3]));
    deletions = core().batch(many);
    EXPECT_EQ(deletions.saves.size(), 40u);
    // Saves and deletions have a limit of 40 each: the batch is full of heads and still carries
    // the first 40 deletions.
    EXPECT_EQ(deletions.deletions, first40);
}

// --- recordValue ----------------------------------------------------------------------------

TEST_F(CloudSyncCoreTest, ARecordValueIsWhatTheChangeHoldsNow) {
    CloudSyncCore sync = core();
    const Uuid racer = make(1);
    const Uuid first = head(racer).revisionID;

    // A head waits for its own revision; the revision is offered whole with its version.
    EXPECT_EQ(sync.recordValue(Change::saveHead(racer)), std::nullopt);
    const auto revision = sync.recordValue(Change::saveRevision(first));
    ASSERT_TRUE(revision);
    const auto& record = std::get<CloudRevisionRecord>(*revision);
    EXPECT_EQ(record.revision, store->readRevision(first));
    // The version is worked out from the schema and the payload, so it can differ between two
    // revisions of the same store.
    EXPECT_EQ(record.minimumReaderVersion,
              CloudFormat::minimumReaderVersion(record.revision.schemaVersion, record.revision.payload));

    // Held, then released.
    sync.hold(racer, Reason::waiting, R, {});
    EXPECT_EQ(sync.recordValue(Change::saveRevision(first)), std::nullopt);
    store->setProfileHold(std::nullopt, racer);
    // The same value as before the hold: a hold keeps the revision back without changing it.
    EXPECT_EQ(sync.recordValue(Change::saveRevision(first)), revision);

    // Sent meanwhile: the revision has nothing to send; the head, with no server head,
    // is created fresh (no tag).
    store->recordSentChanges({first});
    EXPECT_EQ(sync.recordValue(Change::saveRevision(first)), std::nullopt);
    EXPECT_EQ(sync.recordValue(Change::saveHead(racer)),
              (CloudRecordValue{CloudHeadRecord{racer, first, store->cloudRevisionRecord(first), std::nullopt}}));

    // The server already at the head: nothing.
    send(racer);
    EXPECT_EQ(sync.recordValue(Change::saveHead(racer)), std::nullopt);
    // A server head with empty system fields gives no tag; with fields, those.
    const Uuid second = play(racer);
    // The server's head is still the first revision, recorded without system fields, so the head
    // is due again but has no tag to send.
    store->recordSentChanges({second});
    EXPECT_EQ(std::get<CloudHeadRecord>(*sync.recordValue(Change::saveHead(racer))).tag, std::nullopt);
    // The same server head, now with system fields. Those bytes come back as the tag of the next
    // head, which ties the save to the server's record as it was last seen.
    store->applyFetchedRevisions({}, {CloudHead{racer, first, Bytes{7, 8, 9}}}, {});
    EXPECT_EQ(std::get<CloudHeadRecord>(*sync.recordValue(Change::saveHead(racer))).tag, (Bytes{7, 8, 9}));

    // A head with competing saves, a racer without a head, a deletion: nothing.
    fetchedChild(racer, first, uuid(0x55));
    // The fetched save has the first revision as its parent, as the racer's second one does, so
    // the two compete.
    ASSERT_TRUE(store->hasConflicts(racer));
    EXPECT_EQ(sync.recordValue(Change::saveHead(racer)), std::nullopt);
    EXPECT_EQ(sync.recordValue(Change::saveHead(uuid(0x42))), std::nullopt);
    // A deletion has no value to look up; a batch takes its ID from the change itself.
    EXPECT_EQ(sync.recordValue(Change::deleteRevision(first)), std::nullopt);

    // The first revision was sent long ago and still passes. This check looks at the ancestry and
    // at the holds passed in, not at whether anything is pending.
    EXPECT_TRUE(sync.canSend(first, {}));
    // An entry for the racer is enough, whatever the hold says. The holds come from the caller, so
    // the store's own are not consulted here.
    EXPECT_FALSE(sync.canSend(first, std::map<Uuid, ProfileHold>{{racer, ProfileHold{}}}));
    EXPECT_FALSE(sync.canSend(uuid(0x99), {}));  // no ancestry
}

// --- recordSaved ----------------------------------------------------------------------------

TEST_F(CloudSyncCoreTest, WhatTheServerAcceptedIsRecordedInTheStore) {
    CloudSyncCore sync = core();
    const Uuid a = make(1), b = make(2);
    const Uuid revisionA = head(a).revisionID, revisionB = head(b).revisionID;
    // Taken before the save is recorded, since a revision that counts as sent gives no value.
    const auto valueA = sync.recordValue(Change::saveRevision(revisionA));
    ASSERT_TRUE(valueA);

    std::int64_t before = commits();
    sync.recordSaved({*valueA});
    EXPECT_FALSE(store->index().pending.contains(revisionA));
    EXPECT_TRUE(store->index().cloudPresent.contains(revisionA));
    // The other racer's revision was not in the list and must stay pending.
    EXPECT_TRUE(store->index().pending.contains(revisionB));
    EXPECT_EQ(commits(), before + 2);  // sent, then present

    store->recordSentChanges({revisionB});
    const CloudHeadRecord headA{a, revisionA, 2, Bytes{1, 2}};
    const CloudHeadRecord headB{b, revisionB, 2, std::nullopt};
    before = commits();
    sync.recordSaved({headA, headB});
    EXPECT_EQ(commits(), before + 2);  // one update per head
    // The tag of an accepted head becomes the system fields of the server's head. A missing tag is
    // stored as empty bytes, which recordValue later reads as no tag.
    EXPECT_EQ(store->index().servers.at(a), (CloudHead{a, revisionA, Bytes{1, 2}}));
    EXPECT_EQ(store->index().servers.at(b), (CloudHead{b, revisionB, {}}));

    // The first failure stops the walk; what came before stays.
    const Uuid c = make(3);
    store->recordSentChanges({head(c).revisionID});
    const CloudHeadRecord good{c, head(c).revisionID, 2, std::nullopt};
    const CloudHeadRecord wrong{a, revisionB, 2, std::nullopt};  // b's revision as a's head
    // The good head before the wrong one is stored and the one after it is not reached. The list
    // is not taken as a whole, so a caller that sees the error must expect part of it to be
    // recorded.
    EXPECT_THROW(sync.recordSaved({good, wrong, headA}), CloudSyncError);
    EXPECT_TRUE(store->index().servers.contains(c));

    // An empty list commits nothing.
    StoreFaults faults;
    // Makes a commit fail before it saves, so the call passes only if it does not even try one.
    faults.fault = StoreCommitPoint::beforeSave;
    store->commitHook().observer = &faults;
    EXPECT_NO_THROW(sync.recordSaved({}));
    // The observer is a local object, so it must be taken off before it goes out of scope.
    store->commitHook().observer = nullptr;
}

// --- Holds ----------------------------------------------------------------------------------

TEST_F(CloudSyncCoreTest, HoldsKeepTheStrongerReasonAndTheFirstDate) {
    CloudSyncCore sync = core();
    const Uuid racer = make(1);
    const std::string headName = CloudFormat::headRecordName(racer);
    const Timestamp start = harness.clock.now();

    sync.holdWaiting({racer});
    // A waiting hold made this way lists the racer's head record as the one waited for.
    ProfileHold expected{Reason::waiting, R, R, start, {headName}};
    EXPECT_EQ(store->index().holds.at(racer), expected);

    harness.clock.advance(60);
    sync.hold(racer, Reason::unreadable, R + 1, {"revision-B", "revision-A"});
    // The new reason brings its own version and names: the head's name is gone and the two others
    // are sorted. The date stays that of the first hold, although a minute has passed.
    expected = {Reason::unreadable, R + 1, R, start, {"revision-A", "revision-B"}};
    EXPECT_EQ(store->index().holds.at(racer), expected);

    // A waiting hold never replaces another reason and writes nothing.
    const std::int64_t before = commits();
    sync.hold(racer, Reason::waiting, R, {headName});
    sync.holdWaiting({racer});
    sync.holdWaiting({});
    // Covers all three calls, the one with an empty list included.
    EXPECT_EQ(commits(), before);
    EXPECT_EQ(store->index().holds.at(racer), expected);

    // Twenty names with duplicates: the distinct ones, ascending, the first 16.
    std::vector<std::string> names;
    // The names run downwards from 119 to 100, and two repeats follow. Cutting before sorting
    // would keep 119 to 104; the names expected are 100 to 115.
    for (int i = 19; i >= 0; --i) names.push_back("revision-" + std::to_string(100 + i));
    names.push_back("revision-100");
    names.push_back("revision-119");
    sync.hold(racer, Reason::needsUpdate, 12, names);
    std::vector<std::string> kept;
    for (int i = 0; i < 16; ++i) kept.push_back("revision-" + std::to_string(100 + i));
    EXPECT_EQ(store->index().holds.at(racer), (ProfileHold{Reason::needsUpdate, 12, R, start, kept}));

    // The reader version at hold is the one in force, a test's override included.
    const CloudFormat::ScopedReaderVersion newer(11);
    // The same reason, version and names as before, so what changes is the reader version noted
    // with the hold. The override ends with this test's scope.
    sync.hold(racer, Reason::needsUpdate, 12, kept);
    EXPECT_EQ(store->index().holds.at(racer).readerVersionAtHold, 11);
}

TEST_F(CloudSyncCoreTest, UnreadableRecordsCollectPerProfile) {
    // The caller owns the map and the calls add to it. Nothing is written to the store here.
    UnreadableRecordMap records;
    CloudSyncCore::recordUnreadable(uuid(1), 10, "head-x", records);
    CloudSyncCore::recordUnreadable(uuid(2), 3, "revision-z", records);
    CloudSyncCore::recordUnreadable(uuid(1), 12, "revision-b", records);
    CloudSyncCore::recordUnreadable(uuid(1), 11, "revision-a", records);
    CloudSyncCore::recordUnreadable(uuid(1), 11, "revision-a", records);
    // Profile 1 was given 10, 12 and 11 and keeps the highest, 12. The names stay in order of
    // arrival with the repeat among them, as sorting and dropping repeats is left to hold().
    EXPECT_EQ(records, (UnreadableRecordMap{{uuid(1), {12, {"head-x", "revision-b", "revision-a", "revision-a"}}},
                                            {uuid(2), {3, {"revision-z"}}}}));
}

// --- Readability ----------------------------------------------------------------------------

TEST_F(CloudSyncCoreTest, TheRequiredReaderVersionComesFromTheRecordThenTheSchema) {
    struct Case {
        std::int64_t version;
        std::int64_t schema;
        // Empty when the record can be read as it is, otherwise the reader version that it needs.
        std::optional<std::int64_t> required;
    };
    const std::vector<Case> cases{
        {9, 4, std::nullopt}, {9, 5, 10}, {9, 6, 10},  {10, 4, 10}, {10, 5, 10}, {10, 6, 10},
        {0, 4, std::nullopt}, {0, 5, 10}, {0, 6, 10},  {-1, 4, std::nullopt}, {-1, 5, 10}, {-1, 6, 10},
        {3, 5, 10},           {12, 4, 12},
    };
    // A record version above the reader's own is returned as it stands, so 12 with schema 4 gives
    // 12. If the version is low enough but the schema is newer than 4, the answer is one above the
    // reader: 9 with schema 5 gives 10.
    for (const auto& c : cases) {
        CloudRevisionRecord record;
        record.revision.schemaVersion = c.schema;
        record.minimumReaderVersion = c.version;
        EXPECT_EQ(CloudSyncCore::requiredReaderVersion(record), c.required) << c.version << " / " << c.schema;
    }
    const CloudFormat::ScopedReaderVersion newer(10);
    CloudRevisionRecord record;
    record.revision.schemaVersion = 5;
    record.minimumReaderVersion = 10;
    // With the reader raised to 10 the record's version no longer stands in the way. The schema
    // still does, and 10 + 1 gives 11, so the answer follows the reader in force and not a fixed
    // number.
    EXPECT_EQ(CloudSyncCore::requiredReaderVersion(record), 11);
}

TEST_F(CloudSyncCoreTest, OnlyUnusableContentIsAContentError) {
    // Returns whatever was thrown, of any type, as a pointer that keeps the exception alive after
    // the catch. If nothing was thrown the test is marked as failed.
    const auto errorOf = [](const std::function<void()>& body) {
        try {
            body();
        } catch (...) {
            return std::current_exception();
        }
        ADD_FAILURE() << "nothing thrown";
        return std::exception_ptr{};
    };
    using Kind = StorageError::Kind;
    // Counts through the kinds by number up to restrictedChoice. A kind placed after that one
    // would not be visited, so move the bound when the list grows.
    for (int k = 0; k <= static_cast<int>(Kind::restrictedChoice); ++k) {
        const auto kind = static_cast<Kind>(k);
        // Of all the storage errors these two concern the content itself; the others must not be
        // taken for a bad record.
        const bool content = kind == Kind::invalid || kind == Kind::unsupportedSchema;
        EXPECT_EQ(CloudSyncCore::isContentError(std::make_exception_ptr(StorageError(kind))), content)
            << StorageError::caseName(kind);
    }
    EXPECT_TRUE(CloudSyncCore::isContentError(std::make_exception_ptr(StorageError::invalid("Invalid item tally."))));
    EXPECT_TRUE(CloudSyncCore::isContentError(std::make_exception_ptr(RavuzUzov::GameRuleError::albumFull())));
    EXPECT_TRUE(CloudSyncCore::isContentError(std::make_exception_ptr(RavuzUzov::GameRuleError::invalid("rule"))));

    // The state decoder answers a missing key, a wrong type and broken text with the JSON
    // codec's decoding error.
    for (const std::string text : {"{}", R"({"id": 7})", "{\"id\":", "[1, 2]"}) {
        const auto error = errorOf([&] { ProfileState::decodeValidated(text); });
        // Checks the exact type first, so the next line tests how a decoding error is judged and
        // not some other exception that happens to count as content.
        EXPECT_THROW(std::rethrow_exception(error), RavuzUzov::Json::DecodeError) << text;
        EXPECT_TRUE(CloudSyncCore::isContentError(error)) << text;
    }

    EXPECT_FALSE(CloudSyncCore::isContentError(std::make_exception_ptr(CloudSyncError::invalidRevision())));
    EXPECT_FALSE(CloudSyncCore::isContentError(std::make_exception_ptr(std::runtime_error("network"))));
    // An int is not derived from std::exception, and the null pointer below holds nothing at all.
    // Both must be answered with false and not with an exception.
    EXPECT_FALSE(CloudSyncCore::isContentError(std::make_exception_ptr(42)));
    EXPECT_FALSE(CloudSyncCore::isContentError(nullptr));
}

// --- The store guard ------------------------------------------------------------------------

TEST_F(CloudSyncCoreTest, AClosedOrBlockedStoreIsRefusedBeforeAnythingIsWritten) {
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "blocked" : "closed");
        store->close();
        store = harness.open(root / (blocked ? "blocked" : "closed"));
        const Uuid racer = make(1);  // its head carries a lineage the list would hand over
        const Uuid revision = head(racer).revisionID;
        const Uuid held = make(2);
        CloudSyncCore sync = core();
        // This stronger hold is what would make the waiting hold further down a call that writes
        // nothing.
        sync.hold(held, Reason::needsUpdate, 10, {});
        // The values and the index are collected while the store is open, because the calls below
        // need them after it has stopped answering.
        const auto value = sync.recordValue(Change::saveRevision(revision));
        ASSERT_TRUE(value);
        const CloudHeadRecord headValue{racer, revision, 2, std::nullopt};
        StoreIndex index = store->index();

        if (blocked) {
            store->blockCloudScope();
        } else {
            store->close();
        }
        StoreFaults faults;
        // A commit that got this far would run into the fault. The refusal expected below must
        // therefore come from a check made before a commit is tried.
        faults.fault = StoreCommitPoint::beforeSave;
        store->commitHook().observer = &faults;
        const auto refused = [&](const char* label, const std::function<void()>& operation) {
            // A closed store and a blocked one give the same error, so callers need not tell the
            // two apart.
            EXPECT_EQ(storageErrorOf(operation), StorageError::accountChanged()) << label;
        };
        // On an open store this call would commit the lineage of the first racer, so it has to be
        // refused even though it looks like a read.
        refused("pendingChanges", [&] { sync.pendingChanges(); });
        refused("batch", [&] { sync.batch({Change::saveHead(racer)}); });
        refused("recordSaved of a revision", [&] { sync.recordSaved({*value}); });
        refused("recordSaved of a head", [&] { sync.recordSaved({headValue}); });
        refused("hold", [&] { sync.hold(racer, Reason::unreadable, 10, {}); });
        // On an open store this hold returns without writing, since the racer has a stronger one.
        // The refusal shows that the store is checked before that shortcut is taken.
        refused("a waiting hold that would be skipped", [&] { sync.hold(held, Reason::waiting, R, {}); });
        refused("holdWaiting", [&] { sync.holdWaiting({racer}); });
        // Taken off before the next pass closes this store, and before the local observer goes out
        // of scope.
        store->commitHook().observer = nullptr;
        index.blocked = blocked;  // the marker and its bytes are the only difference
        if (blocked) index.bytes = store->index().bytes;
        // The index can still be read after the store was closed or blocked, and it equals the
        // copy taken before.
        EXPECT_EQ(store->index(), index);
    }
}

}  // namespace
}  // namespace RacerStorage
