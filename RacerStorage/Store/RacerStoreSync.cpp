// The store's operations for the cloud side, each behind the access check with a fresh
// transaction, committed without telling the owner of a local change. The work itself
// lives in StoreSyncSide, FetchedRevisions, DeletionConflicts and StoreRecovery.
#include "RacerStorage/Store/DeletionConflicts.h"
#include "RacerStorage/Store/FetchedRevisions.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/StoreRecovery.h"
#include "RacerStorage/Store/StoreSyncSide.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

std::optional<Bytes> RacerStore::engineState() {
    checkAccess();
    StoreTransaction reading = transaction();
    return readEngineState(reading);
}

void RacerStore::saveEngineState(const Bytes& state) {
    checkAccess();
    StoreTransaction writing = transaction();
    writeEngineState(state, writing);
    commit(writing);
}

void RacerStore::assignLineages() {
    checkAccess();
    StoreTransaction writing = transaction();
    if (RacerStorage::assignLineages(index_, writing)) commit(writing);
}

std::vector<Uuid> RacerStore::pendingRevisionIDs() const {
    checkAccess();
    return RacerStorage::pendingRevisionIDs(index_);
}

std::map<Uuid, Uuid> RacerStore::headList() const {
    checkAccess();
    return RacerStorage::headList(index_);
}

bool RacerStore::hasConflicts(const Uuid& profileID) const {
    checkAccess();
    return RacerStorage::hasConflicts(profileID, index_);
}

void RacerStore::recordSentChanges(const std::vector<Uuid>& accepted) {
    checkAccess();
    StoreTransaction writing = transaction();
    RacerStorage::recordSentChanges(accepted, index_, writing);
    commit(writing);  // also when nothing was written
}

std::vector<CloudHead> RacerStore::serverHeads() const {
    checkAccess();
    return RacerStorage::serverHeads(index_);
}

void RacerStore::applyFetchedRevisions(const std::vector<ProfileRevision>& revisions,
                                       const std::vector<CloudHead>& heads, const GraftMap& grafts) {
    checkAccess();
    StoreTransaction writing = transaction();
    RacerStorage::applyFetchedRevisions(revisions, heads, grafts, index_, writing);
    commit(writing);
}

std::map<Uuid, ProfileHold> RacerStore::profileHolds() const {
    checkAccess();
    return index_.holds;
}

std::vector<ProfileRevision> RacerStore::conflictRevisions(const Uuid& profileID) {
    checkAccess();
    StoreTransaction reading = transaction();
    return RacerStorage::conflictRevisions(profileID, index_, reading);
}

std::unique_ptr<RacerStore> RacerStore::recover(const std::filesystem::path& backup,
                                                const std::filesystem::path& destination,
                                                const CloudScope& expectedScope, const std::string& deviceID,
                                                StoreEnvironment environment, RacerStoreOptions options) {
    return StoreRecovery::recover(backup, destination, expectedScope, deviceID, environment, std::move(options));
}

}  // namespace RacerStorage
