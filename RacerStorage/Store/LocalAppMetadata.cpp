/*
 * Converts the application's device entry to and from its JSON object, with the same two member
 * names on both sides so that a written value reads back equal.
 */
#include "RacerStorage/Store/LocalAppMetadata.h"

#include "RacerStorage/Profile/StorageCodec.h"

namespace RacerStorage {

void fromJson(const Json::Reader& reader, LocalAppMetadata& out) {
    out.lastProfileID = reader.getOptional<RavuzUzov::Uuid>("lastProfileID");
    out.onboardingCompleted = reader.get<bool>("onboardingCompleted");
}

Json::Value toJson(const LocalAppMetadata& value) {
    return Json::ObjectWriter()
        .putOptional("lastProfileID", value.lastProfileID)
        .put("onboardingCompleted", value.onboardingCompleted)
        .take();
}

}  // namespace RacerStorage
