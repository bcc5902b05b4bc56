/*
 * Settles conflicts in which at least one competing revision is a deletion, reads a profile's
 * conflicting revisions, and removes revision rows that nothing needs any longer. Resolving joins
 * the competitors into a chain of merges that all carry the deletion's payload, and returns the
 * head that names the last one. Its rows go to the transaction, while the caller's `ancestry` and
 * `payloads` are updated along with them; the index is only read. Pruning looks at what the
 * transaction holds by then, so it has to run after the pending and recovery rows it must respect
 * were written.
 */
#include "RacerStorage/Store/DeletionConflicts.h"

#include <algorithm>

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/RevisionEntry.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/Store/StoreRowHelpers.h"
#include "RacerStorage/Store/StoreSyncSide.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace {

template <class T>
Bytes jsonBytes(const T& value) {
    const std::string text = StorageCodec::encodeValue(value);
    return Bytes(text.begin(), text.end());
}

// The view borrows the bytes, which must outlive its use.
std::string_view textOf(const Bytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// Revision order: earlier creation first, equal times by the id's text.
bool comesFirst(const ProfileRevision& a, const ProfileRevision& b) {
    if (a.createdAt != b.createdAt) return a.createdAt < b.createdAt;
    return a.id.text() < b.id.text();
}

}  // namespace

// Takes every field from its arguments or constants and reads no clock, so the same inputs in the
// same order give the same merge. Swapping `previous` and `competing` changes the id and the
// parent order.
ProfileRevision deletionMerge(const Uuid& profileID, const ProfileRevision& previous, const ProfileRevision& competing,
                              const ProfileRevision& deletion) {
    ProfileRevision merge;
    merge.id = stableUUID({deletionResolutionTag, previous.id.text(), competing.id.text()});
    merge.parentIDs = {previous.id, competing.id};
    merge.profileID = profileID;
    merge.deviceID = deletionDeviceID;
    // No earlier than either parent: times 100 and 250 give 250.
    merge.createdAt = std::max(previous.createdAt, competing.createdAt);
    merge.schemaVersion = deletion.schemaVersion;
    merge.payload = deletion.payload;
    // Hashes the payload just assigned, so it has to come after it.
    merge.checksum = sha256Hex(merge.payload);
    return merge;
}

// Gives none when a competing revision can't be read or when none is a deletion. Both are decided
// before the first write, so the transaction, `ancestry` and `payloads` are then untouched.
std::optional<StoredHead> resolveDeletionConflict(const Uuid& profileID, const std::vector<Uuid>& conflicts,
                                                  const FetchedStates& fetched, AncestryMap& ancestry,
                                                  std::set<Uuid>& payloads, const StoreIndex& index,
                                                  StoreTransaction& transaction) {
    // The competing revisions, each once, in identifier order.
    std::vector<Uuid> ids = conflicts;
    // `unique` removes only neighbours, so the ids must be sorted first. The sorted order also
    // fixes the order of the merges below.
    StoreOrder::sortIDs(ids);
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

    std::map<Uuid, ProfileRevision> competing;
    std::set<Uuid> deletions;
    for (const auto& id : ids) {
        // A fetched revision is preferred to the stored one and comes with its state already
        // decoded.
        if (const auto found = fetched.find(id); found != fetched.end()) {
            competing.emplace(id, found->second.revision);
            if (found->second.state.deletedAt) deletions.insert(id);
            continue;
        }
        auto revision = readRevision(id, index, transaction);
        if (!revision) return std::nullopt;
        const ProfileState state = ProfileState::decodeValidated(textOf(revision->payload));
        if (state.deletedAt) deletions.insert(id);
        competing.emplace(id, std::move(*revision));
    }
    if (deletions.empty()) return std::nullopt;

    // The earliest deletion supplies the payload of every merge. The pointer stays valid because
    // `competing` is not changed after this.
    const ProfileRevision* chosen = nullptr;
    for (const auto& id : deletions) {
        const ProfileRevision& candidate = competing.at(id);
        if (chosen == nullptr || comesFirst(candidate, *chosen)) chosen = &candidate;
    }

    // With ids A, B, C and B chosen, B and A merge into M1, then M1 and C into M2, and M2 becomes
    // the head. A deletion that stands alone skips the loop and becomes the head itself.
    ProfileRevision previous = *chosen;
    for (const auto& id : ids) {
        if (id == chosen->id) continue;
        ProfileRevision merge = deletionMerge(profileID, previous, competing.at(id), *chosen);
        merge.validate();
        const AncestryRecord record = AncestryRecord::of(merge);
        // The id is derived from the parents, so the merge may be known from an earlier
        // resolution. Its ancestry must then agree, and only a missing payload is written again,
        // without a new pending marker.
        if (const auto stored = ancestry.find(merge.id); stored != ancestry.end()) {
            if (!(stored->second == record)) throw CloudSyncError::immutableRevisionChanged();
            if (!payloads.contains(merge.id)) {
                transaction.write(StoreKeys::key(StoreKeys::revision, merge.id), encodeRevisionEntry(merge));
            }
        } else {
            // A new merge gets its revision, its ancestry and a pending marker together, in one
            // transaction.
            transaction.write(StoreKeys::key(StoreKeys::revision, merge.id), encodeRevisionEntry(merge));
            transaction.write(StoreKeys::key(StoreKeys::ancestry, merge.id), jsonBytes(record));
            transaction.write(StoreKeys::key(StoreKeys::pending, merge.id), Bytes{StoreKeys::markerByte});
            ancestry.emplace(merge.id, record);
        }
        payloads.insert(merge.id);
        // The move empties `merge`, so it comes after the last use of its id.
        previous = std::move(merge);
    }

    // Revisions that were not deletions are listed under the final head's id, which keeps them
    // from being pruned below. If all were deletions, no recovery row is written.
    std::vector<Uuid> setAside;
    for (const auto& id : ids) {
        if (!deletions.contains(id)) setAside.push_back(id);
    }
    if (!setAside.empty()) transaction.write(StoreKeys::key(StoreKeys::recovery, previous.id), jsonBytes(setAside));
    return StoredHead{previous.id, {}, std::nullopt};
}

// An unknown profile gives an empty list, but a conflict that can't be read throws rather than
// leaving a gap. The order is that of the head's list.
std::vector<ProfileRevision> conflictRevisions(const Uuid& profileID, const StoreIndex& index,
                                               StoreTransaction& transaction) {
    std::vector<ProfileRevision> revisions;
    const auto head = index.heads.find(profileID);
    if (head == index.heads.end()) return revisions;
    for (const auto& id : head->second.conflicts) {
        auto revision = readRevision(id, index, transaction);
        if (!revision) throw StorageError::recoveryRequired();
        revisions.push_back(std::move(*revision));
    }
    return revisions;
}

void pruneSupersededPayloads(const std::vector<Uuid>& candidates, const std::map<Uuid, StoredHead>& heads,
                             const std::map<Uuid, CloudHead>& servers, const std::set<Uuid>& payloads,
                             const std::map<Uuid, bool>& complete, const StoreIndex& index,
                             StoreTransaction& transaction) {
    // Gathers every id that must keep its payload: heads and their conflicts, server heads,
    // pending revisions, and recovery lists with the ids they are filed under.
    std::set<Uuid> live;
    for (const auto& [profileID, head] : heads) {
        live.insert(head.revisionID);
        live.insert(head.conflicts.begin(), head.conflicts.end());
    }
    for (const auto& [profileID, server] : servers) live.insert(server.revisionID);
    live.insert(index.pending.begin(), index.pending.end());
    for (const auto& [id, list] : index.recovery) {
        live.insert(id);
        live.insert(list.begin(), list.end());
    }
    // Adds the pending and recovery rows this transaction wrote, which the index may not show yet.
    // Removed rows have no value and add nothing, but an id the index still lists stays live.
    for (const auto& [key, value] : transaction.finalValues()) {
        if (!value) continue;
        if (const auto id = StoreKeys::idAfter(key, StoreKeys::pending)) {
            live.insert(*id);
        } else if (const auto listed = StoreKeys::idAfter(key, StoreKeys::recovery)) {
            live.insert(*listed);
            try {
                const auto list = Json::decodeText<std::vector<Uuid>>(textOf(*value));
                live.insert(list.begin(), list.end());
            } catch (const std::exception&) {
                // A list that does not read as ids names nothing.
            }
        }
    }

    for (const auto& id : candidates) {
        if (live.contains(id) || !payloads.contains(id)) continue;
        const auto known = complete.find(id);
        // An id absent from `complete` is treated like one marked false and keeps its row.
        if (known == complete.end() || !known->second) continue;
        // Only the revision row goes; the ancestry row is left in place.
        transaction.remove(StoreKeys::key(StoreKeys::revision, id));
    }
}

}  // namespace RacerStorage
