#include "RacerStorage/Profile/SavedTrophy.h"
#include "RacerStorage/Profile/StorageCodec.h"

namespace RacerStorage {

void fromJson(const Json::Reader& reader, SavedTrophy& out) {
    out.id = reader.get<std::string>("id");
    out.raceID = reader.get<RavuzUzov::Uuid>("raceID");
    out.courseID = reader.get<std::string>("courseID");
    out.tier = reader.getOptional<std::int64_t>("tier");
    out.awardedAt = StorageCodec::readDate(reader, "awardedAt");
}

Json::Value toJson(const SavedTrophy& value) {
    return Json::ObjectWriter()
        .put("id", value.id)
        .put("raceID", value.raceID)
        .put("courseID", value.courseID)
        .putOptional("tier", value.tier)
        .putValue("awardedAt", StorageCodec::date(value.awardedAt))
        .take();
}

}  // namespace RacerStorage
