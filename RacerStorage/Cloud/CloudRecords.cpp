/*
 * Names a record by the value it holds: a head by its profile, so a profile's successive heads
 * share one name, and a revision by its own id.
 */
#include "RacerStorage/Cloud/CloudRecords.h"

#include "RacerStorage/Cloud/CloudFormat.h"

namespace RacerStorage {

std::string recordName(const CloudRecordValue& value) {
    if (const auto* head = std::get_if<CloudHeadRecord>(&value)) return CloudFormat::headRecordName(head->profileID);
    return CloudFormat::revisionRecordName(std::get<CloudRevisionRecord>(value).revision.id);
}

}  // namespace RacerStorage
