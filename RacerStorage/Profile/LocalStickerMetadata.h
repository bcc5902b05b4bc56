#pragma once
// The per-device queue of newly earned stickers the screens still have to show: keys
// waiting per profile, and per profile a count of stickers to celebrate together.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

struct LocalStickerMetadata {
    static constexpr std::size_t maximumProfiles = 512;
    static constexpr std::size_t maximumWaiting = 64;
    static constexpr std::int64_t maximumCatchUp = 100'000;

    std::map<RavuzUzov::Uuid, std::vector<std::string>> waiting;
    std::map<RavuzUzov::Uuid, std::int64_t> catchUps;

    // An empty list changes nothing. With `catchUp` and more than one key the keys are
    // counted (checked: "Balance overflow." past the range); otherwise they are appended
    // to the profile's waiting list, which keeps its newest 64.
    void enqueue(const std::vector<std::string>& keys, const RavuzUzov::Uuid& profileID, bool catchUp);
    // "Invalid sticker metadata." unless: at most 512 profiles in each map, at most 64
    // valid content identifiers per waiting list, every count 1 to 100,000.
    void validate() const;
    // Keeps the queue of the given racers only.
    void restrictTo(const std::set<RavuzUzov::Uuid>& liveProfiles);

    friend bool operator==(const LocalStickerMetadata&, const LocalStickerMetadata&) = default;
};

// Both maps are keyed by UUID, so both are alternating arrays in ascending key order.
void fromJson(const Json::Reader& reader, LocalStickerMetadata& out);
Json::Value toJson(const LocalStickerMetadata& value);

}  // namespace RacerStorage
