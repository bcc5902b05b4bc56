#pragma once
// The file that keeps this install's device identity: "device-id.txt" in the local profiles
// folder, holding the install UUID's upper-case text alone (owner-only).

#include <filesystem>
#include <string_view>

#include "RacerStorage/Cloud/RacerDeviceIdentity.h"
#include "RavuzUzov/Base/RandomSource.h"

namespace RacerStorage {

inline constexpr const char* deviceIdentityFileName = "device-id.txt";

// Reads the install UUID from "device-id.txt" in `directory` (surrounding white space
// allowed). When there is none, or the file holds anything but a UUID text, a new UUID is
// made and written there, making the folder first; a folder or file that cannot be written
// still gives the new UUID for this run (the next load makes another). Never fails and
// never logs. The platform has no mark that keeps a file out of backups, so none is set.
RacerDeviceIdentity loadDeviceIdentity(const std::filesystem::path& directory, std::string_view label,
                                       RavuzUzov::RandomSource& random);
RacerDeviceIdentity loadDeviceIdentity(const std::filesystem::path& directory, std::string_view label);

}  // namespace RacerStorage
