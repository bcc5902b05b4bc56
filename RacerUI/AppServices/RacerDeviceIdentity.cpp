/*
 * Gives an installation an identifier that stays the same between launches by reading it from a
 * file under the given root, or making and saving one when the file is absent. The label comes
 * from the caller each time and is not stored.
 */
#include "RacerUI/AppServices/RacerDeviceIdentity.h"

#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Store/StoreFiles.h"

namespace RacerUI {

std::string RacerDeviceIdentity::fileText() const {
    return installID ? installID->text() + "|" + label : label;
}

RacerDeviceIdentity loadDeviceIdentity(const std::filesystem::path& root, const std::string& label,
                                       RavuzUzov::RandomSource& random) {
    const OrreryCore::OrreryLogger log("storage");
    const auto path = root / RacerDeviceIdentity::fileName;
    try {
        if (const auto text = RacerStorage::StoreFiles::readIfPresent(path)) {
            // Text that does not parse is not overwritten, so each launch runs without an
            // identifier until the file changes.
            if (const auto id = RavuzUzov::Uuid::parse(*text)) return {*id, label};
            log.warning("The device identity file holds no identifier; it is left as it is.");
            return {std::nullopt, label};
        }
        const auto id = RavuzUzov::Uuid::v4(random);
        // Saved before it is returned: if the write throws, the new identifier is dropped rather
        // than used for one launch only.
        RacerStorage::StoreFiles::writeAtomically(path, id.text());
        return {id, label};
    } catch (const std::exception& error) {
        log.error("The device identity could not be read or created.", error);
        return {std::nullopt, label};
    }
}

RacerDeviceIdentity loadDeviceIdentity(const std::filesystem::path& root, const std::string& label) {
    return loadDeviceIdentity(root, label, OrreryCore::SecureRandomSource::shared());
}

}  // namespace RacerUI
