/*
 * Builds storage errors whose log text is fixed at construction, and names each kind for that
 * text.
 */
#include "RacerStorage/Profile/StorageError.h"

namespace RacerStorage {

// A message passed with any kind but `invalid` is dropped. The description is built here so that
// what(), which is noexcept, can hand out a stored text without allocating.
StorageError::StorageError(Kind kind, std::string message)
    : kind(kind),
      message(kind == Kind::invalid ? std::move(message) : std::string()),
      description_("StorageError." + std::string(caseName(kind))) {}

std::string_view StorageError::caseName(Kind kind) {
    switch (kind) {
    case Kind::invalid: return "invalid";
    case Kind::profileNotFound: return "profileNotFound";
    case Kind::duplicateID: return "duplicateID";
    case Kind::conflictRequiresAdult: return "conflictRequiresAdult";
    case Kind::deletedProfile: return "deletedProfile";
    case Kind::staleRevision: return "staleRevision";
    case Kind::accountChanged: return "accountChanged";
    case Kind::storeAlreadyOpen: return "storeAlreadyOpen";
    case Kind::recoveryRequired: return "recoveryRequired";
    case Kind::unsupportedSchema: return "unsupportedSchema";
    case Kind::payloadLimit: return "payloadLimit";
    case Kind::injectedFailure: return "injectedFailure";
    case Kind::restrictedChoice: return "restrictedChoice";
    }
    // Reached only by a value outside the enum; a new kind needs its own case above.
    return "invalid";
}

std::string StorageError::safeDescription() const {
    return description_;
}

}  // namespace RacerStorage
