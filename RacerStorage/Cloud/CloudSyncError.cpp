#include "RacerStorage/Cloud/CloudSyncError.h"

namespace RacerStorage {

const char* CloudSyncError::what() const noexcept {
    switch (kind) {
    case Kind::invalidRevision: return "CloudSyncError.invalidRevision";
    case Kind::immutableRevisionChanged: return "CloudSyncError.immutableRevisionChanged";
    }
    return "CloudSyncError";
}

}  // namespace RacerStorage
