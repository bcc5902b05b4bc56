#pragma once
// What a device keeps about the application itself (entry "local:appMetadata"): the racer
// used last and whether the intro was completed. The store clears a last racer that is no
// longer live when it reads the entry and refuses to save one.

#include <optional>

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

struct LocalAppMetadata {
    std::optional<RavuzUzov::Uuid> lastProfileID;
    bool onboardingCompleted = false;

    friend bool operator==(const LocalAppMetadata&, const LocalAppMetadata&) = default;
};

// "lastProfileID" is left out when there is none and reads as none when missing or null;
// "onboardingCompleted" is always written and required.
void fromJson(const Json::Reader& reader, LocalAppMetadata& out);
Json::Value toJson(const LocalAppMetadata& value);

}  // namespace RacerStorage
