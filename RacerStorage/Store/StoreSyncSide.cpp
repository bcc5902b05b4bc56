/*
 * Carries out the sync side's reads and writes against the index and one transaction. The index is
 * only read here: changes go into the transaction as rows, so the index still shows the earlier
 * heads and pending ids after a call. Lineage hand-over is shared by the assignment of all
 * lineages and the record of accepted revisions.
 */
#include "RacerStorage/Store/StoreSyncSide.h"

#include <set>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/RevisionEntry.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/Store/StoreRowHelpers.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace {

// Hands over the head's lineage and rewrites the head without it.
void handOver(const Uuid& profileID, StoredHead head, StoreTransaction& transaction) {
    // `head` is a copy, so clearing its lineage leaves the index alone. This must precede the
    // encoding, or the rewritten head row would still carry the lineage.
    writeLineage(profileID, head, transaction);
    const std::string text = StorageCodec::encodeValue(head);
    transaction.write(StoreKeys::key(StoreKeys::head, profileID), Bytes(text.begin(), text.end()));
}

}  // namespace

std::optional<Bytes> readEngineState(StoreTransaction& transaction) {
    return transaction.read(std::string(StoreKeys::engine));
}

void writeEngineState(const Bytes& state, StoreTransaction& transaction) {
    // Checked before the write, so a state that is too large leaves the earlier row as it was.
    if (state.size() > engineStateLimit) throw StorageError::payloadLimit();
    transaction.write(std::string(StoreKeys::engine), state);
}

std::optional<ProfileRevision> readRevision(const Uuid& revisionID, const StoreIndex& index,
                                            StoreTransaction& transaction) {
    // The index decides first: an unlisted payload costs no query.
    if (!index.payloads.contains(revisionID)) return std::nullopt;
    const auto bytes = transaction.read(StoreKeys::key(StoreKeys::revision, revisionID));
    if (!bytes) return std::nullopt;
    return decodeRevisionEntry(*bytes);
}

bool assignLineages(const StoreIndex& index, StoreTransaction& transaction) {
    bool wrote = false;
    for (const auto& [profileID, head] : index.heads) {
        // Skipping these heads keeps `wrote` false when there is nothing to hand over.
        if (!head.lineage) continue;
        handOver(profileID, head, transaction);
        wrote = true;
    }
    return wrote;
}

void recordSentChanges(const std::vector<Uuid>& accepted, const StoreIndex& index, StoreTransaction& transaction) {
    const std::set<Uuid> acceptedSet(accepted.begin(), accepted.end());
    for (const auto& [profileID, head] : index.heads) {
        // If r1 is accepted, a head at r1 hands over its lineage, while a head already moved on to
        // r2 keeps its own until r2 is accepted.
        if (head.lineage && acceptedSet.contains(head.revisionID)) handOver(profileID, head, transaction);
    }
    for (const auto& id : accepted) {
        // An id listed twice is harmless: the second removal finds the row already gone and does
        // nothing.
        if (index.pending.contains(id)) transaction.remove(StoreKeys::key(StoreKeys::pending, id));
    }
}

std::vector<Uuid> pendingRevisionIDs(const StoreIndex& index) {
    std::vector<Uuid> ids(index.pending.begin(), index.pending.end());
    // Sorting gives the same list for the same pending set, whatever order the index holds it in.
    StoreOrder::sortIDs(ids);
    return ids;
}

std::map<Uuid, Uuid> headList(const StoreIndex& index) {
    std::map<Uuid, Uuid> heads;
    for (const auto& [profileID, head] : index.heads) heads.emplace(profileID, head.revisionID);
    return heads;
}

bool hasConflicts(const Uuid& profileID, const StoreIndex& index) {
    const auto head = index.heads.find(profileID);
    return head != index.heads.end() && !head->second.conflicts.empty();
}

std::vector<CloudHead> serverHeads(const StoreIndex& index) {
    std::vector<CloudHead> heads;
    heads.reserve(index.servers.size());
    for (const auto& [profileID, head] : index.servers) heads.push_back(head);
    return heads;
}

}  // namespace RacerStorage
