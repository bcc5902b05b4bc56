/*
 * Checks, prunes and codes unsent answers and practice choices. Drafts are a list, so their order
 * survives pruning and coding, but nothing in the container stops duplicates; validate has to look
 * for them. Choices are a map, which holds one per racer by itself.
 */
#include "RacerStorage/Store/LocalPracticeMetadata.h"

#include <set>
#include <utility>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/LocalEntryCoding.h"

namespace RacerStorage {

bool PracticeDraft::isValidAnswerText(std::string_view text) {
    // Without the test for empty text, the loop below would run zero times and accept it. The size
    // test also bounds the loop to six bytes.
    if (text.empty() || text.size() > maximumAnswerLength) return false;
    // Bytes, not characters: every byte of a non-ASCII character is outside '0'..'9', so
    // a combining mark or another script's digit fails here as it should.
    for (const char c : text) {
        // Bytes from 0x80 up are negative where char is signed and above '9' where it is not, so
        // one of the two tests catches them either way.
        if (c < '0' || c > '9') return false;
    }
    return true;
}

void LocalPracticeMetadata::validate() const {
    const auto invalid = StorageError::invalid("Invalid practice metadata.");
    if (drafts.size() > LocalEntryCoding::maximumRecords || choices.size() > LocalEntryCoding::maximumRecords) {
        throw invalid;
    }
    for (const auto& draft : drafts) {
        if (!PracticeDraft::isValidAnswerText(draft.text)) throw invalid;
    }
    std::set<std::pair<RavuzUzov::Uuid, RavuzUzov::Uuid>> pairs;
    for (const auto& draft : drafts) {
        // emplace reports false when the pair is already there. One racer may have drafts for two
        // problems, and two racers may each have one for the same problem; only a repeat of both
        // ids throws.
        if (!pairs.emplace(draft.profileID, draft.problemID).second) throw invalid;
    }
}

void LocalPracticeMetadata::restrictTo(const std::set<RavuzUzov::Uuid>& liveProfiles) {
    std::erase_if(drafts, [&](const PracticeDraft& draft) { return !liveProfiles.contains(draft.profileID); });
    LocalEntryCoding::restrictTo(choices, liveProfiles);
}

void fromJson(const Json::Reader& reader, PracticeDraft& out) {
    out.problemID = reader.get<RavuzUzov::Uuid>("problemID");
    out.profileID = reader.get<RavuzUzov::Uuid>("profileID");
    out.text = reader.get<std::string>("text");
}

Json::Value toJson(const PracticeDraft& value) {
    return Json::ObjectWriter()
        .put("problemID", value.problemID)
        .put("profileID", value.profileID)
        .put("text", value.text)
        .take();
}

void fromJson(const Json::Reader& reader, LocalPracticeMetadata& out) {
    out.choices = reader.field("choices").alternatingMap<std::map<RavuzUzov::Uuid, RavuzUzov::PracticeSelection>>();
    out.drafts = reader.get<std::vector<PracticeDraft>>("drafts");
}

Json::Value toJson(const LocalPracticeMetadata& value) {
    return Json::ObjectWriter()
        .putValue("choices", Json::alternatingArray(value.choices))
        .put("drafts", value.drafts)
        .take();
}

}  // namespace RacerStorage
