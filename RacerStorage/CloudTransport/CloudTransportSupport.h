#pragma once
// What the transport's source files share and nothing else uses: its one logger, and the
// engine change a pending change of the core stands for.

#include <string>
#include <tuple>

#include "OrreryCore/OrreryLogger.h"
#include "RacerStorage/Cloud/SyncEngineState.h"
#include "RacerStorage/CloudSync/CloudSyncCore.h"

namespace RacerStorage::CloudTransportSupport {

// Made on first use, category "racer.cloud".
const OrreryCore::OrreryLogger& logger();

// A save of the record for a revision or a head, a delete for a revision to delete; always
// in the transport's zone.
CloudPendingRecordZoneChange engineChange(const CloudPendingChange& change, const CloudZoneID& zone);

// A pending change as a key of an ordered set.
using ChangeKey = std::tuple<int, std::string, std::string, std::string>;
ChangeKey key(const CloudPendingRecordZoneChange& change);

}  // namespace RacerStorage::CloudTransportSupport
