#pragma once
// Racers whose name plate is hidden on this device (entry "local:customize").

#include <set>

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

struct LocalCustomizeMetadata {
    std::set<RavuzUzov::Uuid> hiddenNamePlates;

    // "Invalid customize metadata." past 512 members; any profile id is accepted.
    void validate() const;
    void restrictTo(const std::set<RavuzUzov::Uuid>& liveProfiles);

    friend bool operator==(const LocalCustomizeMetadata&, const LocalCustomizeMetadata&) = default;
};

// The one member "hiddenNamePlates" (sorted array of ids), required.
void fromJson(const Json::Reader& reader, LocalCustomizeMetadata& out);
Json::Value toJson(const LocalCustomizeMetadata& value);

}  // namespace RacerStorage
