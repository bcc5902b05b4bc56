#pragma once
// Which season starts and roll-up shelves this device already announced or celebrated for
// each racer (entry "local:seasons"), so a restart does not repeat the moment.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

struct LocalSeasonMetadata {
    static constexpr std::size_t maximumShelves = 64;
    static constexpr std::size_t maximumShelfKeyCharacters = 80;

    using Shelves = std::map<std::string, std::int64_t>;  // roll-up key → count celebrated

    std::map<RavuzUzov::Uuid, std::int64_t> announcedSeasons;  // highest season announced
    std::map<RavuzUzov::Uuid, Shelves> celebratedRollups;

    // "Invalid season metadata." unless: at most 512 racers in each map, every season
    // number at least 1, per racer at most 64 shelves whose keys are 1 to 80 characters of
    // UTF-8 text and whose counts are at least 0.
    void validate() const;
    // Takes in the marks of `other` for the racers in `profileIDs`, keeping the larger
    // number wherever both have one. Never lowers or removes anything; a racer in the set
    // for whom `other` has a shelf map (even an empty one) gets a shelf map here too.
    void merge(const LocalSeasonMetadata& other, const std::set<RavuzUzov::Uuid>& profileIDs);
    void restrictTo(const std::set<RavuzUzov::Uuid>& liveProfiles);

    friend bool operator==(const LocalSeasonMetadata&, const LocalSeasonMetadata&) = default;
};

// Both members always written and required; each racer's shelves are one JSON object.
void fromJson(const Json::Reader& reader, LocalSeasonMetadata& out);
Json::Value toJson(const LocalSeasonMetadata& value);

}  // namespace RacerStorage
