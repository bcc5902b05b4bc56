#pragma once
// Which experience moments this device already showed each racer (entry
// "local:experience"): the level up to which level-ups were celebrated, the welcome, and
// how many race-item slots had their opening celebrated.

#include <cstdint>
#include <map>
#include <set>

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

struct LocalExperienceMetadata {
    static constexpr std::int64_t maximumLevel = 1'000'000;
    static constexpr std::int64_t maximumSlots = 16;

    std::map<RavuzUzov::Uuid, std::int64_t> celebratedLevels;
    std::set<RavuzUzov::Uuid> welcomed;
    std::map<RavuzUzov::Uuid, std::int64_t> celebratedSlots;

    // "Invalid experience metadata." unless each collection has at most 512 records, every
    // level is 1 to 1,000,000 and every slot count 0 to 16.
    void validate() const;
    void restrictTo(const std::set<RavuzUzov::Uuid>& liveProfiles);

    friend bool operator==(const LocalExperienceMetadata&, const LocalExperienceMetadata&) = default;
};

// "celebratedLevels" and "welcomed" always written and required; "celebratedSlots" written
// only when it has an entry, and a missing (or null) member reads as the empty map.
void fromJson(const Json::Reader& reader, LocalExperienceMetadata& out);
Json::Value toJson(const LocalExperienceMetadata& value);

}  // namespace RacerStorage
