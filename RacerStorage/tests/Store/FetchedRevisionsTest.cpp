// Applying fetched revisions to small entry sets: re-fetches, refused revisions and heads,
// heads waiting for history, new profiles, fast-forwards with pruning, conflicts from a
// lineage, a local head ahead, the graft-gap fast-forward, head order, deletion
// resolution and the recovery lists of merges.
#include "RacerStorage/Store/FetchedRevisions.h"

#include <gtest/gtest.h>

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Store/CommandLedger.h"
#include "RacerStorage/Store/DeletionConflicts.h"
#include "RacerStorage/Store/LedgerCodec.h"
#include "RacerStorage/tests/Profile/ProfileTestSupport.h"
#include "EntrySetHarness.h"

namespace RacerStorage {
namespace {

using namespace StoreTests;
using ProfileTests::uuid;
using RavuzUzov::Uuid;

ProfileState stateAt(double updatedAt, int profile = 1) {
    ProfileState state = ProfileTests::freshState(profile);
    state.updatedAt = Timestamp{updatedAt};
    return state;
}

ProfileRevision revisionAt(int n, std::vector<Uuid> parents, int profile = 1) {
    return revisionOf(rev(n), std::move(parents), stateAt(100 + n, profile), 100 + n);
}

struct FetchedRevisionsTest : ::testing::Test {
    // Applies one fetch and commits it; returns the values the call wrote.
    std::map<std::string, std::optional<Bytes>> fetch(const std::vector<ProfileRevision>& revisions,
                                                      const std::vector<CloudHead>& heads, const GraftMap& grafts = {}) {
        StoreTransaction transaction(store.database);
        applyFetchedRevisions(revisions, heads, grafts, store.index, transaction);
        auto written = transaction.finalValues();
        store.committer.commit(transaction);
        return written;
    }

    // A fetch that must fail: the error's case, with nothing saved and the index as before.
    template <class Error>
    void refused(const std::vector<ProfileRevision>& revisions, const std::vector<CloudHead>& heads) {
        const auto rowsBefore = store.rows();
        const StoreIndex indexBefore = store.index;
        StoreTransaction transaction(store.database);
        EXPECT_THROW(applyFetchedRevisions(revisions, heads, {}, store.index, transaction), Error);
        EXPECT_EQ(store.rows(), rowsBefore);
        EXPECT_EQ(store.index, indexBefore);
    }

    static CloudHead server(const Uuid& revision, const Uuid& profile = kProfile) { return {profile, revision, {7}}; }

    EntrySetHarness store;
    const ProfileRevision r0 = revisionAt(0, {});
    const ProfileRevision r1 = revisionAt(1, {rev(0)});
    const ProfileRevision r2 = revisionAt(2, {rev(1)});
};

TEST_F(FetchedRevisionsTest, aNewProfileComesFromItsServerHeadWithItsReceiptsInTheLedger) {
    ProfileState state = stateAt(100);
    const Uuid commandID = *Uuid::parse("C0FFEE00-0000-4000-8000-000000000001");
    ProfileTests::addReceipt(state, commandID, ProfileCommand::SelectVehicle{"zip"}, "vehicle");
    const auto root = revisionOf(rev(0), {}, state, 100);

    const auto written = fetch({root}, {server(rev(0))});
    EXPECT_EQ(store.index.heads.at(kProfile), (StoredHead{rev(0), {}, std::nullopt}));
    EXPECT_EQ(store.index.servers.at(kProfile), server(rev(0)));
    EXPECT_TRUE(store.index.payloads.contains(rev(0)));
    EXPECT_TRUE(store.index.pending.empty());
    const auto ledger = LedgerCodec::decode(*written.at(StoreKeys::ledgerShard(commandID)));
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].witness, rev(0));
    EXPECT_FALSE(ledger[0].lineage);
}

TEST_F(FetchedRevisionsTest, aRefetchWritesOnlyTheServerHeadAndAChangedRevisionIsRefused) {
    fetch({r0, r1}, {server(rev(1))});  // r0's payload is pruned, r1's is the head's
    const auto rowsBefore = store.rows();

    ProfileRevision nearly = r1;
    nearly.createdAt = nearly.createdAt.advanced(0.001);  // still the same revision
    const auto written = fetch({nearly}, {server(rev(1))});
    EXPECT_EQ(written.size(), 1u);
    EXPECT_EQ(written.begin()->first, StoreKeys::key(StoreKeys::server, kProfile));
    EXPECT_EQ(store.rows(), rowsBefore);

    // The same id with other content; also after a first revision the call had taken in.
    ProfileRevision changed = revisionOf(rev(1), {rev(0)}, stateAt(999), 101);
    refused<CloudSyncError>({r2, changed}, {server(rev(2))});
    ProfileRevision otherParents = r1;
    otherParents.parentIDs = {};
    refused<CloudSyncError>({otherParents}, {});
}

TEST_F(FetchedRevisionsTest, revisionsAndHeadsThatContradictThemselvesAreRefused) {
    ProfileRevision badChecksum = r0;
    badChecksum.checksum = std::string(64, 'f');
    refused<CloudSyncError>({badChecksum}, {});
    // A state of another profile inside this profile's revision.
    ProfileRevision foreign = revisionAt(0, {}, 2);
    foreign.profileID = kProfile;
    refused<CloudSyncError>({foreign}, {});
    // A server head naming a revision of another profile.
    fetch({r0}, {});
    refused<CloudSyncError>({}, {server(rev(0), uuid(2))});
    // A payload that is no state.
    ProfileRevision garbage = r1;
    garbage.payload = {'[', ']'};
    garbage.checksum = sha256Hex(garbage.payload);
    refused<std::exception>({garbage}, {});
}

TEST_F(FetchedRevisionsTest, aHeadWaitsForItsHistoryAndAGraftMarkCompletesIt) {
    // r2's parent r1 was never fetched: the server entry is kept, no local head appears.
    fetch({r2}, {server(rev(2))});
    EXPECT_FALSE(store.index.heads.contains(kProfile));
    EXPECT_EQ(store.index.servers.at(kProfile).revisionID, rev(2));

    // The sync side marks r2 as the edge of what it fetched (an empty graft list).
    const auto written = fetch({}, {server(rev(2))}, {{rev(2), {}}});
    EXPECT_EQ(*written.at(StoreKeys::key(StoreKeys::graft, rev(2))), jsonBytes(std::vector<Uuid>{}));
    EXPECT_EQ(store.index.heads.at(kProfile), (StoredHead{rev(2), {}, std::nullopt}));

    // A revision known before only by its ancestry gets its payload back.
    store.commit([&](StoreTransaction& t) { t.remove(StoreKeys::key(StoreKeys::revision, rev(2))); });
    const auto again = fetch({r2}, {});
    EXPECT_EQ(again.size(), 1u);
    EXPECT_TRUE(again.contains(StoreKeys::key(StoreKeys::revision, rev(2))));
    EXPECT_TRUE(store.index.payloads.contains(rev(2)));
}

TEST_F(FetchedRevisionsTest, aFastForwardPrunesTheOldPayloadUnlessItIsPending) {
    for (const bool pending : {false, true}) {
        SCOPED_TRACE(pending ? "pending" : "sent");
        EntrySetHarness fresh;
        fresh.commit([&](StoreTransaction& t) {
            EntrySetHarness::putRevision(t, r0, pending);
            EntrySetHarness::putHead(t, kProfile, StoredHead{rev(0), {}, std::nullopt});
        });
        StoreTransaction transaction(fresh.database);
        applyFetchedRevisions({r1}, {server(rev(1))}, {}, fresh.index, transaction);
        fresh.committer.commit(transaction);
        EXPECT_EQ(fresh.index.heads.at(kProfile), (StoredHead{rev(1), {}, std::nullopt}));
        EXPECT_EQ(fresh.index.payloads.contains(rev(0)), pending);
        EXPECT_TRUE(fresh.index.ancestry.contains(rev(0)));
    }
}

TEST_F(FetchedRevisionsTest, aDivergedLineageBecomesAConflictAndAHeadAheadStays) {
    const auto local = revisionOf(rev(9), {rev(0)}, stateAt(500), 500, "this-device");
    store.commit([&](StoreTransaction& t) {
        EntrySetHarness::putRevision(t, r0);
        EntrySetHarness::putRevision(t, local, true);
        EntrySetHarness::putHead(t, kProfile, StoredHead{rev(9), {}, kLineage});
    });

    // The server still at the root: the local head is ahead and keeps its lineage.
    fetch({}, {server(rev(0))});
    EXPECT_EQ(store.index.heads.at(kProfile), (StoredHead{rev(9), {}, kLineage}));

    // The server moved elsewhere: lineage handed over, both heads compete.
    fetch({r1}, {server(rev(1))});
    EXPECT_EQ(store.index.lineages.at(kLineage), (LineageRecord{kProfile, rev(9)}));
    EXPECT_EQ(store.index.heads.at(kProfile), (StoredHead{rev(9), {rev(9), rev(1)}, std::nullopt}));
    EXPECT_TRUE(store.index.payloads.contains(rev(1)));

    // A later server head containing both ends the conflict.
    const auto merge = revisionOf(rev(3), {rev(1), rev(9)}, stateAt(600), 600);
    const auto written = fetch({merge}, {server(rev(3))});
    EXPECT_EQ(store.index.heads.at(kProfile), (StoredHead{rev(3), {}, std::nullopt}));
    // The merge's later parent is known: it is listed for recovery.
    EXPECT_EQ(store.index.recovery.at(rev(3)), std::vector<Uuid>{rev(9)});
    EXPECT_FALSE(store.index.payloads.contains(rev(1)));  // superseded, sent
    EXPECT_TRUE(store.index.payloads.contains(rev(9)));   // still pending, and listed
}

TEST_F(FetchedRevisionsTest, theGraftGapFastForwardGraftsTheOldHeadOntoTheNewOne) {
    fetch({r0}, {server(rev(0))});
    ASSERT_EQ(store.index.heads.at(kProfile).revisionID, rev(0));

    // The server's history was rewritten: r5's parent r4 is not fetched, r5 is a graft point.
    const auto r5 = revisionAt(5, {rev(4)});
    fetch({r5}, {server(rev(5))}, {{rev(5), {}}});
    EXPECT_EQ(store.index.heads.at(kProfile), (StoredHead{rev(5), {}, std::nullopt}));
    EXPECT_EQ(store.index.grafts.at(rev(5)), std::vector<Uuid>{rev(0)});

    // With a lineage on the old head the same history is a conflict instead.
    EntrySetHarness other;
    other.commit([&](StoreTransaction& t) {
        EntrySetHarness::putRevision(t, r0);
        EntrySetHarness::putServer(t, kProfile, rev(0));
        EntrySetHarness::putHead(t, kProfile, StoredHead{rev(0), {}, kLineage});
    });
    StoreTransaction transaction(other.database);
    applyFetchedRevisions({r5}, {server(rev(5))}, {{rev(5), {}}}, other.index, transaction);
    other.committer.commit(transaction);
    // The lineage's head revision is the old server head: handed over before the decision.
    EXPECT_EQ(other.index.heads.at(kProfile), (StoredHead{rev(0), {rev(0), rev(5)}, std::nullopt}));

    // A head without lineage or conflicts that the server did not report last (it never
    // reported one, or it reported another save) may hold work the rewritten history lacks:
    // a conflict for a grown-up, never overwritten.
    for (const std::optional<Uuid>& lastReported : {std::optional<Uuid>{}, std::optional<Uuid>{rev(1)}}) {
        SCOPED_TRACE(lastReported ? "the server reported another save" : "the server reported none");
        EntrySetHarness diverged;
        diverged.commit([&](StoreTransaction& t) {
            EntrySetHarness::putRevision(t, r0);
            if (lastReported) EntrySetHarness::putServer(t, kProfile, *lastReported);
            EntrySetHarness::putHead(t, kProfile, StoredHead{rev(0), {}, std::nullopt});
        });
        StoreTransaction applying(diverged.database);
        applyFetchedRevisions({r5}, {server(rev(5))}, {{rev(5), {}}}, diverged.index, applying);
        diverged.committer.commit(applying);
        EXPECT_EQ(diverged.index.heads.at(kProfile), (StoredHead{rev(0), {rev(0), rev(5)}, std::nullopt}));
    }
}

TEST_F(FetchedRevisionsTest, serverHeadsAreDecidedInProfileOrderWhateverTheirArrival) {
    // Two profiles whose heads both diverge; the outcome must not depend on the input order.
    const auto runWith = [&](bool reversed) {
        EntrySetHarness fresh;
        std::vector<ProfileRevision> revisions;
        std::vector<CloudHead> heads;
        fresh.commit([&](StoreTransaction& t) {
            for (int profile : {1, 2}) {
                const auto base = revisionOf(uuid(0x100 * profile), {}, stateAt(100, profile), 100);
                const auto mine = revisionOf(uuid(0x100 * profile + 1), {base.id}, stateAt(200, profile), 200);
                EntrySetHarness::putRevision(t, base);
                EntrySetHarness::putRevision(t, mine, true);
                EntrySetHarness::putHead(t, uuid(profile), StoredHead{mine.id, {}, uuid(0x500 + profile)});
                revisions.push_back(revisionOf(uuid(0x100 * profile + 2), {base.id}, stateAt(300, profile), 300));
                heads.push_back(CloudHead{uuid(profile), uuid(0x100 * profile + 2), {}});
            }
        });
        if (reversed) {
            std::reverse(revisions.begin(), revisions.end());
            std::reverse(heads.begin(), heads.end());
        }
        StoreTransaction transaction(fresh.database);
        applyFetchedRevisions(revisions, heads, {}, fresh.index, transaction);
        return transaction.finalValues();
    };
    const auto forward = runWith(false);
    EXPECT_EQ(forward, runWith(true));
    EXPECT_TRUE(forward.contains(StoreKeys::key(StoreKeys::lineage, uuid(0x501))));
    EXPECT_TRUE(forward.contains(StoreKeys::key(StoreKeys::lineage, uuid(0x502))));
}

TEST_F(FetchedRevisionsTest, aFetchedDeletionSettlesTheConflictItMakes) {
    const auto local = revisionOf(rev(9), {rev(0)}, stateAt(500), 500, "this-device");
    store.commit([&](StoreTransaction& t) {
        EntrySetHarness::putRevision(t, r0);
        EntrySetHarness::putRevision(t, local, true);
        EntrySetHarness::putHead(t, kProfile, StoredHead{rev(9), {}, kLineage});
    });
    ProfileState deleted = stateAt(400);
    deleted.deletedAt = Timestamp{400};
    const auto deletion = revisionOf(rev(4), {rev(0)}, deleted, 400);

    fetch({deletion}, {server(rev(4))});
    const Uuid mergeID = stableUUID({"racer-deletion-resolution-v1", rev(4).text(), rev(9).text()});
    EXPECT_EQ(store.index.heads.at(kProfile), (StoredHead{mergeID, {}, std::nullopt}));
    EXPECT_EQ(store.index.recovery.at(mergeID), std::vector<Uuid>{rev(9)});
    EXPECT_TRUE(store.index.pending.contains(mergeID));
    EXPECT_EQ(store.index.lineages.at(kLineage), (LineageRecord{kProfile, rev(9)}));
    EXPECT_EQ(store.index.ancestry.at(mergeID).deviceID, "deletion");
}

TEST_F(FetchedRevisionsTest, mergesGetARecoveryListOfTheirKnownLaterParentsOnce) {
    fetch({r0, r1}, {});
    struct Case {
        const char* name;
        std::vector<Uuid> parents;
        bool listedBefore;
        std::optional<std::vector<Uuid>> expected;
    };
    const Case cases[] = {
        {"known later parent", {rev(1), rev(0)}, false, std::vector<Uuid>{rev(0)}},
        {"no later parent known", {rev(1), rev(7)}, false, std::nullopt},
        {"already listed", {rev(1), rev(0)}, true, std::nullopt},
    };
    int n = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const auto merge = revisionOf(rev(n), c.parents, stateAt(100 + n), 100 + n);
        if (c.listedBefore) {
            store.commit([&](StoreTransaction& t) {
                t.write(StoreKeys::key(StoreKeys::recovery, merge.id), jsonBytes(std::vector<Uuid>{rev(1)}));
            });
        }
        const auto written = fetch({merge}, {});
        const auto list = written.find(StoreKeys::key(StoreKeys::recovery, merge.id));
        if (c.expected) {
            ASSERT_NE(list, written.end());
            EXPECT_EQ(*list->second, jsonBytes(*c.expected));
        } else {
            EXPECT_EQ(list, written.end());
        }
    }
}

}  // namespace
}  // namespace RacerStorage
