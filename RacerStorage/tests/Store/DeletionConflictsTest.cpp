// Deletion conflicts over small entry sets: the earliest deletion wins, merges chained in
// identifier order, the recovery list, merges already known, identical results in two
// stores, the competing revisions of a profile, and payload pruning.
#include "RacerStorage/Store/DeletionConflicts.h"

#include <gtest/gtest.h>

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/tests/Profile/ProfileTestSupport.h"
#include "EntrySetHarness.h"

namespace RacerStorage {
namespace {

using namespace StoreTests;
using ProfileTests::uuid;
using RavuzUzov::Uuid;

ProfileState playedState(double updatedAt) {
    ProfileState state = ProfileTests::freshState(1);
    state.updatedAt = Timestamp{updatedAt};
    return state;
}

// A deletion is a played state that also carries deletedAt, set to the same instant as updatedAt.
// Apart from the times, the presence of deletedAt is all that separates it from a save in these
// tests.
ProfileState deletedState(double at) {
    ProfileState state = playedState(at);
    state.deletedAt = Timestamp{at};
    return state;
}

// Parses the row's JSON text as a list of identifiers, keeping the stored order. The optional must
// hold a value, since it is dereferenced without a check.
std::vector<Uuid> decodeIDs(const std::optional<Bytes>& bytes) {
    return Json::decodeText<std::vector<Uuid>>(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// Holds one store whose competing revisions share `root` as their parent, plus working copies of
// the ancestry and payload set. The resolver changes those copies, so a test can compare them with
// the index they were taken from.
struct DeletionConflictsTest : ::testing::Test {
    // Stores the competing revisions on a common root and makes them the head's conflicts.
    void storeConflict(const std::vector<ProfileRevision>& competing) {
        store.commit([&](StoreTransaction& t) {
            EntrySetHarness::putRevision(t, root);
            std::vector<Uuid> ids;
            for (const auto& revision : competing) {
                EntrySetHarness::putRevision(t, revision);
                ids.push_back(revision.id);
            }
            // The first revision given becomes the head's own revision and the whole list, in the
            // order given, its conflicts. The list must therefore not be empty.
            EntrySetHarness::putHead(t, kProfile, StoredHead{ids.front(), ids, std::nullopt});
        });
    }

    // Runs the resolver on the conflicts the head lists. The working copies are taken anew from
    // the index on each call, so nothing an earlier resolution added leaks in, and the result
    // stays in the caller's transaction until that is saved.
    std::optional<StoredHead> resolve(StoreTransaction& transaction, const FetchedStates& fetched = {}) {
        ancestry = store.index.ancestry;
        payloads = store.index.payloads;
        return resolveDeletionConflict(kProfile, store.index.heads.at(kProfile).conflicts, fetched, ancestry, payloads,
                                       store.index, transaction);
    }

    EntrySetHarness store;
    ProfileRevision root = revisionOf(rev(0), {}, playedState(100), 100);
    AncestryMap ancestry;
    std::set<Uuid> payloads;
};

TEST_F(DeletionConflictsTest, oneDeletionAndOneSaveMakeOneMerge) {
    const auto deletion = revisionOf(rev(2), {rev(0)}, deletedState(300), 300);
    // The revision's time, 400.25, differs from its state's updatedAt, 400. That lets the
    // createdAt check below tell which of the two the merge takes over: the revision's, the later
    // of 300 and 400.25.
    const auto save = revisionOf(rev(1), {rev(0)}, playedState(400), 400.25);
    storeConflict({save, deletion});

    StoreTransaction transaction(store.database);
    const auto head = resolve(transaction);
    // The merge's identifier is derived from a fixed tag, the chosen deletion's id and then the
    // other revision's id. The deletion comes first although rev(1) sorts before rev(2) and the
    // save was listed first; swapping the two texts would give another identifier.
    const Uuid mergeID = stableUUID({"racer-deletion-resolution-v1", rev(2).text(), rev(1).text()});
    ASSERT_TRUE(head);
    EXPECT_EQ(*head, (StoredHead{mergeID, {}, std::nullopt}));

    const auto merge = decodeRevisionEntry(*transaction.read(StoreKeys::key(StoreKeys::revision, mergeID)));
    EXPECT_EQ(merge.parentIDs, (std::vector<Uuid>{rev(2), rev(1)}));
    EXPECT_EQ(merge.deviceID, "deletion");
    // The merge carries the deletion's payload unchanged, so the profile stays deleted even though
    // the save is newer.
    EXPECT_EQ(merge.payload, deletion.payload);
    EXPECT_EQ(merge.createdAt, Timestamp{400.25});
    EXPECT_EQ(ancestry.at(mergeID), AncestryRecord::of(merge));
    EXPECT_TRUE(payloads.contains(mergeID));
    EXPECT_EQ(*transaction.read(StoreKeys::key(StoreKeys::pending, mergeID)), Bytes{1});
    // The recovery list is stored under the merge's own id and names only the save, whose state
    // the deletion overrode.
    EXPECT_EQ(decodeIDs(transaction.read(StoreKeys::key(StoreKeys::recovery, mergeID))), std::vector<Uuid>{rev(1)});
}

TEST_F(DeletionConflictsTest, theEarliestDeletionIsChosenAndTheChainFollowsIdentifierOrder) {
    struct Case {
        const char* name;
        // The first time belongs to rev(3), the second to rev(2). With 200 and 250 the earlier
        // time sits on the larger identifier, so time has to outweigh identifier order; with 250
        // and 250 only the identifier is left to decide, and rev(2) is chosen.
        double firstDeletionAt, secondDeletionAt;
        Uuid chosen, chainedDeletion;
    };
    // Deletions rev(3) and rev(2), the save rev(4).
    const Case cases[] = {
        {"earlier wins", 200, 250, rev(3), rev(2)},
        {"equal times: the smaller id text wins", 250, 250, rev(2), rev(3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases write the same identifiers with different times, so each needs a store of its
        // own.
        EntrySetHarness fresh;
        fresh.commit([&](StoreTransaction& t) {
            EntrySetHarness::putRevision(t, root);
            EntrySetHarness::putRevision(t, revisionOf(rev(3), {rev(0)}, deletedState(c.firstDeletionAt), c.firstDeletionAt));
            EntrySetHarness::putRevision(t, revisionOf(rev(2), {rev(0)}, deletedState(c.secondDeletionAt), c.secondDeletionAt));
            EntrySetHarness::putRevision(t, revisionOf(rev(4), {rev(0)}, playedState(500), 500));
            // The conflicts are listed in descending order, 4, 3, 2. A chain that simply followed
            // the list would take the save before the remaining deletion and fail the parent
            // checks below.
            EntrySetHarness::putHead(t, kProfile, StoredHead{rev(4), {rev(4), rev(3), rev(2)}, std::nullopt});
        });
        StoreTransaction transaction(fresh.database);
        AncestryMap workingAncestry = fresh.index.ancestry;
        std::set<Uuid> workingPayloads = fresh.index.payloads;
        const auto head = resolveDeletionConflict(kProfile, fresh.index.heads.at(kProfile).conflicts, {},
                                                  workingAncestry, workingPayloads, fresh.index, transaction);
        ASSERT_TRUE(head);
        // The chain: chosen + the other deletion, then + the save (identifier order).
        const Uuid first = stableUUID({"racer-deletion-resolution-v1", c.chosen.text(), c.chainedDeletion.text()});
        // The second identifier is derived from the first merge's, so a different choice or order
        // at the start of the chain changes each later identifier too.
        const Uuid second = stableUUID({"racer-deletion-resolution-v1", first.text(), rev(4).text()});
        EXPECT_EQ(head->revisionID, second);
        EXPECT_EQ(workingAncestry.at(first).parentIDs, (std::vector<Uuid>{c.chosen, c.chainedDeletion}));
        EXPECT_EQ(workingAncestry.at(second).parentIDs, (std::vector<Uuid>{first, rev(4)}));
        // One list covers the whole chain and sits under its last merge. It names the save but not
        // the deletion that was merged in, and the intermediate merge gets no list.
        EXPECT_EQ(decodeIDs(transaction.read(StoreKeys::key(StoreKeys::recovery, second))), std::vector<Uuid>{rev(4)});
        EXPECT_FALSE(transaction.read(StoreKeys::key(StoreKeys::recovery, first)));
    }
}

TEST_F(DeletionConflictsTest, twoStoresResolvingTheSameConflictWriteTheSameBytes) {
    const auto deletion = revisionOf(rev(5), {rev(0)}, deletedState(300), 300);
    const auto save = revisionOf(rev(1), {rev(0)}, playedState(400), 400);
    const auto other = revisionOf(rev(7), {rev(0)}, playedState(410), 410);

    // One store holds every competing revision; the other only fetched them now.
    storeConflict({save, deletion, other});
    StoreTransaction here(store.database);
    const auto headHere = resolve(here);

    EntrySetHarness elsewhere;
    elsewhere.commit([&](StoreTransaction& t) { EntrySetHarness::putRevision(t, root); });
    FetchedStates fetched;
    for (const auto* revision : {&save, &deletion, &other}) {
        // The state is decoded from the revision's own payload bytes, so both stores work from the
        // same serialized content.
        fetched.emplace(revision->id, FetchedRevision{*revision, ProfileState::decodeValidated(std::string_view(
                                                                     reinterpret_cast<const char*>(revision->payload.data()),
                                                                     revision->payload.size()))});
    }
    StoreTransaction there(elsewhere.database);
    AncestryMap otherAncestry = elsewhere.index.ancestry;
    std::set<Uuid> otherPayloads = elsewhere.index.payloads;
    // The identifiers are passed as 7, 5, 1, whereas the other store lists them as 1, 5, 7. Equal
    // results show that neither the listing order nor the source of the revisions, stored or
    // fetched, affects the outcome.
    const auto headThere = resolveDeletionConflict(kProfile, {rev(7), rev(5), rev(1)}, fetched, otherAncestry,
                                                   otherPayloads, elsewhere.index, there);

    ASSERT_TRUE(headHere && headThere);
    EXPECT_EQ(*headHere, *headThere);
    EXPECT_EQ(here.finalValues(), there.finalValues());
    // The total of seven leaves no room for the fetched revisions themselves: resolving writes the
    // merges and the list, not the competing payloads.
    EXPECT_EQ(here.finalValues().size(), 2u * 3u + 1u);  // two merges of three rows, one recovery list
}

TEST_F(DeletionConflictsTest, mergesAlreadyKnownAreCheckedAndOnlyAMissingPayloadIsWritten) {
    const auto deletion = revisionOf(rev(2), {rev(0)}, deletedState(300), 300);
    const auto save = revisionOf(rev(1), {rev(0)}, playedState(400), 400);
    storeConflict({save, deletion});
    // Built directly so that its record can be planted under the identifier the resolver will
    // derive. With any other identifier the resolver would find nothing known and write a new
    // merge.
    const auto merge = deletionMerge(kProfile, deletion, save, deletion);
    const std::string revisionKey = StoreKeys::key(StoreKeys::revision, merge.id);

    struct Case {
        const char* name;
        double createdAtShift;
        bool payloadStored;
        std::string checksum;
        std::vector<std::string> expectedKeys;  // besides the recovery list
        bool refused;
    };
    const Case cases[] = {
        {"equal, payload stored", 0, true, merge.checksum, {}, false},
        {"0.001 s apart counts as equal", 0.001, true, merge.checksum, {}, false},
        {"equal, payload missing", 0, false, merge.checksum, {revisionKey}, false},
        {"another checksum", 0, true, std::string(64, 'b'), {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreTransaction transaction(store.database);
        // The previous case left the merge in both working copies, so they are reset here. The
        // transactions are never saved, which keeps the store itself the same for each case.
        ancestry = store.index.ancestry;
        payloads = store.index.payloads;
        AncestryRecord known = AncestryRecord::of(merge);
        known.createdAt = known.createdAt.advanced(c.createdAtShift);
        known.checksum = c.checksum;
        ancestry[merge.id] = known;
        if (c.payloadStored) payloads.insert(merge.id);
        if (c.refused) {
            // A known record with the same identifier but another checksum is contradictory, so
            // the resolver throws instead of replacing either side.
            EXPECT_THROW(resolveDeletionConflict(kProfile, {rev(1), rev(2)}, {}, ancestry, payloads, store.index,
                                                 transaction),
                         CloudSyncError);
            continue;
        }
        ASSERT_TRUE(resolveDeletionConflict(kProfile, {rev(1), rev(2)}, {}, ancestry, payloads, store.index, transaction));
        std::vector<std::string> keys;
        for (const auto& [key, value] : transaction.finalValues()) {
            if (!key.starts_with(StoreKeys::recovery)) keys.push_back(key);
        }
        // For a merge already known, the missing payload is the only thing restored. No pending
        // marker is written again, as the single expected key of the third case shows.
        EXPECT_EQ(keys, c.expectedKeys);
        // The known record stays as it was, including a createdAt shifted by 0.001 s; the freshly
        // derived time does not overwrite it.
        EXPECT_EQ(ancestry.at(merge.id), known);
    }
}

TEST_F(DeletionConflictsTest, withoutADeletionOrAReadableRevisionNothingIsResolved) {
    storeConflict({revisionOf(rev(1), {rev(0)}, playedState(400), 400), revisionOf(rev(2), {rev(0)}, playedState(410), 410)});
    StoreTransaction transaction(store.database);
    EXPECT_FALSE(resolve(transaction));
    EXPECT_TRUE(transaction.finalValues().empty());

    // A deletion among revisions one of which is neither fetched nor stored: left for a grown-up.
    ancestry = store.index.ancestry;
    payloads = store.index.payloads;
    const auto deletion = revisionOf(rev(3), {rev(0)}, deletedState(300), 300);
    // Here rev(3) is fetched, rev(1) is stored and rev(9) is neither. The first two could be
    // merged alone, yet the resolver returns no head and writes no row at all, so a conflict is
    // never half resolved.
    const FetchedStates fetched{{rev(3), FetchedRevision{deletion, deletedState(300)}}};
    EXPECT_FALSE(resolveDeletionConflict(kProfile, {rev(3), rev(1), rev(9)}, fetched, ancestry, payloads, store.index,
                                         transaction));
    EXPECT_TRUE(transaction.finalValues().empty());
}

TEST_F(DeletionConflictsTest, aDamagedCompetingStateEndsTheResolution) {
    auto broken = revisionOf(rev(1), {rev(0)}, playedState(400), 400);
    broken.payload = {'{', '}'};
    // The checksum is recomputed to match the damaged bytes, so the error has to come from `{}`
    // not being a valid state rather than from a checksum mismatch.
    broken.checksum = sha256Hex(broken.payload);
    storeConflict({broken, revisionOf(rev(2), {rev(0)}, deletedState(300), 300)});
    StoreTransaction transaction(store.database);
    EXPECT_ANY_THROW(resolve(transaction));
}

TEST_F(DeletionConflictsTest, conflictRevisionsReadsTheListedRevisionsInOrder) {
    // A profile without a head yields an empty list, not an error.
    StoreTransaction empty(store.database);
    EXPECT_TRUE(conflictRevisions(kProfile, store.index, empty).empty());

    // The larger identifier is listed first, so the order checks below would fail if the revisions
    // came back sorted by identifier.
    const auto a = revisionOf(rev(2), {rev(0)}, playedState(300), 300);
    const auto b = revisionOf(rev(1), {rev(0)}, playedState(400), 400);
    storeConflict({a, b});
    StoreTransaction transaction(store.database);
    const auto revisions = conflictRevisions(kProfile, store.index, transaction);
    ASSERT_EQ(revisions.size(), 2u);
    EXPECT_EQ(revisions[0], a);
    EXPECT_EQ(revisions[1], b);

    // A listed revision whose payload is gone.
    store.commit([&](StoreTransaction& t) { t.remove(StoreKeys::key(StoreKeys::revision, rev(1))); });
    // A new transaction is needed because one keeps the rows it has already read; the earlier one
    // would still return rev(1). The head goes on listing rev(1), which makes its missing row an
    // error rather than a shorter result.
    StoreTransaction again(store.database);
    try {
        (void)conflictRevisions(kProfile, store.index, again);
        ADD_FAILURE() << "no error";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.kind, StorageError::Kind::recoveryRequired);
    }
}

TEST_F(DeletionConflictsTest, pruningKeepsEveryPayloadSomethingStillNames) {
    // rev(1) … rev(6) on a chain from the root; each a candidate.
    store.commit([&](StoreTransaction& t) {
        EntrySetHarness::putRevision(t, root);
        // The last argument is true for rev(2) alone, which gives it a pending marker in the
        // index.
        for (int n = 1; n <= 6; ++n) EntrySetHarness::putRevision(t, revisionOf(rev(n), {rev(n - 1)}, playedState(n), n), n == 2);
        t.write(StoreKeys::key(StoreKeys::recovery, rev(6)), jsonBytes(std::vector<Uuid>{rev(5)}));
    });
    StoreTransaction transaction(store.database);
    // Written in this transaction: a pending marker for rev(3), a list naming rev(4), and an
    // unreadable list that names nothing.
    transaction.write(StoreKeys::key(StoreKeys::pending, rev(3)), {1});
    // This list protects two payloads: rev(4), which it names, and rev(0), whose id is its key.
    transaction.write(StoreKeys::key(StoreKeys::recovery, rev(0)), jsonBytes(std::vector<Uuid>{rev(4)}));
    transaction.write(StoreKeys::key(StoreKeys::recovery, uuid(0x999)), jsonBytes(std::string("not a list")));

    std::map<Uuid, bool> complete;
    for (const auto& [id, record] : store.index.ancestry) complete[id] = true;
    complete[rev(1)] = false;
    const std::map<Uuid, StoredHead> heads{{kProfile, StoredHead{rev(6), {}, std::nullopt}}};
    std::vector<Uuid> candidates{root.id};
    for (int n = 1; n <= 6; ++n) candidates.push_back(rev(n));
    candidates.push_back(uuid(0x777));  // no payload
    pruneSupersededPayloads(candidates, heads, {}, store.index.payloads, complete, store.index, transaction);

    std::vector<Uuid> pruned;
    for (const auto& [key, value] : transaction.finalValues()) {
        // An entry without a value is a removal. The marker and lists written above are in the
        // same map but carry values, so they are skipped.
        if (!value) pruned.push_back(*StoreKeys::idAfter(key, StoreKeys::revision));
    }
    // rev(0) is named by a list key written here, rev(1) is incomplete, rev(2) pending in
    // the index, rev(3) pending here, rev(4) listed here, rev(5) listed in the index, rev(6)
    // the head: nothing is superseded.
    EXPECT_TRUE(pruned.empty());

    // Without the list written here and with rev(1) complete, rev(1) and rev(4) go; their
    // ancestry stays.
    StoreTransaction second(store.database);
    complete[rev(1)] = true;
    pruneSupersededPayloads(candidates, heads, {}, store.index.payloads, complete, store.index, second);
    pruned.clear();
    for (const auto& [key, value] : second.finalValues()) {
        if (!value) pruned.push_back(*StoreKeys::idAfter(key, StoreKeys::revision));
    }
    // The first transaction was never saved, so its writes do not count here: rev(0) and rev(4)
    // lose the list that held them, rev(3) loses its pending marker, and rev(1) is now complete.
    // What the index and heads hold still protects the rest: rev(2) is pending, rev(5) is listed
    // and rev(6) is the head.
    EXPECT_EQ(pruned, (std::vector<Uuid>{rev(0), rev(1), rev(3), rev(4)}));
}

}  // namespace
}  // namespace RacerStorage
