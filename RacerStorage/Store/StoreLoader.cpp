/*
 * Turns the raw rows of a store into an index, decoded revisions and validated states, and throws
 * at the first contradiction. One pass reads all rows before any row is checked against another,
 * because the map yields them in key order and a row may refer to one that comes later. Ancestry
 * is completed first, since the checks of heads, server heads and recovery lists look records up
 * there. States are decoded only after the collapsible chains have settled which revisions can do
 * without one. A finished load can be turned into a cache that a later load consumes.
 */
#include "RacerStorage/Store/StoreLoader.h"

#include <optional>

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/HistoryWalks.h"
#include "RacerStorage/Store/LedgerCodec.h"
#include "RacerStorage/Store/RevisionEntry.h"
#include "RacerStorage/Store/StoreKeys.h"

namespace RacerStorage::StoreLoader {

using RavuzUzov::Uuid;

namespace {

[[noreturn]] void damaged() { throw StorageError::recoveryRequired(); }
[[noreturn]] void contradictory() { throw CloudSyncError::invalidRevision(); }

Uuid requireUuid(std::string_view key, std::string_view prefix) {
    const auto id = StoreKeys::idAfter(key, prefix);
    if (!id) damaged();
    return *id;
}

// The view borrows the vector's bytes, so it must not outlive the vector.
std::string_view textOf(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The state kept for the revision when it was decoded from exactly these payload bytes,
// else the payload decoded and validated.
ProfileState takeValidated(ValidatedStates* validated, const Uuid& id, const std::vector<std::uint8_t>& payload) {
    if (validated) {
        if (auto kept = validated->find(id); kept != validated->end() && kept->second.first == payload) {
            // The state is moved out before the erase, which destroys the map node it lives in.
            // Each kept state can therefore be used once.
            ProfileState state = std::move(kept->second.second);
            validated->erase(kept);
            return state;
        }
    }
    return ProfileState::decodeValidated(textOf(payload));
}

// Where each command id's ledger shard is, for the duration of one load.
struct ShardLocation {
    // Both pointers refer into the caller's entry map, which is not changed during the load, so no
    // shard is copied and a shard is decoded in full only when a head needs it.
    const std::string* key;
    const std::vector<std::uint8_t>* bytes;
};

}  // namespace

Loaded load(const EntryMap& entries, ValidatedStates* validated) {
    Loaded loaded;
    StoreIndex& index = loaded.index;
    std::map<Uuid, ShardLocation> commands;

    // Step 2: every row.
    for (const auto& [key, bytes] : entries) {
        index.bytes += static_cast<std::int64_t>(bytes.size());
        if (key.starts_with(StoreKeys::revision)) {
            const Uuid id = requireUuid(key, StoreKeys::revision);
            ProfileRevision revision = decodeRevisionEntry(bytes);
            // The id stands in the key and again inside the row. Everything later looks revisions
            // up by the key's id, so the two must agree.
            if (revision.id != id) contradictory();
            revision.validate();
            loaded.envelopes.insert_or_assign(id, std::move(revision));
            index.payloads.insert(id);
        } else if (key.starts_with(StoreKeys::receipt)) {
            const Uuid id = requireUuid(key, StoreKeys::receipt);
            auto receipt = Json::decodeText<StoredReceipt>(textOf(bytes));
            // The command is held twice, beside the receipt and inside it; both copies must be
            // equal, and the key must carry the receipt's command id.
            if (receipt.receipt.commandID != id || !(receipt.command == receipt.receipt.command)) damaged();
            loaded.legacyReceipts.insert_or_assign(id, std::move(receipt));
        } else if (key.starts_with(StoreKeys::ledger)) {
            for (const auto& commandID : LedgerCodec::commandIDs(bytes)) {
                // A command id whose text starts with 3FA is accepted only under "ledger:3FA". As
                // the id fixes the shard, a repeated id can only come from the same row, and the
                // failed emplace below catches it.
                if (StoreKeys::ledgerShard(commandID) != key) damaged();
                if (!commands.emplace(commandID, ShardLocation{&key, &bytes}).second) damaged();
            }
        } else {
            if (const auto family = StoreKeys::uuidFamily(key)) (void)requireUuid(key, *family);
            index.apply(key, bytes);
        }
    }

    // Step 3: ancestry derived from the revisions.
    for (const auto& [id, revision] : loaded.envelopes) {
        // Only stored revisions are walked, so an ancestry row without a revision row keeps its
        // record as it stands.
        const AncestryRecord derived = AncestryRecord::of(revision);
        const auto existing = index.ancestry.find(id);
        if (existing != index.ancestry.end()) {
            // This equality allows creation times to differ by less than 0.002 seconds; the stored
            // record is then the one that stays in the index.
            if (!(existing->second == derived)) contradictory();
        } else {
            index.ancestry.emplace(id, derived);
            loaded.missingAncestryRows.insert(id);
        }
    }

    // Step 4.
    loaded.complete = historyCompleteness(index.ancestry, index.grafts);

    // Step 5: heads and their conflicts.
    for (const auto& [profile, head] : index.heads) {
        std::vector<Uuid> revisions{head.revisionID};
        revisions.insert(revisions.end(), head.conflicts.begin(), head.conflicts.end());
        for (const auto& revision : revisions) {
            const auto record = index.ancestry.find(revision);
            if (record == index.ancestry.end() || record->second.profileID != profile) damaged();
            // An ancestry record can exist without its payload, so finding the record above does
            // not prove that the head's revision row is there.
            if (!index.payloads.contains(revision)) damaged();
        }
    }
    // Step 6: server heads.
    for (const auto& [profile, server] : index.servers) {
        const auto record = index.ancestry.find(server.revisionID);
        // A server head with no local ancestry record is accepted. Only a known revision that
        // belongs to another profile contradicts the store.
        if (record != index.ancestry.end() && record->second.profileID != profile) contradictory();
    }
    // Step 7: pending sends.
    for (const auto& revision : index.pending) {
        if (!index.payloads.contains(revision)) damaged();
    }
    // Step 8: recovery lists, keyed by the revision that became the head.
    for (const auto& [revision, list] : index.recovery) {
        // Recovery lists need ancestry records only; unlike heads and pending sends, their
        // revisions may lack a payload.
        if (!index.ancestry.contains(revision)) damaged();
        for (const auto& kept : list) {
            if (!index.ancestry.contains(kept)) damaged();
        }
    }
    // Step 9: lineages.
    for (const auto& [lineage, record] : index.lineages) {
        if (!index.heads.contains(record.profileID)) damaged();
    }

    // Steps 10 and 11.
    std::map<Uuid, std::vector<Uuid>> children;
    // Taken from the ancestry and not from the stored revisions, so a child without a payload
    // still counts as a child when chains are formed.
    for (const auto& [id, record] : index.ancestry) {
        for (const auto& parent : record.parentIDs) children[parent].push_back(id);
    }
    std::set<Uuid> serverRevisions;
    for (const auto& [profile, server] : index.servers) serverRevisions.insert(server.revisionID);
    std::set<Uuid> recoverySet;
    for (const auto& [revision, list] : index.recovery) {
        recoverySet.insert(revision);
        recoverySet.insert(list.begin(), list.end());
    }

    // Step 12: collapsible chains of local-only schema-2 revisions.
    std::set<Uuid> olderChainMembers;
    for (const auto& [profile, head] : index.heads) {
        // A profile skipped here gets no entry in `collapsible`, whereas one whose head fails the
        // tests inside the loop gets an empty chain.
        if (!head.conflicts.empty()) continue;
        const auto headRevision = loaded.envelopes.find(head.revisionID);
        if (headRevision == loaded.envelopes.end() || headRevision->second.schemaVersion != 2) continue;
        std::vector<Uuid> chain;
        std::optional<Uuid> previous;
        std::optional<Uuid> current = head.revisionID;
        // Walks from the head towards the oldest revision. Head C with parent B, whose parent is
        // A, gives C, B, A when all three fit; if B has a second child D, the walk stops at B and
        // the chain is just C. A loop of parents cannot trap it: a revision reached twice would
        // have two different children, or be a head with a child, and so already fails on its
        // first visit.
        while (current) {
            const auto revision = loaded.envelopes.find(*current);
            if (revision == loaded.envelopes.end()) break;
            const ProfileRevision& r = revision->second;
            const auto kids = children.find(*current);
            bool onlyChildIsPrevious = true;
            if (kids != children.end()) {
                // At the head there is no previous revision, so a single child is enough to make
                // this false.
                for (const auto& child : kids->second) onlyChildIsPrevious = onlyChildIsPrevious && previous && child == *previous;
            }
            const bool fits = r.profileID == profile && r.schemaVersion == 2 && index.pending.contains(*current) &&
                              !serverRevisions.contains(*current) && !recoverySet.contains(*current) &&
                              onlyChildIsPrevious && r.parentIDs.size() <= 1;
            if (!fits) break;
            chain.push_back(*current);
            previous = current;
            current = r.parentIDs.empty() ? std::nullopt : std::optional<Uuid>(r.parentIDs.front());
        }
        // Index 0 is the head, which still needs its state; for C, B, A only B and A are skipped
        // in step 13. This must run before the chain is moved away below.
        for (std::size_t i = 1; i < chain.size(); ++i) olderChainMembers.insert(chain[i]);
        loaded.collapsible.emplace(profile, std::move(chain));
    }

    // Step 13: states.
    for (const auto& [id, revision] : loaded.envelopes) {
        if (olderChainMembers.contains(id)) continue;
        ProfileState state = takeValidated(validated, id, revision.payload);
        // States taken from the cache pass through here too: the cache ties a state to its payload
        // bytes, not to the profile and schema version that the revision states beside them.
        if (state.id != revision.profileID || state.schemaVersion != revision.schemaVersion) contradictory();
        loaded.states.emplace(id, std::move(state));
    }

    // Step 14: every receipt of a head state of schema 3 or more is in its ledger shard.
    std::map<std::string, std::map<Uuid, LedgerEntry>> decodedShards;
    for (const auto& [profile, head] : index.heads) {
        const auto state = loaded.states.find(head.revisionID);
        // Only the head itself is checked against the ledger, not its conflicts, and heads below
        // schema 3 are passed over.
        if (state == loaded.states.end() || state->second.schemaVersion < 3) continue;
        for (const auto& [commandID, receipt] : state->second.transactions) {
            const auto location = commands.find(receipt.commandID);
            if (location == commands.end()) damaged();
            // Each shard is decoded at most once per load and kept by command id, however many
            // receipts and profiles lead to it.
            auto shard = decodedShards.find(*location->second.key);
            if (shard == decodedShards.end()) {
                std::map<Uuid, LedgerEntry> byID;
                for (auto& entry : LedgerCodec::decode(*location->second.bytes)) {
                    const Uuid id = entry.receipt.commandID;
                    byID.emplace(id, std::move(entry));
                }
                shard = decodedShards.emplace(*location->second.key, std::move(byID)).first;
            }
            const auto entry = shard->second.find(receipt.commandID);
            if (entry == shard->second.end()) damaged();
            if (entry->second.profileID != state->second.id || !(entry->second.receipt == receipt)) damaged();
        }
    }

    // Step 15.
    index.staleServer = index.staleServerProfiles();
    // Has to follow step 3, which adds the derived records to the ancestry.
    index.history.build(index.ancestry, index.cloudPresent);
    return loaded;
}

// Moves payloads and states out, so the maps in `loaded` keep their keys but no longer hold usable
// values for them. Older chain members have no state and do not enter the result; a later load
// that needs one decodes it from its payload.
ValidatedStates validatedStates(Loaded&& loaded) {
    ValidatedStates validated;
    for (auto& [id, state] : loaded.states) {
        const auto revision = loaded.envelopes.find(id);
        if (revision == loaded.envelopes.end()) continue;
        validated.emplace(id, std::pair{std::move(revision->second.payload), std::move(state)});
    }
    return validated;
}

}  // namespace RacerStorage::StoreLoader
