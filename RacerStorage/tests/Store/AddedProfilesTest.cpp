// Racers added whole from a profile state: a fresh history of one pending root revision, a
// new lineage shared by the head and every ledger entry, copies under new ids whose receipts
// take new command ids, and the payload limit.
#include <gtest/gtest.h>

#include "ProfilePadding.h"
#include "RacerStorage/Store/AddedProfiles.h"
#include "RacerStorage/Store/LedgerCodec.h"
#include "SaveKeepingSupport.h"

namespace RacerStorage {
namespace {

using ProfileTests::uuid;
using RavuzUzov::Uuid;
using namespace StoreTests;
using C = ProfileCommand;

// A racer from elsewhere with `receipts` receipts, the given command ids.
ProfileState arriving(int id, const std::vector<Uuid>& commands, std::int64_t schema = 4) {
    // A schema other than the default 4 makes the racer look like one saved in an older form. The
    // version is set before the receipts are added.
    ProfileState state = ProfileTests::freshState(id);
    state.schemaVersion = schema;
    // Each receipt is stamped one second after the one before, so the order of `commands` is also
    // their order of age. The folding test relies on this to know which receipts are the oldest.
    double time = 800'000'000;
    for (const auto& command : commands) {
        ProfileTests::addReceipt(state, command, C::SetSavingsGoal{"speed"}, "setSavingsGoal", 0, 0, Timestamp{time});
        time += 1;
    }
    return state;
}

// The ids run on from `first`: commandIDs(2) gives 0x1000 and 0x1001. Two calls with the same
// `first` give the same ids, which is how tests make racers collide.
std::vector<Uuid> commandIDs(int count, int first = 0x1000) {
    std::vector<Uuid> ids;
    for (int i = 0; i < count; ++i) ids.push_back(uuid(first + i));
    return ids;
}

struct AddedProfilesTest : SaveKeepingTest {
    // `at` throws when the key is absent, so a ledger row that was never written fails the test
    // instead of reading as an empty one.
    std::vector<LedgerEntry> ledgerRow(const Entries& entries, const std::string& key) {
        return LedgerCodec::decode(entries.at(key));
    }
};

TEST_F(AddedProfilesTest, AStateStartsAFreshHistoryUnderItsOwnID) {
    // Two command ids share their first three characters: one ledger row holds both.
    const ProfileState file = arriving(7, {uuid(0x1001), uuid(0x1002), *Uuid::parse("ABC00000-0000-4000-8000-000000000001")});
    // The snapshot is taken just before the add, so comparing it with a later one shows exactly
    // what that commit wrote.
    const Entries before = store->allEntries();
    const ProfileState stored = store->addProfile(file);
    EXPECT_EQ(stored.id, file.id);
    // The file's id and command ids were all free, so the state is stored as it came, with nothing
    // renamed.
    EXPECT_EQ(stored, file);
    EXPECT_EQ(localChanges, 1);
    const StoredHead& added = head(file.id);
    ASSERT_TRUE(added.lineage);
    EXPECT_TRUE(added.conflicts.empty());
    const Uuid root = added.revisionID;
    const Entries after = store->allEntries();
    const std::string sharedShard = StoreKeys::ledgerShard(uuid(0x1001));
    const std::string otherShard = StoreKeys::ledgerShard(*Uuid::parse("ABC00000-0000-4000-8000-000000000001"));
    // The whole set is compared, so a stray extra write fails as surely as a missing one. Three
    // receipts touch two shards, which with the revision, ancestry, pending and head entries makes
    // six keys.
    EXPECT_EQ(changedKeys(before, after),
              (std::set<std::string>{keyOf(StoreKeys::revision, root), keyOf(StoreKeys::ancestry, root),
                                     keyOf(StoreKeys::pending, root), keyOf(StoreKeys::head, file.id), sharedShard,
                                     otherShard}));
    const auto shared = ledgerRow(after, sharedShard);
    ASSERT_EQ(shared.size(), 2u);
    for (const auto& entry : shared) {
        EXPECT_EQ(entry.profileID, file.id);
        // Every ledger entry must carry the lineage of the head written in the same commit, which
        // ties the receipts to this history of the racer.
        EXPECT_EQ(entry.lineage, added.lineage);
        EXPECT_FALSE(entry.witness);
        EXPECT_EQ(entry.receipt, file.transactions.at(entry.receipt.commandID));
    }
    const auto revision = store->readRevision(root);
    // No parents makes this revision a root: the added racer does not continue any history already
    // in the store.
    EXPECT_TRUE(revision->parentIDs.empty());
    EXPECT_EQ(revision->deviceID, "device-1");
    EXPECT_TRUE(store->index().pending.contains(root));
    // The new state is already in the cache after the commit, and the cached, live and returned
    // states must all agree.
    ASSERT_TRUE(store->cachedState(file.id));
    EXPECT_EQ(store->cachedState(file.id)->second, stored);
    EXPECT_EQ(store->liveState(file.id), stored);

    // The same file again: its id is taken, so it becomes a copy with new command ids.
    EXPECT_EQ(storageErrorOf([&] { store->addProfile(file, file.id); }), StorageError::duplicateID());
    const ProfileState copy = store->addProfile(file);
    EXPECT_NE(copy.id, file.id);
    EXPECT_EQ(copy.settings, file.settings);
    for (const auto& [command, receipt] : file.transactions) {
        // The new command id is derived from the copy's id and the old command id, so the test can
        // work it out again. The old id must be gone, since the first racer's ledger entry already
        // uses it.
        EXPECT_TRUE(copy.transactions.contains(importRecordID(copy.id, command)));
        EXPECT_FALSE(copy.transactions.contains(command));
    }
    // One for the first add and one for the copy; the refused call between them adds nothing.
    EXPECT_EQ(localChanges, 2);
}

TEST_F(AddedProfilesTest, CopiesTakeNewIdsAndNoReceiptsWriteNoLedger) {
    const ProfileState file = arriving(7, commandIDs(2));
    // A copy takes a new id even though this test has not stored racer 7 itself.
    const ProfileState first = store->addProfileCopy(file);
    const ProfileState second = store->addProfileCopy(file);
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(first.id, file.id);
    // The two copies have different ids, and command ids are derived from those, so the same file
    // can be copied repeatedly without its receipts colliding.
    for (const auto& [command, receipt] : first.transactions) EXPECT_FALSE(second.transactions.contains(command));

    // Taken after the two copies, whose receipts did write ledger rows, so that only the add of
    // the bare racer is measured.
    const Entries before = store->allEntries();
    const ProfileState bare = store->addProfile(arriving(8, {}), uuid(0x88));
    EXPECT_EQ(bare.id, uuid(0x88));
    for (const auto& key : changedKeys(before, store->allEntries())) EXPECT_FALSE(key.starts_with(StoreKeys::ledger)) << key;
}

TEST_F(AddedProfilesTest, AKnownCommandIDMakesACopy) {
    // Stores the commands 0x1000 and 0x1001. The second is the one racer 8 brings along, although
    // its profile id is free.
    store->addProfile(arriving(7, commandIDs(2)));
    // Another racer carrying one of those command ids: under its own id it is refused.
    const ProfileState clash = arriving(8, {uuid(0x1001)});
    const Entries before = store->allEntries();
    EXPECT_EQ(storageErrorOf([&] { store->addProfile(clash, clash.id); }), StorageError::duplicateID());
    // The refusal comes before anything is written: the entries are identical to those before the
    // call.
    EXPECT_EQ(store->allEntries(), before);
    const ProfileState copy = store->addProfile(clash);
    EXPECT_NE(copy.id, clash.id);
    EXPECT_TRUE(copy.transactions.contains(importRecordID(copy.id, uuid(0x1001))));
}

TEST_F(AddedProfilesTest, AnOlderSchemaComesInUpgradedWithItsFoldedReceiptsInTheLedger) {
    // Seventy receipts are six more than the 64 the upgraded state keeps, so 0x1000 to 0x1005, the
    // oldest, are folded out of it.
    const ProfileState old = arriving(7, commandIDs(70), 3);
    const ProfileState stored = store->addProfile(old, uuid(0x77));
    EXPECT_EQ(stored.schemaVersion, 4);
    EXPECT_EQ(stored.id, uuid(0x77));
    EXPECT_EQ(stored.transactions.size(), 64u);
    const Entries entries = store->allEntries();
    // The six oldest were folded out; they are in the ledger with the same fields.
    for (int i = 0; i < 70; ++i) {
        // The command ids are looked up unchanged: giving an explicit profile id renames the racer
        // but not its receipts, unlike a copy.
        const Uuid command = uuid(0x1000 + i);
        bool found = false;
        for (const auto& entry : ledgerRow(entries, StoreKeys::ledgerShard(command))) {
            // A shard row can hold entries of several commands, so the others are passed over.
            if (entry.receipt.commandID != command) continue;
            found = true;
            // The entries name the id the racer was stored under, 0x77, and not the 7 it had in
            // the file.
            EXPECT_EQ(entry.profileID, uuid(0x77));
            EXPECT_EQ(entry.lineage, head(uuid(0x77)).lineage);
            EXPECT_FALSE(entry.witness);
        }
        EXPECT_TRUE(found) << i;
    }
    // A copy re-keys the folded receipts too.
    const ProfileState copy = store->addProfileCopy(old);
    const Entries copied = store->allEntries();
    // 0x1000 is the oldest command and so one of the folded ones. It is missing from the copy's
    // transactions, and the ledger is the place to look for its new id.
    const Uuid folded = importRecordID(copy.id, uuid(0x1000));
    bool found = false;
    for (const auto& entry : ledgerRow(copied, StoreKeys::ledgerShard(folded))) found |= entry.receipt.commandID == folded;
    EXPECT_TRUE(found);
}

// The shards a commit wrote are kept as it saved them, so the next transaction reads them
// checked already; a failed commit keeps nothing (`expectFailedCommitChangesNothing`).
TEST_F(AddedProfilesTest, TheLedgerShardsACommitWroteAreKeptAsSaved) {
    const ProfileState file = arriving(7, commandIDs(3));
    const Entries before = store->allEntries();
    store->addProfileCopy(file);
    const Entries after = store->allEntries();
    // Counts the ledger rows the loop looked at, since a commit that wrote none would otherwise
    // pass without checking anything.
    int written = 0;
    for (const auto& key : changedKeys(before, after)) {
        if (!key.starts_with(StoreKeys::ledger)) continue;
        ++written;
        // The lookup takes the stored bytes as well as the key, and what was kept must equal a
        // fresh decoding of those bytes.
        const ReadShard* kept = store->ledgerShards().find(key, after.at(key));
        ASSERT_TRUE(kept) << key;
        EXPECT_EQ(kept->records, LedgerCodec::records(after.at(key))) << key;
        EXPECT_TRUE(kept->inEncodedOrder) << key;
    }
    EXPECT_GT(written, 0);
}

TEST_F(AddedProfilesTest, ThePayloadLimitHoldsToTheByte) {
    const ProfileState fresh = arriving(7, {});
    // One byte over the limit is refused and leaves no head behind; the next add, at exactly the
    // limit, goes through.
    EXPECT_EQ(storageErrorOf([&] { store->addProfile(paddedTo(fresh, RacerStore::payloadLimit + 1), uuid(0x71)); }),
              StorageError::payloadLimit());
    EXPECT_FALSE(store->index().heads.contains(uuid(0x71)));
    store->addProfile(paddedTo(fresh, RacerStore::payloadLimit), uuid(0x72));
    // Reading the stored size back proves the padding really met the limit, even though the racer
    // was stored under 0x72 instead of its own id.
    EXPECT_EQ(store->readRevision(head(uuid(0x72)).revisionID)->payload.size(), RacerStore::payloadLimit);
}

TEST_F(AddedProfilesTest, RefusalsAndFailedCommits) {
    ProfileState deleted = arriving(7, {});
    deleted.deletedAt = Timestamp{800'000'100};
    // The three ways in are without an id, with a free id and as a copy. None of them may bring a
    // deleted racer back.
    for (const auto& add : std::vector<std::function<void()>>{[&] { store->addProfile(deleted); },
                                                              [&] { store->addProfile(deleted, uuid(9)); },
                                                              [&] { store->addProfileCopy(deleted); }}) {
        EXPECT_EQ(storageErrorOf(add), StorageError::deletedProfile());
    }
    const ProfileState file = arriving(7, commandIDs(1));
    expectFailedCommitChangesNothing("addProfile", [&] { store->addProfile(file); });
    expectFailedCommitChangesNothing("addProfileCopy", [&] { store->addProfileCopy(file); });
    // Blocking must come after the checks above, because from here on both ways of adding fail
    // with accountChanged.
    store->blockCloudScope();
    EXPECT_EQ(storageErrorOf([&] { store->addProfile(file); }), StorageError::accountChanged());
    EXPECT_EQ(storageErrorOf([&] { store->addProfileCopy(file); }), StorageError::accountChanged());
    // No add in this test succeeded, so neither the refusals nor the failed commits may have been
    // counted as local changes.
    EXPECT_EQ(localChanges, 0);
}

}  // namespace
}  // namespace RacerStorage
