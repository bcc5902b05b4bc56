/*
 * Checks, prunes and codes three independent collections keyed by profile id; a racer may appear
 * in one and be absent from the others. Validation only reads and throws, while pruning changes
 * the collections in place. Decoding applies no range checks, so out-of-range numbers get through
 * until validate is called.
 */
#include "RacerStorage/Store/LocalExperienceMetadata.h"

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/LocalEntryCoding.h"

namespace RacerStorage {

using Counts = std::map<RavuzUzov::Uuid, std::int64_t>;

void LocalExperienceMetadata::validate() const {
    const auto invalid = StorageError::invalid("Invalid experience metadata.");
    constexpr auto limit = LocalEntryCoding::maximumRecords;
    if (celebratedLevels.size() > limit || welcomed.size() > limit || celebratedSlots.size() > limit) throw invalid;
    for (const auto& [profileID, level] : celebratedLevels) {
        // Both ends are included: 1 and 1,000,000 pass, 0 and 1,000,001 throw.
        if (level < 1 || level > maximumLevel) throw invalid;
    }
    for (const auto& [profileID, slots] : celebratedSlots) {
        // Unlike a level, a count of 0 is valid here.
        if (slots < 0 || slots > maximumSlots) throw invalid;
    }
}

void LocalExperienceMetadata::restrictTo(const std::set<RavuzUzov::Uuid>& liveProfiles) {
    LocalEntryCoding::restrictTo(celebratedLevels, liveProfiles);
    LocalEntryCoding::restrictTo(welcomed, liveProfiles);
    LocalEntryCoding::restrictTo(celebratedSlots, liveProfiles);
}

void fromJson(const Json::Reader& reader, LocalExperienceMetadata& out) {
    out.celebratedLevels = reader.field("celebratedLevels").alternatingMap<Counts>();
    out.welcomed = LocalEntryCoding::readUuidSet(reader.field("welcomed"));
    const auto slots = reader.optionalField("celebratedSlots");
    // Assigning the empty map also clears whatever the caller's object held before.
    out.celebratedSlots = slots ? slots->alternatingMap<Counts>() : Counts{};
}

Json::Value toJson(const LocalExperienceMetadata& value) {
    Json::ObjectWriter writer;
    writer.putValue("celebratedLevels", Json::alternatingArray(value.celebratedLevels))
        .putValue("welcomed", LocalEntryCoding::uuidSet(value.welcomed));
    // fromJson turns the missing member back into an empty map, so leaving it out loses nothing.
    if (!value.celebratedSlots.empty()) writer.putValue("celebratedSlots", Json::alternatingArray(value.celebratedSlots));
    return writer.take();
}

}  // namespace RacerStorage
