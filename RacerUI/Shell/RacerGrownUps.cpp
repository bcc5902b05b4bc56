/*
 * Exports a profile through the model's sync controller, passing along the edition's raw name and
 * this visit's grant.
 */
#include "RacerUI/Shell/RacerGrownUps.h"

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RavuzUzov/Base/JsonRawValues.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

RacerStorage::RacerProfileFile RacerGrownUps::exportRacerFile(const RavuzUzov::Uuid& profileID) const {
    // The model is tested before its controller is asked for, so a default-constructed value
    // throws here too.
    if (!model || !model->sync()) throw RacerStorage::StorageError::recoveryRequired();
    return model->sync()->racerFile(profileID, RavuzUzov::Json::rawValue(model->theme()), grant);
}

}  // namespace RacerUI
