#pragma once
// The three fields of a racer's settings only a grown-up may change: age band, reward
// multiplier and the practice choices allowed. A view of ProfileSettings, never stored by
// itself; the store checks the values when the settings are applied.

#include <set>

#include "RacerStorage/Profile/ProfileSettings.h"
#include "RavuzUzov/Practice/PracticeSelection.h"
#include "RavuzUzov/Practice/ProblemReward.h"

namespace RacerStorage {

struct ProfileRestrictions {
    RavuzUzov::AgeBand ageBand = RavuzUzov::AgeBand::tenAndOlder;
    RavuzUzov::EffortMultiplier multiplier;
    std::set<RavuzUzov::PracticeSelection> allowedSelections;

    ProfileRestrictions() = default;
    ProfileRestrictions(RavuzUzov::AgeBand ageBand, RavuzUzov::EffortMultiplier multiplier,
                        std::set<RavuzUzov::PracticeSelection> allowedSelections);
    explicit ProfileRestrictions(const ProfileSettings& settings);

    // Copies the three fields into `settings`, leaving every other field as it was.
    void applyTo(ProfileSettings& settings) const;

    friend bool operator==(const ProfileRestrictions&, const ProfileRestrictions&) = default;
};

}  // namespace RacerStorage
