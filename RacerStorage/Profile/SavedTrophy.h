#pragma once
// One trophy a racer won; never changed once awarded.

#include <cstdint>
#include <optional>
#include <string>

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

struct SavedTrophy {
    std::string id;  // unique within a profile
    RavuzUzov::Uuid raceID;
    std::string courseID;
    std::optional<std::int64_t> tier;  // absent for a trophy without a tier
    Timestamp awardedAt;

    friend bool operator==(const SavedTrophy&, const SavedTrophy&) = default;
};

// "tier" is written only when present.
void fromJson(const Json::Reader& reader, SavedTrophy& out);
Json::Value toJson(const SavedTrophy& value);

}  // namespace RacerStorage
