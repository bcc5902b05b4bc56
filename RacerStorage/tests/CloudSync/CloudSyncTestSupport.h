#pragma once
// A real store in a temporary folder for the sync core: racers made and played through the
// store, heads sent to the server and saves made on another computer through the store's
// own operations, and hand-made pending revisions whose payload only counts by its size.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/CloudSync/CloudSyncCore.h"
#include "RacerStorage/tests/Store/SaveKeepingSupport.h"

namespace RacerStorage::CloudSyncTests {

using ProfileTests::uuid;
using RavuzUzov::Timestamp;
using RavuzUzov::Uuid;
using namespace StoreTests;
using Change = CloudPendingChange;
using Reason = ProfileHold::Reason;

inline ProfileCommand rename(const std::string& name) {
    ProfileSettings settings = ProfileTests::settings();
    settings.name = name;
    return ProfileCommand(ProfileCommand::UpdateSettings{settings});
}

inline constexpr std::int64_t R = CloudFormat::builtReaderVersion;

struct CloudSyncCoreTest : SaveKeepingTest {
    // The core shares the fixture's store without owning it.
    std::shared_ptr<RacerStore> shared() { return {store.get(), [](RacerStore*) {}}; }
    CloudSyncCore core() { return CloudSyncCore(shared()); }

    std::int64_t commits() const { return store->backupSchedule().dirtyCommits(); }

    // A new racer: its first revision pending, its head with a lineage.
    Uuid make(int n) {
        store->createProfile(uuid(n), ProfileTests::settings(), 42);
        return uuid(n);
    }
    // One change played on this computer: a new pending revision becomes the head.
    Uuid play(const Uuid& racer) {
        harness.clock.advance(1);
        ++commandCount;
        store->perform(racer, uuid(0x10000 + commandCount), rename("Racer " + std::to_string(commandCount)));
        return head(racer).revisionID;
    }
    // The server holds the racer's head as it is, with the given system fields.
    void send(const Uuid& racer, const Bytes& systemFields = {}) {
        const Uuid revisionID = head(racer).revisionID;
        store->recordSentChanges({revisionID});
        store->applyFetchedRevisions({}, {CloudHead{racer, revisionID, systemFields}}, {});
    }
    // Every revision of the racer sent and present in the cloud, its head on the server.
    void sendAll(const Uuid& racer) {
        std::set<Uuid> revisions;
        for (const auto& [id, record] : store->index().ancestry) {
            if (record.profileID == racer) revisions.insert(id);
        }
        store->recordSentChanges(std::vector<Uuid>(revisions.begin(), revisions.end()));
        store->updateCloudPresent(revisions, {});
        send(racer);
    }
    // A save made by another computer on `parent`, fetched with its head: a conflict when
    // this computer's head moved on meanwhile.
    Uuid fetchedChild(const Uuid& racer, const Uuid& parent, const Uuid& id) {
        ProfileState state = store->decodeState(racer, parent);
        state.settings.name = "Elsewhere";
        const ProfileRevision revision = store->makeRevision(state, {parent}, id);
        store->applyFetchedRevisions({revision}, {CloudHead{racer, id, {}}}, {});
        return id;
    }
    // A revision of `size` payload bytes (not a racer's state: only its size counts).
    ProfileRevision handMade(int n, std::size_t size, std::vector<Uuid> parents = {},
                             std::optional<Timestamp> createdAt = std::nullopt) {
        ProfileRevision revision;
        revision.id = uuid(n);
        revision.parentIDs = std::move(parents);
        revision.profileID = uuid(0xF000);
        revision.deviceID = "device-1";
        revision.createdAt = createdAt.value_or(harness.clock.now());
        revision.schemaVersion = 4;
        revision.payload.assign(size, ' ');
        revision.payload.front() = '{';
        revision.payload.back() = '}';
        revision.checksum = sha256Hex(revision.payload);
        return revision;
    }
    // The same, stored and waiting to be sent.
    Uuid pendingRevision(int n, std::size_t size, std::vector<Uuid> parents = {},
                         std::optional<Timestamp> createdAt = std::nullopt) {
        const ProfileRevision revision = handMade(n, size, std::move(parents), createdAt);
        auto writing = store->transaction();
        store->insertRevision(revision, true, writing);
        store->commit(writing);
        return revision.id;
    }

    int commandCount = 0;
};

}  // namespace RacerStorage::CloudSyncTests
