// The load over small entry maps built in code: a sound store, one row per fault, the
// ledger check, and collapsible schema-2 chains.
#include <gtest/gtest.h>

#include <functional>

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/LedgerCodec.h"
#include "RacerStorage/Store/RevisionEntry.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/Store/StoreLoader.h"
#include "RacerStorage/tests/Profile/ProfileTestSupport.h"
#include "EntrySetHarness.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

using namespace StoreTests;
using ProfileTests::uuid;
using RavuzUzov::Uuid;
using StoreLoader::EntryMap;

const Uuid kRoot = uuid(0x101);
const Uuid kHead = uuid(0x102);
// The leading digits ABC place this command's receipt in the shard "ledger:ABC"; a fault case
// below moves it to "ledger:ABD".
const Uuid kCommand = *Uuid::parse("ABC00000-0000-4000-8000-000000000001");

// Writes the payload and, unless told otherwise, an ancestry row derived from the same revision,
// so the two agree. Rows already stored under the id are replaced, which the fault cases build on.
void putRevision(EntryMap& entries, const ProfileRevision& revision, bool withAncestry = true) {
    entries[StoreKeys::key(StoreKeys::revision, revision.id)] = encodeRevisionEntry(revision);
    if (withAncestry) {
        entries[StoreKeys::key(StoreKeys::ancestry, revision.id)] =
            bytes(StorageCodec::encodeValue(AncestryRecord::of(revision)));
    }
}

void putHead(EntryMap& entries, const Uuid& profile, const Uuid& revision) {
    entries[StoreKeys::key(StoreKeys::head, profile)] = bytes(StorageCodec::encodeValue(StoredHead{revision, {}, std::nullopt}));
}

// A store of one racer with two revisions; the head's state holds one receipt, which the
// ledger holds too.
struct SoundStore {
    ProfileState state = ProfileTests::freshState(1);
    MutationReceipt receipt;
    EntryMap entries;

    SoundStore() {
        // The order matters: the root is encoded while the state has no receipt, and the head
        // after addReceipt has put one in. The state member therefore ends up equal to the head's
        // state. The root's time of 0.5 is what the ancestry fault cases are measured against.
        putRevision(entries, revisionOf(kRoot, {}, state, 0.5));
        receipt = ProfileTests::addReceipt(state, kCommand, ProfileCommand::SelectVehicle{"zip"}, "vehicle");
        putRevision(entries, revisionOf(kHead, {kRoot}, state, 2000));
        putHead(entries, kProfile, kHead);
        entries[StoreKeys::key(StoreKeys::pending, kHead)] = {1};
        entries[StoreKeys::ledgerShard(kCommand)] = LedgerCodec::encode(std::vector{LedgerEntry{kProfile, receipt, {}, {}}});
        // These two entries have no slot in the index, but their sizes still count towards its
        // byte total.
        entries["local:stickers"] = bytes("{}");
        entries["scope"] = bytes("{}");
    }
};

enum class Expect { recoveryRequired, invalidRevision, otherError };

// Sorts a failed load by exception type. Any CloudSyncError counts as invalidRevision whatever its
// details, while a StorageError must be of the recoveryRequired kind to count as that.
Expect failureOf(const EntryMap& entries) {
    try {
        (void)StoreLoader::load(entries);
    } catch (const StorageError& error) {
        return error.kind == StorageError::Kind::recoveryRequired ? Expect::recoveryRequired : Expect::otherError;
    } catch (const CloudSyncError&) {
        return Expect::invalidRevision;
    } catch (...) {
        return Expect::otherError;
    }
    // A load that succeeds is reported here, because the returned otherError alone would satisfy
    // the rows that expect it.
    ADD_FAILURE() << "loaded";
    return Expect::otherError;
}

TEST(StoreLoaderTest, anEmptyMapLoadsToNothing) {
    const auto loaded = StoreLoader::load({});
    EXPECT_EQ(loaded.index, StoreIndex{});
    EXPECT_TRUE(loaded.states.empty());
    EXPECT_TRUE(loaded.collapsible.empty());
}

TEST(StoreLoaderTest, aSoundStoreLoads) {
    SoundStore store;
    // The total covers the values of all entries, indexed or not, and leaves out the keys'
    // lengths.
    std::int64_t total = 0;
    for (const auto& [key, data] : store.entries) total += static_cast<std::int64_t>(data.size());
    const auto loaded = StoreLoader::load(store.entries);
    EXPECT_EQ(loaded.index.bytes, total);
    EXPECT_EQ(loaded.index.payloads, (std::set<Uuid>{kRoot, kHead}));
    EXPECT_EQ(loaded.index.heads.at(kProfile).revisionID, kHead);
    EXPECT_EQ(loaded.states.at(kHead), store.state);
    EXPECT_EQ(loaded.states.size(), 2u);
    EXPECT_TRUE(loaded.complete.at(kHead));
    EXPECT_TRUE(loaded.missingAncestryRows.empty());
    EXPECT_TRUE(loaded.index.staleServer.empty());

    // A revision without its ancestry row loads; its record is derived.
    store.entries.erase(StoreKeys::key(StoreKeys::ancestry, kRoot));
    const auto derived = StoreLoader::load(store.entries);
    EXPECT_EQ(derived.missingAncestryRows, std::set<Uuid>{kRoot});
    EXPECT_TRUE(derived.index.ancestry.contains(kRoot));
}

// A state validated by an earlier load stands in for a decode only where the payload holds
// exactly the bytes it came from; the checks that tie it to its revision still run.
TEST(StoreLoaderTest, aStateValidatedBeforeStandsInOnlyForTheSameBytes) {
    const SoundStore store;
    // Loads afresh on each call, because a load takes the states it uses out of the map it is
    // given. Each entry pairs the payload's bytes with the state decoded from them.
    const auto handedOver = [&] { return StoreLoader::validatedStates(StoreLoader::load(store.entries)); };
    ASSERT_EQ(handedOver().size(), 2u);
    EXPECT_EQ(handedOver().at(kHead).second, store.state);

    // Same bytes: the kept state is taken (a planted name shows it was not decoded again).
    auto validated = handedOver();
    // The bytes are left alone, so they still match the payload and the altered state is used. It
    // is moved out of the map, which is why the id is gone afterwards.
    validated.at(kHead).second.settings.name = "Kept";
    EXPECT_EQ(StoreLoader::load(store.entries, &validated).states.at(kHead).settings.name, "Kept");
    EXPECT_FALSE(validated.contains(kHead));

    // Other bytes under the id: decoded afresh, and the kept one is left alone.
    validated = handedOver();
    validated.at(kHead).second.settings.name = "Kept";
    // One added space in the kept bytes is enough to break the match, though the store itself is
    // unchanged. The planted name must then not appear in the result.
    validated.at(kHead).first.push_back(' ');
    EXPECT_EQ(StoreLoader::load(store.entries, &validated).states.at(kHead), store.state);
    EXPECT_TRUE(validated.contains(kHead));

    // A kept state that names another racer is refused like a decoded one.
    validated = handedOver();
    // The bytes still match here, so the kept state is chosen, and the check of its id against the
    // revision's profile is what fails.
    validated.at(kHead).second.id = uuid(0x999);
    EXPECT_THROW((void)StoreLoader::load(store.entries, &validated), CloudSyncError);
}

TEST(StoreLoaderTest, eachFaultHasItsError) {
    const SoundStore sound;
    // Each case changes its own copy of the sound store, so faults cannot add up and an error can
    // be put down to the one change.
    const auto faulty = [&](const std::function<void(EntryMap&)>& change) {
        EntryMap entries = sound.entries;
        change(entries);
        return entries;
    };
    // Replaces the root's ancestry row but not its payload, which keeps the time 0.5. The row and
    // the payload then differ in time alone.
    const auto ancestryAt = [&](double createdAt) {
        return faulty([&](EntryMap& e) {
            ProfileRevision root = revisionOf(kRoot, {}, ProfileTests::freshState(1), createdAt);
            e[StoreKeys::key(StoreKeys::ancestry, kRoot)] = bytes(StorageCodec::encodeValue(AncestryRecord::of(root)));
        });
    };
    // Control for the row with 0.502: a difference of 0.001 s loads, so that row fails because of
    // the time and not because of the way it is built.
    ASSERT_NO_THROW(StoreLoader::load(ancestryAt(0.501)));

    MutationReceipt changed = sound.receipt;
    changed.pointsDelta = 5;
    const std::vector<std::tuple<std::string, EntryMap, Expect>> cases{
        {"revision key without a UUID", faulty([](EntryMap& e) { e["revision:x"] = {}; }), Expect::recoveryRequired},
        {"head key without a UUID", faulty([](EntryMap& e) { e["head:x"] = bytes("{}"); }), Expect::recoveryRequired},
        {"graft key without a UUID", faulty([](EntryMap& e) { e["graft:"] = bytes("[]"); }), Expect::recoveryRequired},
        {"revision that does not decode", faulty([](EntryMap& e) { e[StoreKeys::key(StoreKeys::revision, kRoot)] = bytes("RR1"); }),
         Expect::otherError},
        {"revision under another id", faulty([&](EntryMap& e) {
             // The payload still carries the root's id, which no longer agrees with the id in its
             // key.
             e[StoreKeys::key(StoreKeys::revision, uuid(0x999))] = e[StoreKeys::key(StoreKeys::revision, kRoot)];
         }), Expect::invalidRevision},
        {"ancestry 0.002 s off", ancestryAt(0.502), Expect::invalidRevision},
        {"head without a payload", faulty([](EntryMap& e) { putHead(e, uuid(7), kRoot); }), Expect::recoveryRequired},
        {"head revision missing", faulty([](EntryMap& e) { e.erase(StoreKeys::key(StoreKeys::revision, kHead)); }),
         Expect::recoveryRequired},
        {"pending without a payload", faulty([](EntryMap& e) { e[StoreKeys::key(StoreKeys::pending, uuid(0x555))] = {1}; }),
         Expect::recoveryRequired},
        {"recovery list with an unknown revision", faulty([](EntryMap& e) {
             // The list is stored under a known revision, so the fault lies in the member it
             // names.
             e[StoreKeys::key(StoreKeys::recovery, kHead)] = bytes(R"([")" + uuid(0x555).text() + R"("])");
         }), Expect::recoveryRequired},
        {"lineage of a profile without a head", faulty([](EntryMap& e) {
             // The tip is a revision the store holds; it is the record's profile that has no head.
             e[StoreKeys::key(StoreKeys::lineage, uuid(0x777))] =
                 bytes(StorageCodec::encodeValue(LineageRecord{uuid(9), kHead}));
         }), Expect::recoveryRequired},
        {"server head of another profile", faulty([](EntryMap& e) {
             // Key and record agree on the profile, but the revision they point to belongs to
             // another one.
             e[StoreKeys::key(StoreKeys::server, uuid(9))] =
                 bytes(StorageCodec::encodeValue(CloudHead{uuid(9), kHead, {}}));
         }), Expect::invalidRevision},
        {"ledger shard under the wrong key", faulty([](EntryMap& e) {
             // The shard's content stays valid. Its command starts with ABC, so under "ledger:ABD"
             // a lookup by command would miss it.
             e["ledger:ABD"] = e[StoreKeys::ledgerShard(kCommand)];
             e.erase(StoreKeys::ledgerShard(kCommand));
         }), Expect::recoveryRequired},
        {"receipt missing from the ledger", faulty([](EntryMap& e) { e[StoreKeys::ledgerShard(kCommand)] = bytes("RL1"); }),
         Expect::recoveryRequired},
        {"ledger receipt that differs", faulty([&](EntryMap& e) {
             // Same profile and same command as the receipt in the head's state, but another
             // pointsDelta: finding an entry is not enough, its content must match too.
             e[StoreKeys::ledgerShard(kCommand)] = LedgerCodec::encode(std::vector{LedgerEntry{kProfile, changed, {}, {}}});
         }), Expect::recoveryRequired},
        {"ledger entry of another profile", faulty([&](EntryMap& e) {
             e[StoreKeys::ledgerShard(kCommand)] =
                 LedgerCodec::encode(std::vector{LedgerEntry{uuid(9), sound.receipt, {}, {}}});
         }), Expect::recoveryRequired},
        {"malformed ledger shard", faulty([](EntryMap& e) { e["ledger:FFF"] = bytes("RL"); }), Expect::otherError},
        {"legacy receipt under another id", faulty([&](EntryMap& e) {
             // The key says 0x321 while the receipt was made for kCommand.
             e[StoreKeys::key(StoreKeys::receipt, uuid(0x321))] =
                 bytes(StorageCodec::encodeValue(StoredReceipt{kProfile, sound.receipt.command, sound.receipt}));
         }), Expect::recoveryRequired},
        {"cycle of two revisions", faulty([](EntryMap& e) {
             // Each of the two names the other as its parent, so both parents exist and only
             // following the links shows that there is no root.
             const ProfileRevision a = revisionOf(uuid(0x201), {uuid(0x202)}, ProfileTests::freshState(1), 1);
             const ProfileRevision b = revisionOf(uuid(0x202), {uuid(0x201)}, ProfileTests::freshState(1), 1);
             putRevision(e, a);
             putRevision(e, b);
         }), Expect::invalidRevision},
        {"state of another profile", faulty([](EntryMap& e) {
             ProfileRevision other = revisionOf(uuid(0x203), {}, ProfileTests::freshState(2), 1);
             // Changed before the revision is stored, so payload and ancestry row agree with each
             // other, and the state inside is the one part that names another profile.
             other.profileID = kProfile;
             putRevision(e, other);
         }), Expect::invalidRevision},
    };
    for (const auto& [name, entries, expected] : cases) {
        EXPECT_EQ(failureOf(entries), expected) << name;
    }
}

TEST(StoreLoaderTest, collapsibleSchemaTwoChains) {
    ProfileState old = ProfileTests::freshState(1);
    old.schemaVersion = 2;
    const Uuid a = uuid(0x301), b = uuid(0x302), c = uuid(0x303), d = uuid(0x304);
    // Builds the chain a, b, c, d, oldest first, with d as the head and all but a pending. The
    // flags add a second child to c or a child to the head d, each of which cuts the collapsible
    // run short.
    const auto chainStore = [&](bool secondChild, bool headChild) {
        EntryMap entries;
        putRevision(entries, revisionOf(a, {}, old, 1));
        putRevision(entries, revisionOf(b, {a}, old, 2));
        putRevision(entries, revisionOf(c, {b}, old, 3));
        putRevision(entries, revisionOf(d, {c}, old, 4));
        for (const auto& id : {b, c, d}) entries[StoreKeys::key(StoreKeys::pending, id)] = {1};
        if (secondChild) putRevision(entries, revisionOf(uuid(0x305), {c}, old, 5));
        if (headChild) putRevision(entries, revisionOf(uuid(0x306), {d}, old, 6));
        putHead(entries, kProfile, d);
        return entries;
    };
    const auto plain = StoreLoader::load(chainStore(false, false));
    // The run is listed from the head back to its oldest member. The states of b and c are not
    // kept, since they lie inside the run, whereas the head d and the revision a just before the
    // run keep theirs.
    EXPECT_EQ(plain.collapsible.at(kProfile), (std::vector<Uuid>{d, c, b}));  // a is not pending
    EXPECT_TRUE(plain.states.contains(d));
    EXPECT_FALSE(plain.states.contains(c));
    EXPECT_FALSE(plain.states.contains(b));
    EXPECT_TRUE(plain.states.contains(a));

    // With 0x305 as a second child, c is a fork that another revision depends on. The walk back
    // from d stops there, and b behind it is not reached either.
    EXPECT_EQ(StoreLoader::load(chainStore(true, false)).collapsible.at(kProfile), (std::vector<Uuid>{d}));
    const auto withChild = StoreLoader::load(chainStore(false, true));
    // The head itself has a child now, so nothing may be collapsed. The profile is still listed,
    // with an empty run, and at() would throw if it were absent.
    EXPECT_TRUE(withChild.collapsible.at(kProfile).empty());
}

}  // namespace
}  // namespace RacerStorage
