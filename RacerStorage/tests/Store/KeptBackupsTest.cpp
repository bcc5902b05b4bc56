// Kept backups and restores on a real store: which set-aside saves are listed and when
// they were kept, a restore that swaps a kept save with the head, every way a grown-up's
// view may be stale, and a damaged kept save that hides none of the others.
#include <gtest/gtest.h>

#include <cmath>

#include "RacerStorage/Store/RevisionEntry.h"
#include "SaveKeepingSupport.h"

namespace RacerStorage {
namespace {

using ProfileTests::uuid;
using RavuzUzov::Uuid;
using namespace StoreTests;

// The command carries a full set of settings, the test defaults with another name, so it also sets
// every other setting back to its default.
ProfileCommand rename(const std::string& name) {
    ProfileSettings settings = ProfileTests::settings();
    settings.name = name;
    return ProfileCommand(ProfileCommand::UpdateSettings{settings});
}

// Keeps the order of the backups, so a comparison of ids checks the sorting too.
std::vector<Uuid> idsOf(const std::vector<KeptBackup>& backups) {
    std::vector<Uuid> ids;
    for (const auto& backup : backups) ids.push_back(backup.revision.id);
    return ids;
}

// Gives each test one racer with a known chain, saves beside that chain, and recovery lists
// written straight into the rows with dates of the test's choosing.
struct KeptBackupsTest : SaveKeepingTest {
    const Uuid racer = uuid(1);

    // The racer renamed once per name, each change its own revision on the head's
    // first-parent chain; returns the revisions, oldest first.
    std::vector<Uuid> history(const std::vector<std::string>& names) {
        store->createProfile(racer, ProfileTests::settings(), 42);
        // Without this the head would still carry a lineage, and a later restore would have to
        // write a lineage record as well.
        store->assignLineages();
        // The chain starts with the revision of the creation, so it is one longer than `names`:
        // for {"Bo"}, `chain[0]` is the creation and `chain[1]` the head.
        std::vector<Uuid> chain{head(racer).revisionID};
        int command = 0xC0;
        for (const auto& name : names) {
            // The clock moves on a minute before each command, so the revisions have different
            // dates.
            harness.clock.set(harness.clock.now().advanced(60));
            store->perform(racer, uuid(++command), rename(name));
            store->assignLineages();
            chain.push_back(head(racer).revisionID);
        }
        return chain;
    }

    // A save of the racer off the head's chain: the current state renamed, child of `parent`.
    Uuid sideSave(const Uuid& parent, const std::string& name, const Uuid& id) {
        // The state comes from the head whatever `parent` is, so the save differs from the current
        // one in its name alone.
        ProfileState state = store->liveState(racer);
        state.settings.name = name;
        const ProfileRevision revision = store->makeRevision(state, {parent}, id);
        auto transaction = store->transaction();
        // Storing the revision doesn't list it as a backup. That takes a recovery list which names
        // it, as `setAside` writes one.
        store->insertRevision(revision, false, transaction);
        store->commit(transaction);
        return id;
    }

    // A revision of `profile` at `time` that set the given saves aside.
    void setAside(const Uuid& by, const Uuid& profile, double time, const std::vector<Uuid>& saves) {
        // The ancestry record says whose list it is and when the saves were set aside; `time`
        // comes back as `keptAt`. No revision is stored for `by`, and the listing works without
        // it.
        const AncestryRecord record{profile, {}, "device-1", Timestamp{time}, 4, std::string(64, 'a')};
        writeRows({{keyOf(StoreKeys::ancestry, by), textBytes(StorageCodec::encodeValue(record))},
                   {keyOf(StoreKeys::recovery, by), textBytes(StorageCodec::encodeValue(saves))}});
    }
};

// Builds four overlapping recovery lists and checks which saves remain, their order and the date
// each one gets.
TEST_F(KeptBackupsTest, ListsTheSavesSetAsideOffTheHeadsChainNewestFirst) {
    EXPECT_TRUE(store->keptBackups(racer).empty());  // no head
    const auto chain = history({"Bo", "Cy"});
    EXPECT_TRUE(store->keptBackups(racer).empty());  // no recovery lists

    // All three are children of the creation revision, so none is on the head's first-parent
    // chain.
    const Uuid a = sideSave(chain[0], "Ann", uuid(0xA1));
    const Uuid b = sideSave(chain[0], "Ben", uuid(0xB1));
    const Uuid c = sideSave(chain[0], "Cat", uuid(0xC1));
    // Deleted racer: its head holds a deleted state.
    const Uuid other = uuid(2);
    store->createProfile(other, ProfileTests::settings(), 42);
    store->assignLineages();
    store->perform(other, uuid(0xD1), ProfileCommand(ProfileCommand::DeleteProfile{}));
    const Uuid deleted = head(other).revisionID;

    setAside(uuid(0x101), racer, 800'000'100, {a, b, chain[0], uuid(0x404), deleted});  // the chain, no payload, deleted
    setAside(uuid(0x102), racer, 800'000'300, {a});          // a is kept twice: the later time counts
    setAside(uuid(0x103), racer, 800'000'100, {c});          // c ties with b: the larger id first
    setAside(uuid(0x104), other, 800'000'900, {b});          // another racer's list names nothing of this one
    const auto backups = store->keptBackups(racer);
    // a comes first with its later date, 800'000'300. c and b share 800'000'100, so 0xC1 stands
    // before 0xB1. If the other racer's list counted, b would lead with 800'000'900.
    EXPECT_EQ(idsOf(backups), (std::vector<Uuid>{a, c, b}));
    EXPECT_EQ(backups[0].keptAt, Timestamp{800'000'300});
    EXPECT_EQ(backups[1].keptAt, Timestamp{800'000'100});
    EXPECT_EQ(backups[2].keptAt, Timestamp{800'000'100});
    EXPECT_EQ(backups[0].state.settings.name, "Ann");
    EXPECT_EQ(backups[0].revision, *store->readRevision(a));
}

// Restores a kept save and then undoes it by restoring the former head. Each restore adds a
// revision on top, so neither save is lost and the two change places in the list.
TEST_F(KeptBackupsTest, ARestoreSwapsTheKeptSaveWithTheHeadAndBack) {
    const auto chain = history({"Bo"});
    const Uuid side = sideSave(chain[0], "Ann", uuid(0xA1));
    setAside(uuid(0x101), racer, 800'000'100, {side});
    const Uuid oldHead = head(racer).revisionID;
    // The fraction of 1.7 milliseconds is there to show how the restore cuts its date, which is
    // checked below.
    harness.clock.set(Timestamp::fromUnixSeconds(1'900'000'000.0017));
    const Entries before = store->allEntries();

    const ProfileRevision restored = store->restoreBackup(racer, side, oldHead);
    // The kept save is the first parent. That puts it on the head's chain, and so off the list of
    // backups, while the old head leaves the chain.
    EXPECT_EQ(restored.parentIDs, (std::vector<Uuid>{side, oldHead}));
    const auto backup = store->readRevision(side);
    // The restored revision repeats the content of the kept save byte for byte, with its checksum
    // and schema version; its device and date are those of the restore.
    EXPECT_EQ(restored.payload, backup->payload);
    EXPECT_EQ(restored.checksum, backup->checksum);
    EXPECT_EQ(restored.schemaVersion, backup->schemaVersion);
    EXPECT_EQ(restored.deviceID, "device-1");
    // In units of a tenth of a millisecond, .0017 seconds would end in 17. The expected value ends
    // in 10, so the date is cut down to whole milliseconds; rounding would give 20.
    EXPECT_EQ(std::llround(restored.createdAt.unixSeconds() * 1e4), 19'000'000'000'010);
    // The creation, the rename and the restore. Rows written by the helpers aren't counted.
    EXPECT_EQ(localChanges, 3);
    // Five rows and no ledger shard: a restore isn't recorded as a command. The rows of both older
    // saves stay as they were.
    EXPECT_EQ(changedKeys(before, store->allEntries()),
              (std::set<std::string>{keyOf(StoreKeys::revision, restored.id), keyOf(StoreKeys::ancestry, restored.id),
                                     keyOf(StoreKeys::pending, restored.id), keyOf(StoreKeys::head, racer),
                                     keyOf(StoreKeys::recovery, restored.id)}));
    EXPECT_EQ(head(racer), (StoredHead{restored.id, {}, std::nullopt}));
    EXPECT_EQ(store->index().recovery.at(restored.id), std::vector<Uuid>{oldHead});
    EXPECT_EQ(store->liveState(racer).settings.name, "Ann");
    // The old head is kept now, at the restore's time; the restored save is on the chain.
    const auto kept = store->keptBackups(racer);
    ASSERT_EQ(idsOf(kept), std::vector<Uuid>{oldHead});
    EXPECT_EQ(kept[0].keptAt, restored.createdAt);

    // The second restore has to name the first restore's revision as the expected head.
    const ProfileRevision back = store->restoreBackup(racer, oldHead, restored.id);
    EXPECT_EQ(back.parentIDs, (std::vector<Uuid>{oldHead, restored.id}));
    EXPECT_EQ(store->liveState(racer).settings.name, "Bo");
    // `side` is off the chain again and returns with its old date from the list of 0x101. The
    // undone restore was set aside later, so it stands first.
    EXPECT_EQ(idsOf(store->keptBackups(racer)), (std::vector<Uuid>{restored.id, side}));
}

// A restore replaces the head with one that has no lineage, so a lineage that only the old head
// carried must first be stored as a record.
TEST_F(KeptBackupsTest, AHandedOverLineageIsWrittenOutByTheRestore) {
    const auto chain = history({"Bo"});
    const Uuid side = sideSave(chain[0], "Ann", uuid(0xA1));
    setAside(uuid(0x101), racer, 800'000'100, {side});
    store->perform(racer, uuid(0xE1), rename("Dee"));  // the head carries a lineage again
    // Copied before the restore, since the new head no longer holds it.
    const auto lineage = *head(racer).lineage;
    const Uuid oldHead = head(racer).revisionID;
    store->restoreBackup(racer, side, oldHead);
    EXPECT_EQ(store->index().lineages.at(lineage), (LineageRecord{racer, oldHead}));
}

// Every way the view can be out of date ends in the same `staleRevision`. The last two cases
// change the rows first, and those changes stay.
TEST_F(KeptBackupsTest, AStaleViewIsRefusedAndWritesNothing) {
    const auto chain = history({"Bo"});
    const Uuid side = sideSave(chain[0], "Ann", uuid(0xA1));
    // A stored save of the racer that no recovery list names; being stored isn't enough to be
    // restored.
    const Uuid unlisted = sideSave(chain[0], "Eve", uuid(0xE1));
    setAside(uuid(0x101), racer, 800'000'100, {side});
    const Uuid current = head(racer).revisionID;
    const std::vector<std::tuple<const char*, std::function<void()>, std::function<void()>>> cases = {
        {"no head", [] {}, [&] { store->restoreBackup(uuid(9), side, current); }},
        {"another head expected", [] {}, [&] { store->restoreBackup(racer, side, chain[0]); }},
        {"the head itself", [] {}, [&] { store->restoreBackup(racer, current, current); }},
        {"not listed", [] {}, [&] { store->restoreBackup(racer, unlisted, current); }},
        {"unknown", [] {}, [&] { store->restoreBackup(racer, uuid(0x404), current); }},
        {"stale server head",
         [&] { writeRows({{keyOf(StoreKeys::server, racer), textBytes(StorageCodec::encodeValue(CloudHead{racer, uuid(0x55), {}}))}}); },
         [&] { store->restoreBackup(racer, side, current); }},
        {"competing saves",
         [&] {
             // The server row of the case before is removed, so the competing saves are the sole
             // reason left for the refusal. The head still names `current`.
             writeRows({{keyOf(StoreKeys::server, racer), std::nullopt},
                        {keyOf(StoreKeys::head, racer),
                         textBytes(StorageCodec::encodeValue(StoredHead{current, {current, unlisted}, std::nullopt}))}});
         },
         [&] { store->restoreBackup(racer, side, current); }},
    };
    for (const auto& [label, prepare, restore] : cases) {
        prepare();
        const Entries before = store->allEntries();
        EXPECT_EQ(storageErrorOf(restore), StorageError::staleRevision()) << label;
        EXPECT_EQ(store->allEntries(), before) << label;
    }
    // The creation and the rename of `history`; none of the refused restores is counted.
    EXPECT_EQ(localChanges, 2);
}

// Sets one good save beside two bad ones, the first unreadable as a row and the second readable
// but with a state that breaks its rules.
TEST_F(KeptBackupsTest, ADamagedKeptSaveIsLeftOutAndTheOthersRestore) {
    const auto chain = history({"Bo"});
    const Uuid good = sideSave(chain[0], "Ann", uuid(0xA1));
    const Uuid damaged = sideSave(chain[0], "Ben", uuid(0xB1));
    const Uuid invalid = uuid(0xC1);
    setAside(uuid(0x101), racer, 800'000'100, {good, damaged, invalid});
    // A row that no longer decodes, and a revision whose state breaks its own rules.
    writeRows({{keyOf(StoreKeys::revision, damaged), bytes("not a revision")}});
    ProfileState broken = store->liveState(racer);
    // A negative balance still encodes and decodes, so the fault shows only when the state itself
    // is checked.
    broken.economy.availablePointsUnits = -5;
    ProfileRevision brokenRevision;
    brokenRevision.id = invalid;
    brokenRevision.parentIDs = {chain[0]};
    brokenRevision.profileID = racer;
    brokenRevision.deviceID = "device-1";
    brokenRevision.createdAt = Timestamp{800'000'050};
    brokenRevision.schemaVersion = 4;
    const std::string text = StorageCodec::encodeValue(broken);
    brokenRevision.payload = Bytes(text.begin(), text.end());
    // The checksum is taken from the broken payload and matches it, so the revision can't be left
    // out for a wrong digest.
    brokenRevision.checksum = sha256Hex(brokenRevision.payload);
    {
        auto transaction = store->transaction();
        store->insertRevision(brokenRevision, false, transaction);
        store->commit(transaction);
    }

    EXPECT_EQ(idsOf(store->keptBackups(racer)), std::vector<Uuid>{good});
    EXPECT_TRUE(harness.logged("warning", "A kept backup could not be read and is left out; its save stays stored."));
    store->restoreBackup(racer, good, head(racer).revisionID);
    EXPECT_EQ(store->liveState(racer).settings.name, "Ann");
    // Neither the listing nor the restore of another save repairs or removes the damaged row.
    EXPECT_EQ(store->allEntries().at(keyOf(StoreKeys::revision, damaged)), bytes("not a revision"));
}

TEST_F(KeptBackupsTest, RefusalsAndFailedCommits) {
    const auto chain = history({"Bo"});
    const Uuid side = sideSave(chain[0], "Ann", uuid(0xA1));
    setAside(uuid(0x101), racer, 800'000'100, {side});
    // The head is read inside the call, so each run of the lambda asks for the head of that
    // moment.
    expectFailedCommitChangesNothing("restoreBackup", [&] { store->restoreBackup(racer, side, head(racer).revisionID); });
    store->blockCloudScope();
    // With the scope blocked, listing is an error and not an empty list, which would look as if no
    // backups existed.
    EXPECT_EQ(storageErrorOf([&] { (void)store->keptBackups(racer); }), StorageError::accountChanged());
    EXPECT_EQ(storageErrorOf([&] { store->restoreBackup(racer, side, head(racer).revisionID); }),
              StorageError::accountChanged());
}

}  // namespace
}  // namespace RacerStorage
