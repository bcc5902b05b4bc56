#pragma once
// What the collections need of the shell that holds them: the edition, the loaded catalogue
// and the current racer. The shell model implements it; tests implement it with a fake.

#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RacerStorage/Profile/ProfileState.h"

namespace RacerUI {

class CollectionsHost {
public:
    virtual ~CollectionsHost() = default;

    virtual RavuzUzov::RacerTheme theme() const = 0;
    // None until the catalogue is loaded.
    virtual const RavuzUzov::GameContent* content() const = 0;
    // None while no racer is chosen.
    virtual const RacerStorage::ProfileState* currentProfile() const = 0;
};

}  // namespace RacerUI
