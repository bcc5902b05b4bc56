#pragma once
// An entry table in a temporary folder with an index kept in step by the real commit, for
// tests of store operations that work on an index and a transaction; and builders of
// revisions and the rows a store keeps for them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/RevisionEntry.h"
#include "RacerStorage/Store/StoreCommit.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/tests/Profile/ProfileTestSupport.h"
#include "StoreTestSupport.h"

namespace RacerStorage::StoreTests {

struct QuietSystemLog final : OrreryCore::SystemLog {
    void write(OrreryCore::LogLevel, std::string_view, std::string_view, std::string_view) override {}
};

struct LongUptime final : UptimeClock {
    std::int64_t nanoseconds() const override { return 1; }  // never due within a test
};

struct IdleTimers final : MainThreadTimers {
    struct Task final : TimerTask {
        void cancel() override {}
    };
    std::unique_ptr<TimerTask> start(std::int64_t, std::function<void()>) override { return std::make_unique<Task>(); }
};

template <class T>
std::vector<std::uint8_t> jsonBytes(const T& value) {
    const std::string text = StorageCodec::encodeValue(value);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// A lineage for the heads of kProfile.
inline const RavuzUzov::Uuid kLineage = ProfileTests::uuid(0x501);

// Revision IDs whose text order is their number's order.
inline RavuzUzov::Uuid rev(int n) { return ProfileTests::uuid(0x100 + n); }

// A revision of the state with the given id, parents and creation time.
inline ProfileRevision revisionOf(const RavuzUzov::Uuid& id, std::vector<RavuzUzov::Uuid> parents,
                                  const ProfileState& state, double createdAt, std::string device = "device-1") {
    ProfileRevision revision;
    revision.id = id;
    revision.parentIDs = std::move(parents);
    revision.profileID = state.id;
    revision.deviceID = std::move(device);
    revision.createdAt = Timestamp{createdAt};
    revision.schemaVersion = state.schemaVersion;
    const std::string payload = StorageCodec::encodeValue(state);
    revision.payload.assign(payload.begin(), payload.end());
    revision.checksum = sha256Hex(revision.payload);
    return revision;
}

class EntrySetHarness {
public:
    EntrySetHarness() = default;

    // Runs `body` on a fresh transaction and commits it.
    void commit(const std::function<void(StoreTransaction&)>& body) {
        StoreTransaction transaction(database);
        body(transaction);
        committer.commit(transaction);
    }

    // The revision's rows as a store keeps them: payload, ancestry and, when asked, pending.
    static void putRevision(StoreTransaction& transaction, const ProfileRevision& revision, bool pending = false,
                            bool payload = true) {
        if (payload) transaction.write(StoreKeys::key(StoreKeys::revision, revision.id), encodeRevisionEntry(revision));
        transaction.write(StoreKeys::key(StoreKeys::ancestry, revision.id), jsonBytes(AncestryRecord::of(revision)));
        if (pending) transaction.write(StoreKeys::key(StoreKeys::pending, revision.id), {StoreKeys::markerByte});
    }
    static void putHead(StoreTransaction& transaction, const RavuzUzov::Uuid& profileID, const StoredHead& head) {
        transaction.write(StoreKeys::key(StoreKeys::head, profileID), jsonBytes(head));
    }
    static void putServer(StoreTransaction& transaction, const RavuzUzov::Uuid& profileID,
                          const RavuzUzov::Uuid& revisionID) {
        transaction.write(StoreKeys::key(StoreKeys::server, profileID), jsonBytes(CloudHead{profileID, revisionID, {}}));
    }

    // Every stored row, key → bytes.
    std::map<std::string, std::vector<std::uint8_t>> rows() {
        std::map<std::string, std::vector<std::uint8_t>> out;
        for (auto& row : database.readAll()) out.emplace(row.key, std::move(row.data));
        return out;
    }
    bool stored(const std::string& key) { return !database.fetch(key).empty(); }

    OrreryCore::Testing::TestFolder folder;
    EntryDatabase database{folder.path()};
    StoreIndex index;
    LongUptime uptime;
    IdleTimers timers;
    StoreBackupSchedule schedule{uptime, timers, {}};
    OrreryCore::OrreryLogger logger{"racer.storage", "test", nullptr, std::make_shared<QuietSystemLog>()};
    StoreCommit committer{database, index, schedule, logger};
};

}  // namespace RacerStorage::StoreTests
