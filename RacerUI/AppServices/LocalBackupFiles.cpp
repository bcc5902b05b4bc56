/*
 * Chooses the store folder to read by a fixed order of fallbacks, names a new store folder and
 * replaces the active-store record; it keeps no state between calls.
 */
#include "RacerUI/AppServices/LocalBackupFiles.h"

#include "RacerStorage/Store/StoreFiles.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI::LocalBackupFiles {

std::filesystem::path sourceFolder(const std::optional<std::filesystem::path>& openStore,
                                   const std::optional<std::filesystem::path>& attempted,
                                   const std::filesystem::path& accountFolder) {
    // The order matters: an open store wins even when an attempted folder is also given. No path
    // is checked for existence here.
    if (openStore) return *openStore;
    if (attempted) return *attempted;
    return accountFolder / std::string(mainStoreName);
}

std::string recoveredFolderName(RavuzUzov::RandomSource& random) {
    return std::string(recoveredPrefix) + RavuzUzov::Uuid::v4(random).text();
}

void recordActiveStore(const std::filesystem::path& accountFolder, std::string_view folderName) {
    RacerStorage::StoreFiles::writeAtomically(accountFolder / std::string(activeStoreName), folderName);
}

}  // namespace RacerUI::LocalBackupFiles
