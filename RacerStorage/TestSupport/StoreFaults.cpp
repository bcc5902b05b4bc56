/*
 * Each commit's fate is fixed at its first point; a doomed commit throws at the chosen point, and
 * any other counts down the saves still allowed.
 */
#include "RacerStorage/TestSupport/StoreFaults.h"

#include "RacerStorage/Profile/StorageError.h"

namespace RacerStorage {

void StoreFaults::countRepeat() {
    if (--faultRepeats <= 0) {
        fault.reset();
        faultRepeats = 1;
    }
}

void StoreFaults::reached(StoreCommitPoint point) {
    // Decided once, so a count reaching zero after this save spares this commit.
    if (point == StoreCommitPoint::beforeSave) armed_ = fault.has_value() && successfulSavesBeforeFault == 0;
    if (armed_ && fault == point) {
        armed_ = false;
        countRepeat();
        throw StorageError::injectedFailure();
    }
    if (point == StoreCommitPoint::afterSave && !armed_ && fault && successfulSavesBeforeFault > 0) {
        --successfulSavesBeforeFault;
    }
}

}  // namespace RacerStorage
