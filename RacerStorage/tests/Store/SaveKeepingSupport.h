#pragma once
// A real store in a temporary folder for the sync side's operations: racers made through
// the store, rows written as the cloud side would leave them, the entries compared before
// and after, and a failing commit that must change nothing.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/TestSupport/StoreFaults.h"
#include "RacerStoreTestSupport.h"
#include "StoreTestSupport.h"

namespace RacerStorage::StoreTests {

using Entries = StoreLoader::EntryMap;

// The keys whose bytes differ between two entry sets (added, changed or removed).
inline std::set<std::string> changedKeys(const Entries& before, const Entries& after) {
    std::set<std::string> keys;
    for (const auto& [key, data] : before) {
        const auto now = after.find(key);
        if (now == after.end() || now->second != data) keys.insert(key);
    }
    for (const auto& [key, data] : after) {
        if (!before.contains(key)) keys.insert(key);
    }
    return keys;
}

inline std::string keyOf(std::string_view family, const RavuzUzov::Uuid& id) { return StoreKeys::key(family, id); }

inline Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

struct SaveKeepingTest : ::testing::Test {
    SaveKeepingTest() { open(); }
    ~SaveKeepingTest() override {
        if (store) store->close();
    }

    void open(const CloudScope& scope = localTestScope()) {
        if (store) store->close();
        store.reset();
        store = harness.open(root / "main", scope);
        store->setOnLocalChange([this] { ++localChanges; });
    }

    const StoredHead& head(const RavuzUzov::Uuid& profileID) const { return store->index().heads.at(profileID); }

    // Writes or removes rows in one commit, as another part of the store would.
    void writeRows(const std::map<std::string, std::optional<Bytes>>& rows) {
        auto transaction = store->transaction();
        for (const auto& [key, value] : rows) {
            if (value) {
                transaction.write(key, *value);
            } else {
                transaction.remove(key);
            }
        }
        store->commit(transaction);
    }

    // The server shows the racer's head as it is: its lineage handed over, nothing pending.
    void sendHead(const RavuzUzov::Uuid& profileID) {
        const auto revisionID = head(profileID).revisionID;
        store->recordSentChanges({revisionID});
        store->applyFetchedRevisions({}, {CloudHead{profileID, revisionID, {}}}, {});
    }

    // `operation` with the next commit failing before its save: it throws the injected
    // failure and leaves entries, index, state cache, kept ledger shards and callbacks as
    // they were.
    void expectFailedCommitChangesNothing(const char* label, const std::function<void()>& operation) {
        SCOPED_TRACE(label);
        const Entries entries = store->allEntries();
        const StoreIndex index = store->index();
        std::map<RavuzUzov::Uuid, std::optional<std::pair<RavuzUzov::Uuid, ProfileState>>> cache;
        for (const auto& [profileID, stored] : index.heads) {
            const auto* cached = store->cachedState(profileID);
            cache[profileID] = cached ? std::optional(*cached) : std::nullopt;
        }
        const LedgerShardCache shards = store->ledgerShards();
        const int changes = localChanges;
        StoreFaults faults;
        faults.fault = StoreCommitPoint::beforeSave;
        store->commitHook().observer = &faults;
        EXPECT_EQ(storageErrorOf(operation), StorageError::injectedFailure());
        store->commitHook().observer = nullptr;
        EXPECT_EQ(store->allEntries(), entries);
        EXPECT_EQ(store->index(), index);
        for (const auto& [profileID, before] : cache) {
            const auto* cached = store->cachedState(profileID);
            EXPECT_EQ(cached ? std::optional(*cached) : std::nullopt, before);
        }
        EXPECT_TRUE(store->ledgerShards() == shards);
        EXPECT_EQ(localChanges, changes);
    }

    OrreryCore::Testing::TestFolder root;
    StoreHarness harness;
    std::unique_ptr<RacerStore> store;
    int localChanges = 0;
};

}  // namespace RacerStorage::StoreTests
