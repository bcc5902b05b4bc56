#pragma once
// The grown-up's choices for one racer: name, avatar symbol, age band, reward multiplier,
// the practice selections allowed, and the sound and accessibility switches.

#include <set>
#include <string>

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Practice/PracticeSelection.h"
#include "RavuzUzov/Practice/ProblemReward.h"

namespace RacerStorage {

struct ProfileSettings {
    static constexpr std::size_t maximumNameCharacters = 60;
    static constexpr std::size_t maximumAvatarCharacters = 80;

    std::string name;
    std::string avatar;
    RavuzUzov::AgeBand ageBand = RavuzUzov::AgeBand::tenAndOlder;
    RavuzUzov::EffortMultiplier multiplier;
    std::set<RavuzUzov::PracticeSelection> allowedSelections;
    bool soundEnabled = true;
    bool musicEnabled = true;
    bool effectsEnabled = true;
    bool reducedMotion = false;
    bool spokenProblems = false;
    bool largerText = false;

    ProfileSettings() = default;
    // A new racer: name and avatar as given (not trimmed), the band's default multiplier,
    // all twelve selections, sound on, the accessibility switches off.
    ProfileSettings(std::string name, std::string avatar, RavuzUzov::AgeBand ageBand);

    // The text rules first ("Invalid profile settings."), then the multiplier range
    // (PracticeRuleError::invalidMultiplier). Changes nothing.
    void validate() const;

    friend bool operator==(const ProfileSettings&, const ProfileSettings&) = default;
};

// "allowedSelections" is written sorted by each selection's compact JSON; "musicEnabled"
// and "effectsEnabled" default to "soundEnabled", "largerText" to false. No validation.
void fromJson(const Json::Reader& reader, ProfileSettings& out);
Json::Value toJson(const ProfileSettings& value);

// A selection set in canonical order, and its reader (a repeat reads as one).
Json::Value encodeSelectionSet(const std::set<RavuzUzov::PracticeSelection>& set);
std::set<RavuzUzov::PracticeSelection> decodeSelectionSet(const Json::Reader& reader);

}  // namespace RacerStorage
