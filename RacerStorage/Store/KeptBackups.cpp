/*
 * Finds a profile's set-aside saves from the index, reads one through the transaction and builds
 * the revision that restores it. The times found first supply both the ids and the `keptAt` values
 * that reading takes, and sorting then works on the backups read. Nothing here writes to the store
 * or moves the head.
 */
#include "RacerStorage/Store/KeptBackups.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Store/HistoryWalks.h"
#include "RacerStorage/Store/RevisionEntry.h"
#include "RacerStorage/Store/StoreKeys.h"

namespace RacerStorage {

using RavuzUzov::Uuid;

std::map<Uuid, Timestamp> keptBackupTimes(const Uuid& profileID, const StoreIndex& index) {
    std::map<Uuid, Timestamp> times;
    const auto head = index.heads.find(profileID);
    if (head == index.heads.end()) return times;
    std::optional<std::set<Uuid>> headChain;  // walked once, when the first kept save asks
    for (const auto& [recoveryID, setAside] : index.recovery) {
        const auto record = index.ancestry.find(recoveryID);
        // The profile and the time both come from the recovery revision's own record, so a list
        // without one cannot be attributed and is passed over.
        if (record == index.ancestry.end() || record->second.profileID != profileID) continue;
        const Timestamp createdAt = record->second.createdAt;
        for (const auto& kept : setAside) {
            if (!index.payloads.contains(kept)) continue;
            if (!headChain) headChain = firstParentChain(head->second.revisionID, index.ancestry);
            // A save on the chain is part of the current history, so it is not offered.
            if (headChain->contains(kept)) continue;
            // Starting at minus infinity lets the first real time win the comparison below; lists
            // made at 100 and 250 leave 250.
            auto [time, added] = times.try_emplace(kept, Timestamp{-std::numeric_limits<double>::infinity()});
            if (createdAt.secondsSinceReference > time->second.secondsSinceReference) time->second = createdAt;
        }
    }
    return times;
}

std::optional<KeptBackup> readKeptBackup(const Uuid& revisionID, Timestamp keptAt, const StoreIndex& index,
                                         StoreTransaction& transaction) {
    if (!index.payloads.contains(revisionID)) return std::nullopt;
    const auto bytes = transaction.read(StoreKeys::key(StoreKeys::revision, revisionID));
    if (!bytes) return std::nullopt;
    ProfileRevision revision = decodeRevisionEntry(*bytes);
    // The state is decoded from a view of the payload, so this must come before `revision` is
    // moved out.
    ProfileState state = ProfileState::decodeValidated(
        std::string_view(reinterpret_cast<const char*>(revision.payload.data()), revision.payload.size()));
    if (state.deletedAt) return std::nullopt;
    return KeptBackup{std::move(revision), std::move(state), keptAt};
}

void sortKeptBackups(std::vector<KeptBackup>& backups) {
    std::sort(backups.begin(), backups.end(), [](const KeptBackup& a, const KeptBackup& b) {
        if (a.keptAt.secondsSinceReference != b.keptAt.secondsSinceReference) {
            return a.keptAt.secondsSinceReference > b.keptAt.secondsSinceReference;
        }
        // `std::sort` does not keep the order of equals, so the id settles ties and makes the
        // result repeatable.
        return a.revision.id > b.revision.id;
    });
}

ProfileRevision restoringRevision(const ProfileRevision& backup, const Uuid& profileID, const Uuid& oldHead, const Uuid& id,
                                  const std::string& deviceID, Timestamp createdAt) {
    ProfileRevision revision;
    revision.id = id;
    // The order matters: with the backup first, a head made from this revision has the backup on
    // its first-parent chain, and `keptBackupTimes` no longer lists it.
    revision.parentIDs = {backup.id, oldHead};
    revision.profileID = profileID;
    revision.deviceID = deviceID;
    revision.createdAt = createdAt;
    revision.schemaVersion = backup.schemaVersion;
    revision.payload = backup.payload;
    revision.checksum = sha256Hex(revision.payload);
    return revision;
}

}  // namespace RacerStorage
