#pragma once
// What the home model needs of the shell that holds it: the catalogue, the current racer,
// the racers listed, and the profile session's per-device experience record. The shell
// model implements it; tests implement it with a scripted fake.

#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Store/LocalExperienceMetadata.h"
#include "RavuzUzov/Catalogue/GameContent.h"

namespace RacerUI {

class HomeHost {
public:
    virtual ~HomeHost() = default;

    // Null without a catalogue.
    virtual const RavuzUzov::GameContent* content() const = 0;
    // Null without a current racer.
    virtual const RacerStorage::ProfileState* currentProfile() const = 0;
    virtual const std::vector<RacerStorage::ProfileState>& listedProfiles() const = 0;
    // Whether a profile session is open; the two record calls below need one.
    virtual bool hasSession() const = 0;
    // The stored record, empty when none is stored; throws when the store cannot be read.
    virtual RacerStorage::LocalExperienceMetadata storedExperienceMetadata() = 0;
    // Checks and writes the record in one committed change; throws on failure.
    virtual void storeExperienceMetadata(const RacerStorage::LocalExperienceMetadata& record) = 0;
};

}  // namespace RacerUI
