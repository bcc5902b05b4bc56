/*
 * Checks, merges, prunes and codes two maps of marks that are meant only to rise. Merging keeps
 * the larger number per racer and per shelf key, so merging the same marks twice changes nothing
 * more. It does not enforce the limits: two valid values can merge into one with too many shelves,
 * which validate then refuses. The shelves are a map inside a map, so the coding handles them in a
 * separate step.
 */
#include "RacerStorage/Store/LocalSeasonMetadata.h"

#include <algorithm>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/LocalEntryCoding.h"
#include "RavuzUzov/Base/Text.h"
#include "RavuzUzov/Base/TextKeyedMap.h"

namespace RacerStorage {

void LocalSeasonMetadata::validate() const {
    const auto invalid = StorageError::invalid("Invalid season metadata.");
    constexpr auto limit = LocalEntryCoding::maximumRecords;
    if (announcedSeasons.size() > limit || celebratedRollups.size() > limit) throw invalid;
    for (const auto& [profileID, season] : announcedSeasons) {
        // Seasons count from 1, whereas a shelf count below may be 0.
        if (season < 1) throw invalid;
    }
    for (const auto& [profileID, shelves] : celebratedRollups) {
        if (shelves.size() > maximumShelves) throw invalid;
        for (const auto& [key, count] : shelves) {
            // A key that is not UTF-8 could not be written as JSON at all.
            if (key.empty() || !RavuzUzov::Text::isValidUtf8(key) ||
                RavuzUzov::Text::characterCount(key) > maximumShelfKeyCharacters || count < 0) {
                // The tests run left to right and stop at the first failure, so characters are
                // counted only in a key already known to be valid UTF-8. The limit is in
                // characters, not bytes: 80 two-byte characters take 160 bytes and still pass.
                throw invalid;
            }
        }
    }
}

void LocalSeasonMetadata::merge(const LocalSeasonMetadata& other, const std::set<RavuzUzov::Uuid>& profileIDs) {
    for (const auto& [profileID, season] : other.announcedSeasons) {
        if (!profileIDs.contains(profileID)) continue;
        // try_emplace leaves an existing mark alone and returns its position, so the next line can
        // raise it: 3 here and 5 in the other gives 5, and 5 here with 3 there stays 5.
        auto [it, inserted] = announcedSeasons.try_emplace(profileID, season);
        if (!inserted) it->second = std::max(it->second, season);
    }
    for (const auto& [profileID, shelves] : other.celebratedRollups) {
        if (!profileIDs.contains(profileID)) continue;
        // The lookup creates an empty shelf map for a racer who has none, even if the loop below
        // then adds nothing.
        auto& mine = celebratedRollups[profileID];
        for (const auto& [key, count] : shelves) {
            auto [it, inserted] = mine.try_emplace(key, count);
            if (!inserted) it->second = std::max(it->second, count);
        }
    }
}

void LocalSeasonMetadata::restrictTo(const std::set<RavuzUzov::Uuid>& liveProfiles) {
    LocalEntryCoding::restrictTo(announcedSeasons, liveProfiles);
    LocalEntryCoding::restrictTo(celebratedRollups, liveProfiles);
}

namespace {

// One racer's shelves, read as a JSON object inside the alternating array.
struct ShelvesCoding {
    // A type of its own lets the alternating map decode each racer's value through the fromJson
    // below, which reads text keys.
    LocalSeasonMetadata::Shelves shelves;
};

void fromJson(const Json::Reader& reader, ShelvesCoding& out) {
    out.shelves = Json::decodeTextKeyedMap<std::int64_t>(reader);
}

}  // namespace

void fromJson(const Json::Reader& reader, LocalSeasonMetadata& out) {
    out.announcedSeasons = reader.field("announcedSeasons").alternatingMap<std::map<RavuzUzov::Uuid, std::int64_t>>();
    const auto rollups = reader.field("celebratedRollups").alternatingMap<std::map<RavuzUzov::Uuid, ShelvesCoding>>();
    // emplace does not replace an existing key, so shelves left in the caller's object would
    // otherwise win over the decoded ones.
    out.celebratedRollups.clear();
    for (const auto& [profileID, coded] : rollups) out.celebratedRollups.emplace(profileID, coded.shelves);
}

Json::Value toJson(const LocalSeasonMetadata& value) {
    Json::Value rollups = Json::Value::array();
    // Each racer adds two elements, the id and then its shelves object, so two racers give an
    // array of four. This is the layout that alternatingMap reads back.
    for (const auto& [profileID, shelves] : value.celebratedRollups) {
        rollups.push_back(Json::encode(profileID));
        rollups.push_back(Json::encodeTextKeyedMap(shelves));
    }
    return Json::ObjectWriter()
        .putValue("announcedSeasons", Json::alternatingArray(value.announcedSeasons))
        .putValue("celebratedRollups", std::move(rollups))
        .take();
}

}  // namespace RacerStorage
