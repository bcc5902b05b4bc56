// The sync side's small operations over a real entry table: the engine state's limit,
// reading only indexed revisions, lineage hand-over, sent changes and the index queries.
#include "RacerStorage/Store/StoreSyncSide.h"

#include <gtest/gtest.h>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/tests/Profile/ProfileTestSupport.h"
#include "EntrySetHarness.h"

namespace RacerStorage {
namespace {

using namespace StoreTests;
using ProfileTests::uuid;
using RavuzUzov::Uuid;

const Uuid kOther = uuid(2);

struct StoreSyncSideTest : ::testing::Test {
    EntrySetHarness store;
};

TEST_F(StoreSyncSideTest, theEngineStateIsKeptUpToItsLimit) {
    StoreTransaction empty(store.database);
    EXPECT_FALSE(readEngineState(empty));

    const Bytes full(engineStateLimit, 0x5A);
    store.commit([&](StoreTransaction& t) { writeEngineState(full, t); });
    StoreTransaction reading(store.database);
    EXPECT_EQ(readEngineState(reading), full);

    StoreTransaction tooBig(store.database);
    try {
        writeEngineState(Bytes(engineStateLimit + 1, 0x5B), tooBig);
        ADD_FAILURE() << "accepted";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.kind, StorageError::Kind::payloadLimit);
    }
    EXPECT_TRUE(tooBig.finalValues().empty());
}

TEST_F(StoreSyncSideTest, onlyRevisionsTheIndexListsAreRead) {
    const auto revision = revisionOf(uuid(0x101), {}, ProfileTests::freshState(1), 100);
    store.commit([&](StoreTransaction& t) { EntrySetHarness::putRevision(t, revision); });
    StoreTransaction transaction(store.database);
    EXPECT_EQ(readRevision(revision.id, store.index, transaction), revision);

    // A row the index does not list is not read.
    StoreIndex blind = store.index;
    blind.payloads.clear();
    EXPECT_FALSE(readRevision(revision.id, blind, transaction));
    // Listed but gone: none; a damaged row: its error.
    blind.payloads = {uuid(0x102), revision.id};
    EXPECT_FALSE(readRevision(uuid(0x102), blind, transaction));
    store.commit([&](StoreTransaction& t) { t.write(StoreKeys::key(StoreKeys::revision, revision.id), {'R', 'R', '1', 0}); });
    StoreTransaction damaged(store.database);
    EXPECT_ANY_THROW(readRevision(revision.id, store.index, damaged));
}

TEST_F(StoreSyncSideTest, handingOverLineagesWritesRecordsAndHeadsWithoutThem) {
    StoreTransaction nothing(store.database);
    store.commit([&](StoreTransaction& t) {
        EntrySetHarness::putHead(t, kOther, StoredHead{uuid(0x201), {}, std::nullopt});
    });
    EXPECT_FALSE(assignLineages(store.index, nothing));
    EXPECT_TRUE(nothing.finalValues().empty());

    store.commit([&](StoreTransaction& t) {
        EntrySetHarness::putHead(t, kProfile, StoredHead{uuid(0x101), {}, kLineage});
    });
    store.commit([&](StoreTransaction& t) { EXPECT_TRUE(assignLineages(store.index, t)); });
    EXPECT_EQ(store.index.heads.at(kProfile), (StoredHead{uuid(0x101), {}, std::nullopt}));
    EXPECT_EQ(store.index.lineages.at(kLineage), (LineageRecord{kProfile, uuid(0x101)}));
    EXPECT_EQ(store.index.heads.at(kOther), (StoredHead{uuid(0x201), {}, std::nullopt}));
}

TEST_F(StoreSyncSideTest, sentChangesHandOverLineagesAndDropPendingMarkers) {
    const auto first = revisionOf(uuid(0x101), {}, ProfileTests::freshState(1), 100);
    const auto second = revisionOf(uuid(0x102), {uuid(0x101)}, ProfileTests::freshState(1), 200);
    store.commit([&](StoreTransaction& t) {
        EntrySetHarness::putRevision(t, first, true);
        EntrySetHarness::putRevision(t, second, true);
        EntrySetHarness::putHead(t, kProfile, StoredHead{second.id, {}, kLineage});
    });

    // An empty list still makes a transaction the store commits: it holds nothing.
    StoreTransaction empty(store.database);
    recordSentChanges({}, store.index, empty);
    EXPECT_TRUE(empty.finalValues().empty());
    store.committer.commit(empty);

    // The head's revision accepted without a marker of its own in the list's order: the
    // lineage is handed over; the marker of the listed first revision goes, twice listed.
    store.commit([&](StoreTransaction& t) { recordSentChanges({first.id, uuid(0x999), first.id}, store.index, t); });
    EXPECT_EQ(store.index.pending, std::set<Uuid>{second.id});
    EXPECT_TRUE(store.index.heads.at(kProfile).lineage);

    store.commit([&](StoreTransaction& t) { recordSentChanges({second.id}, store.index, t); });
    EXPECT_TRUE(store.index.pending.empty());
    EXPECT_EQ(store.index.heads.at(kProfile), (StoredHead{second.id, {}, std::nullopt}));
    EXPECT_EQ(store.index.lineages.at(kLineage), (LineageRecord{kProfile, second.id}));
}

TEST_F(StoreSyncSideTest, indexQueries) {
    StoreIndex index;
    index.pending = {*Uuid::parse("A0000000-0000-4000-8000-000000000000"),
                     *Uuid::parse("0F000000-0000-4000-8000-000000000000")};
    EXPECT_EQ(pendingRevisionIDs(index).front().text(), "0F000000-0000-4000-8000-000000000000");
    EXPECT_TRUE(pendingRevisionIDs(StoreIndex{}).empty());

    index.heads[kProfile] = StoredHead{uuid(0x101), {uuid(0x101), uuid(0x102)}, std::nullopt};
    index.heads[kOther] = StoredHead{uuid(0x201), {}, std::nullopt};
    EXPECT_EQ(headList(index), (std::map<Uuid, Uuid>{{kProfile, uuid(0x101)}, {kOther, uuid(0x201)}}));
    EXPECT_TRUE(hasConflicts(kProfile, index));
    EXPECT_FALSE(hasConflicts(kOther, index));
    EXPECT_FALSE(hasConflicts(uuid(3), index));

    index.servers[kOther] = CloudHead{kOther, uuid(0x201), {1, 2}};
    EXPECT_EQ(serverHeads(index), std::vector<CloudHead>{index.servers.at(kOther)});
}

}  // namespace
}  // namespace RacerStorage
