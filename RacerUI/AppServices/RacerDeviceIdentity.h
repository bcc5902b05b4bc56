#pragma once
// This install's identity as the saves record it: a UUID kept in "device-id.txt" under the
// profiles root (upper-case text, no line end, owner-only), and a label naming the kind of
// computer. Stands in until cloud sync exists; that subsystem reads the same file.

#include <filesystem>
#include <optional>
#include <string>

#include "RavuzUzov/Base/RandomSource.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct RacerDeviceIdentity {
    static constexpr const char* fileName = "device-id.txt";
    static constexpr const char* linuxLabel = "Linux";

    std::optional<RavuzUzov::Uuid> installID;
    std::string label;

    // The install UUID's text, "|" and the label; only the label without an install UUID.
    std::string fileText() const;

    friend bool operator==(const RacerDeviceIdentity&, const RacerDeviceIdentity&) = default;
};

// Reads the identity file under `root`, or creates it with a fresh UUID when it is missing.
// No error reaches the caller: a file that cannot be read or written, or that holds no
// UUID, gives an identity without an install UUID (and a file with other content is left
// as it is).
RacerDeviceIdentity loadDeviceIdentity(const std::filesystem::path& root, const std::string& label,
                                       RavuzUzov::RandomSource& random);
RacerDeviceIdentity loadDeviceIdentity(const std::filesystem::path& root, const std::string& label);

}  // namespace RacerUI
