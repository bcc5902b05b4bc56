#pragma once
// What the garage needs of the shell that holds it: the current racer and the way to its
// screen. The shell model implements it; tests implement it with a scripted fake.

#include "RacerStorage/Profile/ProfileState.h"

namespace RacerUI {

class GarageHost {
public:
    virtual ~GarageHost() = default;

    virtual const RacerStorage::ProfileState* currentProfile() const = 0;
    // Shows the garage screen.
    virtual void showGarage() = 0;
};

}  // namespace RacerUI
