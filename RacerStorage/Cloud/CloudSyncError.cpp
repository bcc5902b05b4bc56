/*
 * Maps each error kind to a string literal, so what() allocates nothing and its pointer stays
 * valid after the error is gone.
 */
#include "RacerStorage/Cloud/CloudSyncError.h"

namespace RacerStorage {

const char* CloudSyncError::what() const noexcept {
    // There is no default case, which lets a compiler warn when a new kind lacks its text; the
    // return after the switch serves values outside the enumeration.
    switch (kind) {
    case Kind::transportFailure: return "CloudSyncError.transportFailure";
    case Kind::invalidRevision: return "CloudSyncError.invalidRevision";
    case Kind::invalidRecord: return "CloudSyncError.invalidRecord";
    case Kind::immutableRevisionChanged: return "CloudSyncError.immutableRevisionChanged";
    case Kind::unavailableAccount: return "CloudSyncError.unavailableAccount";
    case Kind::accountChanged: return "CloudSyncError.accountChanged";
    case Kind::scopeBlocked: return "CloudSyncError.scopeBlocked";
    case Kind::missingRevision: return "CloudSyncError.missingRevision";
    case Kind::serverDeletedData: return "CloudSyncError.serverDeletedData";
    case Kind::operationInProgress: return "CloudSyncError.operationInProgress";
    }
    return "CloudSyncError";
}

}  // namespace RacerStorage
