/*
 * Lists how a racer's save can stand with its cloud copy and pairs each state with its JSON text,
 * so a new state needs an entry in both places.
 */
#pragma once
// Where a racer stands with its iCloud copy.

#include <span>

#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerStorage {

enum class RacerProfileSyncStatus { localOnly, upToDate, waitingToSend, needsChoice, needsUpdate, waitingForHistory };

// The argument picks this overload by its type and its value is ignored. The table is static, so
// the returned span stays valid.
inline std::span<const RavuzUzov::Json::EnumEntry<RacerProfileSyncStatus>> rawValues(RacerProfileSyncStatus) {
    static constexpr RavuzUzov::Json::EnumEntry<RacerProfileSyncStatus> names[] = {
        {RacerProfileSyncStatus::localOnly, "localOnly"},
        {RacerProfileSyncStatus::upToDate, "upToDate"},
        {RacerProfileSyncStatus::waitingToSend, "waitingToSend"},
        {RacerProfileSyncStatus::needsChoice, "needsChoice"},
        {RacerProfileSyncStatus::needsUpdate, "needsUpdate"},
        {RacerProfileSyncStatus::waitingForHistory, "waitingForHistory"},
    };
    return names;
}

}  // namespace RacerStorage
