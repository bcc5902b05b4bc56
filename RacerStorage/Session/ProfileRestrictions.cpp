/*
 * Takes three fields out of a ProfileSettings and writes them back, so they can travel without the
 * rest.
 */
#include "RacerStorage/Session/ProfileRestrictions.h"

#include <utility>

namespace RacerStorage {

// The set comes by value and is moved into the member, so a temporary is not copied.
ProfileRestrictions::ProfileRestrictions(RavuzUzov::AgeBand ageBand, RavuzUzov::EffortMultiplier multiplier,
                                         std::set<RavuzUzov::PracticeSelection> allowedSelections)
    : ageBand(ageBand), multiplier(multiplier), allowedSelections(std::move(allowedSelections)) {}

ProfileRestrictions::ProfileRestrictions(const ProfileSettings& settings)
    : ProfileRestrictions(settings.ageBand, settings.multiplier, settings.allowedSelections) {}

void ProfileRestrictions::applyTo(ProfileSettings& settings) const {
    settings.ageBand = ageBand;
    settings.multiplier = multiplier;
    // Replaces the whole set; selections allowed before are not merged in.
    settings.allowedSelections = allowedSelections;
}

}  // namespace RacerStorage
