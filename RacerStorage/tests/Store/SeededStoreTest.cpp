// A store seeded for another account from the portable entries of an existing one: what
// travels, what stays behind, the saves queued for upload, and the folders it refuses.
#include <gtest/gtest.h>

#include "RacerStorage/Store/SeededStore.h"
#include "SaveKeepingSupport.h"

namespace RacerStorage {
namespace {

namespace fs = std::filesystem;
using ProfileTests::uuid;
using RavuzUzov::Uuid;
using namespace StoreTests;

const CloudScope accountScope{RacerStore::kerbContainer, std::string(64, 'b'), "RacerProfiles-v1"};

struct SeededStoreTest : SaveKeepingTest {
    std::unique_ptr<RacerStore> seed(const Entries& entries, const fs::path& folder) {
        return RacerStore::seededStore(entries, folder, accountScope, "device-2", ProfileTests::shippedContent(),
                                       harness.environment(), harness.options());
    }
};

TEST(PortableKeys, OnlyTheScopesOwnEntriesStayBehind) {
    for (const char* key : {"engine", "blocked", "cloud:present", "scope", "server:", "server:X", "hold:", "hold:Y"}) {
        EXPECT_FALSE(RacerStore::isPortableKey(key)) << key;
    }
    for (const char* key : {"serverX", "server", "hold", "Scope", "engine2", "Engine", "cloud:present2", "local:app",
                            "revision:1", "ledger:ABC", ""}) {
        EXPECT_TRUE(RacerStore::isPortableKey(key)) << key;
    }
}

TEST_F(SeededStoreTest, PortableEntriesTravelByteForByteAndEverySaveIsQueued) {
    const Uuid sent = uuid(1), split = uuid(2);
    store->createProfile(sent, ProfileTests::settings(), 42);
    store->createProfile(split, ProfileTests::settings(), 43);
    sendHead(sent);
    sendHead(split);
    // A revision that is both the head and a competing save of its racer, and a competing
    // save that was never sent.
    const Uuid shared = head(split).revisionID;
    const Uuid other = uuid(0x99);
    {
        const ProfileRevision revision = store->makeRevision(store->liveState(split), {shared}, other);
        auto transaction = store->transaction();
        store->insertRevision(revision, false, transaction);
        store->commit(transaction);
    }
    ProfileHold hold;
    hold.reason = ProfileHold::Reason::needsUpdate;
    writeRows({{keyOf(StoreKeys::head, split),
                textBytes(StorageCodec::encodeValue(StoredHead{shared, {shared, other}, std::nullopt}))},
               {"local:app", textBytes("{}")},
               {keyOf(StoreKeys::hold, sent), textBytes(StorageCodec::encodeValue(hold))}});
    store->saveEngineState(bytes("engine"));
    store->updateCloudPresent({shared}, {});
    const Entries source = store->allEntries();
    const Uuid sentHead = head(sent).revisionID;
    store->close();

    auto seeded = seed(source, root / "account");
    const Entries entries = seeded->allEntries();
    for (const auto& [key, data] : source) {
        if (!RacerStore::isPortableKey(key)) {
            if (key != "scope") {
                EXPECT_FALSE(entries.contains(key)) << key;
            }
        } else if (!key.starts_with(StoreKeys::pending)) {
            EXPECT_EQ(entries.at(key), data) << key;
        }
    }
    EXPECT_EQ(entries.at("scope"), textBytes(StorageCodec::encodeValue(accountScope)));
    EXPECT_EQ(seeded->index().pending, (std::set<Uuid>{sentHead, shared, other}));
    EXPECT_EQ(entries.at(keyOf(StoreKeys::pending, shared)), Bytes{StoreKeys::markerByte});
    EXPECT_TRUE(seeded->index().servers.empty());
    EXPECT_TRUE(seeded->index().holds.empty());
    EXPECT_FALSE(seeded->isCloudScopeBlocked());
    EXPECT_EQ(seeded->deviceID(), "device-2");
    seeded->close();

    // The folder belongs to the new account: the old scope cannot open it.
    EXPECT_EQ(storageErrorOf([&] { harness.open(root / "account"); }), StorageError::accountChanged());
    // Nor is a seeded store made over a store that exists.
    EXPECT_EQ(storageErrorOf([&] { seed(source, root / "account"); }), StorageError::recoveryRequired());
}

TEST(SeededEntries, QueueOnlySavesWhosePayloadComesAlong) {
    // A competing save whose "revision:" entry is not there gets no marker: a marker without
    // its payload would make the loader refuse the whole seed.
    const Uuid profile = uuid(1), stored = uuid(2), missing = uuid(3);
    const Entries source{{keyOf(StoreKeys::head, profile),
                          textBytes(StorageCodec::encodeValue(StoredHead{stored, {stored, missing}, std::nullopt}))},
                         {keyOf(StoreKeys::revision, stored), bytes("payload")},
                         {keyOf(StoreKeys::pending, uuid(4)), Bytes{StoreKeys::markerByte}},
                         {keyOf(StoreKeys::server, profile), bytes("server")}};
    const Entries seeded = seededEntries(source, accountScope);
    EXPECT_EQ(seeded.at(keyOf(StoreKeys::pending, stored)), Bytes{StoreKeys::markerByte});
    EXPECT_FALSE(seeded.contains(keyOf(StoreKeys::pending, missing)));
    EXPECT_TRUE(seeded.contains(keyOf(StoreKeys::pending, uuid(4))));
    EXPECT_FALSE(seeded.contains(keyOf(StoreKeys::server, profile)));
}

TEST_F(SeededStoreTest, ASourceWithoutHeadsAndOneThatDoesNotLoad) {
    store->close();
    Entries local{{"local:app", textBytes("{}")}, {"engine", bytes("x")}};
    auto seeded = seed(local, root / "bare");
    EXPECT_TRUE(seeded->index().pending.empty());
    EXPECT_EQ(seeded->allEntries(),
              (Entries{{"local:app", textBytes("{}")}, {"scope", textBytes(StorageCodec::encodeValue(accountScope))}}));
    seeded->close();

    Entries broken{{keyOf(StoreKeys::head, uuid(1)), textBytes("not a head")}};
    EXPECT_ANY_THROW(seed(broken, root / "broken"));
    EXPECT_FALSE(fs::exists(root / "broken" / "Racer.sqlite"));
}

}  // namespace
}  // namespace RacerStorage
