#pragma once
// The saves of a profile that a later revision set aside and the store still holds: each is
// named by a recovery list of a revision of that profile, has its payload stored and lies off
// the head's first-parent chain. Restoring one makes a revision whose first parent is the
// kept save and whose second is the head it replaces.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "RacerStorage/Cloud/CloudValues.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Store/StoreIndex.h"
#include "RacerStorage/Store/StoreTransaction.h"

namespace RacerStorage {

struct KeptBackup {
    ProfileRevision revision;
    ProfileState state;
    // When it was set aside: the latest creation time of the profile's recovery revisions
    // that name it.
    Timestamp keptAt;

    friend bool operator==(const KeptBackup&, const KeptBackup&) = default;
};

// The kept saves of a profile with the time each was set aside; empty without a head.
std::map<RavuzUzov::Uuid, Timestamp> keptBackupTimes(const RavuzUzov::Uuid& profileID, const StoreIndex& index);

// The kept save read, decoded and validated; none when its row is gone or its racer is
// deleted. A checksum, decoding or validation failure is thrown.
std::optional<KeptBackup> readKeptBackup(const RavuzUzov::Uuid& revisionID, Timestamp keptAt, const StoreIndex& index,
                                         StoreTransaction& transaction);

// Newest `keptAt` first; equal times by the revision id's text, the larger first.
void sortKeptBackups(std::vector<KeptBackup>& backups);

// The revision that brings a kept save back over `oldHead`: parents [backup, old head], the
// backup's schema and payload byte for byte, its checksum recomputed. Not validated here.
ProfileRevision restoringRevision(const ProfileRevision& backup, const RavuzUzov::Uuid& profileID,
                                  const RavuzUzov::Uuid& oldHead,
                                  const RavuzUzov::Uuid& id, const std::string& deviceID, Timestamp createdAt);

}  // namespace RacerStorage
