#pragma once
// The six switches of a racer's settings the racer may change alone (sound and
// accessibility). A view of ProfileSettings, never stored by itself.

#include "RacerStorage/Profile/ProfileSettings.h"
#include "RacerStorage/Profile/StorageCodecFwd.h"

namespace RacerStorage {

struct ProfilePreferences {
    bool soundEnabled = true;
    bool musicEnabled = true;
    bool effectsEnabled = true;
    bool reducedMotion = false;
    bool spokenProblems = false;
    bool largerText = false;

    ProfilePreferences() = default;
    ProfilePreferences(bool soundEnabled, bool musicEnabled, bool effectsEnabled, bool reducedMotion,
                       bool spokenProblems, bool largerText);
    explicit ProfilePreferences(const ProfileSettings& settings);

    // Copies the six switches into `settings`, leaving every other field as it was.
    void applyTo(ProfileSettings& settings) const;

    friend bool operator==(const ProfilePreferences&, const ProfilePreferences&) = default;
};

// The field names as members, all six required.
void fromJson(const Json::Reader& reader, ProfilePreferences& out);
Json::Value toJson(const ProfilePreferences& value);

}  // namespace RacerStorage
