// Reading racers, listing them for the chooser, creating one and a grown-up's choice
// between competing saves.
#include <algorithm>

#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/StoreKeys.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace {
// Reads go from a racer's head to its current revision and take the decoded state from the cache.
// Both writers, creation and the settling of a conflict, insert revisions and point the head at
// the last one in a single transaction, and call onLocalChange_ only after the commit.
Bytes profileRowBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
}  // namespace

// Returns a copy that outlives later commits, whereas the reference from cachedLiveState lasts
// only until the cache replaces that state.
ProfileState RacerStore::liveState(const Uuid& profileID) { return cachedLiveState(profileID); }

// Deleted racers are returned too, so callers must look at deletedAt themselves.
const ProfileState& RacerStore::cachedLiveState(const Uuid& profileID) {
    checkAccess();
    const auto head = index_.heads.find(profileID);
    if (head == index_.heads.end()) throw StorageError::profileNotFound();
    return cachedDecodedState(profileID, head->second.revisionID);
}

std::vector<ProfileSummary> RacerStore::profileSummaries() {
    checkAccess();
    std::vector<ProfileSummary> summaries;
    for (const auto& profileID : profileIDs()) {
        const ProfileState& state = cachedLiveState(profileID);
        if (!state.deletedAt) summaries.push_back(ProfileSummary::of(state));
    }
    // Built on the first listing and reused by later ones.
    if (!nameCollator_) nameCollator_ = std::make_unique<StoreOrder::NameCollator>(nameLocale_);
    StoreOrder::sortByName(summaries, [](const ProfileSummary& summary) { return summary.name; }, *nameCollator_);
    return summaries;
}

// Gives direct parents only. An empty list is a recorded revision without parents, such as a new
// racer's first; nullopt means no record.
std::optional<std::vector<Uuid>> RacerStore::ancestry(const Uuid& revisionID) const {
    checkAccess();
    const auto record = index_.ancestry.find(revisionID);
    if (record == index_.ancestry.end()) return std::nullopt;
    return record->second.parentIDs;
}

ProfileState RacerStore::createProfile(const Uuid& id, const ProfileSettings& settings, std::uint64_t seed) {
    checkAccess();
    // A deleted racer keeps its head, so its id stays taken.
    if (index_.heads.contains(id)) throw StorageError::duplicateID();
    ProfileState state(id, settings, seed, content_.versions, environment_.clock.now());
    const ProfileRevision revision = makeRevision(state, {}, randomID());

    StoreTransaction transaction(*database_);
    insertMadeRevision(revision, true, transaction);
    // With a lineage set from the start, the first perform() replaces this revision instead of
    // adding a child to it.
    const StoredHead head{revision.id, {}, randomID()};
    transaction.write(StoreKeys::key(StoreKeys::head, id), profileRowBytes(StorageCodec::encodeValue(head)));
    commit(transaction, [&] { cacheState(id, revision.id, state); });
    if (onLocalChange_) onLocalChange_();
    return state;
}

ProfileRevision RacerStore::choose(const Uuid& profileID, const Uuid& saveID, const std::set<Uuid>& candidates) {
    checkAccess();
    const auto found = index_.heads.find(profileID);
    if (found == index_.heads.end()) throw StorageError::staleRevision();
    StoredHead head = found->second;
    const std::set<Uuid> conflicts(head.conflicts.begin(), head.conflicts.end());
    // The candidates must match the head's conflicts exactly, in any order: with conflicts A and
    // B, an answer given for A, B and C is refused as stale.
    if (head.conflicts.size() < 2 || conflicts != candidates || !candidates.contains(saveID)) {
        throw StorageError::staleRevision();
    }
    const auto chosen = readRevision(saveID);
    if (!chosen) throw StorageError::staleRevision();

    StoreTransaction transaction(*database_);
    // Runs while head still carries its old lineage, which the new head below drops.
    writeLineage(profileID, head, transaction);

    // The chosen state wins whole; each other save becomes the second parent of one merge.
    ProfileRevision current = *chosen;
    std::vector<Uuid> setAside;
    for (const auto& other : conflicts) {  // the set's order is the ids' text order
        if (other == saveID) continue;
        setAside.push_back(other);
        ProfileRevision merge;
        merge.id = randomID();
        // Merges form a chain. With saves A, B and C and B chosen, the first merge has parents B
        // and A, the second has the first merge and C, and the head ends on the second.
        merge.parentIDs = {current.id, other};
        merge.profileID = profileID;
        merge.deviceID = deviceID_;
        merge.createdAt = revisionTime();
        // Schema version and payload are copied together and undecoded, so the payload stays
        // paired with the version it was written in.
        merge.schemaVersion = chosen->schemaVersion;
        merge.payload = chosen->payload;
        merge.checksum = sha256Hex(merge.payload);
        insertRevision(merge, true, transaction);  // validates first
        // Moved only after the insert, which still needs the whole merge.
        current = std::move(merge);
    }

    // Empty conflicts let perform() accept commands again. Without a lineage, its next command
    // becomes a child of this merge rather than replacing it.
    const StoredHead newHead{current.id, {}, std::nullopt};
    transaction.write(StoreKeys::key(StoreKeys::head, profileID), profileRowBytes(StorageCodec::encodeValue(newHead)));
    // Keyed by the final merge, this row lists the ids of the saves not chosen.
    transaction.write(StoreKeys::key(StoreKeys::recovery, current.id), profileRowBytes(StorageCodec::encodeValue(setAside)));
    commit(transaction);
    if (onLocalChange_) onLocalChange_();
    return current;
}

}  // namespace RacerStorage
