/*
 * Bounds, prunes and codes a set of profile ids, leaving the work on single ids to
 * LocalEntryCoding. The JSON functions do not call validate, so a caller that wants the size limit
 * enforced calls it separately.
 */
#include "RacerStorage/Store/LocalCustomizeMetadata.h"

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/LocalEntryCoding.h"

namespace RacerStorage {

void LocalCustomizeMetadata::validate() const {
    // Exactly 512 ids pass; a 513th makes this throw.
    if (hiddenNamePlates.size() > LocalEntryCoding::maximumRecords) {
        throw StorageError::invalid("Invalid customize metadata.");
    }
}

void LocalCustomizeMetadata::restrictTo(const std::set<RavuzUzov::Uuid>& liveProfiles) {
    LocalEntryCoding::restrictTo(hiddenNamePlates, liveProfiles);
}

void fromJson(const Json::Reader& reader, LocalCustomizeMetadata& out) {
    out.hiddenNamePlates = LocalEntryCoding::readUuidSet(reader.field("hiddenNamePlates"));
}

Json::Value toJson(const LocalCustomizeMetadata& value) {
    return Json::ObjectWriter().putValue("hiddenNamePlates", LocalEntryCoding::uuidSet(value.hiddenNamePlates)).take();
}

}  // namespace RacerStorage
