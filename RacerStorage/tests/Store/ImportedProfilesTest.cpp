// A racer file's racer found among the local ones, its state stored over theirs as a root
// revision merged over the replaced save, and the live state of a racer with competing saves.
#include <gtest/gtest.h>

#include "ProfilePadding.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Store/AddedProfiles.h"
#include "RacerStorage/Store/LedgerCodec.h"
#include "SaveKeepingSupport.h"

namespace RacerStorage {
namespace {

using ProfileTests::uuid;
using RavuzUzov::Uuid;
using namespace StoreTests;
using C = ProfileCommand;

// The ids in `commands` become the state's receipts, and they are what `importTarget` and the
// duplicate checks compare. State and receipts share `updatedAt`, so a test that passes a later
// date also makes the racer the later change.
ProfileState racerWith(const Uuid& id, const std::vector<Uuid>& commands, double updatedAt = 800'000'000) {
    ProfileState state = ProfileState(id, ProfileTests::settings(), 42, ProfileTests::versions(), Timestamp{updatedAt});
    for (const auto& command : commands) {
        // Apart from the command id, the receipts of one racer are alike, so a test can tell them
        // apart by id alone.
        ProfileTests::addReceipt(state, command, C::SetSavingsGoal{"speed"}, "setSavingsGoal", 0, 0, Timestamp{updatedAt});
    }
    return state;
}

// These helpers put a racer into a state with competing saves. `sideSave` stores a revision and
// leaves the head where it is; `competing` then overwrites the head row so that it names such
// revisions.
struct ImportedProfilesTest : SaveKeepingTest {
    // A save of the racer beside its head: the state as given, child of the head.
    Uuid sideSave(const ProfileState& state, const Uuid& id) {
        // The parent is read from the racer's present head, so the racer must already be stored.
        // After a call of `competing` that head is the first save of its list.
        const ProfileRevision revision = store->makeRevision(state, {head(state.id).revisionID}, id);
        auto transaction = store->transaction();
        store->insertRevision(revision, false, transaction);
        store->commit(transaction);
        return id;
    }
    // The first save serves as the head's revision and the whole list as its conflicts, with no
    // lineage. `saves` must not be empty, because `front()` of an empty vector is undefined.
    void competing(const Uuid& profileID, std::vector<Uuid> saves) {
        writeRows({{keyOf(StoreKeys::head, profileID),
                    textBytes(StorageCodec::encodeValue(StoredHead{saves.front(), saves, std::nullopt}))}});
    }
};

// Walks through the order of the lookup: no match at first, then a match through derived import
// ids, then a match by the file's own id, which takes precedence.
TEST_F(ImportedProfilesTest, AFilesRacerIsFoundByItsIDOrByImportIDs) {
    const Uuid fileID = uuid(0xF1);
    const ProfileState file = racerWith(fileID, {uuid(0x101), uuid(0x102)});
    EXPECT_EQ(store->importTarget(file), std::nullopt);  // new here

    // First rule: the file's racer was merged into a local one before.
    const Uuid merged = uuid(0x20);
    // The store now holds the file's content under 0x20 and nothing under 0xF1, so the match below
    // can come only from the receipts. `importedCopy` gives them ids derived from the target
    // racer.
    store->addProfile(file.importedCopy(merged), merged);
    auto target = store->importTarget(file);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->first, merged);
    EXPECT_EQ(target->second, file.importedCopy(merged));

    // The file's own id live here wins, even so.
    store->addProfile(file);
    // Both 0xF1 and 0x20 match now, and the racer's own id decides before receipts are compared.
    EXPECT_EQ(store->importTarget(file), (std::pair{fileID, file}));
}

// Three local racers come to match one file, and deleting them one after another shows which is
// chosen next.
TEST_F(ImportedProfilesTest, TheSecondRuleTieBreaksAndDeletedRacers) {
    // A local racer merged into the file's racer on another computer.
    const Uuid local = uuid(0x30);
    // Here the derived ids are on the file's side: the local racer keeps the plain command 0x301,
    // and the file made from it below carries that command's import id for 0xF2.
    const ProfileState mine = store->addProfile(racerWith(local, {uuid(0x301)}), local);
    const Uuid fileID = uuid(0xF2);
    ProfileState file = mine.importedCopy(fileID);
    EXPECT_EQ(store->importTarget(file)->first, local);

    // Two matches: the later change wins; on equal dates the larger id.
    const Uuid later = uuid(0x40), larger = uuid(0x50);
    // The racer's one receipt has the id that the file's command 0xAAA would get when imported
    // into 0x40. Its date, 500 seconds after that of 0x30, makes it win over that earlier match.
    store->addProfile(racerWith(later, {importRecordID(later, uuid(0xAAA))}, 800'000'500), later);
    // The file needs a command 0xAAA for that match. The copied receipt has to agree in three
    // places: its key in `transactions`, its own `commandID` and its entry in `receiptOrder`.
    file.transactions.emplace(uuid(0xAAA), file.transactions.begin()->second);
    file.transactions.at(uuid(0xAAA)).commandID = uuid(0xAAA);
    file.history.receiptOrder.push_back(uuid(0xAAA));
    EXPECT_EQ(store->importTarget(file)->first, later);
    // 0x50 has the same date as 0x40, so the tie falls to the larger id.
    store->addProfile(racerWith(larger, {importRecordID(larger, uuid(0xAAA))}, 800'000'500), larger);
    EXPECT_EQ(store->importTarget(file)->first, larger);

    // A file whose racer is here only as a deleted racer is looked for elsewhere.
    store->perform(larger, uuid(0xDE1), C(C::DeleteProfile{}));
    // With 0x50 and 0x40 both deleted, 0x30 is the one live match left.
    store->perform(later, uuid(0xDE2), C(C::DeleteProfile{}));
    // The file's own id is now known to the store but is about to be deleted. It has no receipts,
    // so it can't match by import ids either.
    const ProfileState deletedHere = store->addProfile(racerWith(fileID, {}), fileID);
    store->perform(fileID, uuid(0xDE3), C(C::DeleteProfile{}));
    EXPECT_EQ(store->importTarget(file)->first, local);
    // A racer whose head holds a deleted state has no live state, though its rows are still
    // stored.
    EXPECT_FALSE(store->newestLiveState(fileID));
    (void)deletedHere;
}

// Builds competing saves with chosen dates. The later change wins, the list's order settles equal
// dates, and a deletion that is the latest change leaves no live state at all.
TEST_F(ImportedProfilesTest, TheLiveStateOfCompetingSavesIsTheLatestChange) {
    const Uuid racer = uuid(0x60);
    ProfileState base = store->addProfile(racerWith(racer, {}), racer);
    ProfileState one = base, two = base;
    one.settings.name = "One";
    two.settings.name = "Two";
    // Both saves get the same date, so only their place in the list can separate them.
    one.updatedAt = two.updatedAt = Timestamp{800'000'900};
    const Uuid first = sideSave(one, uuid(0x61));
    const Uuid second = sideSave(two, uuid(0x62));
    competing(racer, {first, second});
    EXPECT_EQ(store->newestLiveState(racer)->settings.name, "One");  // equal dates: the first
    EXPECT_EQ(store->competingStates(racer).size(), 2u);
    two.updatedAt = Timestamp{800'000'901};
    // The argument is evaluated before `competing` runs, so 0x63 becomes a child of 0x61, the head
    // at that moment. It is one second later than 0x61 and wins from second place.
    competing(racer, {first, sideSave(two, uuid(0x63))});
    EXPECT_EQ(store->newestLiveState(racer)->settings.name, "Two");
    ProfileState gone = two;
    gone.updatedAt = Timestamp{800'000'902};
    // The deletion at 800'000'902 is the latest of the two changes. The result is empty although
    // 0x61 is still live: an older live save doesn't stand in for a later deletion.
    gone.deletedAt = Timestamp{800'000'902};
    competing(racer, {first, sideSave(gone, uuid(0x64))});
    EXPECT_FALSE(store->newestLiveState(racer));
    EXPECT_FALSE(store->newestLiveState(uuid(0x404)));
    // On a closed store the lookup answers with nothing, as it does for the unknown racer above.
    store->close();
    EXPECT_FALSE(store->newestLiveState(racer));  // never throws
}

// One update writes two revisions: a root without parents that holds the file's state, and a merge
// whose parents are that root and the replaced head. The test follows them through the index, the
// stored rows, the cache and the kept backups.
TEST_F(ImportedProfilesTest, AnUpdateMergesTheFilesSaveOverTheReplacedOne) {
    const Uuid racer = uuid(0x70);
    store->addProfile(racerWith(racer, {uuid(0x701)}), racer);
    // Lineages are settled before the snapshot is taken, so their rows don't appear among the
    // changed keys below.
    store->assignLineages();
    // The command 0x701 is already recorded for this racer and 0x702 is new, which lets the key
    // check tell a known receipt from an added one.
    ProfileState file = racerWith(racer, {uuid(0x701), uuid(0x702)}, 800'000'300);
    file.settings.name = "Filed";
    // Read before the update, which moves the head. It is also the head the caller expects to
    // replace; any other value is refused as stale.
    const Uuid oldHead = head(racer).revisionID;
    const Entries before = store->allEntries();

    const ProfileState stored = store->replaceWithImported(racer, file, oldHead);
    EXPECT_EQ(stored, file);
    // One change for `addProfile` and one for the update. Assigning lineages isn't counted, and
    // the two revisions of the update count as a single change.
    EXPECT_EQ(localChanges, 2);
    const StoredHead& now = head(racer);
    EXPECT_EQ(now.conflicts, std::vector<Uuid>{});
    EXPECT_FALSE(now.lineage);
    const auto merge = store->readRevision(now.revisionID);
    ASSERT_EQ(merge->parentIDs.size(), 2u);
    // The imported root must be the first parent. The head's chain follows first parents, so the
    // old head falls off it and can be listed as a kept backup.
    const Uuid imported = merge->parentIDs[0];
    EXPECT_EQ(merge->parentIDs[1], oldHead);
    EXPECT_TRUE(store->readRevision(imported)->parentIDs.empty());
    // The merge takes the file's content whole; nothing of the replaced save is blended into it.
    EXPECT_EQ(store->readRevision(imported)->payload, merge->payload);
    EXPECT_EQ(store->index().recovery.at(merge->id), std::vector<Uuid>{oldHead});
    EXPECT_TRUE(store->index().pending.contains(imported));
    EXPECT_TRUE(store->index().pending.contains(merge->id));
    // Three rows for each of the two revisions, then the head, the recovery list and one ledger
    // shard. The shard is that of 0x702, because 0x701 was recorded before.
    std::set<std::string> expected;
    for (const auto& id : {imported, merge->id}) {
        for (const auto family : {StoreKeys::revision, StoreKeys::ancestry, StoreKeys::pending}) {
            expected.insert(keyOf(family, id));
        }
    }
    expected.insert(keyOf(StoreKeys::head, racer));
    expected.insert(keyOf(StoreKeys::recovery, merge->id));
    expected.insert(StoreKeys::ledgerShard(uuid(0x702)));
    EXPECT_EQ(changedKeys(before, store->allEntries()), expected);
    // The cached state has to move together with the rows, or later reads would still see the
    // replaced save.
    EXPECT_EQ(store->cachedState(racer)->second, stored);
    // The replaced save is a kept backup now.
    ASSERT_EQ(store->keptBackups(racer).size(), 1u);
    EXPECT_EQ(store->keptBackups(racer)[0].revision.id, oldHead);
}

// The store keeps ledger shards it decoded with their bytes: an update from a file reads the
// racer's receipts back from them, and every change of a shard's row is read afresh.
TEST_F(ImportedProfilesTest, AnUpdateReadsTheLedgerAsStoredNowWhateverItReadBefore) {
    const Uuid racer = uuid(0x70);
    // The file repeats the one command the racer already has, so each update must look that
    // receipt up in its shard.
    const ProfileState file = racerWith(racer, {uuid(0x701)});
    store->addProfile(file, racer);
    const std::string shard = StoreKeys::ledgerShard(uuid(0x701));
    const Bytes stored = store->allEntries().at(shard);
    // The head is read at every call because an accepted update moves it. With a remembered head
    // the next update would end as stale before it showed anything about the ledger.
    const auto update = [&] { store->replaceWithImported(racer, file, head(racer).revisionID); };
    update();  // the shard decoded and kept

    std::vector<LedgerEntry> foreign = LedgerCodec::decode(stored);
    ASSERT_EQ(foreign.size(), 1u);
    // The shard stays well formed and only the owner of the command changes, so the refusal is
    // `duplicateID` and not a decoding failure.
    foreign[0].profileID = uuid(0x71);
    const struct {
        const char* change;
        Bytes row;
        std::optional<StorageError> refusal;  // the store's; none when refused, a decoding failure
        bool accepted;
    } steps[] = {
        {"the same bytes", stored, std::nullopt, true},
        {"the command recorded for another racer", LedgerCodec::encode(foreign), StorageError::duplicateID(), false},
        {"a damaged shard", Bytes{0x52, 0x4C, 0x31, 0x00}, std::nullopt, false},
        {"a damaged shard read twice", Bytes{0x52, 0x4C, 0x31, 0x00}, std::nullopt, false},
        {"the first bytes again", stored, std::nullopt, true},
    };
    // The steps share one store and their order matters. The damaged shard comes twice to show
    // that a failed decode isn't taken for a good one later, and the first bytes must be accepted
    // again after it.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        writeRows({{shard, step.row}});
        if (step.accepted) {
            EXPECT_NO_THROW(update());
        } else if (step.refusal) {
            EXPECT_EQ(storageErrorOf(update), step.refusal);
        } else {
            EXPECT_THROW(update(), LedgerCodec::Failure);
        }
    }
}

// The cases run in order on one store, and what a `prepare` step writes stays for the cases after
// it. Every refusal must leave all rows as they were.
TEST_F(ImportedProfilesTest, AnUpdateIsRefusedWhenAnythingChangedSinceThePreview) {
    const Uuid racer = uuid(0x80), other = uuid(0x81);
    store->addProfile(racerWith(racer, {uuid(0x801)}), racer);
    store->addProfile(racerWith(other, {uuid(0x811)}), other);
    // Stays the right expected head through the whole table, because no update in it succeeds.
    const Uuid current = head(racer).revisionID;
    const ProfileState file = racerWith(racer, {uuid(0x801)});
    ProfileHold hold;
    hold.reason = ProfileHold::Reason::waiting;
    const std::vector<std::tuple<const char*, std::function<void()>, std::function<void()>, StorageError>> cases = {
        {"no head", [] {}, [&] { store->replaceWithImported(uuid(0x404), file, current); }, StorageError::staleRevision()},
        {"head moved", [] {}, [&] { store->replaceWithImported(racer, file, uuid(0x404)); }, StorageError::staleRevision()},
        {"deleted file", [] {},
         [&] {
             // The deletion is on the file's side here; the local racer is live.
             ProfileState gone = file;
             gone.deletedAt = Timestamp{800'000'001};
             store->replaceWithImported(racer, gone, current);
         },
         StorageError::deletedProfile()},
        {"another racer's file", [] {}, [&] { store->replaceWithImported(racer, racerWith(other, {}), current); },
         StorageError::invalid("The file's save belongs to another profile.")},
        {"a command of another racer", [] {},
         [&] { store->replaceWithImported(racer, racerWith(racer, {uuid(0x811)}), current); }, StorageError::duplicateID()},
        {"over the payload limit", [] {},
         [&] { store->replaceWithImported(racer, paddedTo(file, RacerStore::payloadLimit + 1), current); },
         StorageError::payloadLimit()},
        {"held", [&] { store->setProfileHold(hold, racer); },
         [&] { store->replaceWithImported(racer, file, current); }, StorageError::staleRevision()},
        {"stale server head",
         [&] {
             // The hold of the case before is lifted first, so that it can't cause this refusal.
             // The server row then names a revision without a record, which counts as stale.
             store->setProfileHold(std::nullopt, racer);
             writeRows({{keyOf(StoreKeys::server, racer),
                         textBytes(StorageCodec::encodeValue(CloudHead{racer, uuid(0x55), {}}))}});
         },
         [&] { store->replaceWithImported(racer, file, current); }, StorageError::staleRevision()},
        {"competing saves",
         [&] {
             // An empty value removes the server row. The head still names `current`, so the
             // refusal comes from the two competing saves and not from a moved head.
             writeRows({{keyOf(StoreKeys::server, racer), std::nullopt},
                        {keyOf(StoreKeys::head, racer),
                         textBytes(StorageCodec::encodeValue(StoredHead{current, {current, uuid(0x99)}, std::nullopt}))}});
         },
         [&] { store->replaceWithImported(racer, file, current); }, StorageError::staleRevision()},
    };
    for (const auto& [label, prepare, update, error] : cases) {
        prepare();
        // Taken after `prepare`, so the comparison covers the refused update alone.
        const Entries before = store->allEntries();
        EXPECT_EQ(storageErrorOf(update), error) << label;
        EXPECT_EQ(store->allEntries(), before) << label;
    }
    // Just the two racers added at the start; neither holds nor refused updates add to it.
    EXPECT_EQ(localChanges, 2);
}

TEST_F(ImportedProfilesTest, TheLimitADeletedRacerAndFailedCommits) {
    const Uuid large = uuid(0x91);
    const ProfileState largest = store->addProfile(racerWith(large, {}), large);
    // A payload of exactly the limit is accepted. The table in the test above refuses one that is
    // a single byte larger.
    store->replaceWithImported(large, paddedTo(largest, RacerStore::payloadLimit), head(large).revisionID);
    EXPECT_EQ(store->readRevision(head(large).revisionID)->payload.size(), RacerStore::payloadLimit);

    const Uuid racer = uuid(0x90);
    const ProfileState mine = store->addProfile(racerWith(racer, {}), racer);
    expectFailedCommitChangesNothing("replaceWithImported",
                                     [&] { store->replaceWithImported(racer, mine, head(racer).revisionID); });
    store->perform(racer, uuid(0xDE1), C(C::DeleteProfile{}));
    // The expected head is current and the given state is live, so the refusal comes from the
    // deleted local racer.
    EXPECT_EQ(storageErrorOf([&] { store->replaceWithImported(racer, mine, head(racer).revisionID); }),
              StorageError::deletedProfile());
    // With the scope blocked, the call that answered `deletedProfile` a moment ago answers
    // `accountChanged`, so the scope is checked before the racer's state.
    store->blockCloudScope();
    EXPECT_EQ(storageErrorOf([&] { (void)store->importTarget(mine); }), StorageError::accountChanged());
    EXPECT_EQ(storageErrorOf([&] { store->replaceWithImported(racer, mine, head(racer).revisionID); }),
              StorageError::accountChanged());
    // Fixes the recipe of import ids: a tag, the racer and the command, in that order. Another
    // recipe would no longer find racers merged under the ids already stored.
    EXPECT_EQ(RacerStore::importRecordID(racer, uuid(1)), stableUUID({"racer-file-import-v1", racer.text(), uuid(1).text()}));
}

}  // namespace
}  // namespace RacerStorage
