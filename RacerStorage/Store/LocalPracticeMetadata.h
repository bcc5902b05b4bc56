#pragma once
// What a child typed but has not sent yet, and each racer's last practice choice on this
// device (entry "local:practice"), so both survive closing the application.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Practice/PracticeSelection.h"

namespace RacerStorage {

// One unsent answer.
struct PracticeDraft {
    static constexpr std::size_t maximumAnswerLength = 6;

    RavuzUzov::Uuid profileID;
    RavuzUzov::Uuid problemID;
    std::string text;

    // 1 to 6 characters, each an ASCII digit 0 to 9 (leading zeros allowed). Any other
    // byte, a combining mark on a digit or a digit of another script included, fails.
    static bool isValidAnswerText(std::string_view text);

    friend bool operator==(const PracticeDraft&, const PracticeDraft&) = default;
};

struct LocalPracticeMetadata {
    std::vector<PracticeDraft> drafts;  // in the order the application saved them
    std::map<RavuzUzov::Uuid, RavuzUzov::PracticeSelection> choices;

    // "Invalid practice metadata." unless: at most 512 drafts and 512 choices, every draft
    // text a valid answer text, no two drafts for the same racer and problem.
    void validate() const;
    // Keeps the drafts (in order) and choices of the given racers only.
    void restrictTo(const std::set<RavuzUzov::Uuid>& liveProfiles);

    friend bool operator==(const LocalPracticeMetadata&, const LocalPracticeMetadata&) = default;
};

// Members "problemID", "profileID", "text", all required.
void fromJson(const Json::Reader& reader, PracticeDraft& out);
Json::Value toJson(const PracticeDraft& value);
// Members "choices" (alternating array by profile id) and "drafts" (list order), both required.
void fromJson(const Json::Reader& reader, LocalPracticeMetadata& out);
Json::Value toJson(const LocalPracticeMetadata& value);

}  // namespace RacerStorage
