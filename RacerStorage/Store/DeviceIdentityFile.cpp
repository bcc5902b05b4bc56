/*
 * Gives the install its identity: the UUID kept in a file if that can be read, otherwise a new
 * random one that it tries to store there.
 */
#include "RacerStorage/Store/DeviceIdentityFile.h"

#include <exception>

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Store/StoreFiles.h"
#include "RavuzUzov/Base/Text.h"

namespace RacerStorage {

namespace {

// A missing, damaged or unreadable file gives the same empty result, so the caller tries to write
// a new UUID over any of them.
std::optional<RavuzUzov::Uuid> storedInstallID(const std::filesystem::path& path) {
    try {
        const auto text = StoreFiles::readIfPresent(path);
        if (!text || !RavuzUzov::Text::isValidUtf8(*text)) return std::nullopt;
        return RavuzUzov::Uuid::parse(RavuzUzov::Text::trimmingWhitespaceAndNewlines(*text));
    } catch (const std::exception&) {
        return std::nullopt;  // unreadable counts as missing
    }
}

}  // namespace

RacerDeviceIdentity loadDeviceIdentity(const std::filesystem::path& directory, std::string_view label,
                                       RavuzUzov::RandomSource& random) {
    const auto path = directory / deviceIdentityFileName;
    // A stored UUID returns here, so `random` is not drawn from and the file stays untouched.
    if (const auto stored = storedInstallID(path)) return {*stored, label};
    const auto made = RavuzUzov::Uuid::v4(random);
    // Failures to keep it are ignored: the new identity serves this run all the same.
    try {
        // If this throws, the write below is skipped too.
        StoreFiles::makeFolders(directory);
        StoreFiles::writeAtomically(path, made.text());
    } catch (const std::exception&) {
    }
    return {made, label};
}

RacerDeviceIdentity loadDeviceIdentity(const std::filesystem::path& directory, std::string_view label) {
    return loadDeviceIdentity(directory, label, OrreryCore::SecureRandomSource::shared());
}

}  // namespace RacerStorage
