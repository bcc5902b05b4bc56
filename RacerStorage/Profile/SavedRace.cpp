/*
 * Turns a saved race into JSON and back, and tells whether the race carried a camera. There are
 * two writers: toJson builds a value tree, and appendSavedRaceText appends the same members
 * directly as text. The members are listed by hand in the reader and in both writers, so a new one
 * has to be added to all three.
 */
#include "RacerStorage/Profile/SavedRace.h"

#include "RacerStorage/Profile/ContentText.h"
#include "RacerStorage/Profile/Postcard.h"
#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/RaceText.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RavuzUzov/Base/JsonText.h"

namespace RacerStorage {

bool SavedRace::tookCamera(const RavuzUzov::GameContent* content) const {
    if (!items) return false;
    // Null content and content without depth are treated alike: only the fixed camera id can match
    // then.
    const RavuzUzov::DepthContent* depth = content && content->depth ? &*content->depth : nullptr;
    for (const auto& itemID : *items) {
        if (itemID == Postcard::cameraItemID) return true;
        if (depth) {
            const auto item = depth->item(itemID);
            // An id the catalogue does not know is passed over, and the search goes on with the
            // next item.
            if (item && item->kind == RavuzUzov::RaceItemKind::camera) return true;
        }
    }
    return false;
}

void fromJson(const Json::Reader& reader, SavedRace& out) {
    out.id = reader.get<RavuzUzov::Uuid>("id");
    out.attempt = reader.get<RavuzUzov::RaceAttempt>("attempt");
    out.summary = reader.get<RavuzUzov::RaceSimulationSummary>("summary");
    out.activeResult = reader.getOptional<RavuzUzov::RaceSimulationResult>("activeResult");
    out.progression = reader.get<RavuzUzov::ProgressionDecision>("progression");
    out.winsAtStart = reader.get<std::int64_t>("winsAtStart");
    out.capturedTier = reader.get<std::int64_t>("capturedTier");
    out.startedAt = StorageCodec::readDate(reader, "startedAt");
    out.settledAt = StorageCodec::readOptionalDate(reader, "settledAt");
    out.items = reader.getOptional<std::vector<std::string>>("items");
    // The flag has no key, so stored data cannot tell where a result came from. Setting it here
    // also clears a true left in an object that is being reused.
    out.timelineIsDerived = false;
}

Json::Value toJson(const SavedRace& value) {
    Json::ObjectWriter writer;
    writer.put("id", value.id)
        .put("attempt", value.attempt)
        .put("summary", value.summary)
        .putOptional("activeResult", value.activeResult)
        .put("progression", value.progression)
        .put("winsAtStart", value.winsAtStart)
        .put("capturedTier", value.capturedTier)
        .putValue("startedAt", StorageCodec::date(value.startedAt))
        .putOptional("items", value.items);
    // A missing date leaves the key out, and isSettled relies on that absence after reading.
    if (value.settledAt) writer.putValue("settledAt", StorageCodec::date(*value.settledAt));
    return writer.take();
}

void appendSavedRaceText(std::string& out, const SavedRace& value, bool withResult) {
    // The members of `toJson` above, in the sorted order the tree writes them. A stored
    // result, kept only when the simulation would not give it again, goes through its tree.
    out.push_back('{');
    // The caller can leave the result out even when the race holds one; the text then differs from
    // toJson by that member. It sorts first, so it writes its comma after itself.
    if (withResult && value.activeResult) {
        out += "\"activeResult\":";
        Json::appendText(out, toJson(*value.activeResult));
        out.push_back(',');
    }
    // This member is always written, which lets all later ones, optional or not, begin with a
    // comma.
    out += "\"attempt\":";
    appendRaceAttemptText(out, value.attempt);
    out += ",\"capturedTier\":";
    Json::appendInteger(out, value.capturedTier);
    out += ",\"id\":";
    Json::appendQuoted(out, value.id);
    if (value.items) {
        out += ",\"items\":";
        Json::appendList(out, *value.items,
                         [](std::string& text, const std::string& itemID) { Json::appendQuoted(text, itemID); });
    }
    out += ",\"progression\":";
    appendProgressionText(out, value.progression);
    if (value.settledAt) {
        out += ",\"settledAt\":";
        // Dates go out as a plain number of seconds, which has to stay equal to what
        // StorageCodec::date puts into the tree.
        Json::appendReal(out, value.settledAt->secondsSinceReference);
    }
    out += ",\"startedAt\":";
    Json::appendReal(out, value.startedAt.secondsSinceReference);
    out += ",\"summary\":";
    appendRaceSummaryText(out, value.summary);
    out += ",\"winsAtStart\":";
    Json::appendInteger(out, value.winsAtStart);
    out += '}';
}

}  // namespace RacerStorage
