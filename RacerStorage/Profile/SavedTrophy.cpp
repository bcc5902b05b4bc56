/*
 * Carries a trophy between memory and its stored JSON by two writing routes, a tree and text
 * appended straight to a buffer, so a member added, renamed or dropped has to change in both
 * writers and in the reader, or the forms drift apart.
 */
#include "RacerStorage/Profile/SavedTrophy.h"
#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RavuzUzov/Base/JsonText.h"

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

void appendTrophyText(std::string& out, const SavedTrophy& value) {
    // The members of `toJson` above, in the sorted order the tree writes them.
    out += "{\"awardedAt\":";
    Json::appendReal(out, value.awardedAt.secondsSinceReference);
    out += ",\"courseID\":";
    Json::appendQuoted(out, value.courseID);
    out += ",\"id\":";
    Json::appendQuoted(out, value.id);
    out += ",\"raceID\":";
    Json::appendQuoted(out, value.raceID);
    // Comes last because "tier" sorts after "raceID"; its comma belongs to this piece, so leaving
    // it out still gives a well-formed object.
    if (value.tier) {
        out += ",\"tier\":";
        Json::appendInteger(out, *value.tier);
    }
    out += '}';
}

}  // namespace RacerStorage
