/*
 * Queues earned sticker keys per racer, bounds the queues and moves them to and from JSON.
 * `enqueue` sends a batch to one of two maps, as keys or only as a count, and `restrictTo` drops
 * racers that are gone. Neither `enqueue` nor `fromJson` calls `validate`, so the profile limit,
 * the count cap and the key format are checked only when a caller runs it.
 */
#include "RacerStorage/Profile/LocalStickerMetadata.h"

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Catalogue/ContentIssue.h"

namespace RacerStorage {

void LocalStickerMetadata::enqueue(const std::vector<std::string>& keys, const RavuzUzov::Uuid& profileID,
                                   bool catchUp) {
    if (keys.empty()) return;
    if (catchUp && keys.size() > 1) {
        // Indexing creates a count of 0 for a new racer, so a first batch of 3 gives 3. On
        // overflow the throw comes before the assignment, so the old count stays.
        const auto sum = RavuzUzov::checkedAdd(catchUps[profileID], static_cast<std::int64_t>(keys.size()));
        if (!sum) throw StorageError::invalid("Balance overflow.");
        catchUps[profileID] = *sum;
        return;
    }
    auto& list = waiting[profileID];
    list.insert(list.end(), keys.begin(), keys.end());
    // Erasing from the front drops the oldest keys: 60 waiting plus 10 new make 70, so the first 6
    // go.
    if (list.size() > maximumWaiting) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(maximumWaiting));
}

void LocalStickerMetadata::validate() const {
    const auto invalid = StorageError::invalid("Invalid sticker metadata.");
    if (waiting.size() > maximumProfiles || catchUps.size() > maximumProfiles) throw invalid;
    for (const auto& [profileID, keys] : waiting) {
        if (keys.size() > maximumWaiting) throw invalid;
        for (const auto& key : keys) {
            if (!RavuzUzov::ContentValidation::isValidIdentifier(key)) throw invalid;
        }
    }
    for (const auto& [profileID, count] : catchUps) {
        if (count < 1 || count > maximumCatchUp) throw invalid;
    }
}

void LocalStickerMetadata::restrictTo(const std::set<RavuzUzov::Uuid>& liveProfiles) {
    std::erase_if(waiting, [&](const auto& entry) { return !liveProfiles.contains(entry.first); });
    std::erase_if(catchUps, [&](const auto& entry) { return !liveProfiles.contains(entry.first); });
}

void fromJson(const Json::Reader& reader, LocalStickerMetadata& out) {
    out.waiting = reader.field("waiting").alternatingMap<std::map<RavuzUzov::Uuid, std::vector<std::string>>>();
    out.catchUps = reader.field("catchUps").alternatingMap<std::map<RavuzUzov::Uuid, std::int64_t>>();
}

Json::Value toJson(const LocalStickerMetadata& value) {
    return Json::ObjectWriter()
        .putValue("waiting", Json::alternatingArray(value.waiting))
        .putValue("catchUps", Json::alternatingArray(value.catchUps))
        .take();
}

}  // namespace RacerStorage
