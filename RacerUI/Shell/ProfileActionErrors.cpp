#include "RacerUI/Shell/ProfileActionErrors.h"

#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RacerUI {

using RacerStorage::StorageError;

std::string_view actionErrorSentence(const std::exception& error, bool currentRacerAwaitsNewerCopy) {
    const auto* storage = dynamic_cast<const StorageError*>(&error);
    if (!storage) return ActionSentence::general;
    switch (storage->kind) {
    case StorageError::Kind::conflictRequiresAdult: return ActionSentence::conflict;
    case StorageError::Kind::staleRevision:
        return currentRacerAwaitsNewerCopy ? ActionSentence::newerCopyOnItsWay : ActionSentence::general;
    case StorageError::Kind::storeAlreadyOpen: return ActionSentence::storeInUse;
    case StorageError::Kind::restrictedChoice: return ActionSentence::restrictedChoice;
    default: return ActionSentence::general;
    }
}

bool isCommandRejection(const std::exception& error) {
    if (dynamic_cast<const RavuzUzov::PracticeRuleError*>(&error)) return true;
    const auto* storage = dynamic_cast<const StorageError*>(&error);
    if (!storage) return false;
    switch (storage->kind) {
    case StorageError::Kind::invalid:
    case StorageError::Kind::profileNotFound:
    case StorageError::Kind::duplicateID:
    case StorageError::Kind::conflictRequiresAdult:
    case StorageError::Kind::deletedProfile:
    case StorageError::Kind::staleRevision:
    case StorageError::Kind::restrictedChoice: return true;
    case StorageError::Kind::accountChanged:
    case StorageError::Kind::storeAlreadyOpen:
    case StorageError::Kind::recoveryRequired:
    case StorageError::Kind::unsupportedSchema:
    case StorageError::Kind::payloadLimit:
    case StorageError::Kind::injectedFailure: return false;
    }
    return false;
}

}  // namespace RacerUI
