/*
 * Queues the writes and removals that change or reset what the store remembers of the cloud. Each
 * function compares with the index it is given and puts the changes into the transaction; the
 * index itself stays as it was, so lookups don't see changes made during the call.
 */
#include "RacerStorage/Store/CloudBookkeeping.h"

#include <string>
#include <vector>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/Store/StoreRowHelpers.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

namespace {
Bytes bookkeepingBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
}  // namespace

bool forgetServerHeads(const std::set<Uuid>& profileIDs, const StoreIndex& index, StoreTransaction& transaction) {
    bool wrote = false;
    for (const auto& profileID : profileIDs) {
        if (!index.servers.contains(profileID)) continue;
        transaction.remove(StoreKeys::key(StoreKeys::server, profileID));
        wrote = true;
    }
    return wrote;
}

bool writeProfileHold(const std::optional<ProfileHold>& hold, const Uuid& profileID, const StoreIndex& index,
                      StoreTransaction& transaction) {
    const auto current = index.holds.find(profileID);
    const std::optional<ProfileHold> stored =
        current == index.holds.end() ? std::nullopt : std::optional<ProfileHold>(current->second);
    // Also covers a hold that is neither stored nor given, so nothing is removed in vain.
    if (stored == hold) return false;
    const std::string key = StoreKeys::key(StoreKeys::hold, profileID);
    if (hold) {
        transaction.write(key, bookkeepingBytes(StorageCodec::encodeValue(*hold)));
    } else {
        transaction.remove(key);
    }
    return true;
}

void resetCloudState(const StoreIndex& index, StoreTransaction& transaction) {
    for (const auto& [profileID, server] : index.servers) {
        transaction.remove(StoreKeys::key(StoreKeys::server, profileID));
    }
    for (const auto& [profileID, head] : index.heads) {
        if (head.lineage) {
            // The index is read-only here, so the lineage is handed over from a copy. The copy is
            // encoded after writeLineage, so that the head is stored without it.
            StoredHead handedOver = head;
            writeLineage(profileID, handedOver, transaction);
            transaction.write(StoreKeys::key(StoreKeys::head, profileID),
                              bookkeepingBytes(StorageCodec::encodeValue(handedOver)));
        }
        std::vector<Uuid> saves{head.revisionID};
        saves.insert(saves.end(), head.conflicts.begin(), head.conflicts.end());
        // Conflict revisions are queued along with the head's own, because they too are current
        // saves.
        for (const auto& revisionID : saves) {
            // A marker without its payload would read as damage when the store next loads.
            if (index.payloads.contains(revisionID) && !index.pending.contains(revisionID)) {
                transaction.write(StoreKeys::key(StoreKeys::pending, revisionID), {StoreKeys::markerByte});
            }
        }
    }
    // Written even when the index lists nothing as present, so the key exists after every reset.
    transaction.write(std::string(StoreKeys::cloudPresent), bookkeepingBytes(StorageCodec::encodeValue(std::vector<Uuid>{})));
    transaction.remove(std::string(StoreKeys::engine));
}

}  // namespace RacerStorage
