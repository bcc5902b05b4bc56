/*
 * Checks each fetched revision and writes the new ones, then decides for every known server head
 * whether the local head moves, stays or becomes a conflict. A FetchWork holds changeable copies
 * of the index maps, so later steps see what earlier ones added while the index keeps the state
 * from before the call. Rows go to the transaction along the way; local heads are written near the
 * end, once they are settled. Order matters: grafts need the ancestry of their revisions, and the
 * completeness map needs both.
 */
#include "RacerStorage/Store/FetchedRevisions.h"

#include <algorithm>

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/CommandLedger.h"
#include "RacerStorage/Store/DeletionConflicts.h"
#include "RacerStorage/Store/RevisionEntry.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/Store/StoreRowHelpers.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace {

// Gives the codec's text as bytes, the form in which this code hands its rows to the transaction.
template <class T>
Bytes encodedRow(const T& value) {
    const std::string text = StorageCodec::encodeValue(value);
    return Bytes(text.begin(), text.end());
}

// The view borrows the vector's memory, so it must not outlive the payload it was made from.
std::string_view payloadText(const Bytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// Each id once, ascending by text.
std::vector<Uuid> sortedUnique(std::vector<Uuid> ids) {
    // std::unique drops only neighbouring equals, so the sort has to come first.
    StoreOrder::sortIDs(ids);
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Appends each id that the list does not hold yet, keeping the list's order.
void addOnce(std::vector<Uuid>& list, const Uuid& id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// Everything one call works on: the copies of the index it decides from, and what it
// learned from the fetched revisions.
struct FetchWork {
    // Stays as it was before the call; later steps compare against it to see what changed.
    const StoreIndex& index;
    StoreTransaction& transaction;
    AncestryMap ancestry;
    std::set<Uuid> payloads;
    GraftMap grafts;
    std::map<Uuid, StoredHead> heads;
    std::map<Uuid, CloudHead> servers;
    FetchedStates fetched;
    // Parents after the first, for each fetched revision with more than one; they become the
    // recovery lists.
    std::map<Uuid, std::vector<Uuid>> mergeParents;

    FetchWork(const StoreIndex& index, StoreTransaction& transaction)
        : index(index),
          transaction(transaction),
          ancestry(index.ancestry),
          payloads(index.payloads),
          grafts(index.grafts),
          heads(index.heads),
          servers(index.servers) {}

    // Takes in one fetched revision. A new one gets a revision row, an ancestry row and a ledger
    // check; a known one must carry equal ancestry and at most gets its payload back. Since the
    // working maps are updated at once, a revision listed twice in one call counts as known the
    // second time.
    void storeRevision(const ProfileRevision& revision, LedgerBatch& batch) {
        revision.validate();
        ProfileState state = ProfileState::decodeValidated(payloadText(revision.payload));
        if (state.id != revision.profileID || state.schemaVersion != revision.schemaVersion) {
            throw CloudSyncError::invalidRevision();
        }
        // With parents p, q and r, the entry holds q and r.
        if (revision.parentIDs.size() > 1) {
            mergeParents[revision.id] = std::vector<Uuid>(revision.parentIDs.begin() + 1, revision.parentIDs.end());
        }
        const AncestryRecord record = AncestryRecord::of(revision);
        const std::string revisionKey = StoreKeys::key(StoreKeys::revision, revision.id);
        if (const auto stored = ancestry.find(revision.id); stored != ancestry.end()) {
            if (!(stored->second == record)) throw CloudSyncError::immutableRevisionChanged();
            // The insert succeeds only when the payload was absent, so a pruned payload is
            // restored and a present one is not written again.
            if (payloads.insert(revision.id).second) transaction.write(revisionKey, encodeRevisionEntry(revision));
        } else {
            ancestry.emplace(revision.id, record);
            payloads.insert(revision.id);
            transaction.write(revisionKey, encodeRevisionEntry(revision));
            transaction.write(StoreKeys::key(StoreKeys::ancestry, revision.id), encodedRow(record));
            // Done only for revisions new to the ancestry, so a repeated delivery is not checked
            // against the ledger again.
            checkLedger(state, revision.id, batch);
        }
        // The state is moved from here, so the ledger check has to come before this line.
        fetched.insert_or_assign(revision.id, FetchedRevision{revision, std::move(state)});
    }

    // Merges the links into the revision's graft list: a stored {a, c} with links {c, b} becomes
    // {a, b, c}. A revision without ancestry is skipped, and an unchanged list causes no write.
    void addGrafts(const Uuid& revision, const std::vector<Uuid>& links) {
        if (!ancestry.contains(revision)) return;
        const auto current = grafts.find(revision);
        std::vector<Uuid> list = current == grafts.end() ? std::vector<Uuid>{} : current->second;
        list.insert(list.end(), links.begin(), links.end());
        list = sortedUnique(std::move(list));
        if (current != grafts.end() && current->second == list) return;
        transaction.write(StoreKeys::key(StoreKeys::graft, revision), encodedRow(list));
        grafts[revision] = std::move(list);
    }

    void handOver(const Uuid& profileID, StoredHead& head) { writeLineage(profileID, head, transaction); }

    // Moves the local head to the server's revision, unless a conflict stays that the
    // server's revision does not contain.
    void fastForward(const Uuid& profileID, StoredHead& head, const Uuid& serverRevision) {
        // The hand-over comes first because a settled head is replaced whole below, and its
        // lineage is lost with it.
        handOver(profileID, head);
        // With no conflicts this is true at once, so a plain head simply moves on.
        const bool settled = std::all_of(head.conflicts.begin(), head.conflicts.end(), [&](const Uuid& conflict) {
            return isReachable(conflict, serverRevision, ancestry, grafts);
        });
        if (settled) {
            head = StoredHead{serverRevision, {}, std::nullopt};
        } else {
            // The head keeps its revision and the conflict list grows. For head h with conflicts
            // {h, x}, a server revision s that contains h but not x gives {h, x, s}.
            markConflict(head, serverRevision);
        }
    }

    static void markConflict(StoredHead& head, const Uuid& serverRevision) {
        addOnce(head.conflicts, head.revisionID);
        addOnce(head.conflicts, serverRevision);
    }

    // Compares one server head with the local head of its profile. A local head that the server's
    // revision contains moves forward, one that contains the server's revision stays, and two that
    // diverge become a conflict.
    void decideHead(const CloudHead& server, const std::map<Uuid, bool>& complete,
                    const std::map<Uuid, CloudHead>& serversBefore) {
        const Uuid& target = server.revisionID;
        // An id missing from the map counts as incomplete.
        const auto isComplete = [&](const Uuid& id) {
            const auto known = complete.find(id);
            return known != complete.end() && known->second;
        };
        // Without the payload and a complete history the server's revision can't be taken in yet,
        // so the local head stays untouched until a later call.
        if (!payloads.contains(target) || !isComplete(target)) return;

        const auto found = heads.find(server.profileID);
        if (found == heads.end()) {
            heads.emplace(server.profileID, StoredHead{target, {}, std::nullopt});
            return;
        }
        StoredHead head = found->second;
        if (head.revisionID == target || !isComplete(head.revisionID)) {
            // Kept as it is.
        } else if (isReachable(head.revisionID, target, ancestry, grafts)) {
            fastForward(server.profileID, head, target);
        } else if (isReachable(target, head.revisionID, ancestry, grafts)) {
            // The local head is ahead of the server.
        } else {
            // Neither head reaches the other. If the local head is just the server's previous
            // head, without conflicts or lineage, and the target's history crosses a graft gap, a
            // graft joins the target to it and the head moves on. Otherwise both become conflicts.
            const auto before = serversBefore.find(server.profileID);
            const bool wasServerHead = before != serversBefore.end() && before->second.revisionID == head.revisionID;
            if (head.conflicts.empty() && !head.lineage && wasServerHead && crossesGraftGap(target, ancestry, grafts)) {
                addGrafts(target, {head.revisionID});
                fastForward(server.profileID, head, target);
            } else {
                handOver(server.profileID, head);
                markConflict(head, target);
            }
        }
        // Runs for heads left in place too, so a conflict from an earlier call can still be
        // settled by what this one fetched.
        if (!head.conflicts.empty()) {
            if (auto resolved = resolveDeletionConflict(server.profileID, head.conflicts, fetched, ancestry, payloads,
                                                        index, transaction)) {
                head = std::move(*resolved);
            }
        }
        found->second = std::move(head);
    }
};

}  // namespace

void applyFetchedRevisions(const std::vector<ProfileRevision>& revisions, const std::vector<CloudHead>& heads,
                           const GraftMap& grafts, const StoreIndex& index, StoreTransaction& transaction) {
    FetchWork work(index, transaction);
    LedgerBatch batch(transaction);

    for (const auto& revision : revisions) work.storeRevision(revision, batch);
    for (const auto& [revision, links] : grafts) work.addGrafts(revision, links);
    // Written once, after all revisions have added to the batch.
    writeLedger(batch);

    const auto complete = historyCompleteness(work.ancestry, work.grafts);

    for (const auto& head : heads) {
        // A head whose revision has no ancestry here is accepted and recorded; only a known
        // revision of another profile is refused.
        if (const auto record = work.ancestry.find(head.revisionID);
            record != work.ancestry.end() && record->second.profileID != head.profileID) {
            throw CloudSyncError::invalidRevision();
        }
        work.servers.insert_or_assign(head.profileID, head);
        transaction.write(StoreKeys::key(StoreKeys::server, head.profileID), encodedRow(head));
    }

    // Local lineages the server now knows: a fetched revision builds on the head, or the
    // server's head is the local one.
    std::set<Uuid> referenced;
    for (const auto& revision : revisions) referenced.insert(revision.parentIDs.begin(), revision.parentIDs.end());
    for (const auto& [profileID, server] : work.servers) referenced.insert(server.revisionID);
    for (auto& [profileID, head] : work.heads) {
        // Done apart from the head decision, which returns early when the server's revision can't
        // be taken in.
        if (head.lineage && referenced.contains(head.revisionID)) work.handOver(profileID, head);
    }

    std::vector<CloudHead> ordered;
    // Covers every known server head, not just the delivered ones, so a head that had to wait for
    // its payload or history is tried again.
    for (const auto& [profileID, server] : work.servers) ordered.push_back(server);
    StoreOrder::sortCloudHeads(ordered);
    // The old server heads come from the index, because the working copy already holds the new
    // ones.
    for (const auto& server : ordered) work.decideHead(server, complete, index.servers);

    for (const auto& [merge, parents] : work.mergeParents) {
        // A recovery list already in the index is kept as it is.
        if (index.recovery.contains(merge)) continue;
        std::vector<Uuid> list;
        for (const auto& parent : parents) {
            if (work.ancestry.contains(parent)) list.push_back(parent);
        }
        if (!list.empty()) transaction.write(StoreKeys::key(StoreKeys::recovery, merge), encodedRow(list));
    }

    for (const auto& [profileID, head] : work.heads) {
        const auto stored = index.heads.find(profileID);
        // Only heads that are new or differ from the index are written.
        if (stored == index.heads.end() || !(stored->second == head)) {
            transaction.write(StoreKeys::key(StoreKeys::head, profileID), encodedRow(head));
        }
    }

    // Only a revision a later one builds on is superseded. A fetched revision nothing builds on
    // yet keeps its payload even while no head names it: its head may come in a later
    // delivery, and without the payload that head could never be taken in.
    std::set<Uuid> superseded;
    if (!revisions.empty()) {
        for (const auto& [id, record] : work.ancestry) superseded.insert(record.parentIDs.begin(), record.parentIDs.end());
    }
    std::vector<Uuid> candidates;
    // Candidates start with the heads from before this call, since those are what a moved head may
    // have left behind.
    for (const auto& [profileID, server] : index.servers) candidates.push_back(server.revisionID);
    for (const auto& [profileID, head] : index.heads) candidates.push_back(head.revisionID);
    for (const auto& revision : revisions) {
        if (superseded.contains(revision.id)) candidates.push_back(revision.id);
    }
    pruneSupersededPayloads(candidates, work.heads, work.servers, work.payloads, complete, index, transaction);
}

}  // namespace RacerStorage
