#pragma once
// What every grown-up-only screen is handed once the grown-up gate opened: the edition's
// shell model and the grant of this visit.

#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Sync/RacerProfileFile.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

class RacerShellModel;

struct RacerGrownUps {
    RacerShellModel* model = nullptr;
    RacerStorage::AdultGrant grant;

    // The racer file of a profile for sending to another device: StorageError
    // recoveryRequired before the saved data opened, else the sync controller's answer.
    RacerStorage::RacerProfileFile exportRacerFile(const RavuzUzov::Uuid& profileID) const;
};

}  // namespace RacerUI
