// The pass that brings an older store to the current form when it opens, on store folders
// whose rows are written by test code: legacy receipts, missing ancestry rows, schema-2
// heads, lineage hand-over, recovery lists and unreferenced payloads. Each store opens a
// second time without writing anything.
#include <gtest/gtest.h>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/LedgerCodec.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/RevisionEntry.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "EntrySetHarness.h"
#include "RacerStoreTestSupport.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

namespace fs = std::filesystem;
using OrreryCore::Testing::TestFolder;
using OrreryCore::Testing::readFile;
using ProfileTests::uuid;
using RavuzUzov::Uuid;
using StoreLoader::EntryMap;
using namespace StoreTests;

// A revision made on another device than the store's own.
ProfileRevision otherDeviceRevision(const Uuid& id, std::vector<Uuid> parents, const ProfileState& state,
                                    double createdAt) {
    return revisionOf(id, std::move(parents), state, createdAt, "device-0");
}

template <class T>
ByteVector coded(const T& value) {
    return bytes(StorageCodec::encodeValue(value));
}

// Tests collect raw rows in entries through put and putHead, then call open, which writes them to
// disk and lets the real store load them. Rows added after that call do not reach the store.
struct RacerStoreLoadPassTest : ::testing::Test {
    // Writes up to three rows under one revision id: the revision, its ancestry and a marker that
    // it still waits to be sent. Without the ancestry row, the load pass has to derive it from the
    // revision.
    void put(const ProfileRevision& revision, bool pending, bool withAncestry = true) {
        entries[StoreKeys::key(StoreKeys::revision, revision.id)] = encodeRevisionEntry(revision);
        if (withAncestry) entries[StoreKeys::key(StoreKeys::ancestry, revision.id)] = coded(AncestryRecord::of(revision));
        if (pending) entries[StoreKeys::key(StoreKeys::pending, revision.id)] = {StoreKeys::markerByte};
    }
    void putHead(const StoredHead& head) { entries[StoreKeys::key(StoreKeys::head, kProfile)] = coded(head); }

    // Writes the rows as an older build left them and opens the store on them; then checks
    // that a second opening writes nothing.
    std::unique_ptr<RacerStore> open() {
        entries["scope"] = coded(localTestScope());
        {
            // The inner block ends the transaction and the database object before the store opens
            // the same folder.
            fs::create_directories(folder);
            EntryDatabase database(folder);
            StoreTransaction transaction(database);
            for (const auto& [key, data] : entries) transaction.write(key, data);
            database.save(transaction);
        }
        auto store = harness.open(folder);
        // Taken before closing, to be compared with what the second opening loads.
        const StoreIndex index = store->index();
        store->close();
        // Read while the store is closed. The whole file is compared as well as the index, because
        // a rewritten row could leave the index equal.
        const std::string database = readFile(folder / "Racer.sqlite");
        auto again = harness.open(folder);
        EXPECT_EQ(again->index(), index);
        again->close();
        EXPECT_EQ(readFile(folder / "Racer.sqlite"), database) << "the second opening wrote";
        return harness.open(folder);
    }
    // Decodes one ledger shard into a map by command id. A missing row gives an empty map, so
    // tests assert that a command is present before they call at.
    std::map<Uuid, LedgerEntry> shard(RacerStore& store, const std::string& key) {
        const auto all = store.allEntries();
        const auto found = all.find(key);
        std::map<Uuid, LedgerEntry> out;
        if (found == all.end()) return out;
        for (auto& entry : LedgerCodec::decode(found->second)) out.emplace(entry.receipt.commandID, entry);
        return out;
    }

    // Comes first because folder is built from it; it also outlives the harness when the fixture
    // is destroyed.
    TestFolder root;
    fs::path folder = root / "main";
    StoreHarness harness;
    EntryMap entries;
};

TEST_F(RacerStoreLoadPassTest, aSchemaTwoRunCollapsesIntoOneRevisionAndItsReceiptsMoveToTheLedger) {
    ProfileState old = ProfileTests::freshState(1);
    old.schemaVersion = 2;
    const Uuid command = uuid(0xC1);
    ProfileTests::addReceipt(old, command, ProfileCommand::SelectVehicle{"zip"}, "vehicle");
    const Uuid a = uuid(0x301), b = uuid(0x302), c = uuid(0x303), d = uuid(0x304);
    // The sent revision a is where the unsent run begins. The chain is a, b, c, d, with the last
    // three pending, so the pass may replace b, c and d by a single new revision whose parent is
    // a.
    put(otherDeviceRevision(a, {}, old, 1), false);
    put(otherDeviceRevision(b, {a}, old, 2), true);
    put(otherDeviceRevision(c, {b}, old, 3), true);
    put(otherDeviceRevision(d, {c}, old, 4), true);
    putHead({d, {}, std::nullopt});

    auto store = open();
    const StoredHead head = store->index().heads.at(kProfile);
    // The collapsed revision is unsent local work, so its head carries a lineage, which the old
    // head did not have.
    ASSERT_TRUE(head.lineage.has_value());
    EXPECT_EQ(store->ancestry(head.revisionID), std::vector<Uuid>{a});
    EXPECT_TRUE(store->index().pending.contains(head.revisionID));
    for (const auto& gone : {b, c, d}) {
        EXPECT_FALSE(store->index().ancestry.contains(gone));
        EXPECT_FALSE(store->index().payloads.contains(gone));
        EXPECT_FALSE(store->index().pending.contains(gone));
    }
    EXPECT_EQ(store->liveState(kProfile).schemaVersion, 3);
    const auto ledger = shard(*store, StoreKeys::ledgerShard(command));
    ASSERT_TRUE(ledger.contains(command));
    // The entry is tied to the head's lineage rather than to one of the removed revisions, whose
    // ids no longer lead anywhere in this store.
    EXPECT_EQ(ledger.at(command).lineage, head.lineage);
    EXPECT_EQ(ledger.at(command).receipt, old.transactions.at(command));
}

TEST_F(RacerStoreLoadPassTest, aSchemaTwoHeadWithoutARunGetsAChildWitnessedByTheOldHead) {
    ProfileState old = ProfileTests::freshState(1);
    old.schemaVersion = 2;
    const Uuid command = uuid(0xC1);
    ProfileTests::addReceipt(old, command, ProfileCommand::SelectVehicle{"zip"}, "vehicle");
    const Uuid a = uuid(0x301);
    // Nothing is pending here, so there is no run to collapse. The old head has been sent and must
    // stay; the current form goes into a new revision on top of it.
    put(otherDeviceRevision(a, {}, old, 1), false);
    putHead({a, {}, std::nullopt});

    auto store = open();
    const StoredHead head = store->index().heads.at(kProfile);
    EXPECT_EQ(store->ancestry(head.revisionID), std::vector<Uuid>{a});
    EXPECT_TRUE(store->index().ancestry.contains(a));
    const auto ledger = shard(*store, StoreKeys::ledgerShard(command));
    ASSERT_TRUE(ledger.contains(command));
    // Revision a already holds this command in its state and remains in the store, so the entry
    // can name it as witness. In the collapsed run above, the entry names a lineage instead.
    EXPECT_EQ(ledger.at(command).witness, a);
}

TEST_F(RacerStoreLoadPassTest, legacyReceiptsMoveIntoTheLedgerAndMissingAncestryRowsAreWritten) {
    ProfileState state = ProfileTests::freshState(1);
    const Uuid a = uuid(0x301);
    const ProfileRevision root = otherDeviceRevision(a, {}, state, 1);
    put(root, false, /*withAncestry=*/false);
    putHead({a, {}, std::nullopt});

    // Two commands that share a shard; the ledger already knows the first one.
    const Uuid known = *Uuid::parse("ABC00000-0000-4000-8000-000000000001");
    // Differs from the first id in its last digit alone, which leaves both in one shard; the
    // checks below look up both under the first one's key.
    const Uuid legacy = *Uuid::parse("ABC00000-0000-4000-8000-000000000002");
    // The receipts are made on a copy, so the saved revision knows nothing of either command and
    // the ledger can learn of the second one from its legacy row alone.
    ProfileState scratch = state;
    const MutationReceipt knownReceipt =
        ProfileTests::addReceipt(scratch, known, ProfileCommand::SelectVehicle{"zip"}, "vehicle");
    const MutationReceipt legacyReceipt =
        ProfileTests::addReceipt(scratch, legacy, ProfileCommand::SelectVehicle{"zap"}, "vehicle");
    // Its last member names a, which the legacy row does not record. That makes it possible to
    // tell below whether the entry was kept or rebuilt.
    const LedgerEntry recorded{kProfile, knownReceipt, std::nullopt, a};
    entries[StoreKeys::ledgerShard(known)] = LedgerCodec::encode(std::vector{recorded});
    // Both commands get a legacy row, so the pass also meets a receipt that the ledger already
    // has.
    for (const auto& receipt : {knownReceipt, legacyReceipt}) {
        entries[StoreKeys::key(StoreKeys::receipt, receipt.commandID)] =
            coded(StoredReceipt{kProfile, receipt.command, receipt});
    }

    auto store = open();
    const auto all = store->allEntries();
    EXPECT_FALSE(all.contains(StoreKeys::key(StoreKeys::receipt, known)));
    EXPECT_FALSE(all.contains(StoreKeys::key(StoreKeys::receipt, legacy)));
    const auto ledger = shard(*store, StoreKeys::ledgerShard(known));
    // The existing entry wins over the legacy row; rebuilding it would have lost the reference to
    // a.
    EXPECT_EQ(ledger.at(known), recorded);
    // The legacy row names a racer, a command and a receipt, so the last two members of the new
    // entry stay empty.
    EXPECT_EQ(ledger.at(legacy), (LedgerEntry{kProfile, legacyReceipt, std::nullopt, std::nullopt}));
    EXPECT_EQ(StorageCodec::decode<AncestryRecord>(std::string(
                  reinterpret_cast<const char*>(all.at(StoreKeys::key(StoreKeys::ancestry, a)).data()),
                  all.at(StoreKeys::key(StoreKeys::ancestry, a)).size())),
              AncestryRecord::of(root));
}

TEST_F(RacerStoreLoadPassTest, fiveRecoveryListsAreKeptAndPayloadsNothingRefersToAreDropped) {
    const ProfileState state = ProfileTests::freshState(1);
    const Uuid base = uuid(0x300);
    put(otherDeviceRevision(base, {}, state, 1), false);
    // Seven saves that each became the head once; the last two share a time, and the one
    // whose id sorts higher counts as newer.
    std::vector<Uuid> saves;
    const std::vector<double> times{10, 20, 30, 40, 50, 60, 60};
    for (std::size_t i = 0; i < times.size(); ++i) {
        saves.push_back(uuid(0x310 + static_cast<int>(i)));
        // Each save is the child of the one before, the first a child of base, and none is
        // pending. Every one has a recovery list, which gives seven lists for five places.
        put(otherDeviceRevision(saves.back(), {i == 0 ? base : saves[i - 1]}, state, times[i]), false);
        entries[StoreKeys::key(StoreKeys::recovery, saves.back())] = coded(std::vector<Uuid>{base});
    }
    putHead({saves.back(), {}, std::nullopt});

    auto store = open();
    std::set<Uuid> kept;
    for (const auto& [id, list] : store->index().recovery) kept.insert(id);
    // The five newest are saves[2] to saves[6], with times 30, 40, 50, 60 and 60; the lists of the
    // saves at 10 and 20 go.
    EXPECT_EQ(kept, (std::set<Uuid>(saves.begin() + 2, saves.end())));
    for (std::size_t i = 0; i < saves.size(); ++i) {
        // Once their lists are gone, saves[0] and saves[1] lose their payloads too. Their ancestry
        // rows stay, so the chain from the head back to base has no gap.
        EXPECT_EQ(store->index().payloads.contains(saves[i]), i >= 2) << i;
        EXPECT_TRUE(store->index().ancestry.contains(saves[i])) << i;
    }
    EXPECT_TRUE(store->index().payloads.contains(base));  // listed in a kept recovery list
}

TEST_F(RacerStoreLoadPassTest, theRecoveryListsKeptAreTheNewestInHistoryWhateverTheClockRead) {
    const ProfileState state = ProfileTests::freshState(1);
    const Uuid base = uuid(0x300);
    put(otherDeviceRevision(base, {}, state, 1), false);
    // Five saves that each became the head once, then a choice made while the computer's clock
    // read early: the new head keeps the save it set aside in its list, stamped before them all.
    std::vector<Uuid> saves;
    for (int i = 0; i < 5; ++i) {
        saves.push_back(uuid(0x320 + i));
        put(otherDeviceRevision(saves.back(), {i == 0 ? base : saves[i - 1]}, state, 10.0 * (i + 1)), false);
        entries[StoreKeys::key(StoreKeys::recovery, saves.back())] = coded(std::vector<Uuid>{base});
    }
    const Uuid setAside = uuid(0x330);
    put(otherDeviceRevision(setAside, {base}, state, 45), false);
    const Uuid chosen = uuid(0x331);
    // Time 5 lies before every save in the chain, the earliest being at 10. Its parents are the
    // last save and the one set aside, which puts it after both in history.
    put(otherDeviceRevision(chosen, {saves.back(), setAside}, state, 5), false);
    entries[StoreKeys::key(StoreKeys::recovery, chosen)] = coded(std::vector<Uuid>{setAside});
    putHead({chosen, {}, std::nullopt});

    auto store = open();
    std::set<Uuid> kept;
    for (const auto& [id, list] : store->index().recovery) kept.insert(id);
    // Six lists compete for five places. Sorted by time, the head's own list would be the oldest
    // and would go; by history it is the newest, and the list of saves[0] goes instead.
    EXPECT_EQ(kept, (std::set<Uuid>{saves[1], saves[2], saves[3], saves[4], chosen}));
    // The list kept for the new head still refers to this save, so its payload has to stay.
    EXPECT_TRUE(store->index().payloads.contains(setAside));
    EXPECT_FALSE(store->index().payloads.contains(saves[0]));
}

TEST_F(RacerStoreLoadPassTest, aLineageIsHandedOverOnceItsHeadIsNoLongerWaitingToBeSent) {
    const ProfileState state = ProfileTests::freshState(1);
    const Uuid a = uuid(0x301);
    const Uuid lineage = uuid(0x401);
    put(otherDeviceRevision(a, {}, state, 1), false);
    // The head still names a lineage although its revision is no longer pending, which leaves the
    // hand-over to be completed when the store opens.
    putHead({a, {}, lineage});

    auto store = open();
    // The lineage moves from the head into a record of its own, which keeps the racer and the
    // revision it ended in.
    EXPECT_EQ(store->index().heads.at(kProfile), (StoredHead{a, {}, std::nullopt}));
    EXPECT_EQ(store->index().lineages.at(lineage), (LineageRecord{kProfile, a}));
}

}  // namespace
}  // namespace RacerStorage
